// SPDX-License-Identifier: MIT
#include "platform/forms/objects/Button.h"
#include "platform/forms/loading/PropertyTable.h"

// Adds the caption and click handler to what focusable controls store. The table is built once, on
// the first call.
const TPropertyTable& TButton::Properties()
{
    static const TPropertyTable table = TPropertyTable(&TControl::FocusableProperties())
                                            .String("Caption", &TButton::SetCaption)
                                            .Event("OnClick", &TButton::OnClick);
    return table;
}
