// SPDX-License-Identifier: MIT
#include "platform/qt/Label.h"
#include "platform/qt/PropertyTable.h"

const TPropertyTable& TLabel::Properties()
{
    // Built on the first call, which runs TControl::Properties() first; later calls return the
    // same table without registering the setters again.
    static const TPropertyTable table = TPropertyTable(&TControl::Properties())
                                            .String("Caption", &TLabel::SetCaption)
                                            .Reference("FocusControl", &TLabel::SetFocusControl);
    return table;
}
