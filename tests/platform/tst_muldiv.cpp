// SPDX-License-Identifier: MIT
// MulDiv, the rule every stored size and place is scaled by: the product
// in 64 bits, rounded half away from zero. Arithmetic only, no screen.
#include "platform/base/Exception.h"
#include "platform/forms/density/DensityRule.h"

#include <QObject>
#include <QTest>

#include <climits>

class TestMulDiv : public QObject {
    Q_OBJECT

private slots:
    void roundsHalfAwayFromZero_data();
    void roundsHalfAwayFromZero();
    void refusesZeroAndResultsOutOfRange();
};

void TestMulDiv::roundsHalfAwayFromZero_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<int>("result");

    QTest::newRow("exact") << 409 << 26 << 13 << 818;
    QTest::newRow("below a half, down") << 10 << 1 << 3 << 3;
    QTest::newRow("above a half, up") << 20 << 1 << 3 << 7;
    QTest::newRow("a half, up") << 5 << 1 << 2 << 3;
    // The form's font at 144 ppi: -16.5 goes to -17, not -16.
    QTest::newRow("a half below zero, down") << -11 << 144 << 96 << -17;
    QTest::newRow("negative denominator") << 11 << 144 << -96 << -17;
    QTest::newRow("both negative") << -11 << 144 << -96 << 17;
    QTest::newRow("negative, below a half") << -10 << 1 << 3 << -3;
    QTest::newRow("layout at text height 20") << 337 << 20 << 13 << 518;
    QTest::newRow("odd denominator, no half") << 152 << 20 << 13 << 234;
    QTest::newRow("zero") << 0 << 7 << 3 << 0;
    // The product leaves 32 bits; the result does not.
    QTest::newRow("wide product") << 100000 << 100000 << 100000 << 100000;
    QTest::newRow("largest int, kept") << INT_MAX << INT_MAX << INT_MAX << INT_MAX;
    QTest::newRow("smallest int, kept") << INT_MIN << 1 << 1 << INT_MIN;
    QTest::newRow("smallest int, halved") << INT_MIN << 1 << 2 << INT_MIN / 2;
}

// Check the rounding on both sides of zero and of a half, with signs on
// either operand and products wider than 32 bits.
void TestMulDiv::roundsHalfAwayFromZero()
{
    QFETCH(int, value);
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(int, result);
    QCOMPARE(MulDiv(value, numerator, denominator), result);
}

// Check that a zero denominator and a result beyond int raise the
// platform's own errors rather than wrapping round.
void TestMulDiv::refusesZeroAndResultsOutOfRange()
{
    QVERIFY_THROWS_EXCEPTION(EZeroDivide, MulDiv(1, 1, 0));
    QVERIFY_THROWS_EXCEPTION(EIntOverflow, MulDiv(INT_MAX, 2, 1));
    QVERIFY_THROWS_EXCEPTION(EIntOverflow, MulDiv(INT_MIN, -1, 1));
    QVERIFY_THROWS_EXCEPTION(EIntOverflow, MulDiv(INT_MIN, 1, -1));
}

QTEST_APPLESS_MAIN(TestMulDiv)
#include "tst_muldiv.moc"
