// SPDX-License-Identifier: MIT
#pragma once
#include "geometry/Point3D.h"

// The pixel of the Viewport at which P is seen from the eye at Distance on
// the X axis: the cube's centre lands on the picture's centre, nearer
// points are drawn larger. Truncates toward zero. A point that is not in
// front of the eye (X >= Distance) raises an error.
void ProjectPoint(TPoint3D P, Integer& SX, Integer& SY);
