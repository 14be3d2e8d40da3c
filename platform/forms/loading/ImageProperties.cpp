// SPDX-License-Identifier: MIT
#include "platform/forms/objects/Image.h"
#include "platform/forms/loading/PropertyTable.h"

// Adds a hint to the plain bounds; an image takes no tab order.
const TPropertyTable& TImage::Properties()
{
    static const TPropertyTable table = TPropertyTable(&TControl::Properties()).String("Hint", &TImage::SetHint);
    return table;
}
