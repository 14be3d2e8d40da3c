// SPDX-License-Identifier: MIT
// A long session: a hundred thousand seeded real input events on the
// shown window, checking the window's agreement with itself along the way
// and that the process does not grow.
#include "tests/support/KubikTest.h"
#include "tests/support/RandomInput.h"
#include "ui/Unit1.h"

#include <QFile>
#include <QMessageBox>
#include <QTest>

namespace {

constexpr unsigned Seed = 20261222;
constexpr int EventCount = 100000;
constexpr int WarmUp = 10000;
constexpr int PictureEvery = 97; // checks land on every kind of event

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true; // freed memory is held back on purpose
#else
constexpr bool Sanitized = false;
#endif

long ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

} // namespace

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
    TBoxWatcher watcher;
    ShowKubik();
    QVERIFY(QTest::qWaitForWindowActive(Form1->Window()));
    TRandomInput input(Seed);
    QString problem;
    input.AfterMove = [&problem](const QString& What) {
        if (problem.isEmpty() && !(problem = Inconsistency(false)).isEmpty())
            problem = What + QStringLiteral(": ") + problem;
    };

    long warm = 0;
    for (int event = 0; event < EventCount && problem.isEmpty(); ++event) {
        const QString what = input.Next();
        if (problem.isEmpty() && !(problem = Inconsistency(event % PictureEvery == 0)).isEmpty())
            problem = QStringLiteral("event %1 (%2): %3").arg(event).arg(what, problem);
        if (event == WarmUp)
            warm = ResidentKiB();
    }
    QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("seed %1, %2").arg(Seed).arg(problem)));
    QVERIFY2(Inconsistency(true).isEmpty(), qPrintable(Inconsistency(true)));
    for (const TSeenBox& box : watcher.Seen)
        QVERIFY2(box.Icon == QMessageBox::NoIcon, qPrintable(box.Text));

    const long end = ResidentKiB();
    qInfo("%d events, %zu author boxes; resident memory %ld KiB after %d events, %ld KiB at the end (%+ld KiB)",
          EventCount, watcher.Seen.size(), warm, WarmUp, end, end - warm);
    QVERIFY(warm > 0 && end > 0);
    if (!Sanitized)
        QVERIFY2(end - warm <= 2048, "resident memory grew by more than 2 MiB after warm-up");
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
