// SPDX-License-Identifier: MIT
// The degree tables: exact at the quarter turns, the processor's extended
// residues where the true value is zero, and guarded indices.
#include "geometry/TrigTables.h"
#include "platform/base/numbers/Exception.h"
#include "tests/support/ExactExtended.h"
#include "tests/support/ShowExtended.h"

#include <doctest/doctest.h>

#include <string>

namespace {

TDegreeTable& Table(const std::string& Name)
{
    return Name == "sin" ? SinTable : CosTable;
}

// A value a double holds exactly, and so every build's Extended.
Extended D(double v)
{
    return static_cast<Extended>(v);
}

Extended Abs(Extended x)
{
    return x < 0 ? -x : x;
}

bool SignBit(Extended x)
{
    return (BitsOf(x).SignExponent & 0x8000) != 0;
}

// The sine and cosine of d degrees, 0 <= d <= 45, by their series in the
// extended arithmetic itself, so the reference is as fine as the tables on
// every processor (the C library's long double sine is only a double one
// on 32-bit ARM). Nested from the smallest term, it is within a few units
// of the last place.
Extended SeriesSin(int d, bool Cosine)
{
    const Extended pi = ExtendedOf(0xc90fdaa22168c235, -62); // π rounded to nearest
    const Extended theta = pi / Extended(180) * Extended(d);
    const Extended t = theta * theta;
    Extended r = 1;
    for (int n = 12; n >= 1; --n) {
        const int k = Cosine ? (2 * n - 1) * (2 * n) : (2 * n) * (2 * n + 1);
        r = Extended(1) - t / Extended(k) * r;
    }
    return Cosine ? r : theta * r;
}

// The sine (or cosine) of i degrees, 0 <= i < 360, by the quarter turns
// and the octant symmetries down to the series.
Extended ReferenceSin(int i, bool Cosine)
{
    const int quarter = i / 90;
    int d = i % 90;
    // sin and cos within the quarter turn, as (sin, cos) of d.
    bool cosine = Cosine ? quarter % 2 == 0 : quarter % 2 == 1;
    const bool negative = Cosine ? quarter == 1 || quarter == 2 : quarter >= 2;
    if (d > 45) {
        d = 90 - d;
        cosine = !cosine;
    }
    const Extended v = SeriesSin(d, cosine);
    return negative ? -v : v;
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
        {"sin 0", "sin", 0, D(0.0)},
        {"cos 0", "cos", 0, D(1.0)},
        {"sin 90", "sin", 90, D(1.0)},
        {"cos 180", "cos", 180, D(-1.0)},
        {"sin 270", "sin", 270, D(-1.0)},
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
        {"cos 90", "cos", 90, D(-2.7e-20)},
        {"sin 180", "sin", 180, D(-5.4e-20)},
        {"cos 270", "cos", 270, D(1.9e-19)},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        const Extended got = Table(row.Table)[row.Degree];
        CHECK_MESSAGE(SignBit(got) == SignBit(row.Residue), Show(got));
        CHECK_MESSAGE(Abs(got - row.Residue) <= D(0.03) * Abs(row.Residue), Show(got));
    }
}

TEST_CASE("everyEntryIsTheSineOrCosineOfItsDegree")
{
    // Check that entry i of each table is the sine or cosine of i degrees, for all 360 entries.
    BuildTrigTables();
    const Extended tolerance = D(1e-18);
    for (Integer i = 0; i < 360; ++i) {
        // The processor and the series may part in the last bits; a wrong
        // unit, an index shift or swapped tables are off by far more.
        const Extended sine = ReferenceSin(i, false), cosine = ReferenceSin(i, true);
        CHECK_MESSAGE(Abs(SinTable[i] - sine) < tolerance,
                      "SinTable[" << i << "] = " << Show(SinTable[i]) << ", the series " << Show(sine));
        CHECK_MESSAGE(Abs(CosTable[i] - cosine) < tolerance,
                      "CosTable[" << i << "] = " << Show(CosTable[i]) << ", the series " << Show(cosine));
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
                Table(row.Table).Set(row.Degree, D(0.5));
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
