// SPDX-License-Identifier: MIT
// The degree tables: exact at the quarter turns, the processor's extended
// residues where the true value is zero, and guarded indices.
#include "geometry/TrigTables.h"
#include "platform/base/numbers/Exception.h"
#include "tests/support/ShowExtended.h"

#include <doctest/doctest.h>

#include <cmath>
#include <string>

namespace {

TDegreeTable& Table(const std::string& Name)
{
    return Name == "sin" ? SinTable : CosTable;
}

Extended X(long double v)
{
    return static_cast<Extended>(v);
}

} // namespace

// First in the file, and so run first (doctest runs a file's cases in
// order), before any case fills the tables.
TEST_CASE("entriesAreZeroBeforeTablesAreBuilt")
{
    // Check that both tables hold only zeros until BuildTrigTables runs.
    for (Integer i = 0; i < 360; ++i) {
        CHECK_MESSAGE(SinTable[i] == 0, "SinTable[" << i << "] = " << Show(SinTable[i]));
        CHECK_MESSAGE(CosTable[i] == 0, "CosTable[" << i << "] = " << Show(CosTable[i]));
    }
}

TEST_CASE("quarterTurnsAreExact")
{
    // Check that the entries whose value is ±1 or the zero at 0 degrees are exact.
    BuildTrigTables();
    const struct {
        std::string Name;
        std::string Table;
        int Degree;
        Extended Expected;
    } rows[] = {
        {"sin 0", "sin", 0, X(0.0L)},
        {"cos 0", "cos", 0, X(1.0L)},
        {"sin 90", "sin", 90, X(1.0L)},
        {"cos 180", "cos", 180, X(-1.0L)},
        {"sin 270", "sin", 270, X(-1.0L)},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        const Extended got = Table(row.Table)[row.Degree];
        CHECK_MESSAGE(got == row.Expected, Show(got));
    }
}

TEST_CASE("zeroCrossingsKeepTheExtendedResidue")
{
    // Check that the entries that are zero in theory hold the tiny residue of the extended argument, with its sign.
    BuildTrigTables();
    const struct {
        std::string Name;
        std::string Table;
        int Degree;
        Extended Residue;
    } rows[] = {
        // The processor's sine and cosine of the extended i·π/180, reduced with
        // its own π; double tables would leave ~6e-17, exact ones ~7 % less.
        {"cos 90", "cos", 90, X(-2.7e-20L)},
        {"sin 180", "sin", 180, X(-5.4e-20L)},
        {"cos 270", "cos", 270, X(1.9e-19L)},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        const Extended got = Table(row.Table)[row.Degree];
        const long double g = static_cast<long double>(got), r = static_cast<long double>(row.Residue);
        CHECK_MESSAGE(std::signbit(g) == std::signbit(r), Show(got));
        CHECK_MESSAGE(std::fabs(g - r) <= 0.03L * std::fabs(r), Show(got));
    }
}

TEST_CASE("everyEntryIsTheSineOrCosineOfItsDegree")
{
    // Check that entry i of each table is the sine or cosine of i degrees, for all 360 entries.
    BuildTrigTables();
    const long double radiansPerDegree = 3.14159265358979323846264338327950288L / 180;
    for (Integer i = 0; i < 360; ++i) {
        // The processor and the C library may part in the last bit; a wrong
        // unit, an index shift or swapped tables are off by far more.
        const long double angle = i * radiansPerDegree;
        CHECK_MESSAGE(std::fabs(static_cast<long double>(SinTable[i]) - std::sin(angle)) < 1e-18L,
                      "SinTable[" << i << "] = " << Show(SinTable[i]));
        CHECK_MESSAGE(std::fabs(static_cast<long double>(CosTable[i]) - std::cos(angle)) < 1e-18L,
                      "CosTable[" << i << "] = " << Show(CosTable[i]));
    }
}

TEST_CASE("degreesOutsideTheTableRaiseRangeError")
{
    // Check that an index past either end, read or written, raises
    // ERangeError that names the degree, and a failed write changes nothing
    // that derived values are keyed on.
    BuildTrigTables();
    const struct {
        std::string Name;
        std::string Table;
        int Degree;
        bool Write;
    } rows[] = {
        {"sin -1", "sin", -1, false},
        {"sin 360", "sin", 360, false},
        {"cos -1", "cos", -1, false},
        {"cos 360", "cos", 360, false},
        {"set sin -1", "sin", -1, true},
        {"set cos 360", "cos", 360, true},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        const unsigned generation = TDegreeTable::Generation();
        try {
            if (row.Write) {
                Table(row.Table).Set(row.Degree, X(0.5L));
                FAIL_CHECK("the write went through");
            } else {
                const Extended got = Table(row.Table)[row.Degree];
                FAIL_CHECK("read " << Show(got));
            }
        } catch (const ERangeError& e) {
            CHECK_MESSAGE(e.Message().find(std::to_string(row.Degree)) != std::string::npos, e.what());
        }
        CHECK(TDegreeTable::Generation() == generation);
    }
}
