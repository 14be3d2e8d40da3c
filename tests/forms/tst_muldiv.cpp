// SPDX-License-Identifier: MIT
// MulDiv, the rule every stored size and place is scaled by: the product
// in 64 bits, rounded half away from zero. Arithmetic only, no screen.
#include "platform/base/numbers/Exception.h"
#include "platform/forms/density/DensityRule.h"

#include <doctest/doctest.h>

#include <climits>
#include <string>

// Check the rounding on both sides of zero and of a half, with signs on
// either operand and products wider than 32 bits.
TEST_CASE("roundsHalfAwayFromZero")
{
    const struct {
        std::string Name;
        int Value, Numerator, Denominator, Result;
    } rows[] = {
        {"exact", 409, 26, 13, 818},
        {"below a half, down", 10, 1, 3, 3},
        {"above a half, up", 20, 1, 3, 7},
        {"a half, up", 5, 1, 2, 3},
        // The form's font at 144 ppi: -16.5 goes to -17, not -16.
        {"a half below zero, down", -11, 144, 96, -17},
        {"negative denominator", 11, 144, -96, -17},
        {"both negative", -11, 144, -96, 17},
        {"negative, below a half", -10, 1, 3, -3},
        {"layout at text height 20", 337, 20, 13, 518},
        {"odd denominator, no half", 152, 20, 13, 234},
        {"zero", 0, 7, 3, 0},
        // The product leaves 32 bits; the result does not.
        {"wide product", 100000, 100000, 100000, 100000},
        {"largest int, kept", INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {"smallest int, kept", INT_MIN, 1, 1, INT_MIN},
        {"smallest int, halved", INT_MIN, 1, 2, INT_MIN / 2},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        CHECK(MulDiv(row.Value, row.Numerator, row.Denominator) == row.Result);
    }
}

// Check that a zero denominator and a result beyond int raise the
// platform's own errors rather than wrapping round.
TEST_CASE("refusesZeroAndResultsOutOfRange")
{
    CHECK_THROWS_AS(MulDiv(1, 1, 0), EZeroDivide);
    CHECK_THROWS_AS(MulDiv(INT_MAX, 2, 1), EIntOverflow);
    CHECK_THROWS_AS(MulDiv(INT_MIN, -1, 1), EIntOverflow);
    CHECK_THROWS_AS(MulDiv(INT_MIN, 1, -1), EIntOverflow);
}
