// SPDX-License-Identifier: MIT
#pragma once
// Reals and the integers truncation toward zero gives them, for every way
// of truncating the build has.
#include "platform/base/numbers/Extended.h"

#include <string>
#include <vector>

struct TTruncationCase {
    std::string Name;
    Extended Value;
    int Expected;
};

inline std::vector<TTruncationCase> TruncationCases()
{
    const auto X = [](long double v) { return static_cast<Extended>(v); };
    return {
        {"9.999", X(9.999L), 9},
        {"-9.999", X(-9.999L), -9},
        // One extended step below 10: a detour through double would round to 10.
        {"just below 10", X(0x9.fffffffffffffffp0L), 9},
        {"just above -10", X(-0x9.fffffffffffffffp0L), -9},
        {"whole", X(204.0L), 204},
        {"half", X(204.5L), 204},
        {"minus half", X(-95.5L), -95},
        // Halves whose nearest even integer lies on either side of them.
        {"2.5", X(2.5L), 2},
        {"3.5", X(3.5L), 3},
        {"-2.5", X(-2.5L), -2},
        {"-3.5", X(-3.5L), -3},
        {"0.5", X(0.5L), 0},
        {"-0.5", X(-0.5L), 0},
        {"below one", X(0.999L), 0},
        {"above minus one", X(-0.999L), 0},
        {"minus zero", X(-0.0L), 0},
        {"largest fraction that fits", X(2147483647.9L), 2147483647},
        {"smallest fraction that fits", X(-2147483648.9L), -2147483647 - 1},
    };
}
