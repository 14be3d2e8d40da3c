// SPDX-License-Identifier: MIT
// Both x87 instruction sequences Trunc may use, whichever this processor
// takes: FISTTP where it has SSE3, FISTP with a step back toward zero where not.
#include "platform/base/Extended.h"
#include "tests/platform/TruncationCases.h"

#include <QTest>

class TestX87Truncation : public QObject {
    Q_OBJECT

private slots:
    void bothWaysTruncateTowardZero_data() { AddTruncationRows(); }
    void bothWaysTruncateTowardZero();
};

void TestX87Truncation::bothWaysTruncateTowardZero()
{
    // Check that each way of asking the unit loses the fraction toward zero.
    QFETCH(Extended, value);
    QFETCH(int, expected);
    if (ExtendedFault::HasFisttp)
        QCOMPARE(ExtendedTrunc::ByFisttp(value), expected);
    QCOMPARE(ExtendedTrunc::ByRounding(value), expected);
}

QTEST_APPLESS_MAIN(TestX87Truncation)
#include "tst_x87truncation.moc"
