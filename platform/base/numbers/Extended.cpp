// SPDX-License-Identifier: MIT
#include "platform/base/numbers/Extended.h"

#include "platform/base/numbers/Exception.h"

#include <cmath>
#include <sstream>
#include <string>

namespace {

std::string Show(Extended x)
{
    std::ostringstream out;
    // 21 significant digits tell any two values with a 64-bit mantissa apart.
    out.precision(21);
    out << static_cast<long double>(x);
    return out.str();
}

} // namespace

namespace ExtendedFault {

void InvalidOp(const char* What)
{
    throw EInvalidOp(What);
}

void Overflow(Extended x)
{
    // An infinity has no digits worth showing; a finite x is named in the message.
    if (std::isinf(static_cast<long double>(x)))
        throw EOverflow("Floating point overflow");
    throw EOverflow("Floating point overflow: " + Show(x) + " does not fit in a double");
}

void ZeroDivide()
{
    throw EZeroDivide("Floating point division by zero");
}

void DoesNotFit(Extended x)
{
    throw ERangeError("Value " + Show(x) + " does not fit in a 32-bit integer");
}

void TruncFault(Extended x)
{
    // Only a NaN differs from itself. InvalidOp doesn't return, so infinities and large finite
    // values go on to ERangeError.
    if (x != x)
        InvalidOp("Invalid floating point operation: truncation of NaN");
    DoesNotFit(x);
}

void IntOverflow(Integer a, char Op, Integer b)
{
    // IMul(65536, 32768) would be 2^31, one too many, and reads "Integer overflow: 65536 * 32768".
    throw EIntOverflow("Integer overflow: " + std::to_string(a) + ' ' + Op + ' ' + std::to_string(b));
}

} // namespace ExtendedFault

Extended FSqrt(Extended x)
{
    // NaNs and infinities raise here; -0 passes the sign test below and comes back as -0.
    CheckFinite(x);
    if (x < 0)
        throw EInvalidOp("Invalid floating point operation: square root of " + Show(x));
    return SquareRoot(x);
}
