// SPDX-License-Identifier: MIT
#pragma once
// A model point in pixels from the cube's centre: X towards the viewer (the
// depth axis), Y to the right of the picture, Z up.
#include "platform/base/numbers/Extended.h"

struct TPoint3D {
    Integer X = 0;
    Integer Y = 0;
    Integer Z = 0;
    bool operator==(const TPoint3D&) const = default;
};
