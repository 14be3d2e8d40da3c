// SPDX-License-Identifier: MIT
#include "platform/forms/objects/Control.h"
#include "platform/forms/loading/PropertyTable.h"

// Holds the base tables other control classes chain to: bounds alone, or bounds with a tab order.
// A derived table keeps a pointer to its base, which must therefore be a static that outlives it.
const TPropertyTable& TControl::Properties()
{
    static const TPropertyTable table = TPropertyTable().Bounds(&TControl::SetLeft, &TControl::SetTop,
                                                                &TControl::SetWidth, &TControl::SetHeight);
    return table;
}

const TPropertyTable& TControl::FocusableProperties()
{
    static const TPropertyTable table = TPropertyTable(&Properties()).Integer(
        "TabOrder", &TControl::SetTabOrder, [](int Value) { return Value >= 0; }, "negative tab order");
    return table;
}
