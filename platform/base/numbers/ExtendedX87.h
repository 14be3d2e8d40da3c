// SPDX-License-Identifier: MIT
#pragma once
// Extended on the x87: long double, with the checks and the truncation
// written for the unit's own instructions. Included by Extended.h only.
#include <cstring>

namespace ExtendedFault {
// Whether the processor has FISTTP, the x87 store that truncates.
inline const bool HasFisttp = [] {
    __builtin_cpu_init(); // may run before the run-time library's own set-up
    return __builtin_cpu_supports("sse3") != 0;
}();
} // namespace ExtendedFault

inline TExtendedBits BitsOf(Extended x)
{
    TExtendedBits bits;
    std::memcpy(&bits.Mantissa, &x, 8);
    std::memcpy(&bits.SignExponent, reinterpret_cast<const char*>(&x) + 8, 2);
    return bits;
}

inline Extended FromBits(TExtendedBits Bits)
{
    Extended x = 0;
    std::memcpy(&x, &Bits.Mantissa, 8);
    std::memcpy(reinterpret_cast<char*>(&x) + 8, &Bits.SignExponent, 2);
    return x;
}

// Raises EOverflow for an infinite value and EInvalidOp for a NaN; returns x.
inline Extended CheckFinite(Extended x)
{
    // x - x is 0 for every finite x and NaN otherwise.
    if (__builtin_expect(!(x - x == 0), 0)) {
        if (x != x)
            ExtendedFault::InvalidOp("Invalid floating point operation");
        ExtendedFault::Overflow(x);
    }
    return x;
}

// Whether x is +0 or -0.
inline bool IsZero(Extended x)
{
    return x == 0;
}

// Rounds to the 64-bit double format; EOverflow if it does not fit.
inline double ToDouble(Extended x)
{
    // Halfway above the largest double, rounding goes to infinity; below
    // that it still lands on the largest double. Converting a value out of
    // range would be undefined, so compare first; the one test also fails
    // for infinities and NaNs.
    constexpr Extended limit = (2.0L - 1.0L / (1ULL << 53)) * 0x1p1023L;
    if (__builtin_expect(!(__builtin_fabsl(x) < limit), 0)) {
        CheckFinite(x);
        ExtendedFault::Overflow(x);
    }
    return static_cast<double>(x);
}

namespace ExtendedTrunc {
// The two ways of truncating an x in range to an integer. FISTTP (SSE3)
// truncates whatever the unit's rounding mode.
inline long long ByFisttp(Extended x)
{
    long long n;
    asm("fisttpll %0" : "=m"(n) : "t"(x) : "st");
    return n;
}

// FISTP rounds to nearest in the unit's standing mode; stepping back
// towards zero where that went past x gives truncation without the slow
// switch of the unit's rounding mode a cast would make.
inline long long ByRounding(Extended x)
{
    long long n;
    asm("fistpll %0" : "=m"(n) : "t"(x) : "st");
    if (x >= 0 ? static_cast<Extended>(n) > x : static_cast<Extended>(n) < x)
        n += x >= 0 ? -1 : 1;
    return n;
}
} // namespace ExtendedTrunc

// Truncates toward zero to a 32-bit integer: 9.999 gives 9, -9.999 gives -9.
// Raises EInvalidOp for a NaN and ERangeError when the result does not fit.
inline Integer Trunc(Extended x)
{
    if (__builtin_expect(ExtendedFault::HasFisttp, 1)) {
        // A NaN, or a value beyond 64 bits, stores the integer indefinite
        // (-2^63), so one integer test after the store covers every fault.
        const long long n = ExtendedTrunc::ByFisttp(x);
        if (__builtin_expect(n != static_cast<Integer>(n), 0))
            ExtendedFault::TruncFault(x);
        return static_cast<Integer>(n);
    }
    // Compare before converting: an out-of-range conversion is undefined.
    if (__builtin_expect(!(x > -2147483649.0L && x < 2147483648.0L), 0))
        ExtendedFault::TruncFault(x);
    return static_cast<Integer>(ExtendedTrunc::ByRounding(x));
}

// FSQRT, correctly rounded at the unit's 64-bit precision.
inline Extended SquareRoot(Extended x)
{
    return __builtin_sqrtl(x);
}
