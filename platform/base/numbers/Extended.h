// SPDX-License-Identifier: MIT
#pragma once
// Extended-precision reals and the checked conversions between them and
// integers. Every operation here either gives a finite, exact-as-specified
// result or raises: no infinities, no NaNs, no undefined conversions.
// The checks sit on the drawing path, so they are inline and the raising
// is out of line.
//
// Extended is the x87's 80-bit format with its round-to-nearest arithmetic.
// On x86 the processor computes it; elsewhere (or with
// KUBIK_PORTABLE_EXTENDED on x86 too) TSoftExtended computes the same bits
// with integers. This header and its two implementation headers are the only
// place that knows which.
#include <cstdint>

using Integer = std::int32_t;

#if KUBIK_PORTABLE_EXTENDED
#include "platform/base/numbers/SoftExtended.h"
using Extended = TSoftExtended;
#else
#include <limits>
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the 80-bit x87 format with a 64-bit mantissa");
static_assert(std::numeric_limits<Extended>::round_style == std::round_to_nearest);
#endif

namespace ExtendedFault {
[[noreturn]] void InvalidOp(const char* What);
[[noreturn]] void Overflow(Extended x);
[[noreturn]] void ZeroDivide();
[[noreturn]] void DoesNotFit(Extended x);
// EInvalidOp for a NaN, ERangeError for anything else.
[[noreturn]] void TruncFault(Extended x);
[[noreturn]] void IntOverflow(Integer a, char Op, Integer b);
} // namespace ExtendedFault

// An extended value's bits as the x87 stores them: sign and 15-bit exponent,
// and the 64-bit mantissa with its integer bit.
struct TExtendedBits {
    std::uint16_t SignExponent;
    std::uint64_t Mantissa;
    bool operator==(const TExtendedBits&) const = default;
};

#if KUBIK_PORTABLE_EXTENDED
#include "platform/base/numbers/ExtendedPortable.h"
#else
#include "platform/base/numbers/ExtendedX87.h"
#endif

// a / b, raising EZeroDivide for x/0, EInvalidOp for 0/0 and EOverflow when
// the quotient does not fit.
inline Extended FDiv(Extended a, Extended b)
{
    CheckFinite(a);
    CheckFinite(b);
    if (__builtin_expect(IsZero(b), 0)) {
        if (IsZero(a))
            ExtendedFault::InvalidOp("Invalid floating point operation: 0 / 0");
        ExtendedFault::ZeroDivide();
    }
    return CheckFinite(a / b);
}

// a / b for integers: only b = 0 can fail, since |a / b| <= 2^31.
inline Extended FDiv(Integer a, Integer b)
{
    if (__builtin_expect(b == 0, 0)) {
        if (a == 0)
            ExtendedFault::InvalidOp("Invalid floating point operation: 0 / 0");
        ExtendedFault::ZeroDivide();
    }
    return static_cast<Extended>(a) / static_cast<Extended>(b);
}

// Square root; EInvalidOp for a negative argument.
Extended FSqrt(Extended x);

// 32-bit integer arithmetic that raises EIntOverflow instead of wrapping.
inline Integer IMul(Integer a, Integer b)
{
    Integer r;
    if (__builtin_mul_overflow(a, b, &r))
        ExtendedFault::IntOverflow(a, '*', b);
    return r;
}

inline Integer IAdd(Integer a, Integer b)
{
    Integer r;
    if (__builtin_add_overflow(a, b, &r))
        ExtendedFault::IntOverflow(a, '+', b);
    return r;
}
