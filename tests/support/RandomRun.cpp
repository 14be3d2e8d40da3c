// SPDX-License-Identifier: MIT
#include "tests/support/RandomRun.h"

#include "platform/forms/objects/ScrollBar.h"
#include "platform/qt/QtPeer.h"
#include "tests/support/KubikTest.h"
#include "tests/support/RandomInput.h"
#include "ui/Unit1.h"

#include <QByteArray>
#include <QFile>
#include <QMessageBox>
#include <QTest>

#include <array>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

// Takes the figure from the VmRSS line: "VmRSS:   51234 kB" loses its first six characters and the
// padding, then gives 51234. Failure to open the file or find the line gives -1, which the
// caller's test for positive readings rejects.
long ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Reads until a line comes back empty, since files under /proc report a size of zero; a blank
    // line would still hold its newline.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

std::array<int, 5> Positions()
{
    std::array<int, 5> p{};
    // Bars are numbered from 1, so p[0] holds bar 1.
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = Bar(static_cast<int>(i) + 1)->Position();
    return p;
}

} // namespace

// A failed QVERIFY returns from this function only; the calling test carries on after the call.
void RunRandomInput(const TRandomRun& Run)
{
    TBoxWatcher watcher; // Space on the author button opens its box
    ShowKubik();
    QVERIFY(QTest::qWaitForWindowActive(QtWindow(*Form1)));

    TRandomInput input(Run.Seed);
    QString problem;
    int event = 0;
    // Keeps the first disagreement only. The event number is captured by reference, so a check
    // made in mid-drag names the event in progress.
    auto check = [&](const QString& What, bool CheckPicture) {
        if (problem.isEmpty() && !(problem = Inconsistency(CheckPicture)).isEmpty())
            problem = QStringLiteral("seed %1, event %2 (%3): %4").arg(Run.Seed).arg(event).arg(What, problem);
    };
    input.AfterMove = [&](const QString& What) { check(What, false); };

    int changes = 0;
    long warm = 0;
    for (; event < Run.EventCount && problem.isEmpty(); ++event) {
        const std::array<int, 5> before = Positions();
        const QString what = input.Next();
        // Compares only the ends of an event: a drag that returns to its start counts as no
        // change.
        changes += Positions() != before;
        // With PictureEvery 5 the picture is checked at events 0, 5, 10; zero would divide by
        // zero.
        check(what, event % Run.PictureEvery == 0);
        // WarmUp must be below EventCount, or warm stays 0 and the run fails below.
        if (event == Run.WarmUp)
            warm = ResidentKiB();
    }
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // The last event may have fallen between two picture checks.
    const QString last = Inconsistency(true);
    QVERIFY2(last.isEmpty(), qPrintable(QStringLiteral("after the last event: ") + last));

    // Only the author's box may have opened: any other was an error report.
    for (const TSeenBox& box : watcher.Seen)
        QVERIFY2(box.Icon == QMessageBox::NoIcon && box.Text == QString::fromUtf8(AuthorText), qPrintable(box.Text));
    // The run must really have moved the bars, or it proved nothing.
    QVERIFY2(changes > Run.EventCount / 4, qPrintable(QStringLiteral("only %1 events changed a bar").arg(changes)));

    qInfo("seed %u: %d events, %d moved a bar, %zu author boxes", Run.Seed, Run.EventCount, changes,
          watcher.Seen.size());
    if (Run.WarmUp < 0)
        return;
    const long end = ResidentKiB();
    qInfo("resident memory %ld KiB after %d events, %ld KiB at the end (%+ld KiB)", warm, Run.WarmUp, end,
          end - warm);
    QVERIFY(warm > 0 && end > 0);
    if (!Sanitized)
        QVERIFY2(end - warm <= Run.GrowthKiB,
                 qPrintable(QStringLiteral("resident memory grew by more than %1 KiB after warm-up").arg(Run.GrowthKiB)));
}
