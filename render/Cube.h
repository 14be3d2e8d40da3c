// SPDX-License-Identifier: MIT
#pragma once
// One frame of the cube on the Viewport (the window's Image1): the area
// cleared, then the twelve edges rotated by the view angles and projected,
// in a fixed order.
#include "geometry/Point3D.h"

// The two ends of the edge being drawn; overwritten for every edge.
inline TPoint3D P;
inline TPoint3D Q;

void DrawCube(Integer Size);
void DrawEdge(TPoint3D P, TPoint3D Q);
// Every pixel from (X1, Y1) up to, but not including, (X2, Y2).
void DrawSegment(Integer X1, Integer Y1, Integer X2, Integer Y2);
