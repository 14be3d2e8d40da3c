// SPDX-License-Identifier: MIT
// The shown main window answering real input: keys and mouse on the bars,
// the size bar re-ranging the distance bar, the author box, and errors that
// escape a handler.
#include "geometry/ViewState.h"
#include "platform/base/raster/Bitmap.h"
#include "platform/qt/QtPeer.h"
#include "platform/base/raster/Canvas.h"
#include "platform/base/numbers/Exception.h"
#include "platform/forms/application/Application.h"
#include "tests/support/HandlerProbes.h"
#include "tests/support/KubikTest.h"
#include "tests/support/RandomInput.h"
#include "ui/Unit1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Index runs from 1 to 5 and matches the bar and label numbers, so Variable(4) is Distance and
// goes with Bar(4). The array is filled anew on each call, so it holds the values of that moment.
// An index outside 1..5 reads past the array.
Integer Variable(int Index)
{
    const Integer values[] = {AngleX, AngleY, AngleZ, Distance, CubeSize};
    return values[Index - 1];
}

QString LabelText(int Index)
{
    return QString::fromStdString(ValueLabel(Index)->Caption());
}

// Qt gives a widget a window handle only once its native window exists, so the form must have been
// opened, as init() does, before this is used.
QWindow* MainWindow()
{
    return QtWindow(*Form1)->windowHandle();
}

// Keys go through the window and the application's focus, as typed ones do.
void Press(Qt::Key Key)
{
    QTest::keyClick(MainWindow(), Key);
}

// Gives the Qt scroll bar behind the control, whose valueChanged signal a spy can watch. The cast
// yields null if the widget is of another class.
QScrollBar* Widget(TScrollBar* B)
{
    return qobject_cast<QScrollBar*>(QtWidget(*B));
}

// Turns a point in the bar's own coordinates into one in the main window's, because the tests send
// mouse events to the window and let Qt find the widget under them. P may lie outside the bar, as
// it does at the end of a drag.
QPoint InWindow(TScrollBar* B, QPoint P)
{
    return QtWidget(*B)->mapTo(QtWindow(*Form1), P);
}

// Errors from code reach the caller; this reports them instead of letting
// them abort the whole run.
QString SetFromCode(TScrollBar* B, int Position)
{
    // A change of position runs the bar's handler inside this call, so an error from the handler
    // or the drawing arrives here. An empty string means success; otherwise the text names the
    // bar, the position and the error.
    try {
        B->SetPosition(Position);
        return {};
    } catch (const std::exception& e) {
        return QString::fromStdString(B->Name) + QStringLiteral(" to %1 fails: ").arg(Position)
             + QString::fromUtf8(e.what());
    }
}

// A macro and not a function, because QVERIFY2 fails a test by returning from the function it
// stands in. Here that is the test itself, so it stops at a bar that could not be set. The
// do/while makes it one statement, ended by the caller's semicolon.
#define SET_FROM_CODE(bar, position)                                                                         \
    do {                                                                                                     \
        const QString error = SetFromCode(bar, position);                                                    \
        QVERIFY2(error.isEmpty(), qPrintable(error));                                                        \
    } while (false)

// What the user can see or change, held by value so that two moments can be compared with ==. The
// defaulted comparison covers all four members, the picture included.
struct TSnapshot {
    std::vector<int> Positions;
    std::vector<int> Variables;
    QStringList Labels;
    TBitmap Frame;
    bool operator==(const TSnapshot&) const = default;
};

TSnapshot Snapshot()
{
    TSnapshot s{{}, {}, {}, Picture()};
    // Bars, variables and labels count from 1, so entry 0 of each list belongs to bar 1.
    for (int i = 1; i <= 5; ++i) {
        s.Positions.push_back(Bar(i)->Position());
        s.Variables.push_back(Variable(i));
        s.Labels << LabelText(i);
    }
    return s;
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row.
// init() and cleanup() go round every row, so each row starts with its own call to open the window
// and none relies on what an earlier row set.
class TestLiveControls : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keysMoveTheFocusedBar_data();
    void keysMoveTheFocusedBar();
    void settingABarFromCodeRunsItsHandlerOnlyOnChange_data();
    void settingABarFromCodeRunsItsHandlerOnlyOnChange();
    void thumbDragRedrawsAtEveryReportedPosition_data();
    void thumbDragRedrawsAtEveryReportedPosition();
    void troughAndArrowClicksStepByOne_data();
    void troughAndArrowClicksStepByOne();
    void sizeChangeReRangesDistanceBeforeDrawing_data();
    void sizeChangeReRangesDistanceBeforeDrawing();
    void authorButtonShowsTheCreditAndChangesNothing_data();
    void authorButtonShowsTheCreditAndChangesNothing();
    void errorInAHandlerIsShownAndTheWindowGoesOn_data();
    void errorInAHandlerIsShownAndTheWindowGoesOn();

private:
    // Answers every box, so an unexpected one fails the test instead of
    // blocking it.
    std::unique_ptr<TBoxWatcher> FBoxes;
};

void TestLiveControls::init()
{
    // Fills FBoxes, which the tests below dereference without a check.
    OpenWatchedWindow(FBoxes);
}

void TestLiveControls::cleanup()
{
    // Runs after a failed row too, so a check that returns early from a test still leads to the
    // window being closed.
    CloseWatchedWindow(FBoxes);
}

// A row whose start equals its expected value says that the key must change nothing; the test
// reads it as "no handler run and the same picture". The key travels as an int and is cast back to
// Qt::Key when pressed.
void TestLiveControls::keysMoveTheFocusedBar_data()
{
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("label");

    // Left/Up step down and Right/Down step up, as the user reads the bar.
    QTest::newRow("angle Home") << 1 << int(Qt::Key_Home) << 100 << 0 << "0";
    QTest::newRow("angle End") << 1 << int(Qt::Key_End) << 100 << 359 << "359";
    QTest::newRow("angle Left") << 1 << int(Qt::Key_Left) << 100 << 99 << "99";
    QTest::newRow("angle Right") << 1 << int(Qt::Key_Right) << 100 << 101 << "101";
    QTest::newRow("angle Up") << 2 << int(Qt::Key_Up) << 100 << 99 << "99";
    QTest::newRow("angle Down") << 2 << int(Qt::Key_Down) << 100 << 101 << "101";
    // A page key moves as far as an arrow key, one unit: 100 becomes 99, not a larger jump.
    QTest::newRow("angle PageUp") << 3 << int(Qt::Key_PageUp) << 100 << 99 << "99";
    QTest::newRow("angle PageDown") << 3 << int(Qt::Key_PageDown) << 100 << 101 << "101";
    // No wrap round: the ends hold and no handler runs.
    QTest::newRow("angle Right at 359") << 1 << int(Qt::Key_Right) << 359 << 359 << "359";
    QTest::newRow("angle Down at 359") << 2 << int(Qt::Key_Down) << 359 << 359 << "359";
    QTest::newRow("angle PageDown at 359") << 3 << int(Qt::Key_PageDown) << 359 << 359 << "359";
    QTest::newRow("angle End at 359") << 1 << int(Qt::Key_End) << 359 << 359 << "359";
    QTest::newRow("angle Left at 0") << 1 << int(Qt::Key_Left) << 0 << 0 << "0";
    QTest::newRow("angle Up at 0") << 2 << int(Qt::Key_Up) << 0 << 0 << "0";
    QTest::newRow("angle PageUp at 0") << 3 << int(Qt::Key_PageUp) << 0 << 0 << "0";
    QTest::newRow("angle Home at 0") << 1 << int(Qt::Key_Home) << 0 << 0 << "0";
    QTest::newRow("angle Left from 1") << 3 << int(Qt::Key_Left) << 1 << 0 << "0";
    QTest::newRow("angle Right from 358") << 2 << int(Qt::Key_Right) << 358 << 359 << "359";
    // Distance at size 10: 22..200.
    QTest::newRow("distance Home") << 4 << int(Qt::Key_Home) << 200 << 22 << "22";
    // The ends follow from size 10: sqrt(3 * 10 * 10) is 17.3, cut to 17, plus 5 gives 22, and 20
    // * 10 gives 200. The distance rows therefore depend on the size bar standing at 10.
    QTest::newRow("distance End") << 4 << int(Qt::Key_End) << 100 << 200 << "200";
    QTest::newRow("distance Left") << 4 << int(Qt::Key_Left) << 100 << 99 << "99";
    QTest::newRow("distance PageDown") << 4 << int(Qt::Key_PageDown) << 22 << 23 << "23";
    QTest::newRow("distance Right at 200") << 4 << int(Qt::Key_Right) << 200 << 200 << "200";
    QTest::newRow("distance PageUp at 22") << 4 << int(Qt::Key_PageUp) << 22 << 22 << "22";
    // Size: 10..500.
    QTest::newRow("size Right") << 5 << int(Qt::Key_Right) << 10 << 11 << "11";
    // Starting at 250 also moves the distance, whose range becomes 438..5000 and so excludes
    // everything size 10 allowed. The test counts only the handler runs of the bar named in the
    // row, so this does not disturb the count.
    QTest::newRow("size PageUp") << 5 << int(Qt::Key_PageUp) << 250 << 249 << "249";
    QTest::newRow("size Home") << 5 << int(Qt::Key_Home) << 250 << 10 << "10";
    QTest::newRow("size Left at 10") << 5 << int(Qt::Key_Left) << 10 << 10 << "10";
    QTest::newRow("size Down at 500") << 5 << int(Qt::Key_Down) << 500 << 500 << "500";
}

void TestLiveControls::keysMoveTheFocusedBar()
{
    // Check that a key moves the focused bar and its variable, label and picture follow; at an end nothing runs.
    QFETCH(int, bar);
    QFETCH(int, key);
    QFETCH(int, start);
    QFETCH(int, expected);
    QFETCH(QString, label);

    TScrollBar* b = Bar(bar);
    SET_FROM_CODE(b, start);
    QCOMPARE(b->Position(), start);
    QCOMPARE(Variable(bar), start);
    // The key is sent to the window, which passes it to the focused widget; without this another
    // control would take it.
    b->SetFocus();
    QCOMPARE(QApplication::focusWidget(), QtWidget(*b));

    // The picture and the counter come after the start position is set, so the change made by the
    // setup is neither compared nor counted.
    const TBitmap before = Picture();
    TChangeCounter counter(b);
    Press(Qt::Key(key));

    QCOMPARE(b->Position(), expected);
    QCOMPARE(Variable(bar), expected);
    QCOMPARE(LabelText(bar), label);
    // The whole list is compared, so a handler that runs twice for one key fails as surely as one
    // that does not run. At an end the list must be empty.
    QCOMPARE(counter.Positions, start == expected ? std::vector<int>{} : std::vector<int>{expected});
    // With no change the picture must be the one from before the key. With a change no such
    // comparison is made, and the check for a stale frame below covers both cases.
    if (start == expected) {
        const QString redrawn = PictureDifference(Picture(), before);
        QVERIFY2(redrawn.isEmpty(), qPrintable(redrawn));
    }
    const QString stale = StaleFrame();
    QVERIFY2(stale.isEmpty(), qPrintable(stale));
}

void TestLiveControls::settingABarFromCodeRunsItsHandlerOnlyOnChange_data()
{
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");

    QTest::newRow("same position") << 1 << 40 << 40 << 40;
    QTest::newRow("new position") << 1 << 40 << 41 << 41;
    QTest::newRow("above the range clamps") << 1 << 100 << 400 << 359;
    // The value is clamped before it is compared with the position: 400 becomes 359, which the bar
    // already has, so no handler may run. The row above starts at 100, so there the same 400 is a
    // change and runs it once, with 359.
    QTest::newRow("above the range at the maximum") << 1 << 359 << 400 << 359;
    QTest::newRow("below the range at the minimum") << 2 << 0 << -5 << 0;
    QTest::newRow("distance at its position") << 4 << 200 << 200 << 200;
    // The lower end of this bar is 22 and not 0, so 5 is raised to 22.
    QTest::newRow("distance below its range") << 4 << 100 << 5 << 22;
    QTest::newRow("size at its position") << 5 << 10 << 10 << 10;
}

void TestLiveControls::settingABarFromCodeRunsItsHandlerOnlyOnChange()
{
    // Check that setting a bar from code clamps the value and runs its handler exactly when the position changes.
    QFETCH(int, bar);
    QFETCH(int, start);
    QFETCH(int, value);
    QFETCH(int, expected);

    TScrollBar* b = Bar(bar);
    SET_FROM_CODE(b, start);
    const TBitmap before = Picture();
    TChangeCounter counter(b);
    SET_FROM_CODE(b, value);
    QCOMPARE(b->Position(), expected);
    QCOMPARE(Variable(bar), expected);
    QCOMPARE(counter.Positions, start == expected ? std::vector<int>{} : std::vector<int>{expected});
    if (start == expected) {
        const QString redrawn = PictureDifference(Picture(), before);
        QVERIFY2(redrawn.isEmpty(), qPrintable(redrawn));
    }

    // Giving the bar the range it has is no change either.
    const std::size_t runs = counter.Positions.size();
    // The count is taken after the change above and must stay as it is: a range that is equal to
    // the present one leaves the position alone.
    b->SetRange(b->Min(), b->Max());
    // SetParams takes the position first and then the two ends.
    b->SetParams(b->Position(), b->Min(), b->Max());
    QCOMPARE(counter.Positions.size(), runs);
}

void TestLiveControls::thumbDragRedrawsAtEveryReportedPosition_data()
{
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("direction"); // +1 drags right, -1 left
    QTest::addColumn<int>("end");

    // Each bar begins at one end of its range and is dragged to the other, so the drag passes over
    // the full range.
    QTest::newRow("angle X from 0 towards 359") << 1 << +1 << 359;
    QTest::newRow("distance from 200 towards 22") << 4 << -1 << 22;
    QTest::newRow("size from 10 towards 500") << 5 << +1 << 500;
}

void TestLiveControls::thumbDragRedrawsAtEveryReportedPosition()
{
    // Check that a thumb drag runs the handler at each position the bar reports, each time with a fresh frame.
    QFETCH(int, bar);
    QFETCH(int, direction);
    QFETCH(int, end);

    TScrollBar* b = Bar(bar);
    // Records the positions Qt reports, independently of the handler, so the two lists can be
    // compared after the drag.
    QSignalSpy reported(Widget(b), &QAbstractSlider::valueChanged);
    TChangeCounter counter(b);
    QStringList problems;
    // Called as the handler runs, in the middle of the drag. Faults are collected and checked
    // later, because a failing QVERIFY here would leave only the lambda and the test would go on.
    counter.After = [&] {
        if (LabelText(bar) != QString::number(b->Position()) || Variable(bar) != b->Position())
            problems << QStringLiteral("at %1 the label or variable lags").arg(b->Position());
        if (!StaleFrame().isEmpty())
            problems << QStringLiteral("at %1 the picture is stale").arg(b->Position());
    };

    const QRect thumb = ScrollBarPart(b, QStyle::SC_ScrollBarSlider);
    QVERIFY(!thumb.isEmpty());
    QPoint at = thumb.center();
    QTest::mousePress(MainWindow(), Qt::LeftButton, {}, InWindow(b, at));
    // The pointer goes 20 pixels past the bar's edge, so that the thumb surely reaches its end.
    // The pressed bar keeps the mouse until release and still receives moves made outside it.
    const int stop = direction > 0 ? QtWidget(*b)->width() + 20 : -20;
    while ((direction > 0 && at.x() < stop) || (direction < 0 && at.x() > stop)) {
        // Steps of 7 pixels give the bar many separate moves to answer; one jump to the end would
        // report a single position.
        at.rx() += 7 * direction;
        QTest::mouseMove(MainWindow(), InWindow(b, at));
        // Checked after every move, also after one that changed nothing and so ran no handler.
        QCOMPARE(LabelText(bar), QString::number(b->Position()));
        QCOMPARE(Variable(bar), b->Position());
    }
    QTest::mouseRelease(MainWindow(), Qt::LeftButton, {}, InWindow(b, at));

    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    QCOMPARE(b->Position(), end);
    std::vector<int> seen;
    for (const QList<QVariant>& args : reported)
        seen.push_back(args.at(0).toInt());
    // One handler run for each reported position, in the same order, with none skipped or doubled.
    QCOMPARE(counter.Positions, seen);
    // Keeps the test from passing on a drag that jumped almost straight to the end, where the
    // checks above would have had little to look at.
    QVERIFY2(seen.size() >= 10, "the drag reported too few positions");
    // Strictly rising or falling, so no position is reported twice and the thumb never jumps back.
    for (std::size_t i = 1; i < seen.size(); ++i)
        QVERIFY(direction > 0 ? seen[i] > seen[i - 1] : seen[i] < seen[i - 1]);
    const QString stale = StaleFrame();
    QVERIFY2(stale.isEmpty(), qPrintable(stale));
}

void TestLiveControls::troughAndArrowClicksStepByOne_data()
{
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("part"); // QStyle::SubControl
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");

    QTest::newRow("angle trough right") << 1 << int(QStyle::SC_ScrollBarAddPage) << 100 << 101;
    QTest::newRow("angle trough left") << 1 << int(QStyle::SC_ScrollBarSubPage) << 100 << 99;
    QTest::newRow("angle right arrow") << 2 << int(QStyle::SC_ScrollBarAddLine) << 100 << 101;
    QTest::newRow("angle left arrow") << 2 << int(QStyle::SC_ScrollBarSubLine) << 100 << 99;
    QTest::newRow("angle left arrow at 0") << 3 << int(QStyle::SC_ScrollBarSubLine) << 0 << 0;
    QTest::newRow("angle right arrow at 359") << 3 << int(QStyle::SC_ScrollBarAddLine) << 359 << 359;
    // At 200 the thumb stands at the right end and leaves no trough beyond it, so the click goes
    // to the left. The size row at 10 is the mirror case.
    QTest::newRow("distance trough left") << 4 << int(QStyle::SC_ScrollBarSubPage) << 200 << 199;
    QTest::newRow("size trough right") << 5 << int(QStyle::SC_ScrollBarAddPage) << 10 << 11;
}

void TestLiveControls::troughAndArrowClicksStepByOne()
{
    // Check that a click in the trough or on an arrow steps the bar by one and its handler follows.
    QFETCH(int, bar);
    QFETCH(int, part);
    QFETCH(int, start);
    QFETCH(int, expected);

    TScrollBar* b = Bar(bar);
    SET_FROM_CODE(b, start);
    // Looked up after the start position is set, since the thumb's place decides where the troughs
    // lie. An empty rectangle would have no point to click, hence the check that follows.
    const QRect target = ScrollBarPart(b, QStyle::SubControl(part));
    QVERIFY(!target.isEmpty());
    TChangeCounter counter(b);
    QTest::mouseClick(MainWindow(), Qt::LeftButton, {}, InWindow(b, target.center()));

    QCOMPARE(b->Position(), expected);
    QCOMPARE(Variable(bar), expected);
    QCOMPARE(LabelText(bar), QString::number(expected));
    QCOMPARE(counter.Positions, start == expected ? std::vector<int>{} : std::vector<int>{expected});
    const QString stale = StaleFrame();
    QVERIFY2(stale.isEmpty(), qPrintable(stale));
}

void TestLiveControls::sizeChangeReRangesDistanceBeforeDrawing_data()
{
    QTest::addColumn<int>("startSize");
    QTest::addColumn<int>("startDistance");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("distance");

    // Ranges: trunc(sqrt(3 s^2)) + 5 .. 20 s.
    QTest::newRow("End from 10 pulls distance up") << 10 << 200 << int(Qt::Key_End) << 500 << 871 << 10000 << 871;
    QTest::newRow("Home from 500 pulls distance down")
        << 500 << 10000 << int(Qt::Key_Home) << 10 << 22 << 200 << 200;
    // Size 11 gives sqrt(363) = 19.05, cut to 19, plus 5 is 24, and 20 * 11 is 220. The distance
    // 100 lies inside, so its handler must not run.
    QTest::newRow("inside both ranges stays") << 10 << 100 << int(Qt::Key_Right) << 11 << 24 << 220 << 100;
    // 178 is the minimum for size 100 (173 + 5). Size 99 lowers the minimum to 176, and the
    // distance stays at 178: it does not follow the end it stood on.
    QTest::newRow("at old minimum, inside new") << 100 << 178 << int(Qt::Key_Left) << 99 << 176 << 1980 << 178;
    QTest::newRow("at old maximum, above new") << 100 << 2000 << int(Qt::Key_Left) << 99 << 176 << 1980 << 1980;
    // Growing by one unit is enough to push the distance: the minimum goes from 193 + 5 = 198 to
    // 195 + 5 = 200.
    QTest::newRow("below new minimum") << 112 << 198 << int(Qt::Key_Right) << 113 << 200 << 2260 << 200;
}

void TestLiveControls::sizeChangeReRangesDistanceBeforeDrawing()
{
    // Check that a size key re-ranges ScrollBar4, moving it only if outside, before any drawing at the new size.
    QFETCH(int, startSize);
    QFETCH(int, startDistance);
    QFETCH(int, key);
    QFETCH(int, size);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, distance);

    // Size goes first because it sets the range of the distance bar. In the other order a start of
    // 10000 would be clamped to 200 while the size is still 10.
    SET_FROM_CODE(Form1->ScrollBar5, startSize);
    SET_FROM_CODE(Form1->ScrollBar4, startDistance);
    QCOMPARE(CubeSize, startSize);
    QCOMPARE(Distance, startDistance);
    Form1->ScrollBar5->SetFocus();

    // Counters and recorder start after the setup, so they hold only what the one key press
    // causes.
    TChangeCounter sizeRuns(Form1->ScrollBar5);
    TChangeCounter distanceRuns(Form1->ScrollBar4);
    // -1 is no possible size, so it cannot be mistaken for one if the distance handler never runs.
    int sizeSeenByDistance = -1;
    distanceRuns.After = [&] { sizeSeenByDistance = CubeSize; };
    TDrawRecorder drawing;
    Press(Qt::Key(key));

    QCOMPARE(Form1->ScrollBar5->Position(), size);
    QCOMPARE(CubeSize, size);
    QCOMPARE(LabelText(5), QString::number(size));
    QCOMPARE(Form1->ScrollBar4->Min(), minimum);
    QCOMPARE(Form1->ScrollBar4->Max(), maximum);
    QCOMPARE(Form1->ScrollBar4->Position(), distance);
    QCOMPARE(Distance, distance);
    QCOMPARE(LabelText(4), QString::number(distance));

    QCOMPARE(sizeRuns.Positions, std::vector<int>{size});
    if (distance == startDistance) {
        QVERIFY(distanceRuns.Positions.empty());
    } else {
        QCOMPARE(distanceRuns.Positions, std::vector<int>{distance});
        // CubeSize already had its new value when the distance handler ran, so a frame drawn from
        // there uses the new size.
        QCOMPARE(sizeSeenByDistance, size);
    }
    // Without this the loop below would pass when nothing was drawn at all.
    QVERIFY(!drawing.States.empty());
    // Every drawing must use both final values. Going from 10 to 500, a frame drawn before the new
    // range took effect would show up as size 500 at distance 200.
    for (const auto& [drawnSize, drawnDistance] : drawing.States)
        QVERIFY2(drawnSize == size && drawnDistance == distance,
                 qPrintable(QStringLiteral("drew with size %1 at distance %2").arg(drawnSize).arg(drawnDistance)));
    const QString stale = StaleFrame();
    QVERIFY2(stale.isEmpty(), qPrintable(stale));
}

void TestLiveControls::authorButtonShowsTheCreditAndChangesNothing_data()
{
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("Space key") << false;
    QTest::newRow("mouse click") << true;
}

void TestLiveControls::authorButtonShowsTheCreditAndChangesNothing()
{
    // Check that Button1 opens one modal, iconless OK box with the credit and the title, and changes nothing.
    QFETCH(bool, byMouse);

    // Values away from the start, so that a button that reset the window would be noticed.
    SET_FROM_CODE(Form1->ScrollBar1, 30);
    SET_FROM_CODE(Form1->ScrollBar5, 60);
    const TSnapshot before = Snapshot();
    const int angleBefore = Form1->ScrollBar2->Position();

    TBoxWatcher& watcher = *FBoxes;
    bool modal = false;
    // A value that fails the check on centring, so the test cannot pass if the answer below never
    // runs. The false in modal serves the same end.
    QPoint offCentre(1000, 1000);
    // Runs while the box is open, before the click or key that opened it has returned. Findings go
    // into locals and are checked afterwards, since a failing check here would leave the lambda
    // before the box is closed.
    watcher.Answer = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        modal = box && box->isModal();
        offCentre = box->frameGeometry().center() - box->screen()->geometry().center();
        // The main window takes no input while the box is open.
        const QRect arrow = ScrollBarPart(Form1->ScrollBar2, QStyle::SC_ScrollBarAddLine);
        // Would step ScrollBar2 by one if the main window still took input; its position is
        // compared with angleBefore later.
        QTest::mouseClick(MainWindow(), Qt::LeftButton, {}, InWindow(Form1->ScrollBar2, arrow.center()));
        // Ends the box's modal loop, which lets the call that opened it return.
        box->button(QMessageBox::Ok)->click();
    };

    if (byMouse) {
        const QPoint centre = QtWidget(*Form1->Button1)->rect().center();
        QTest::mouseClick(MainWindow(), Qt::LeftButton, {}, QtWidget(*Form1->Button1)->mapTo(QtWindow(*Form1), centre));
    } else {
        Form1->Button1->SetFocus();
        QCOMPARE(QApplication::focusWidget(), QtWidget(*Form1->Button1));
        Press(Qt::Key_Space);
    }

    // Moves the list out and leaves the watcher's own empty, so this expected box does not stay on
    // its record.
    const std::vector<TSeenBox> seen = std::exchange(watcher.Seen, {});
    QCOMPARE(seen.size(), std::size_t{1});
    const TSeenBox& box = seen.front();
    QCOMPARE(box.Text, QString::fromUtf8(AuthorText));
    QCOMPARE(box.Title, QString::fromStdString(Application->Title()));
    QCOMPARE(box.Title, QStringLiteral("tst_livecontrols")); // this program's file name
    QCOMPARE(box.Icon, int(QMessageBox::NoIcon));
    QCOMPARE(box.ButtonCount, 1);
    QVERIFY(modal);
    // Two pixels are allowed because the centre of a rectangle is rounded to whole pixels, for the
    // box and the screen alike.
    QVERIFY2(offCentre.manhattanLength() <= 2, "the box is not centred on the screen");

    // The snapshot below covers this bar too, but it can only answer yes or no; this comparison
    // prints the two positions.
    QCOMPARE(Form1->ScrollBar2->Position(), angleBefore);
    QVERIFY(Snapshot() == before);
}

// Two sources of error: a handler replaced by one that throws, and the real handler failing while
// it draws.
void TestLiveControls::errorInAHandlerIsShownAndTheWindowGoesOn_data()
{
    QTest::addColumn<bool>("throwing");
    QTest::newRow("handler throws") << true;
    QTest::newRow("frame divides by zero") << false;
}

void TestLiveControls::errorInAHandlerIsShownAndTheWindowGoesOn()
{
    // Check that an error escaping a handler is shown in a stop box and the next change draws the right frame.
    QFETCH(bool, throwing);

    Form1->ScrollBar1->SetFocus();
    // Kept so that the real handler can be put back for the second key press.
    const TNotifyEvent original = Form1->ScrollBar1->OnChange;
    QString expectedText = QStringLiteral("boom");
    if (throwing) {
        Form1->ScrollBar1->OnChange = [](TObject*) { throw Exception("boom"); };
    } else {
        // The face X = +CubeSize then lies on the eye.
        Distance = CubeSize;
        // Distance is set directly, because its bar cannot go that low: at size 10 it stops at 22.
        // Drawing once here proves that this view fails and supplies the text the box must show,
        // so no wording is fixed in the test.
        try {
            FreshFrame();
            QFAIL("a frame with the eye on the cube drew without an error");
        } catch (const std::exception& e) {
            expectedText = QString::fromUtf8(e.what());
        }
        QVERIFY(!expectedText.isEmpty());
    }

    // Moves the bar from 0 to 1 and runs the failing handler. The watcher answers the box, so the
    // call returns.
    Press(Qt::Key_Right);
    const std::vector<TSeenBox> seen = std::exchange(FBoxes->Seen, {});
    QCOMPARE(seen.size(), std::size_t{1});
    const TSeenBox& box = seen.front();
    QCOMPARE(box.Icon, int(QMessageBox::Critical));
    QCOMPARE(box.Title, QString::fromStdString(Application->Title()));
    QCOMPARE(box.ButtonCount, 1);
    QCOMPARE(box.Text, expectedText);

    // Both causes are removed whichever row ran; the one that was not used is only set to what it
    // already was.
    Form1->ScrollBar1->OnChange = original;
    Distance = Form1->ScrollBar4->Position();
    // The box has no parent, so nothing here hands the activation back to
    // the window when it closes; a user would click into it.
    QtWindow(*Form1)->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(QtWindow(*Form1)));
    QCOMPARE(QApplication::focusWidget(), QtWidget(*Form1->ScrollBar1));
    Press(Qt::Key_Right);
    // The position is 2 because the first key moved the bar to 1 even though its handler failed;
    // the error does not undo the step.
    QCOMPARE(Form1->ScrollBar1->Position(), 2);
    QCOMPARE(AngleX, 2);
    QCOMPARE(LabelText(1), QStringLiteral("2"));
    // The failed frame must leave nothing behind: the next change has to draw a picture that fits
    // the variables.
    const QString stale = StaleFrame();
    QVERIFY2(stale.isEmpty(), qPrintable(stale));
}

// Creates the QApplication that widgets need before any slot runs.
QTEST_MAIN(TestLiveControls)
#include "tst_livecontrols.moc"
