// SPDX-License-Identifier: MIT
#include "platform/forms/loading/PropertyTable.h"
#include "platform/forms/objects/ScrollBar.h"

namespace {

// A page makes the thumb that part of the bar; the bars here keep the
// thumb of the style's size, which a page of 0 means.
void DefaultPageOnly(TComponent&, const TLayoutProperty& P, TLoadContext&)
{
    if (AsInteger(P) != 0)
        throw ELayoutError(P.Line, P.Name, "only 0 is supported: the thumb keeps its own size");
}

} // namespace

const TPropertyTable& TScrollBar::Properties()
{
    static const TPropertyTable table = TPropertyTable(&TControl::FocusableProperties())
                                            .Integer("Min", &TScrollBar::SetMin)
                                            .Integer("Max", &TScrollBar::SetMax)
                                            .Integer("Position", &TScrollBar::SetPosition)
                                            .Integer("SmallChange", &TScrollBar::SetSmallChange)
                                            .Integer("LargeChange", &TScrollBar::SetLargeChange)
                                            .Add("PageSize", DefaultPageOnly)
                                            .Event("OnChange", &TScrollBar::OnChange);
    return table;
}
