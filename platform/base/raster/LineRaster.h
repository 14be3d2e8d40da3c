// SPDX-License-Identifier: MIT
#pragma once
// The one-pixel cosmetic line of the original graphics layer: from (X1, Y1)
// up to but excluding (X2, Y2), ties taking the upper (shallow) or left
// (steep) pixel, clipped to the bitmap without walking the invisible part.
#include <cstdint>

class TBitmap;

void RasterLine(TBitmap& Bitmap, int X1, int Y1, int X2, int Y2, std::uint32_t Pixel);
