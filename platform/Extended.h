#pragma once
// Extended-precision reals and the checked conversions between them and
// integers. Every operation here either gives a finite, exact-as-specified
// result or raises: no infinities, no NaNs, no undefined conversions.
// The checks sit on the drawing path, so they are inline and the raising
// is out of line.
#include <cstdint>
#include <limits>

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the 80-bit x87 format with a 64-bit mantissa");
static_assert(std::numeric_limits<Extended>::round_style == std::round_to_nearest);

using Integer = std::int32_t;

namespace ExtendedFault {
[[noreturn]] void InvalidOp(const char* What);
[[noreturn]] void Overflow(Extended x);
[[noreturn]] void ZeroDivide();
[[noreturn]] void DoesNotFit(Extended x);
[[noreturn]] void IntOverflow(Integer a, char Op, Integer b);
} // namespace ExtendedFault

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

// a / b, raising EZeroDivide for x/0, EInvalidOp for 0/0 and EOverflow when
// the quotient does not fit.
inline Extended FDiv(Extended a, Extended b)
{
    CheckFinite(a);
    CheckFinite(b);
    if (__builtin_expect(b == 0, 0)) {
        if (a == 0)
            ExtendedFault::InvalidOp("Invalid floating point operation: 0 / 0");
        ExtendedFault::ZeroDivide();
    }
    return CheckFinite(a / b);
}

// Square root; EInvalidOp for a negative argument.
Extended FSqrt(Extended x);

// Rounds to the 64-bit double format; EOverflow if it does not fit.
inline double ToDouble(Extended x)
{
    CheckFinite(x);
    // Halfway above the largest double, rounding goes to infinity; below
    // that it still lands on the largest double. Converting a value out of
    // range would be undefined, so compare first.
    constexpr Extended limit = (2.0L - 1.0L / (1ULL << 53)) * 0x1p1023L;
    if (__builtin_expect(x >= limit || x <= -limit, 0))
        ExtendedFault::Overflow(x);
    return static_cast<double>(x);
}

// Truncates toward zero to a 32-bit integer: 9.999 gives 9, -9.999 gives -9.
// Raises EInvalidOp for a NaN and ERangeError when the result does not fit.
inline Integer Trunc(Extended x)
{
    // Compare before converting: an out-of-range conversion is undefined.
    if (__builtin_expect(!(x > -2147483649.0L && x < 2147483648.0L), 0)) {
        if (x != x)
            ExtendedFault::InvalidOp("Invalid floating point operation: truncation of NaN");
        ExtendedFault::DoesNotFit(x);
    }
    // FISTP rounds to nearest in the unit's standing mode; stepping back
    // towards zero where that went past x gives truncation without the
    // slow switch of the unit's rounding mode a cast would make.
    long long n;
    asm("fistpll %0" : "=m"(n) : "t"(x) : "st");
    if (x >= 0 ? static_cast<Extended>(n) > x : static_cast<Extended>(n) < x)
        n += x >= 0 ? -1 : 1;
    return static_cast<Integer>(n);
}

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

// The x87 instructions FSIN and FCOS: the processor's own extended sine and
// cosine, with its own reduction of the argument.
Extended FpuSin(Extended x);
Extended FpuCos(Extended x);
