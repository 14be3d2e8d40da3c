// The checked real arithmetic beneath the geometry: truncation toward zero,
// and errors where the processor would otherwise give an infinity, a NaN or
// a wrapped integer.
#include "platform/base/Exception.h"
#include "platform/base/Extended.h"
#include "tests/support/ShowExtended.h"

#include <QTest>

#include <cfloat>
#include <cmath>
#include <limits>

// The geometry's last bits depend on the 80-bit format; a build without it
// must not compile.
static_assert(std::numeric_limits<long double>::digits == 64, "long double must carry a 64-bit mantissa");

Q_DECLARE_METATYPE(Extended)

namespace {

const Extended NaN = std::numeric_limits<Extended>::quiet_NaN();
const Extended Infinity = std::numeric_limits<Extended>::infinity();

// Whether x is a whole number an Integer holds.
bool IsInteger(Extended x)
{
    return x == x && x >= -2147483648.0L && x <= 2147483647.0L && x == static_cast<Extended>(static_cast<long long>(x));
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
    QTest::addColumn<Extended>("value");
    QTest::addColumn<int>("expected");

    QTest::newRow("9.999") << 9.999L << 9;
    QTest::newRow("-9.999") << -9.999L << -9;
    // One extended step below 10: a detour through double would round to 10.
    QTest::newRow("just below 10") << std::nextafter(10.0L, 0.0L) << 9;
    QTest::newRow("just above -10") << std::nextafter(-10.0L, 0.0L) << -9;
    QTest::newRow("whole") << 204.0L << 204;
    QTest::newRow("half") << 204.5L << 204;
    QTest::newRow("minus half") << -95.5L << -95;
    // Halves whose nearest even integer lies on either side of them.
    QTest::newRow("2.5") << 2.5L << 2;
    QTest::newRow("3.5") << 3.5L << 3;
    QTest::newRow("-2.5") << -2.5L << -2;
    QTest::newRow("-3.5") << -3.5L << -3;
    QTest::newRow("0.5") << 0.5L << 0;
    QTest::newRow("-0.5") << -0.5L << 0;
    QTest::newRow("below one") << 0.999L << 0;
    QTest::newRow("above minus one") << -0.999L << 0;
    QTest::newRow("minus zero") << -0.0L << 0;
    QTest::newRow("largest fraction that fits") << 2147483647.9L << 2147483647;
    QTest::newRow("smallest fraction that fits") << -2147483648.9L << -2147483647 - 1;
}

void TestExtended::truncatesTowardZero()
{
    // Check that a real loses its fraction toward zero, never rounding or flooring.
    QFETCH(Extended, value);
    QFETCH(int, expected);
    QCOMPARE(Trunc(value), expected);
    // Both ways the processor may be asked, whichever this one uses.
    if (ExtendedFault::HasFisttp)
        QCOMPARE(ExtendedTrunc::ByFisttp(value), expected);
    QCOMPARE(ExtendedTrunc::ByRounding(value), expected);
}

void TestExtended::truncationRaisesWhenNoIntegerFits_data()
{
    QTest::addColumn<Extended>("value");
    QTest::addColumn<QString>("error");

    QTest::newRow("2^31") << 2147483648.0L << "ERangeError";
    QTest::newRow("-2^31 - 1") << -2147483649.0L << "ERangeError";
    QTest::newRow("1e10") << 1e10L << "ERangeError";
    QTest::newRow("-1e10") << -1e10L << "ERangeError";
    QTest::newRow("beyond double") << 1e4000L << "ERangeError";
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

    QTest::newRow("exact") << 7.0L << 2.0L << 3.5L;
    QTest::newRow("negative") << -10.0L << 4.0L << -2.5L;
    // The nearest 64-bit-mantissa values; double would stop 11 bits short.
    QTest::newRow("one third") << 1.0L << 3.0L << 0xaaaaaaaaaaaaaaabp-65L;
    QTest::newRow("depth 10 at 250") << 10.0L << 250.0L << 0.04L;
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
        const Extended whole = FDiv(static_cast<Integer>(a), static_cast<Integer>(b));
        QVERIFY2(whole == expected, Show(whole) + " instead of " + Show(expected));
    }
}

void TestExtended::divisionRaisesInsteadOfInfinityOrNaN_data()
{
    QTest::addColumn<Extended>("a");
    QTest::addColumn<Extended>("b");
    QTest::addColumn<QString>("error");

    QTest::newRow("x / 0") << 1.0L << 0.0L << "EZeroDivide";
    QTest::newRow("-x / 0") << -250.0L << 0.0L << "EZeroDivide";
    QTest::newRow("x / -0") << 1.0L << -0.0L << "EZeroDivide";
    QTest::newRow("0 / 0") << 0.0L << 0.0L << "EInvalidOp";
    QTest::newRow("overflow") << LDBL_MAX << 0.5L << "EOverflow";
    QTest::newRow("negative overflow") << LDBL_MAX << -0.25L << "EOverflow";
    QTest::newRow("NaN / 1") << NaN << 1.0L << "EInvalidOp";
}

void TestExtended::divisionRaisesInsteadOfInfinityOrNaN()
{
    // Check that a quotient with no finite value raises the matching error.
    QFETCH(Extended, a);
    QFETCH(Extended, b);
    QFETCH(QString, error);
    QCOMPARE(RaisedBy([&] { FDiv(a, b); }), error);
    if (IsInteger(a) && IsInteger(b))
        QCOMPARE(RaisedBy([&] { FDiv(static_cast<Integer>(a), static_cast<Integer>(b)); }), error);
}

void TestExtended::squareRootIsExtendedAndRefusesNegatives()
{
    // Check that square roots keep extended precision and a negative raises EInvalidOp.
    QCOMPARE(FSqrt(4.0L), 2.0L);
    QCOMPARE(Trunc(FSqrt(300.0L)), 17); // half-diagonal of size 10: 17.32
    const Extended root2 = FSqrt(2.0L);
    QVERIFY2(std::fabs(root2 * root2 - 2.0L) < 0x1p-61L, Show(root2)); // a double root misses by ~1e-16
    QCOMPARE(RaisedBy([] { FSqrt(-1.0L); }), QString("EInvalidOp"));
    QCOMPARE(RaisedBy([] { FSqrt(-1e-4000L); }), QString("EInvalidOp"));
}

void TestExtended::toDoubleRoundsToNearestOrRaises_data()
{
    QTest::addColumn<Extended>("value");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("error");

    QTest::newRow("below half a double step") << 1.0L + 0x1p-60L << 1.0 << "none";
    QTest::newRow("above half a double step") << 1.0L + 0x1p-53L + 0x1p-60L << 1.0 + 0x1p-52 << "none";
    QTest::newRow("largest double") << static_cast<Extended>(DBL_MAX) << DBL_MAX << "none";
    QTest::newRow("too large") << 1e400L << 0.0 << "EOverflow";
    QTest::newRow("too large negative") << -1e400L << 0.0 << "EOverflow";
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
