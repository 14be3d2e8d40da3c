// SPDX-License-Identifier: MIT
#pragma once
// Extended as TSoftExtended: the same checks as on the x87, on the same
// bits. Included by Extended.h only.

inline TExtendedBits BitsOf(Extended x)
{
    return {x.SignExponent(), x.Mantissa()};
}

inline Extended FromBits(TExtendedBits Bits)
{
    return Extended::FromBits(Bits.SignExponent, Bits.Mantissa);
}

// Raises EOverflow for an infinite value and EInvalidOp for a NaN; returns x.
inline Extended CheckFinite(Extended x)
{
    if (__builtin_expect(!x.IsFinite(), 0)) {
        if (x.IsNaN())
            ExtendedFault::InvalidOp("Invalid floating point operation");
        ExtendedFault::Overflow(x);
    }
    return x;
}

// Whether x is +0 or -0.
inline bool IsZero(Extended x)
{
    return x.IsZero();
}

// Rounds to the 64-bit double format; EOverflow if it does not fit.
inline double ToDouble(Extended x)
{
    // Rounding gives an infinity exactly where the x87 build's limit test fails.
    const double d = x.ToDouble();
    if (__builtin_expect((std::bit_cast<std::uint64_t>(d) & 0x7FF0000000000000ULL) == 0x7FF0000000000000ULL, 0)) {
        CheckFinite(x);
        ExtendedFault::Overflow(x);
    }
    return d;
}

// Truncates toward zero to a 32-bit integer: 9.999 gives 9, -9.999 gives -9.
// Raises EInvalidOp for a NaN and ERangeError when the result does not fit.
inline Integer Trunc(Extended x)
{
    Integer n;
    if (__builtin_expect(x.TruncTo32(n) != Extended::TTrunc::Fits, 0))
        ExtendedFault::TruncFault(x);
    return n;
}

inline Extended SquareRoot(Extended x)
{
    return Sqrt(x);
}
