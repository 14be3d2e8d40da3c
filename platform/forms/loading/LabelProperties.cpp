// SPDX-License-Identifier: MIT
#include "platform/forms/objects/Label.h"
#include "platform/forms/loading/PropertyTable.h"

// Adds a caption and a link to another control, which is set only after all the layout's controls
// exist.
const TPropertyTable& TLabel::Properties()
{
    static const TPropertyTable table = TPropertyTable(&TControl::Properties())
                                            .String("Caption", &TLabel::SetCaption)
                                            .Reference("FocusControl", &TLabel::SetFocusControl);
    return table;
}
