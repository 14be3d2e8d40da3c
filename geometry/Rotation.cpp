// SPDX-License-Identifier: MIT
#include "geometry/Rotation.h"

#include "geometry/TrigTables.h"

namespace {

// The nine factors of the matrix for one triple of angles. A frame rotates
// 24 points by the same angles, so the factors are formed once and kept;
// each is the same extended product it would be if formed afresh, so the
// rotated points do not change by a bit.
struct TMatrix {
    Integer A = -1, B = -1, C = -1;
    unsigned Tables = 0;
    Extended K[3][3] = {};
};

TMatrix Cached;

// Out of line, so that a frame's other 23 calls read the kept factors in
// place instead of copying them (ten bytes each) on every call.
[[gnu::noinline]] void Refresh(Integer AngleX, Integer AngleY, Integer AngleZ)
{
    const Extended sA = SinTable[AngleX], cA = CosTable[AngleX];
    const Extended sB = SinTable[AngleY], cB = CosTable[AngleY];
    const Extended sC = SinTable[AngleZ], cC = CosTable[AngleZ];
    // Products grouped as written: the last bits decide which pixel a
    // truncated coordinate lands on.
    Cached.K[0][0] = cB * cC;
    Cached.K[0][1] = cB * sC;
    Cached.K[0][2] = sB;
    Cached.K[1][0] = (sA * sB) * cC - cA * sC;
    Cached.K[1][1] = (sA * sB) * sC + cA * cC;
    Cached.K[1][2] = sA * cB;
    Cached.K[2][0] = (cA * sB) * cC + sA * sC;
    Cached.K[2][1] = (cA * sB) * sC - sA * cC;
    Cached.K[2][2] = cA * cB;
    Cached.A = AngleX;
    Cached.B = AngleY;
    Cached.C = AngleZ;
    Cached.Tables = TDegreeTable::Generation();
}

} // namespace

void RotatePoint(Integer AngleX, Integer AngleY, Integer AngleZ, TPoint3D& P)
{
    if (AngleX != Cached.A || AngleY != Cached.B || AngleZ != Cached.C || Cached.Tables != TDegreeTable::Generation())
        Refresh(AngleX, AngleY, AngleZ);
    const auto& K = Cached.K;
    const Extended X = P.X, Y = P.Y, Z = P.Z;

    // Sums taken left to right, all in extended precision.
    const Extended newX = K[0][0] * X + K[0][1] * Y - Z * K[0][2];
    const Extended newY = K[1][0] * X + K[1][1] * Y + K[1][2] * Z;
    const Extended newZ = K[2][0] * X + K[2][1] * Y + K[2][2] * Z;

    P.X = Trunc(newX);
    P.Y = Trunc(newY);
    P.Z = Trunc(newZ);
}
