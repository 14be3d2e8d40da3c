// SPDX-License-Identifier: MIT
#pragma once
// Reals and the integers truncation toward zero gives them, for every way
// of truncating the build has.
#include "platform/base/Extended.h"

#include <QTest>

Q_DECLARE_METATYPE(Extended)

inline void AddTruncationRows()
{
    QTest::addColumn<Extended>("value");
    QTest::addColumn<int>("expected");

    const auto X = [](long double v) { return static_cast<Extended>(v); };
    QTest::newRow("9.999") << X(9.999L) << 9;
    QTest::newRow("-9.999") << X(-9.999L) << -9;
    // One extended step below 10: a detour through double would round to 10.
    QTest::newRow("just below 10") << X(0x9.fffffffffffffffp0L) << 9;
    QTest::newRow("just above -10") << X(-0x9.fffffffffffffffp0L) << -9;
    QTest::newRow("whole") << X(204.0L) << 204;
    QTest::newRow("half") << X(204.5L) << 204;
    QTest::newRow("minus half") << X(-95.5L) << -95;
    // Halves whose nearest even integer lies on either side of them.
    QTest::newRow("2.5") << X(2.5L) << 2;
    QTest::newRow("3.5") << X(3.5L) << 3;
    QTest::newRow("-2.5") << X(-2.5L) << -2;
    QTest::newRow("-3.5") << X(-3.5L) << -3;
    QTest::newRow("0.5") << X(0.5L) << 0;
    QTest::newRow("-0.5") << X(-0.5L) << 0;
    QTest::newRow("below one") << X(0.999L) << 0;
    QTest::newRow("above minus one") << X(-0.999L) << 0;
    QTest::newRow("minus zero") << X(-0.0L) << 0;
    QTest::newRow("largest fraction that fits") << X(2147483647.9L) << 2147483647;
    QTest::newRow("smallest fraction that fits") << X(-2147483648.9L) << -2147483647 - 1;
}
