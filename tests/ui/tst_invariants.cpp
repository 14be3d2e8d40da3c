// SPDX-License-Identifier: MIT
// A long reproducible run of random real input on the shown main window,
// checking after every event that bars, variables, labels, the distance
// range and the picture still agree.
#include "geometry/ViewState.h"
#include "platform/base/Bitmap.h"
#include "platform/qt/Application.h"
#include "tests/support/KubikTest.h"
#include "tests/support/RandomInput.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <array>
#include <cstdlib>

namespace {

constexpr unsigned DefaultSeed = 20240611;
constexpr int EventCount = 3000;

// KUBIK_SEED replays another run.
unsigned Seed()
{
    const QByteArray chosen = qgetenv("KUBIK_SEED");
    bool ok = false;
    const unsigned seed = chosen.toUInt(&ok);
    return ok ? seed : DefaultSeed;
}

std::array<int, 5> Positions()
{
    std::array<int, 5> p{};
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = Bar(static_cast<int>(i) + 1)->Position();
    return p;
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
    const unsigned seed = Seed();
    qInfo("seed %u (set KUBIK_SEED to replay another)", seed);

    TBoxWatcher watcher; // Space on the author button opens its box
    ShowKubik();
    QVERIFY(QTest::qWaitForWindowActive(Form1->Window()));

    TRandomInput input(seed);
    int changes = 0;
    QString problem;
    auto check = [&](int Event, const QString& What) {
        if (problem.isEmpty() && !(problem = Inconsistency()).isEmpty())
            problem = QStringLiteral("event %1 (%2), seed %3: %4").arg(Event).arg(What).arg(seed).arg(problem);
    };
    int event = 0;
    input.AfterMove = [&](const QString& What) { check(event, What); };

    for (; event < EventCount && problem.isEmpty(); ++event) {
        const std::array<int, 5> before = Positions();
        check(event, input.Next());
        changes += Positions() != before;
    }
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    qInfo("%d events, %d moved a bar, %d boxes answered", EventCount, changes, int(watcher.Seen.size()));

    // Only the author's box may have opened: any other was an error report.
    for (const TSeenBox& box : watcher.Seen)
        QVERIFY2(box.Icon == QMessageBox::NoIcon && box.Text == QString::fromUtf8(AuthorText), qPrintable(box.Text));
    // The run must really have moved the bars, or it proved nothing.
    QVERIFY2(changes > EventCount / 4, qPrintable(QStringLiteral("only %1 events changed a bar").arg(changes)));
}

QTEST_MAIN(TestInvariants)
#include "tst_invariants.moc"
