// SPDX-License-Identifier: MIT
#include "platform/base/FpuPrecision.h"

#include <cstdint>

void UseExtendedPrecisionOnThisThread()
{
#if defined(__i386__) || defined(__x86_64__)
    // Even the integer arithmetic's builds keep the x87 right: the degree
    // tables' tool and the tests that compare with FSIN and FCOS use it.
    constexpr std::uint16_t PrecisionAndRounding = 0x0F00; // bits 8-9, 10-11
    constexpr std::uint16_t Precision64 = 0x0300;          // rounding 00: to nearest
    // Masked: the checks in Extended.h look at the results, infinities and
    // NaNs included; a trap would leave them no result to look at.
    constexpr std::uint16_t AllExceptionsMasked = 0x003F;
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    word = static_cast<std::uint16_t>((word & ~PrecisionAndRounding) | Precision64 | AllExceptionsMasked);
    asm volatile("fldcw %0" : : "m"(word));
#endif
}
