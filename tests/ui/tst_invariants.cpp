// SPDX-License-Identifier: MIT
// A long reproducible run of random real input on the shown main window,
// checking after every event that bars, variables, labels, the distance
// range and the picture still agree.
#include "tests/support/KubikTest.h"
#include "tests/support/RandomRun.h"

#include <QByteArray>
#include <QTest>

namespace {

constexpr unsigned DefaultSeed = 20240611;

// KUBIK_SEED replays another run.
unsigned Seed()
{
    const QByteArray chosen = qgetenv("KUBIK_SEED");
    bool ok = false;
    const unsigned seed = chosen.toUInt(&ok);
    return ok ? seed : DefaultSeed;
}

} // namespace

class TestInvariants : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void randomInputKeepsWindowConsistent();
};

void TestInvariants::cleanup()
{
    StopKubik();
}

void TestInvariants::randomInputKeepsWindowConsistent()
{
    // Check that after each of thousands of random keys, Tabs, drags and clicks the window agrees with itself.
    TRandomRun run;
    run.Seed = Seed();
    run.EventCount = 3000;
    qInfo("seed %u (set KUBIK_SEED to replay another)", run.Seed);
    RunRandomInput(run);
}

QTEST_MAIN(TestInvariants)
#include "tst_invariants.moc"
