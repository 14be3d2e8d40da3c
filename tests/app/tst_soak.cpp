// SPDX-License-Identifier: MIT
// A long session: a hundred thousand seeded real input events on the
// shown window, checking the window's agreement with itself along the way
// and that the process does not grow.
#include "tests/support/RandomRun.h"

#include <QTest>

class TestSoak : public QObject {
    Q_OBJECT

private slots:
    void hundredThousandEventsKeepTheWindowRightAndSmall();
};

// Check that after each of 100,000 random events the bars, variables,
// labels and range agree (and every 97th, the picture too), that no error
// box ever opened, and that resident memory after warm-up stays put.
void TestSoak::hundredThousandEventsKeepTheWindowRightAndSmall()
{
    TRandomRun run;
    run.Seed = 20261222;
    run.EventCount = 100000;
    run.PictureEvery = 97; // checks land on every kind of event
    run.WarmUp = 10000;
    run.GrowthKiB = 2048;
    RunRandomInput(run);
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
