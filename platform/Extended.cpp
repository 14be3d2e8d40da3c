#include "platform/Extended.h"

#include "platform/Exception.h"

#include <cmath>
#include <sstream>

namespace {

std::string Show(Extended x)
{
    std::ostringstream out;
    // 21 significant digits tell any two values with a 64-bit mantissa apart.
    out.precision(21);
    out << x;
    return out.str();
}

} // namespace

Extended CheckFinite(Extended x)
{
    if (std::isnan(x))
        throw EInvalidOp("Invalid floating point operation");
    if (std::isinf(x))
        throw EOverflow("Floating point overflow");
    return x;
}

Extended FDiv(Extended a, Extended b)
{
    CheckFinite(a);
    CheckFinite(b);
    if (b == 0) {
        if (a == 0)
            throw EInvalidOp("Invalid floating point operation: 0 / 0");
        throw EZeroDivide("Floating point division by zero");
    }
    // Finite operands can still overflow: 1e4000 / 1e-4000 exceeds the format and raises
    // EOverflow.
    return CheckFinite(a / b);
}

Extended FSqrt(Extended x)
{
    CheckFinite(x);
    if (x < 0)
        throw EInvalidOp("Invalid floating point operation: square root of " + Show(x));
    return std::sqrt(x);
}

double ToDouble(Extended x)
{
    CheckFinite(x);
    // Halfway above the largest double, rounding goes to infinity; below
    // that it still lands on the largest double. Converting a value out of
    // range would be undefined, so compare first.
    static const Extended limit = std::ldexp(2.0L - std::ldexp(1.0L, -53), 1023);
    if (std::fabs(x) >= limit)
        throw EOverflow("Floating point overflow: " + Show(x) + " does not fit in a double");
    return static_cast<double>(x);
}

Integer Trunc(Extended x)
{
    if (std::isnan(x))
        throw EInvalidOp("Invalid floating point operation: truncation of NaN");
    // Compare before converting: an out-of-range conversion is undefined.
    const Extended t = std::trunc(x);
    // The range test uses the truncated value, so 2147483647.9 passes as 2147483647 while
    // 2147483648 raises.
    if (!(t >= std::numeric_limits<Integer>::min() && t <= std::numeric_limits<Integer>::max()))
        throw ERangeError("Value " + Show(x) + " does not fit in a 32-bit integer");
    return static_cast<Integer>(t);
}

Integer IMul(Integer a, Integer b)
{
    Integer r;
    // The builtin reports whether the exact product fits: 65536 * 65536 is 2^32, so it raises.
    if (__builtin_mul_overflow(a, b, &r))
        throw EIntOverflow("Integer overflow: " + std::to_string(a) + " * " + std::to_string(b));
    return r;
}

Integer IAdd(Integer a, Integer b)
{
    Integer r;
    if (__builtin_add_overflow(a, b, &r))
        throw EIntOverflow("Integer overflow: " + std::to_string(a) + " + " + std::to_string(b));
    return r;
}

Extended FpuSin(Extended x)
{
    Extended r;
    // The "0" constraint loads x into the register that returns r, the top of the x87 stack. For
    // magnitudes of 2^63 and above, FSIN leaves x unchanged.
    asm("fsin" : "=t"(r) : "0"(x));
    return r;
}

Extended FpuCos(Extended x)
{
    Extended r;
    asm("fcos" : "=t"(r) : "0"(x));
    return r;
}
