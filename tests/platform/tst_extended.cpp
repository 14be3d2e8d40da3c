// SPDX-License-Identifier: MIT
// The checked real arithmetic beneath the geometry: truncation toward zero,
// and errors where the processor would otherwise give an infinity, a NaN or
// a wrapped integer.
#include "platform/base/Exception.h"
#include "platform/base/Extended.h"
#include "tests/support/ShowExtended.h"
#include "tests/platform/TruncationCases.h"

#include <QTest>

#include <cfloat>
#include <cmath>
#include <limits>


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
template <class TAction> QString RaisedBy(TAction&& Action)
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
        return QString("std::exception (%1)").arg(e.what());
    }
    return "none";
}

} // namespace

class TestExtended : public QObject {
    Q_OBJECT

private slots:
    void truncatesTowardZero_data();
    void truncatesTowardZero();
    void truncationRaisesWhenNoIntegerFits_data();
    void truncationRaisesWhenNoIntegerFits();
    void dividesInExtendedPrecision_data();
    void dividesInExtendedPrecision();
    void divisionRaisesInsteadOfInfinityOrNaN_data();
    void divisionRaisesInsteadOfInfinityOrNaN();
    void squareRootIsExtendedAndRefusesNegatives();
    void toDoubleRoundsToNearestOrRaises_data();
    void toDoubleRoundsToNearestOrRaises();
    void integerArithmeticRaisesOnOverflow_data();
    void integerArithmeticRaisesOnOverflow();
};

void TestExtended::truncatesTowardZero_data()
{
    AddTruncationRows();
}

void TestExtended::truncatesTowardZero()
{
    // Check that a real loses its fraction toward zero, never rounding or flooring.
    QFETCH(Extended, value);
    QFETCH(int, expected);
    QCOMPARE(Trunc(value), expected);
}

void TestExtended::truncationRaisesWhenNoIntegerFits_data()
{
    QTest::addColumn<Extended>("value");
    QTest::addColumn<QString>("error");

    QTest::newRow("2^31") << X(2147483648.0L) << "ERangeError";
    QTest::newRow("-2^31 - 1") << X(-2147483649.0L) << "ERangeError";
    QTest::newRow("1e10") << X(1e10L) << "ERangeError";
    QTest::newRow("-1e10") << X(-1e10L) << "ERangeError";
    QTest::newRow("beyond double") << X(1e4000L) << "ERangeError";
    QTest::newRow("infinity") << Infinity << "ERangeError";
    QTest::newRow("NaN") << NaN << "EInvalidOp";
}

void TestExtended::truncationRaisesWhenNoIntegerFits()
{
    // Check that a value outside 32 bits, or a NaN, raises instead of wrapping.
    QFETCH(Extended, value);
    QFETCH(QString, error);
    QCOMPARE(RaisedBy([&] { Trunc(value); }), error);
}

void TestExtended::dividesInExtendedPrecision_data()
{
    QTest::addColumn<Extended>("a");
    QTest::addColumn<Extended>("b");
    QTest::addColumn<Extended>("expected");

    QTest::newRow("exact") << X(7.0L) << X(2.0L) << X(3.5L);
    QTest::newRow("negative") << X(-10.0L) << X(4.0L) << X(-2.5L);
    // The nearest 64-bit-mantissa values; double would stop 11 bits short.
    QTest::newRow("one third") << X(1.0L) << X(3.0L) << X(0xaaaaaaaaaaaaaaabp-65L);
    QTest::newRow("depth 10 at 250") << X(10.0L) << X(250.0L) << X(0.04L);
}

void TestExtended::dividesInExtendedPrecision()
{
    // Check that a finite quotient comes back correctly rounded to extended.
    QFETCH(Extended, a);
    QFETCH(Extended, b);
    QFETCH(Extended, expected);
    const Extended got = FDiv(a, b);
    QVERIFY2(got == expected, Show(got) + " instead of " + Show(expected));
    if (IsInteger(a) && IsInteger(b)) { // the integer division must agree
        const Extended whole = FDiv(Trunc(a), Trunc(b));
        QVERIFY2(whole == expected, Show(whole) + " instead of " + Show(expected));
    }
}

void TestExtended::divisionRaisesInsteadOfInfinityOrNaN_data()
{
    QTest::addColumn<Extended>("a");
    QTest::addColumn<Extended>("b");
    QTest::addColumn<QString>("error");

    QTest::newRow("x / 0") << X(1.0L) << X(0.0L) << "EZeroDivide";
    QTest::newRow("-x / 0") << X(-250.0L) << X(0.0L) << "EZeroDivide";
    QTest::newRow("x / -0") << X(1.0L) << X(-0.0L) << "EZeroDivide";
    QTest::newRow("0 / 0") << X(0.0L) << X(0.0L) << "EInvalidOp";
    QTest::newRow("overflow") << Largest << X(0.5L) << "EOverflow";
    QTest::newRow("negative overflow") << Largest << X(-0.25L) << "EOverflow";
    QTest::newRow("NaN / 1") << NaN << X(1.0L) << "EInvalidOp";
}

void TestExtended::divisionRaisesInsteadOfInfinityOrNaN()
{
    // Check that a quotient with no finite value raises the matching error.
    QFETCH(Extended, a);
    QFETCH(Extended, b);
    QFETCH(QString, error);
    QCOMPARE(RaisedBy([&] { FDiv(a, b); }), error);
    if (IsInteger(a) && IsInteger(b))
        QCOMPARE(RaisedBy([&] { FDiv(Trunc(a), Trunc(b)); }), error);
}

void TestExtended::squareRootIsExtendedAndRefusesNegatives()
{
    // Check that square roots keep extended precision and a negative raises EInvalidOp.
    QVERIFY2(FSqrt(4) == 2, Show(FSqrt(4)));
    QCOMPARE(Trunc(FSqrt(300)), 17); // half-diagonal of size 10: 17.32
    const Extended root2 = FSqrt(2);
    const Extended miss = root2 * root2 - 2; // a double root misses by ~1e-16
    QVERIFY2(miss < X(0x1p-61L) && miss > X(-0x1p-61L), Show(root2));
    QCOMPARE(RaisedBy([] { FSqrt(-1); }), QString("EInvalidOp"));
    QCOMPARE(RaisedBy([] { FSqrt(X(-1e-4000L)); }), QString("EInvalidOp"));
}

void TestExtended::toDoubleRoundsToNearestOrRaises_data()
{
    QTest::addColumn<Extended>("value");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("error");

    QTest::newRow("below half a double step") << X(1.0L + 0x1p-60L) << 1.0 << "none";
    QTest::newRow("above half a double step") << X(1.0L + 0x1p-53L + 0x1p-60L) << 1.0 + 0x1p-52 << "none";
    QTest::newRow("largest double") << static_cast<Extended>(DBL_MAX) << DBL_MAX << "none";
    QTest::newRow("too large") << X(1e400L) << 0.0 << "EOverflow";
    QTest::newRow("too large negative") << X(-1e400L) << 0.0 << "EOverflow";
    QTest::newRow("infinity") << Infinity << 0.0 << "EOverflow";
    QTest::newRow("NaN") << NaN << 0.0 << "EInvalidOp";
}

void TestExtended::toDoubleRoundsToNearestOrRaises()
{
    // Check that narrowing to double rounds to nearest and raises when no double holds the value.
    QFETCH(Extended, value);
    QFETCH(double, expected);
    QFETCH(QString, error);
    double got = 0;
    QCOMPARE(RaisedBy([&] { got = ToDouble(value); }), error);
    if (error == "none")
        QCOMPARE(got, expected);
}

void TestExtended::integerArithmeticRaisesOnOverflow_data()
{
    QTest::addColumn<bool>("multiply");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("error");

    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    QTest::newRow("3*500*500") << true << 1500 << 500 << 750000 << "none";
    QTest::newRow("product is -2^31") << true << -65536 << 32768 << Min << "none";
    QTest::newRow("product is 2^31") << true << 65536 << 32768 << 0 << "EIntOverflow";
    QTest::newRow("min * -1") << true << Min << -1 << 0 << "EIntOverflow";
    QTest::newRow("large squares") << true << 50000 << 50000 << 0 << "EIntOverflow";
    QTest::newRow("sum fits") << false << Max << Min << -1 << "none";
    QTest::newRow("max + 1") << false << Max << 1 << 0 << "EIntOverflow";
    QTest::newRow("min - 1") << false << Min << -1 << 0 << "EIntOverflow";
}

void TestExtended::integerArithmeticRaisesOnOverflow()
{
    // Check that IMul and IAdd give the exact result or raise EIntOverflow, never wrap.
    QFETCH(bool, multiply);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, expected);
    QFETCH(QString, error);
    Integer got = 0;
    QCOMPARE(RaisedBy([&] { got = multiply ? IMul(a, b) : IAdd(a, b); }), error);
    if (error == "none")
        QCOMPARE(got, expected);
}

QTEST_APPLESS_MAIN(TestExtended)
#include "tst_extended.moc"
