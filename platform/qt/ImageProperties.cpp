// SPDX-License-Identifier: MIT
#include "platform/qt/Image.h"
#include "platform/qt/PropertyTable.h"

const TPropertyTable& TImage::Properties()
{
    // Static, so one table is built on the first call and every caller shares it.
    static const TPropertyTable table = TPropertyTable(&TControl::Properties()).String("Hint", &TImage::SetHint);
    return table;
}
