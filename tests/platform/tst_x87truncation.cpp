// SPDX-License-Identifier: MIT
// Both x87 instruction sequences Trunc may use, whichever this processor
// takes: FISTTP where it has SSE3, FISTP with a step back toward zero where not.
#include "platform/base/numbers/Extended.h"
#include "tests/platform/TruncationCases.h"

#include <doctest/doctest.h>

TEST_CASE("bothWaysTruncateTowardZero")
{
    // Check that each way of asking the unit loses the fraction toward zero.
    for (const TTruncationCase& row : TruncationCases()) {
        INFO(row.Name);
        if (ExtendedFault::HasFisttp)
            CHECK(ExtendedTrunc::ByFisttp(row.Value) == row.Expected);
        CHECK(ExtendedTrunc::ByRounding(row.Value) == row.Expected);
    }
}
