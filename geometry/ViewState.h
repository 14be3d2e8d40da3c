// SPDX-License-Identifier: MIT
#pragma once
// The view the window shows. Written by the window's handlers, read by the
// drawing and the projection.
#include "platform/base/numbers/Extended.h"

inline Integer AngleX = 0;   // degrees, 0..359
inline Integer AngleY = 0;   // degrees, 0..359
inline Integer AngleZ = 0;   // degrees, 0..359
inline Integer Distance = 0; // pixels from the cube's centre to the eye
inline Integer CubeSize = 0; // half the cube's edge in pixels, 10..500
