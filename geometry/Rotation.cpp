#include "geometry/Rotation.h"

#include "geometry/TrigTables.h"

void RotatePoint(Integer AngleX, Integer AngleY, Integer AngleZ, TPoint3D& P)
{
    const Extended sA = SinTable[AngleX], cA = CosTable[AngleX];
    const Extended sB = SinTable[AngleY], cB = CosTable[AngleY];
    const Extended sC = SinTable[AngleZ], cC = CosTable[AngleZ];
    const Extended X = P.X, Y = P.Y, Z = P.Z;

    // Products grouped as written and sums taken left to right: the last
    // bits decide which pixel a truncated coordinate lands on.
    const Extended newX = (cB * cC) * X + (cB * sC) * Y - Z * sB;
    const Extended newY = ((sA * sB) * cC - cA * sC) * X + ((sA * sB) * sC + cA * cC) * Y + (sA * cB) * Z;
    const Extended newZ = ((cA * sB) * cC + sA * sC) * X + ((cA * sB) * sC - sA * cC) * Y + (cA * cB) * Z;

    P.X = Trunc(newX);
    P.Y = Trunc(newY);
    P.Z = Trunc(newZ);
}
