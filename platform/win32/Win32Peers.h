// SPDX-License-Identifier: MIT
#pragma once
// What the Win32 backend's own files share: the form's window, the common
// part of every control's child window, the font and the per-monitor
// functions. Only platform/win32 includes it.
#include "platform/forms/errors/ErrorNet.h"
#include "platform/forms/objects/ButtonPeer.h"
#include "platform/forms/objects/FormPeer.h"
#include "platform/forms/objects/ImagePeer.h"
#include "platform/forms/objects/LabelPeer.h"
#include "platform/forms/objects/ScrollBarPeer.h"

#include <windows.h>

#include <memory>
#include <vector>

// Every window procedure's and callback's body: an exception never
// unwinds through a Win32 frame (on i686 that ends the program), it stops
// at the error net and Failed is the answer Windows gets.
template <class F> LRESULT Guarded(F&& Body, LRESULT Failed = 0) noexcept
{
    return Contain<LRESULT>(std::forward<F>(Body), Failed);
}

// The per-monitor functions of Windows 10 (1607 and later), looked up
// once; null where the system lacks them.
struct TDpiFunctions {
    UINT(WINAPI* GetDpiForWindow)(HWND) = nullptr;
    BOOL(WINAPI* AdjustWindowRectExForDpi)(LPRECT, DWORD, BOOL, DWORD, UINT) = nullptr;
    BOOL(WINAPI* SetProcessDpiAwarenessContext)(HANDLE) = nullptr;
};
const TDpiFunctions& DpiFunctions();

// A GDI font for Font (its height in device pixels) and a line's height
// in it, ascent plus descent.
HFONT MakeFont(const TFont& Font);
int LineHeight(HFONT Font);

class TWin32FormPeer;

// The part every control's native window shares: made in the form's
// window, placed in its client area (which may be scrolled), found again
// from its handle when the form passes on a notification.
class TWin32Child {
public:
    TWin32Child(const TWin32Child&) = delete;
    TWin32Child& operator=(const TWin32Child&) = delete;
    virtual ~TWin32Child();

    HWND Handle() const { return FHandle; }
    int Id() const { return FId; }
    // The child of Form's window that Window is, null for any other window.
    static TWin32Child* Of(HWND Form, HWND Window);

    // WM_HSCROLL and WM_COMMAND from this window, passed on by the form.
    virtual void Scrolled(int) {}
    virtual void Command(int) {}
    virtual bool IsPushButton() const { return false; }

    // The place in the form's unscrolled client area, kept so the window
    // moves back when the form scrolls.
    void PlaceWindow(int Left, int Top, int Width, int Height);
    void FollowScroll();
    bool HasFocus() const;
    void TakeFocus();

protected:
    TWin32Child(TWin32FormPeer& Form, const wchar_t* ClassName, DWORD Style);
    TWin32FormPeer& FForm;

private:
    HWND FHandle = nullptr;
    int FId = 0;
    RECT FPlace{};
};

class TWin32FormPeer final : public TFormPeer {
public:
    explicit TWin32FormPeer(TFormEvents& Events);
    ~TWin32FormPeer() override;

    void SetCaption(const std::string& Value) override;
    void SetColor(TColor Value) override;
    void SetFont(const TFont& Value) override;
    void SetClientSize(int Width, int Height, int ExtentWidth, int ExtentHeight) override;
    void MoveTo(int Left, int Top) override;
    void SetTabChain(const std::vector<TControlPeer*>& Chain) override;
    void Show() override;
    void Close() override;
    bool Visible() const override;
    int PixelsPerInch() const override;
    bool LayoutStale() const override { return false; }
    int TextHeight(const TFont& Font) const override;

    HWND Handle() const { return FHandle; }
    HFONT Font() const { return FFont; }
    // Counts the fonts the form has had: what was measured in one of them
    // holds until it changes (a handle may come back for another font).
    unsigned FontGeneration() const { return FFontGeneration; }
    HBRUSH Background() const { return FBackground; }
    COLORREF BackgroundColor() const { return FBackgroundColor; }
    int ScrollX() const { return FScrollX; }
    int ScrollY() const { return FScrollY; }
    int NextControlId() { return ++FLastControlId; }
    void Adopt(TWin32Child* Child);
    void Release(TWin32Child* Child);
    // A label names Control: it stands right before it in z-order, where
    // accessibility tools look for a control's name.
    void Name(HWND Label, HWND Control);

    // Whether Window is a form of ours.
    static bool IsForm(HWND Window);
    static void RegisterClass();

private:
    static LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM W, LPARAM L);
    LRESULT Handle(UINT Message, WPARAM W, LPARAM L);
    void DpiChanged(const RECT& Suggested);
    void UpdateScrollBars();
    void ScrollTo(int X, int Y);
    void Scroll(int Bar, int Code);
    void RestoreLabels();
    TWin32Child* FocusedChild() const;

    TFormEvents& FEvents;
    HWND FHandle = nullptr;
    HFONT FFont = nullptr;
    unsigned FFontGeneration = 0;
    HBRUSH FBackground = nullptr;
    bool FOwnsBackground = false;
    COLORREF FBackgroundColor = 0;
    bool FShown = false;
    // Above the ids dialogs give meanings (IDOK, IDCANCEL...), which
    // IsDialogMessage sends for Enter and Escape.
    int FLastControlId = 100;
    std::vector<TWin32Child*> FChildren;
    std::vector<std::pair<HWND, HWND>> FLabels;
    // What the form asked for, and how far the area is scrolled.
    int FClientWidth = 0, FClientHeight = 0, FExtentWidth = 0, FExtentHeight = 0;
    int FScrollX = 0, FScrollY = 0;
    bool FUpdatingScrollBars = false;
    bool FInDpiChange = false;
    bool FDpiChangePending = false;
    HWND FLastFocus = nullptr;
};

std::unique_ptr<TScrollBarPeer> MakeWin32ScrollBar(TWin32FormPeer& Parent, TScrollBarEvents& Events);
std::unique_ptr<TLabelPeer> MakeWin32Label(TWin32FormPeer& Parent);
std::unique_ptr<TButtonPeer> MakeWin32Button(TWin32FormPeer& Parent, TButtonEvents& Events);
std::unique_ptr<TImagePeer> MakeWin32Image(TWin32FormPeer& Parent, TImageEvents& Events);
void RegisterImageClass();
