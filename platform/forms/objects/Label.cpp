// SPDX-License-Identifier: MIT
#include "platform/forms/objects/Label.h"

#include "platform/forms/objects/ControlParent.h"
#include "platform/forms/objects/WidgetSet.h"

#include <cctype>

namespace {

// A caption names its control without the blanks around it.
std::string Trimmed(const std::string& Text)
{
    std::size_t first = 0, last = Text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(Text[first])))
        ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(Text[last - 1])))
        --last;
    return Text.substr(first, last - first);
}

} // namespace

TLabel::TLabel(const TOwnerKey& Key)
    : TControl(Key, [](TFormPeer& Parent) { return WidgetSet().MakeLabel(Parent); })
{
}

void TLabel::SetCaption(const std::string& Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    SetBounds(Left(), Top(), Width(), Height()); // the size follows FCaption
    Text().SetCaption(Value);
    NameFocusControl();
}

void TLabel::SetFocusControl(TControl* Value)
{
    FFocusControl = Value;
    Text().SetFocusControl(Value ? &Value->Peer() : nullptr, Trimmed(FCaption));
}

// A value label names nothing: its caption changes on every bar change and
// tells the native side nothing new.
void TLabel::NameFocusControl()
{
    if (FFocusControl)
        Text().SetFocusControl(&FFocusControl->Peer(), Trimmed(FCaption));
}

void TLabel::AdjustSize(int& AWidth, int& AHeight)
{
    // Measured before its form's font is settled, the caption would be
    // shaped in a font the window never shows; the form lays it out again.
    if (const auto* parent = dynamic_cast<const TControlParent*>(Owner()); parent && !parent->FontSettled())
        return;
    Text().Measure(FCaption, AWidth, AHeight);
}
