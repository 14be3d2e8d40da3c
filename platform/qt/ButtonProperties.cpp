// SPDX-License-Identifier: MIT
#include "platform/qt/Button.h"
#include "platform/qt/PropertyTable.h"

// Builds the button's table of stored properties once, on the first call, on top of those of any
// focusable control.
const TPropertyTable& TButton::Properties()
{
    static const TPropertyTable table = TPropertyTable(&TControl::FocusableProperties())
                                            .String("Caption", &TButton::SetCaption)
                                            .Event("OnClick", &TButton::OnClick);
    return table;
}
