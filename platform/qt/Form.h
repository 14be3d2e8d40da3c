// SPDX-License-Identifier: MIT
#pragma once
// A window built from a stored layout. A form class names its fields and
// handlers in its constructor; the application builds the form once, right
// after making it (TApplication::CreateForm): that creates every control of
// the layout in order, binds each to the field of its name and each event
// to the handler of its name, scales the layout to the screen, and then
// runs OnCreate. Anything the layout names that the form lacks, or the
// other way round, stops the build with an ELayoutError.
#include "platform/base/Color.h"
#include "platform/qt/Component.h"
#include "platform/qt/Screen.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class QScreen;
class QWidget;
class TControl;
class TPropertyTable;

// After the form has laid itself out again for a screen of another density.
using TMonitorDpiChangedEvent = std::function<void(TObject* Sender, int OldDPI, int NewDPI)>;

class TForm : public TComponent {
public:
    ~TForm() override;

    void Show();
    void Close();
    bool Visible() const;

    const std::string& ClassName() const { return FClassName; }
    const std::string& Caption() const { return FCaption; }
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int ClientWidth() const { return FClientWidth; }
    int ClientHeight() const { return FClientHeight; }
    const TFont& Font() const { return FFont; }
    int PixelsPerInch() const { return FPixelsPerInch; }
    TColor Color() const { return FColor; }

    TNotifyEvent OnCreate;
    // The form follows its window to screens of other densities (and a
    // screen whose density changes): it scales the stored layout again, by
    // the same rule as at load, and then runs this. The controls' sizes may
    // have changed; an image starts with a blank bitmap of its new size.
    TMonitorDpiChangedEvent OnAfterMonitorDpiChanged;

    // The native top-level window and the area holding the controls, for
    // the platform's own implementation files and tests.
    QWidget* Window() const { return FWindow; }
    QWidget* ClientArea() const { return FClient; }

    // The stored properties a layout may give the form.
    static const TPropertyTable& Properties();
    // Those set by the layout. The outer size is the window's with its
    // frame; the font and densities count when the form lays itself out.
    void SetCaption(const std::string& Value);
    void SetColor(TColor Value);
    void SetLeft(int Value) { FLeft = Value; }
    void SetTop(int Value) { FTop = Value; }
    void SetOuterWidth(int Value);
    void SetOuterHeight(int Value);
    void SetFontName(const std::string& Value) { FFont.Name = Value; }
    void SetFontHeight(int Value) { FFont.Height = Value; }
    void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }
    void SetTextHeight(int Value) { FTextHeight = Value; }

    // For the loader: the form's fields and handlers, by name.
    bool HasField(const std::string& AName) const { return FFields.count(AName) != 0; }
    // Fills the field of Control's name with it; false if the field is of
    // another class.
    bool BindField(TComponent& Control);
    std::vector<std::string> FieldNames() const;
    // Null when the form has no handler of this name.
    const TNotifyEvent* FindHandler(const std::string& AName) const;
    // With every control loaded: scales the layout to the window's screen
    // and sets up the tab chain and the window's place.
    void Loaded() override;

protected:
    // The form keeps its own copy of the layout's bytes.
    TForm(const TOwnerKey& Key, std::string AClassName, std::string ALayout);

    template <class TControlClass> void Field(const std::string& AName, TControlClass*& Slot)
    {
        FFields[AName] = [&Slot](TComponent* Control) {
            Slot = dynamic_cast<TControlClass*>(Control);
            return Slot != nullptr;
        };
    }

    template <class TFormClass> void Handler(const std::string& AName, void (TFormClass::*Method)(TObject*))
    {
        auto* self = static_cast<TFormClass*>(this);
        FHandlers[AName] = [self, Method](TObject* Sender) { (self->*Method)(Sender); };
    }

private:
    friend class TApplication;
    friend class TFormWindow;

    // Loads the layout, then runs OnCreate (an error it raises is reported
    // and the form stays). Raises ELayoutError for a layout it cannot build.
    void Build();

    // Scales the stored layout to PixelsPerInch: the font height by it over
    // the stored density and, if the text height then differs from the
    // stored one, every place and size by new text height over stored.
    // Places and sizes are device pixels.
    void ScaleTo(int APixelsPerInch);
    // Lays the form out again if its window's screen asks for another
    // density or device pixel ratio than it has.
    void FollowScreen();
    void WatchScreen();

    std::string FClassName;
    std::string FLayout;
    // Clears the reference CreateForm filled, when the form dies.
    std::function<void()> FForgetReference;
    std::map<std::string, std::function<bool(TComponent*)>> FFields;
    std::map<std::string, TNotifyEvent> FHandlers;

    std::string FCaption;
    int FLeft = 0;
    int FTop = 0;
    int FClientWidth = 0;
    int FClientHeight = 0;
    TFont FFont;
    TColor FColor = clBtnFace;
    int FPixelsPerInch = 0;
    int FTextHeight = 0;
    double FRatio = 1; // device pixels per logical pixel the layout was made for

    // The layout as stored, before any scaling.
    struct TDesign {
        int FontHeight = 0;
        int PixelsPerInch = 0;
        int TextHeight = 0;
        int ClientWidth = 0;
        int ClientHeight = 0;
        struct TBounds {
            TControl* Control;
            int Left, Top, Width, Height;
        };
        std::vector<TBounds> Controls;
    } FDesign;
    QScreen* FWatchedScreen = nullptr;

    QWidget* FWindow;
    QWidget* FClient;
};
