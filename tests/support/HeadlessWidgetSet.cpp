// SPDX-License-Identifier: MIT
#include "tests/support/HeadlessWidgetSet.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Erases by pointer value and keeps the order of the remaining items, so a form's Controls stays
// in making order. An Item that is not in the list leaves it unchanged.
template <class T> void Forget(std::vector<T*>& List, T* Item)
{
    List.erase(std::remove(List.begin(), List.end(), Item), List.end());
}

// Code points, not bytes: the captions are UTF-8.
int Characters(const std::string& Text)
{
    // Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 only continue a
    // character: the two bytes C3 A9 count as one.
    return static_cast<int>(std::count_if(Text.begin(), Text.end(),
                                          [](char C) { return (static_cast<unsigned char>(C) & 0xC0) != 0x80; }));
}

// A single pass both sets and clears the flag, so at most one control of a form has the focus. No
// event is raised.
void Focus(THeadlessForm& Form, THeadlessControl& Control)
{
    for (THeadlessControl* c : Form.Controls)
        c->HasFocus = c == &Control;
}

} // namespace

// The members that need the concrete class's own FForm, which THeadlessControl does not have.
// Forget is given its type explicitly because the list holds base pointers while this is a derived
// one. The destructor writes to the form's list, so a control must be destroyed before its form.
#define HEADLESS_CONTROL(Class)                                                                                    \
    Class::~Class() { Forget<THeadlessControl>(FForm.Controls, this); }                                            \
    void Class::Place(int Left, int Top, int Width, int Height)                                                    \
    {                                                                                                              \
        Bounds = {Left, Top, Width, Height};                                                                       \
        ++Places;                                                                                                  \
    }                                                                                                              \
    void Class::SetFocus() { Focus(FForm, *this); }

HEADLESS_CONTROL(THeadlessScrollBar)
HEADLESS_CONTROL(THeadlessLabel)
HEADLESS_CONTROL(THeadlessButton)
HEADLESS_CONTROL(THeadlessImage)

THeadlessScrollBar::THeadlessScrollBar(THeadlessForm& AForm, TScrollBarEvents& AEvents) : Events(AEvents), FForm(AForm)
{
    FForm.Controls.push_back(this);
}

// The hook runs between the range and the position: a callback sees the new Min and Max but still
// the old Position, SmallChange and LargeChange.
void THeadlessScrollBar::SetParams(int APosition, int AMin, int AMax, int ASmall, int ALarge)
{
    Min = AMin;
    Max = AMax;
    if (DuringSetParams)
        DuringSetParams();
    Position = APosition;
    SmallChange = ASmall;
    LargeChange = ALarge;
}

THeadlessLabel::THeadlessLabel(THeadlessForm& AForm) : FForm(AForm)
{
    FForm.Controls.push_back(this);
}

void THeadlessLabel::Measure(const std::string& ACaption, int& Width, int& Height)
{
    MeasuredInLayout.push_back(FForm.Layouts);
    const int font = std::abs(FForm.Font.Height);
    // Multiplies before dividing, so only the final result is truncated: 4 characters at height
    // -11 give 4 * 11 * 6 / 11 = 24 pixels, at height -13 they give 312 / 11 = 28.
    Width = Characters(ACaption) * font * 6 / 11;
    Height = font + 2;
}

void THeadlessLabel::SetFocusControl(TControlPeer* Control, const std::string& Name)
{
    Names = Control;
    NameGiven = Name;
}

THeadlessButton::THeadlessButton(THeadlessForm& AForm, TButtonEvents& AEvents) : Events(AEvents), FForm(AForm)
{
    FForm.Controls.push_back(this);
}

THeadlessImage::THeadlessImage(THeadlessForm& AForm, TImageEvents& AEvents) : Events(AEvents), FForm(AForm)
{
    FForm.Controls.push_back(this);
}

THeadlessForm::THeadlessForm(TFormEvents& AEvents) : Events(AEvents) {}

THeadlessForm::~THeadlessForm() = default;

// Counts as a complete layout, so it also clears Stale; a test that wants a stale layout sets the
// flag itself.
void THeadlessForm::SetFont(const TFont& Value)
{
    Font = Value;
    ++Layouts;
    Stale = false;
}

void THeadlessForm::SetClientSize(int Width, int Height, int AExtentWidth, int AExtentHeight)
{
    ClientWidth = Width;
    ClientHeight = Height;
    ExtentWidth = AExtentWidth;
    ExtentHeight = AExtentHeight;
}

void THeadlessForm::MoveTo(int ALeft, int ATop)
{
    Left = ALeft;
    Top = ATop;
}

void THeadlessForm::Close()
{
    // Cleared before the event, so a handler that asks Visible() already gets false.
    Shown = false;
    Events.Closed();
}

int THeadlessForm::TextHeight(const TFont& Value) const
{
    // The same formula as the height in THeadlessLabel::Measure; change both together or labels
    // and form will disagree about a line's height.
    return std::abs(Value.Height) + 2;
}

void THeadlessForm::MoveToScreen(int Density)
{
    // Stored first, so that a handler reading PixelsPerInch() during the event gets the new
    // density.
    ScreenPixelsPerInch = Density;
    Events.ScreenChanged();
}

std::unique_ptr<TFormPeer> THeadlessWidgetSet::MakeForm(TFormEvents& Events)
{
    return std::make_unique<THeadlessForm>(Events);
}

std::unique_ptr<TScrollBarPeer> THeadlessWidgetSet::MakeScrollBar(TFormPeer& Parent, TScrollBarEvents& Events)
{
    // The reference cast throws std::bad_cast when Parent is not a headless form; the other
    // control makers do the same.
    return std::make_unique<THeadlessScrollBar>(dynamic_cast<THeadlessForm&>(Parent), Events);
}

std::unique_ptr<TLabelPeer> THeadlessWidgetSet::MakeLabel(TFormPeer& Parent)
{
    return std::make_unique<THeadlessLabel>(dynamic_cast<THeadlessForm&>(Parent));
}

std::unique_ptr<TButtonPeer> THeadlessWidgetSet::MakeButton(TFormPeer& Parent, TButtonEvents& Events)
{
    return std::make_unique<THeadlessButton>(dynamic_cast<THeadlessForm&>(Parent), Events);
}

std::unique_ptr<TImagePeer> THeadlessWidgetSet::MakeImage(TFormPeer& Parent, TImageEvents& Events)
{
    return std::make_unique<THeadlessImage>(dynamic_cast<THeadlessForm&>(Parent), Events);
}

void THeadlessWidgetSet::Run()
{
    // Calling an empty std::function would throw, hence the test.
    if (Loop)
        Loop();
}

void THeadlessWidgetSet::ShowMessageBox(const std::string& Text, const std::string& Caption, TMessageBoxIcon Icon,
                                        TFormPeer* Owner)
{
    // Returns at once, with no answer to wait for. Owner is kept as a plain pointer, so it is only
    // good to dereference while that form lives.
    Boxes.push_back({Text, Caption, Icon, Owner});
}
