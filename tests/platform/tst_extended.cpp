// SPDX-License-Identifier: MIT
// The checked real arithmetic beneath the geometry: truncation toward zero,
// and errors where the processor would otherwise give an infinity, a NaN or
// a wrapped integer.
#include "platform/base/numbers/Exception.h"
#include "platform/base/numbers/Extended.h"
#include "tests/support/ShowExtended.h"
#include "tests/platform/TruncationCases.h"

#include <doctest/doctest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

namespace {

// A value written as a long double literal; exact in every build, since
// the literals here have at most 64 significant bits.
Extended X(long double v)
{
    return static_cast<Extended>(v);
}

const Extended NaN = X(std::numeric_limits<long double>::quiet_NaN());
const Extended Infinity = X(std::numeric_limits<long double>::infinity());
// The largest extended value, written so that a wider long double holds it too.
const Extended Largest = X(0x1.fffffffffffffffep16383L);

// Whether x is a whole number an Integer holds.
bool IsInteger(Extended x)
{
    const long double v = static_cast<long double>(x);
    return v == v && v >= -2147483648.0L && v <= 2147483647.0L && v == static_cast<long double>(static_cast<long long>(v));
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
        {"2^31", X(2147483648.0L), "ERangeError"},
        {"-2^31 - 1", X(-2147483649.0L), "ERangeError"},
        {"1e10", X(1e10L), "ERangeError"},
        {"-1e10", X(-1e10L), "ERangeError"},
        {"beyond double", X(1e4000L), "ERangeError"},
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
        {"exact", X(7.0L), X(2.0L), X(3.5L)},
        {"negative", X(-10.0L), X(4.0L), X(-2.5L)},
        // The nearest 64-bit-mantissa values; double would stop 11 bits short.
        {"one third", X(1.0L), X(3.0L), X(0xaaaaaaaaaaaaaaabp-65L)},
        {"depth 10 at 250", X(10.0L), X(250.0L), X(0.04L)},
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
        {"x / 0", X(1.0L), X(0.0L), "EZeroDivide"},
        {"-x / 0", X(-250.0L), X(0.0L), "EZeroDivide"},
        {"x / -0", X(1.0L), X(-0.0L), "EZeroDivide"},
        {"0 / 0", X(0.0L), X(0.0L), "EInvalidOp"},
        {"overflow", Largest, X(0.5L), "EOverflow"},
        {"negative overflow", Largest, X(-0.25L), "EOverflow"},
        {"NaN / 1", NaN, X(1.0L), "EInvalidOp"},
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
    CHECK_MESSAGE((miss < X(0x1p-61L) && miss > X(-0x1p-61L)), Show(root2));
    CHECK(RaisedBy([] { FSqrt(-1); }) == "EInvalidOp");
    CHECK(RaisedBy([] { FSqrt(X(-1e-4000L)); }) == "EInvalidOp");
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
        {"below half a double step", X(1.0L + 0x1p-60L), 1.0, "none"},
        {"above half a double step", X(1.0L + 0x1p-53L + 0x1p-60L), 1.0 + 0x1p-52, "none"},
        {"largest double", static_cast<Extended>(DBL_MAX), DBL_MAX, "none"},
        {"too large", X(1e400L), 0.0, "EOverflow"},
        {"too large negative", X(-1e400L), 0.0, "EOverflow"},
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
