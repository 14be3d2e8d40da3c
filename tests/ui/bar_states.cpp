// SPDX-License-Identifier: MIT
// bar_states: the size bar's pixels in each state it can be seen in, on the
// screen setup the environment gives, for a test that runs under another
// one to compare with. Qt measures its style's parts for the primary
// screen's density, so two setups cannot share one process.
//
//   bar_states DIR
//
// Writes DIR/N.png for the states in their order, N from 0.
#include "tests/support/BarStates.h"
#include "tests/support/KubikTest.h"
#include "ui/Unit1.h"

#include "platform/qt/QtPeer.h"

#include <QDir>
#include <QString>
#include <QTest>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bar_states DIR\n");
        return 2;
    }
    StartKubik();
    Form1->Show();
    if (!QTest::qWaitForWindowExposed(QtWindow(*Form1))) {
        std::fprintf(stderr, "bar_states: the window was never exposed\n");
        return 1;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    int n = 0;
    for (const TBarState state : AllBarStates) {
        const QString path = dir.filePath(QStringLiteral("%1.png").arg(n++));
        if (!GrabbedBar(state).save(path)) {
            std::fprintf(stderr, "bar_states: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    StopKubik();
    return 0;
}
