// SPDX-License-Identifier: MIT
#pragma once
#include "geometry/Point3D.h"

// Turns P in place about Z by -AngleZ, then Y by -AngleY, then X by -AngleX
// (whole degrees, 0..359; others raise ERangeError), truncating each new
// coordinate toward zero.
void RotatePoint(Integer AngleX, Integer AngleY, Integer AngleZ, TPoint3D& P);
