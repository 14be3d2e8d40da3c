// SPDX-License-Identifier: MIT
#pragma once
// Reals and the integers truncation toward zero gives them, for every way
// of truncating the build has.
#include "platform/base/numbers/Extended.h"
#include "tests/support/ExactExtended.h"

#include <string>
#include <vector>

struct TTruncationCase {
    std::string Name;
    Extended Value;
    int Expected;
};

inline std::vector<TTruncationCase> TruncationCases()
{
    // Values a double holds exactly; the others as the x87 rounds their
    // decimal literals, bit for bit.
    const auto D = [](double v) { return static_cast<Extended>(v); };
    return {
        {"9.999", ExtendedOf(0x9ffbe76c8b439581, -60), 9},
        {"-9.999", -ExtendedOf(0x9ffbe76c8b439581, -60), -9},
        // One extended step below 10: a detour through double would round to 10.
        {"just below 10", ExtendedOf(0x9fffffffffffffff, -60), 9},
        {"just above -10", -ExtendedOf(0x9fffffffffffffff, -60), -9},
        {"whole", D(204.0), 204},
        {"half", D(204.5), 204},
        {"minus half", D(-95.5), -95},
        // Halves whose nearest even integer lies on either side of them.
        {"2.5", D(2.5), 2},
        {"3.5", D(3.5), 3},
        {"-2.5", D(-2.5), -2},
        {"-3.5", D(-3.5), -3},
        {"0.5", D(0.5), 0},
        {"-0.5", D(-0.5), 0},
        {"below one", ExtendedOf(0xffbe76c8b4395810, -64), 0},
        {"above minus one", -ExtendedOf(0xffbe76c8b4395810, -64), 0},
        {"minus zero", D(-0.0), 0},
        {"largest fraction that fits", ExtendedOf(0xffffffffcccccccd, -33), 2147483647},
        {"smallest fraction that fits", -ExtendedOf(0x80000000e6666666, -32), -2147483647 - 1},
    };
}
