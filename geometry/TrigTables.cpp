// SPDX-License-Identifier: MIT
#include "geometry/TrigTables.h"

#include "geometry/TrigTableData.h"
#include "platform/base/numbers/Exception.h"

#include <string>

void TDegreeTable::OutOfRange(Integer Degree)
{
    throw ERangeError("Angle " + std::to_string(Degree) + " is outside 0..359");
}

void BuildTrigTables()
{
    // The x87's FSIN and FCOS of i·π/180 (the product in extended), stored
    // as bits: no library sine gives all of them, and their last bits,
    // with the residues at 90, 180 and 270 degrees, are part of the picture.
    for (Integer i = 0; i < 360; ++i) {
        SinTable.Set(i, FromBits(TrigTableData[i].Sin));
        CosTable.Set(i, FromBits(TrigTableData[i].Cos));
    }
}
