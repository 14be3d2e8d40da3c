// SPDX-License-Identifier: MIT
#pragma once
// A widget set with no windows, for the shared window classes' tests on
// every platform: each peer keeps what it was told, in plain values a test
// reads, and a test acts as the user through the events a peer reports.
#include "platform/forms/objects/WidgetSet.h"

#include <functional>
#include <string>
#include <vector>

struct THeadlessBounds {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const THeadlessBounds&) const = default;
};

class THeadlessControl {
public:
    THeadlessBounds Bounds;
    bool HasFocus = false;
    int Places = 0; // how often it was placed
};

class THeadlessForm;

class THeadlessScrollBar final : public TScrollBarPeer, public THeadlessControl {
public:
    THeadlessScrollBar(THeadlessForm& AForm, TScrollBarEvents& AEvents);
    ~THeadlessScrollBar() override;
    void Place(int Left, int Top, int Width, int Height) override;
    bool Focused() const override { return HasFocus; }
    void SetFocus() override;
    void SetParams(int APosition, int AMin, int AMax, int ASmall, int ALarge) override;

    // What the native bar shows.
    int Position = 0, Min = 0, Max = 0, SmallChange = 0, LargeChange = 0;
    // Runs inside SetParams, as a native toolkit's signal would.
    std::function<void()> DuringSetParams;
    TScrollBarEvents& Events;

private:
    THeadlessForm& FForm;
};

class THeadlessLabel final : public TLabelPeer, public THeadlessControl {
public:
    explicit THeadlessLabel(THeadlessForm& AForm);
    ~THeadlessLabel() override;
    void Place(int Left, int Top, int Width, int Height) override;
    bool Focused() const override { return HasFocus; }
    void SetFocus() override;
    void SetCaption(const std::string& Value) override { Caption = Value; }
    // Each character is 6 pixels wide in a 13-pixel line at the design's
    // font; the measure scales with the font's height.
    void Measure(const std::string& ACaption, int& Width, int& Height) override;
    void SetFocusControl(TControlPeer* Control, const std::string& Name) override;

    std::string Caption;
    TControlPeer* Names = nullptr;
    std::string NameGiven;
    // The form's Layouts at each Measure: 0 is a measure in no font of the form's.
    std::vector<int> MeasuredInLayout;

private:
    THeadlessForm& FForm;
};

class THeadlessButton final : public TButtonPeer, public THeadlessControl {
public:
    THeadlessButton(THeadlessForm& AForm, TButtonEvents& AEvents);
    ~THeadlessButton() override;
    void Place(int Left, int Top, int Width, int Height) override;
    bool Focused() const override { return HasFocus; }
    void SetFocus() override;
    void SetCaption(const std::string& Value) override { Caption = Value; }

    std::string Caption;
    TButtonEvents& Events;

private:
    THeadlessForm& FForm;
};

class THeadlessImage final : public TImagePeer, public THeadlessControl {
public:
    THeadlessImage(THeadlessForm& AForm, TImageEvents& AEvents);
    ~THeadlessImage() override;
    void Place(int Left, int Top, int Width, int Height) override;
    bool Focused() const override { return HasFocus; }
    void SetFocus() override;
    void SetHint(const std::string& Value) override { Hint = Value; }
    void SetBitmap(const TBitmap* Value) override { Shown = Value; }
    void Invalidate(const TRect& Part) override { Invalidated.push_back(Part); }

    std::string Hint;
    const TBitmap* Shown = nullptr;
    std::vector<TRect> Invalidated;
    TImageEvents& Events;

private:
    THeadlessForm& FForm;
};

class THeadlessForm final : public TFormPeer {
public:
    explicit THeadlessForm(TFormEvents& AEvents);
    ~THeadlessForm() override;
    void SetCaption(const std::string& Value) override { Caption = Value; }
    void SetColor(TColor Value) override { Color = Value; }
    void SetFont(const TFont& Value) override;
    void SetClientSize(int Width, int Height, int ExtentWidth, int ExtentHeight) override;
    void MoveTo(int Left, int Top) override;
    void SetTabChain(const std::vector<TControlPeer*>& Chain) override { TabChain = Chain; }
    void Show() override { Shown = true; }
    void Close() override;
    bool Visible() const override { return Shown; }
    int PixelsPerInch() const override { return ScreenPixelsPerInch; }
    bool LayoutStale() const override { return Stale; }
    // |height| + 2, as a sans font of that size measures.
    int TextHeight(const TFont& Font) const override;

    // The user moves the window to a screen of Density, as a native window
    // would report it.
    void MoveToScreen(int Density);
    // The user closes the window.
    void UserCloses() { Close(); }

    std::string Caption;
    TColor Color = 0;
    TFont Font;
    int ClientWidth = 0, ClientHeight = 0, ExtentWidth = 0, ExtentHeight = 0;
    int Left = 0, Top = 0;
    std::vector<TControlPeer*> TabChain;
    bool Shown = false;
    int ScreenPixelsPerInch = 96;
    bool Stale = false;
    int Layouts = 0; // times SetFont started a layout
    std::vector<THeadlessControl*> Controls; // alive, in making order
    TFormEvents& Events;
};

struct TShownBox {
    std::string Text;
    std::string Caption;
    TMessageBoxIcon Icon = mbNoIcon;
    TFormPeer* Owner = nullptr;
};

class THeadlessWidgetSet : public TWidgetSet {
public:
    std::unique_ptr<TFormPeer> MakeForm(TFormEvents& Events) override;
    std::unique_ptr<TScrollBarPeer> MakeScrollBar(TFormPeer& Parent, TScrollBarEvents& Events) override;
    std::unique_ptr<TLabelPeer> MakeLabel(TFormPeer& Parent) override;
    std::unique_ptr<TButtonPeer> MakeButton(TFormPeer& Parent, TButtonEvents& Events) override;
    std::unique_ptr<TImagePeer> MakeImage(TFormPeer& Parent, TImageEvents& Events) override;
    void Initialize() override { ++Initialized; }
    // A loop with no messages: it returns at once, unless Loop says more.
    void Run() override;
    void Terminate() override { ++Terminated; }
    std::string ProgramPath() const override { return Path; }
    void ShowMessageBox(const std::string& Text, const std::string& Caption, TMessageBoxIcon Icon,
                        TFormPeer* Owner) override;

    std::string Path = "/opt/kubik/bin/KUBIK.test";
    int Initialized = 0;
    int Terminated = 0;
    std::function<void()> Loop; // what the message loop does
    std::vector<TShownBox> Boxes;
};

// The headless peer behind a control or a form.
template <class TPeer, class TOwner> TPeer& HeadlessPeer(const TOwner& Owner)
{
    return dynamic_cast<TPeer&>(Owner.Peer());
}
