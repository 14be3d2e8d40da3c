#pragma once
// Extended-precision reals and the checked conversions between them and
// integers. Every operation here either gives a finite, exact-as-specified
// result or raises: no infinities, no NaNs, no undefined conversions.
#include <cstdint>
#include <limits>

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the 80-bit x87 format with a 64-bit mantissa");
static_assert(std::numeric_limits<Extended>::round_style == std::round_to_nearest);

using Integer = std::int32_t;

// a / b, raising EZeroDivide for x/0, EInvalidOp for 0/0 and EOverflow when
// the quotient does not fit.
Extended FDiv(Extended a, Extended b);

// Square root; EInvalidOp for a negative argument.
Extended FSqrt(Extended x);

// Raises EOverflow for an infinite value and EInvalidOp for a NaN; returns x.
Extended CheckFinite(Extended x);

// Rounds to the 64-bit double format; EOverflow if it does not fit.
double ToDouble(Extended x);

// Truncates toward zero to a 32-bit integer: 9.999 gives 9, -9.999 gives -9.
// Raises EInvalidOp for a NaN and ERangeError when the result does not fit.
Integer Trunc(Extended x);

// 32-bit integer arithmetic that raises EIntOverflow instead of wrapping.
Integer IMul(Integer a, Integer b);
Integer IAdd(Integer a, Integer b);

// The x87 instructions FSIN and FCOS: the processor's own extended sine and
// cosine, with its own reduction of the argument.
Extended FpuSin(Extended x);
Extended FpuCos(Extended x);
