// SPDX-License-Identifier: MIT
#include "platform/base/raster/Bitmap.h"

#include "platform/base/numbers/Exception.h"

#include <algorithm>
#include <string>

// Allocates the pixels once and refills them in place, so the buffer stays width times height
// long.
TBitmap::TBitmap(int Width, int Height) : FWidth(Width), FHeight(Height)
{
    // Zero passes and gives an empty buffer; -1 would wrap to a huge std::size_t below.
    if (Width < 0 || Height < 0)
        throw EInvalidOperation("Invalid bitmap size " + std::to_string(Width) + " x "
                                + std::to_string(Height) + ": width and height must not be negative");
    // Widening before the multiplication keeps 65536 x 65536 from overflowing int.
    FPixels.assign(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height), 0xFFFFFFFFu);
}

void TBitmap::Fill(std::uint32_t Value)
{
    std::fill(FPixels.begin(), FPixels.end(), Value);
}
