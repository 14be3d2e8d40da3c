// SPDX-License-Identifier: MIT
#pragma once
// QTRY_VERIFY and QTRY_COMPARE for every Qt the suite runs on: the events
// are processed for up to five seconds until the condition holds, then it
// is checked and reported as QVERIFY and QCOMPARE report it. (Qt 6.8's own
// QTRY_ macros narrow a std::chrono count to int in the caller's code,
// which -Wconversion rejects.)
#include <QTest>

#define KUBIK_TRY_VERIFY(expr)                                                                                     \
    do {                                                                                                           \
        (void)QTest::qWaitFor([&] { return bool(expr); }, 5000);                                                   \
        QVERIFY(expr);                                                                                             \
    } while (false)

#define KUBIK_TRY_COMPARE(actual, expected)                                                                        \
    do {                                                                                                           \
        (void)QTest::qWaitFor([&] { return (actual) == (expected); }, 5000);                                       \
        QCOMPARE(actual, expected);                                                                                \
    } while (false)
