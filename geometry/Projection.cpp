// SPDX-License-Identifier: MIT
#include "geometry/Projection.h"

#include "geometry/ViewState.h"
#include "geometry/Viewport.h"
#include "platform/base/numbers/Exception.h"

#include <string>

void ProjectPoint(TPoint3D P, Integer& SX, Integer& SY)
{
    const Extended q = FDiv(P.X, Distance);
    const Extended depth = 1 - q;
    if (depth < 0)
        throw EInvalidOp("Point at depth " + std::to_string(P.X) + " is behind the eye at distance " +
                         std::to_string(Distance));
    // The factor is held as a double between its computation and its use.
    const double f = ToDouble(FDiv(Extended{1}, depth));
    const Extended W = Viewport->Width();
    const Extended H = Viewport->Height();
    SX = Trunc(P.Y * static_cast<Extended>(f) + W / 2);
    SY = Trunc(H / 2 - P.Z * static_cast<Extended>(f));
}
