// A long reproducible run of random real input on the shown main window,
// checking after every event that bars, variables, labels, the distance
// range and the picture still agree.
#include "geometry/ViewState.h"
#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "tests/support/KubikTest.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <array>
#include <cstdlib>
#include <random>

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

std::array<TScrollBar*, 5> Bars()
{
    return {Form1->ScrollBar1, Form1->ScrollBar2, Form1->ScrollBar3, Form1->ScrollBar4, Form1->ScrollBar5};
}

std::array<int, 5> Positions()
{
    std::array<int, 5> p{};
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = Bars()[i]->Position();
    return p;
}

// Largest k with k*k <= n, exactly.
int IntegerSqrt(long long n)
{
    long long k = 0;
    while ((k + 1) * (k + 1) <= n)
        ++k;
    return static_cast<int>(k);
}

// Empty while everything agrees; otherwise the first disagreement.
QString Inconsistency()
{
    const Integer variables[] = {AngleX, AngleY, AngleZ, Distance, CubeSize};
    TLabel* const labels[] = {Form1->Label7, Form1->Label8, Form1->Label9, Form1->Label10, Form1->Label6};
    const auto bars = Bars();
    for (int i = 0; i < 5; ++i) {
        if (bars[i]->Position() != variables[i])
            return QStringLiteral("ScrollBar%1 at %2, its variable %3").arg(i + 1).arg(bars[i]->Position()).arg(variables[i]);
        if (labels[i]->Caption() != std::to_string(variables[i]))
            return QStringLiteral("label of ScrollBar%1 reads '%2', variable %3")
                .arg(i + 1)
                .arg(QString::fromStdString(labels[i]->Caption()))
                .arg(variables[i]);
    }
    for (int i = 0; i < 3; ++i)
        if (bars[i]->Min() != 0 || bars[i]->Max() != 359)
            return QStringLiteral("ScrollBar%1 range changed").arg(i + 1);
    if (Form1->ScrollBar5->Min() != 10 || Form1->ScrollBar5->Max() != 500)
        return QStringLiteral("ScrollBar5 range changed");
    const int nearest = IntegerSqrt(3LL * CubeSize * CubeSize) + 5;
    if (Form1->ScrollBar4->Min() != nearest || Form1->ScrollBar4->Max() != 20 * CubeSize)
        return QStringLiteral("distance range %1..%2 for size %3")
            .arg(Form1->ScrollBar4->Min())
            .arg(Form1->ScrollBar4->Max())
            .arg(CubeSize);
    if (Distance < nearest || Distance > 20 * CubeSize)
        return QStringLiteral("distance %1 outside the range of size %2").arg(Distance).arg(CubeSize);
    try {
        if (!(Picture() == FreshFrame()))
            return QStringLiteral("the picture is not the frame of the current state");
    } catch (const std::exception& e) {
        return QStringLiteral("drawing the current state fails: ") + QString::fromUtf8(e.what());
    }
    return {};
}

QWindow* MainWindow()
{
    return Form1->Window()->windowHandle();
}

QPoint InWindow(TScrollBar* Bar, QPoint P)
{
    return Bar->Widget()->mapTo(Form1->Window(), P);
}

QRect Thumb(TScrollBar* Bar)
{
    auto* w = qobject_cast<QScrollBar*>(Bar->Widget());
    QStyleOptionSlider opt;
    opt.initFrom(w);
    opt.subControls = QStyle::SC_All;
    opt.orientation = w->orientation();
    opt.minimum = w->minimum();
    opt.maximum = w->maximum();
    opt.sliderPosition = w->sliderPosition();
    opt.sliderValue = w->value();
    opt.singleStep = w->singleStep();
    opt.pageStep = w->pageStep();
    opt.upsideDown = w->invertedAppearance();
    opt.state |= QStyle::State_Horizontal;
    return w->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, w);
}

int Uniform(std::mt19937& Random, int Low, int High)
{
    return std::uniform_int_distribution<int>(Low, High)(Random);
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
    // Check that after every one of thousands of random keys, Tabs, drags and clicks the whole window state agrees with itself.
    const unsigned seed = Seed();
    qInfo("seed %u (set KUBIK_SEED to replay another)", seed);
    std::mt19937 random(seed);

    TBoxWatcher watcher; // Space on the author button opens its box
    ShowKubik();
    QVERIFY(QTest::qWaitForWindowActive(Form1->Window()));

    static constexpr Qt::Key Keys[] = {Qt::Key_Home,   Qt::Key_End,      Qt::Key_Left,  Qt::Key_Right,
                                       Qt::Key_Up,     Qt::Key_Down,     Qt::Key_PageUp, Qt::Key_PageDown};
    int changes = 0;
    QString problem;
    auto check = [&](int Event, const QString& What) {
        if (problem.isEmpty() && !(problem = Inconsistency()).isEmpty())
            problem = QStringLiteral("event %1 (%2), seed %3: %4").arg(Event).arg(What).arg(seed).arg(problem);
    };

    for (int event = 0; event < EventCount && problem.isEmpty(); ++event) {
        const std::array<int, 5> before = Positions();
        TScrollBar* bar = Bars()[static_cast<std::size_t>(Uniform(random, 0, 4))];
        const int kind = Uniform(random, 0, 99);
        QString what;
        if (kind < 50) {
            const Qt::Key key = Keys[Uniform(random, 0, 7)];
            const QWidget* focus = QApplication::focusWidget();
            what = QStringLiteral("%1 on %2")
                       .arg(QKeySequence(key).toString(), focus ? focus->metaObject()->className() : "nothing");
            QTest::keyClick(MainWindow(), key);
        } else if (kind < 62) {
            const bool back = Uniform(random, 0, 1) == 1;
            what = back ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab");
            QTest::keyClick(MainWindow(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        } else if (kind < 64) {
            what = QStringLiteral("Space");
            QTest::keyClick(MainWindow(), Qt::Key_Space);
            if (!Form1->Window()->isActiveWindow()) {
                // A closed box hands the activation back to no one here;
                // a user would click into the window.
                Form1->Window()->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(Form1->Window()));
            }
        } else if (kind < 82) {
            // Anywhere along the bar: an arrow, the trough or the thumb.
            const QPoint at(Uniform(random, 0, bar->Widget()->width() - 1), bar->Widget()->height() / 2);
            what = QStringLiteral("click on %1 at x %2").arg(QString::fromStdString(bar->Name)).arg(at.x());
            QTest::mouseClick(MainWindow(), Qt::LeftButton, {}, InWindow(bar, at));
        } else {
            QPoint at = Thumb(bar).center();
            what = QStringLiteral("drag of %1").arg(QString::fromStdString(bar->Name));
            QTest::mousePress(MainWindow(), Qt::LeftButton, {}, InWindow(bar, at));
            for (int moves = Uniform(random, 1, 4); moves > 0; --moves) {
                at.setX(Uniform(random, -20, bar->Widget()->width() + 20));
                QTest::mouseMove(MainWindow(), InWindow(bar, at));
                check(event, what + QStringLiteral(" to x %1").arg(at.x()));
            }
            QTest::mouseRelease(MainWindow(), Qt::LeftButton, {}, InWindow(bar, at));
        }
        check(event, what);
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
