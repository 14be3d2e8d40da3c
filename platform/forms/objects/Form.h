// SPDX-License-Identifier: MIT
#pragma once
// A window built from a stored layout. A form class names its fields and
// handlers in its constructor; the application builds the form once, right
// after making it (TApplication::CreateForm): the loader creates every
// control of the layout in order, binds each to the field of its name and
// each event to the handler of its name, and the form scales the layout to
// the screen; then OnCreate runs. Anything the layout names that the form
// lacks, or the other way round, stops the build with an ELayoutError.
#include "platform/base/raster/Color.h"
#include "platform/forms/objects/Component.h"
#include "platform/forms/objects/ControlParent.h"
#include "platform/forms/objects/Font.h"
#include "platform/forms/objects/FormPeer.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TControl;
class TPropertyTable;

// After the form has laid itself out again for a screen of another density.
using TMonitorDpiChangedEvent = std::function<void(TObject* Sender, int OldDPI, int NewDPI)>;

class TForm : public TComponent, public TControlParent, private TFormEvents {
public:
    ~TForm() override;

    void Show();
    void Close();
    bool Visible() const;

    const std::string& ClassName() const { return FClassName; }
    // The layout's text as stored, before it is read.
    const std::string& Layout() const { return FLayout; }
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

    // The native window, for backends and their tests.
    TFormPeer& Peer() const { return *FPeer; }
    TFormPeer& ParentPeer() const override { return *FPeer; }
    bool FontSettled() const override { return !Loading(); }

    // The stored properties a layout may give the form.
    static const TPropertyTable& Properties();
    void SetCaption(const std::string& Value);
    void SetColor(TColor Value);
    // The layout's design: where the window stands, its outer size with
    // the frame, the font and the densities it was made for. Only the
    // loader sets them; once loaded, the form lays itself out from them.
    void SetLeft(const TLoadKey&, int Value) { FLeft = Value; }
    void SetTop(const TLoadKey&, int Value) { FTop = Value; }
    void SetOuterWidth(const TLoadKey&, int Value);
    void SetOuterHeight(const TLoadKey&, int Value);
    void SetFontName(const TLoadKey&, const std::string& Value) { FFont.Name = Value; }
    void SetFontHeight(const TLoadKey&, int Value) { FFont.Height = Value; }
    void SetPixelsPerInch(const TLoadKey&, int Value) { FPixelsPerInch = Value; }
    void SetTextHeight(const TLoadKey&, int Value) { FTextHeight = Value; }

    // For the loader: the form's fields and handlers, by name.
    bool HasField(const TLoadKey&, const std::string& AName) const { return FFields.count(AName) != 0; }
    // Fills the field of Control's name with it; false if the field is of
    // another class.
    bool BindField(const TLoadKey&, TComponent& Control);
    std::vector<std::string> FieldNames(const TLoadKey&) const;
    // Null when the form has no handler of this name.
    const TNotifyEvent* FindHandler(const TLoadKey&, const std::string& AName) const;
    // With every control loaded: scales the layout to the window's screen
    // and sets up the tab chain and the window's place.
    void Loaded(const TLoadKey& Key) override;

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

    void ScreenChanged() override { FollowScreen(); }
    void Closed() override;

    // Scales the stored layout to APixelsPerInch by the density rule.
    // Places and sizes are device pixels.
    void ScaleTo(int APixelsPerInch);
    // Lays the form out again if its window's screen asks for another
    // density than it has, or its native side for a new layout.
    void FollowScreen();

    std::string FClassName;
    std::string FLayout;
    // Set by the application: what a freed or closed form tells it.
    std::function<void()> FForgetReference;
    std::function<void()> FOnClosed;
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

    std::unique_ptr<TFormPeer> FPeer;
};
