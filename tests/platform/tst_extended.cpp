// SPDX-License-Identifier: MIT
// The checked real arithmetic beneath the geometry: truncation toward zero,
// and errors where the processor would otherwise give an infinity, a NaN or
// a wrapped integer.
#include "platform/base/numbers/Exception.h"
#include "platform/base/numbers/Extended.h"
#include "tests/support/ExactExtended.h"
#include "tests/support/ShowExtended.h"
#include "tests/platform/TruncationCases.h"

#include <doctest/doctest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

namespace {

// A value a double holds exactly, and so every build's Extended.
Extended D(double v)
{
    return static_cast<Extended>(v);
}

const Extended NaN = ExtendedQuietNaN();
const Extended Infinity = ExtendedInfinity();
// The largest finite extended value.
const Extended Largest = ExtendedOf(0xffffffffffffffff, 16320);

// Whether x is a whole number an Integer holds.
bool IsInteger(Extended x)
{
    if (!(x >= D(-2147483648.0) && x <= D(2147483647.0)))
        return false;
    return D(static_cast<double>(Trunc(x))) == x;
}

// The most derived error class Action raises, by name; "none" if it returns.
template <class TAction> std::string RaisedBy(TAction&& Action)
{
    try {
        Action();
    } catch (const EZeroDivide&) {
        return "EZeroDivide";
    } catch (const EOverflow&) {
        return "EOverflow";
    } catch (const EInvalidOp&) {
        return "EInvalidOp";
    } catch (const EMathError&) {
        return "EMathError";
    } catch (const EIntOverflow&) {
        return "EIntOverflow";
    } catch (const ERangeError&) {
        return "ERangeError";
    } catch (const Exception&) {
        return "Exception";
    } catch (const std::exception& e) {
        return std::string("std::exception (") + e.what() + ")";
    }
    return "none";
}

} // namespace

TEST_CASE("truncatesTowardZero")
{
    // Check that a real loses its fraction toward zero, never rounding or flooring.
    for (const TTruncationCase& row : TruncationCases()) {
        INFO(row.Name);
        CHECK(Trunc(row.Value) == row.Expected);
    }
}

TEST_CASE("truncationRaisesWhenNoIntegerFits")
{
    // Check that a value outside 32 bits, or a NaN, raises instead of wrapping.
    const struct {
        std::string Name;
        Extended Value;
        std::string Error;
    } rows[] = {
        {"2^31", D(2147483648.0), "ERangeError"},
        {"-2^31 - 1", D(-2147483649.0), "ERangeError"},
        {"1e10", D(1e10), "ERangeError"},
        {"-1e10", D(-1e10), "ERangeError"},
        {"beyond double", ExtendedOf(0xd1ba8323fe558c61, 13224), "ERangeError"}, // 1e4000
        {"infinity", Infinity, "ERangeError"},
        {"NaN", NaN, "EInvalidOp"},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        CHECK(RaisedBy([&] { Trunc(row.Value); }) == row.Error);
    }
}

TEST_CASE("dividesInExtendedPrecision")
{
    // Check that a finite quotient comes back correctly rounded to extended.
    const struct {
        std::string Name;
        Extended A, B, Expected;
    } rows[] = {
        {"exact", D(7.0), D(2.0), D(3.5)},
        {"negative", D(-10.0), D(4.0), D(-2.5)},
        // The nearest 64-bit-mantissa values; double would stop 11 bits short.
        {"one third", D(1.0), D(3.0), ExtendedOf(0xaaaaaaaaaaaaaaab, -65)},
        {"depth 10 at 250", D(10.0), D(250.0), ExtendedOf(0xa3d70a3d70a3d70a, -68)}, // 0.04
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        const Extended got = FDiv(row.A, row.B);
        CHECK_MESSAGE(got == row.Expected, Show(got) << " instead of " << Show(row.Expected));
        if (IsInteger(row.A) && IsInteger(row.B)) { // the integer division must agree
            const Extended whole = FDiv(Trunc(row.A), Trunc(row.B));
            CHECK_MESSAGE(whole == row.Expected, Show(whole) << " instead of " << Show(row.Expected));
        }
    }
}

TEST_CASE("divisionRaisesInsteadOfInfinityOrNaN")
{
    // Check that a quotient with no finite value raises the matching error.
    const struct {
        std::string Name;
        Extended A, B;
        std::string Error;
    } rows[] = {
        {"x / 0", D(1.0), D(0.0), "EZeroDivide"},
        {"-x / 0", D(-250.0), D(0.0), "EZeroDivide"},
        {"x / -0", D(1.0), D(-0.0), "EZeroDivide"},
        {"0 / 0", D(0.0), D(0.0), "EInvalidOp"},
        {"overflow", Largest, D(0.5), "EOverflow"},
        {"negative overflow", Largest, D(-0.25), "EOverflow"},
        {"NaN / 1", NaN, D(1.0), "EInvalidOp"},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        CHECK(RaisedBy([&] { FDiv(row.A, row.B); }) == row.Error);
        if (IsInteger(row.A) && IsInteger(row.B))
            CHECK(RaisedBy([&] { FDiv(Trunc(row.A), Trunc(row.B)); }) == row.Error);
    }
}

TEST_CASE("squareRootIsExtendedAndRefusesNegatives")
{
    // Check that square roots keep extended precision and a negative raises EInvalidOp.
    CHECK_MESSAGE(FSqrt(4) == 2, Show(FSqrt(4)));
    CHECK(Trunc(FSqrt(300)) == 17); // half-diagonal of size 10: 17.32
    const Extended root2 = FSqrt(2);
    const Extended miss = root2 * root2 - 2; // a double root misses by ~1e-16
    CHECK_MESSAGE((miss < ExtendedOf(1, -61) && miss > -ExtendedOf(1, -61)), Show(root2));
    CHECK(RaisedBy([] { FSqrt(-1); }) == "EInvalidOp");
    CHECK(RaisedBy([] { FSqrt(-ExtendedOf(0x9c3d73864f3805c0, -13351)); }) == "EInvalidOp");
}

TEST_CASE("toDoubleRoundsToNearestOrRaises")
{
    // Check that narrowing to double rounds to nearest and raises when no double holds the value.
    const struct {
        std::string Name;
        Extended Value;
        double Expected;
        std::string Error;
    } rows[] = {
        {"below half a double step", ExtendedOf(0x8000000000000008, -63), 1.0, "none"},
        {"above half a double step", ExtendedOf(0x8000000000000408, -63), 1.0 + 0x1p-52, "none"},
        {"largest double", static_cast<Extended>(DBL_MAX), DBL_MAX, "none"},
        {"too large", ExtendedOf(0xda763fc8cb9ff9e6, 1265), 0.0, "EOverflow"}, // 1e400
        {"too large negative", -ExtendedOf(0xda763fc8cb9ff9e6, 1265), 0.0, "EOverflow"},
        {"infinity", Infinity, 0.0, "EOverflow"},
        {"NaN", NaN, 0.0, "EInvalidOp"},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        double got = 0;
        CHECK(RaisedBy([&] { got = ToDouble(row.Value); }) == row.Error);
        if (row.Error == "none")
            CHECK(got == row.Expected);
    }
}

TEST_CASE("integerArithmeticRaisesOnOverflow")
{
    // Check that IMul and IAdd give the exact result or raise EIntOverflow, never wrap.
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    const struct {
        std::string Name;
        bool Multiply;
        int A, B, Expected;
        std::string Error;
    } rows[] = {
        {"3*500*500", true, 1500, 500, 750000, "none"},
        {"product is -2^31", true, -65536, 32768, Min, "none"},
        {"product is 2^31", true, 65536, 32768, 0, "EIntOverflow"},
        {"min * -1", true, Min, -1, 0, "EIntOverflow"},
        {"large squares", true, 50000, 50000, 0, "EIntOverflow"},
        {"sum fits", false, Max, Min, -1, "none"},
        {"max + 1", false, Max, 1, 0, "EIntOverflow"},
        {"min - 1", false, Min, -1, 0, "EIntOverflow"},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        Integer got = 0;
        CHECK(RaisedBy([&] { got = row.Multiply ? IMul(row.A, row.B) : IAdd(row.A, row.B); }) == row.Error);
        if (row.Error == "none")
            CHECK(got == row.Expected);
    }
}
