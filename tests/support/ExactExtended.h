// SPDX-License-Identifier: MIT
#pragma once
// Extended values written exactly, whatever the build's long double is: the
// x87's 80 bits on x86 only, the double format on 32-bit ARM, IBM's
// double-double on POWER. A long double literal would be rounded to that
// before Extended ever saw it, and one beyond the double range would not
// even compile there.
#include "platform/base/numbers/Extended.h"

#include <bit>
#include <cstdint>
#include <stdexcept>

// Mantissa · 2^Power, as a hexadecimal float literal writes it: 0x9.fffp0
// is ExtendedOf(0x9fff, -12). The mantissa holds at most 64 significant
// bits, so the value is exact; it must land in the normal range.
inline Extended ExtendedOf(std::uint64_t Mantissa, int Power)
{
    if (Mantissa == 0)
        return FromBits({0, 0});
    const int shift = std::countl_zero(Mantissa);
    const int biased = 16383 + 63 - shift + Power;
    if (biased < 1 || biased > 0x7FFE)
        throw std::out_of_range("ExtendedOf: outside the normal extended range");
    return FromBits({static_cast<std::uint16_t>(biased), Mantissa << shift});
}

// The extended infinity and the x87's default quiet NaN (the real indefinite's
// positive twin), as the processor stores them.
inline Extended ExtendedInfinity()
{
    return FromBits({0x7FFF, 0x8000000000000000ULL});
}

inline Extended ExtendedQuietNaN()
{
    return FromBits({0x7FFF, 0xC000000000000000ULL});
}
