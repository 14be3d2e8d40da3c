#include "geometry/TrigTables.h"

#include "platform/base/Exception.h"
#include "platform/base/FpuTrig.h"

#include <string>

namespace {

// π/180 as the nearest extended value.
constexpr long double DegreeToRadian = 0.017453292519943295769236907684886127L;

} // namespace

void TDegreeTable::OutOfRange(Integer Degree)
{
    throw ERangeError("Angle " + std::to_string(Degree) + " is outside 0..359");
}

void BuildTrigTables()
{
    for (Integer i = 0; i < 360; ++i) {
        // The product is formed in extended precision; the residues it
        // leaves at 90, 180 and 270 degrees are part of the picture.
        const long double angle = i * DegreeToRadian;
        SinTable.Set(i, static_cast<Extended>(FpuSin(angle)));
        CosTable.Set(i, static_cast<Extended>(FpuCos(angle)));
    }
}
