// SPDX-License-Identifier: MIT
#include "platform/forms/density/DensityRule.h"

#include "platform/base/numbers/Exception.h"

#include <cstdint>
#include <limits>

// Scales whole numbers through a 64-bit product, and applies that to a layout's font height and
// lengths. Rounding works on magnitudes and the sign is put back last, so MulDiv(-7, 1, 2) is (7 +
// 1) / 2 = 4, returned as -4.
int MulDiv(int Value, int Numerator, int Denominator)
{
    if (Denominator == 0)
        throw EZeroDivide("MulDiv by zero");
    const std::int64_t product = static_cast<std::int64_t>(Value) * Numerator;
    const std::int64_t half = (Denominator < 0 ? -Denominator : static_cast<std::int64_t>(Denominator)) / 2;
    const bool negative = (product < 0) != (Denominator < 0);
    const std::int64_t magnitude = (product < 0 ? -product : product);
    const std::int64_t divisor = Denominator < 0 ? -static_cast<std::int64_t>(Denominator) : Denominator;
    std::int64_t result = (magnitude + half) / divisor;
    if (negative)
        result = -result;
    // Checked before narrowing: MulDiv(2147483647, 2, 1) gives 4294967294, which an int cannot
    // hold.
    if (result < std::numeric_limits<int>::min() || result > std::numeric_limits<int>::max())
        throw EIntOverflow("MulDiv result out of range");
    return static_cast<int>(result);
}

// A height of -11 stored at 96 pixels per inch becomes -17 at 144: (1584 + 48) / 96 = 17.
int TDesignDensity::FontHeightAt(int APixelsPerInch) const
{
    return Scales() && APixelsPerInch != PixelsPerInch ? MulDiv(FontHeight, APixelsPerInch, PixelsPerInch)
                                                       : FontHeight;
}

// With a stored text height of 13 and a measured 16, a length of 75 becomes (1200 + 6) / 13 = 92.
int TDesignDensity::Length(int Value, int ATextHeight) const
{
    return Scales() && ATextHeight != TextHeight ? MulDiv(Value, ATextHeight, TextHeight) : Value;
}
