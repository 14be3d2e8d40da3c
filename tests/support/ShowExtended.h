// SPDX-License-Identifier: MIT
#pragma once
// An extended value as test messages print it: 21 significant digits and the
// exact bits in hexadecimal, since two values that differ only in their last
// bits print alike in decimal.
#include "platform/base/numbers/Extended.h"

#include <cstdio>
#include <string>

inline std::string Show(Extended x)
{
    const TExtendedBits bits = BitsOf(x);
    char text[96];
    std::snprintf(text, sizeof text, "%.21Lg (%04x:%016llx)", static_cast<long double>(x), bits.SignExponent,
                  static_cast<unsigned long long>(bits.Mantissa));
    return text;
}
