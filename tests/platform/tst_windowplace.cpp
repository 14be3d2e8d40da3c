// SPDX-License-Identifier: MIT
// Where the window stands, as rules on rectangles: the screen holding the
// larger share of its frame, and its frame moved onto a screen's free area.
#include "platform/qt/WindowPlace.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTest>

#include <vector>

using TAreas = std::vector<QRect>;
Q_DECLARE_METATYPE(TAreas)

class TestWindowPlace : public QObject {
    Q_OBJECT

private slots:
    void screenHoldingMost_data();
    void screenHoldingMost();
    void frameOnTheFreeArea_data();
    void frameOnTheFreeArea();
};

namespace {

// Two monitors of 1280x1024 side by side, and the output's own monitor over
// both as the X server keeps it beside monitors a user adds.
const QRect Left(0, 0, 1280, 1024), Right(1280, 0, 1280, 1024), Whole(0, 0, 2560, 1024);

} // namespace

void TestWindowPlace::screenHoldingMost_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<TAreas>("areas");
    QTest::addColumn<int>("most");

    QTest::newRow("wholly on the first") << QRect(93, 101, 523, 466) << TAreas{Left, Right} << 0;
    QTest::newRow("wholly on the second") << QRect(1400, 101, 523, 466) << TAreas{Left, Right} << 1;
    QTest::newRow("most of it right of the boundary") << QRect(1000, 101, 804, 703) << TAreas{Left, Right} << 1;
    QTest::newRow("most of it left of the boundary") << QRect(1000, 101, 523, 466) << TAreas{Left, Right} << 0;
    QTest::newRow("a column more on the right") << QRect(1279, 0, 3, 10) << TAreas{Left, Right} << 1;
    QTest::newRow("equal shares: the first") << QRect(1270, 0, 20, 10) << TAreas{Left, Right} << 0;
    QTest::newRow("equal shares, listed the other way") << QRect(1270, 0, 20, 10) << TAreas{Right, Left} << 0;
    QTest::newRow("by area, not by width") << QRect(900, 900, 700, 400) << TAreas{QRect(0, 0, 1280, 1000), QRect(1280, 0, 1280, 1300)} << 1;
    QTest::newRow("on none") << QRect(3000, 0, 100, 100) << TAreas{Left, Right} << -1;
    QTest::newRow("no screens") << QRect(0, 0, 100, 100) << TAreas{} << -1;
    QTest::newRow("the output's monitor over both is passed over") << QRect(1000, 101, 804, 703) << TAreas{Whole, Left, Right} << 2;
    QTest::newRow("passed over when listed last") << QRect(93, 101, 523, 466) << TAreas{Left, Right, Whole} << 0;
    QTest::newRow("taken where no monitor inside it is") << QRect(1400, 101, 523, 466) << TAreas{Whole, Left} << 0;
    QTest::newRow("two monitors of the same place are no container") << QRect(1000, 101, 804, 703) << TAreas{Left, Left, Right} << 2;
}

// Check that the screen is the one with the larger area of the frame, the
// first of equals, and that a monitor holding others counts only off them.
void TestWindowPlace::screenHoldingMost()
{
    QFETCH(QRect, frame);
    QFETCH(TAreas, areas);
    QFETCH(int, most);
    QCOMPARE(HoldingMost(frame, areas), most);
}

void TestWindowPlace::frameOnTheFreeArea_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("at");

    const QRect screen(0, 0, 1280, 1024), small(0, 0, 640, 480), tiny(0, 0, 320, 240);
    QTest::newRow("fits: stays") << QRect(93, 101, 523, 466) << screen << QPoint(93, 101);
    QTest::newRow("fits exactly at the corner") << QRect(757, 558, 523, 466) << screen << QPoint(757, 558);
    QTest::newRow("below the bottom: up, no further") << QRect(93, 101, 523, 466) << small << QPoint(93, 14);
    QTest::newRow("right of the edge: left, no further") << QRect(300, 10, 523, 466) << small << QPoint(117, 10);
    QTest::newRow("above and left of the area: in") << QRect(-50, -20, 100, 100) << QRect(10, 30, 640, 450) << QPoint(10, 30);
    QTest::newRow("taller than the area: its top") << QRect(93, 101, 523, 466) << QRect(0, 30, 640, 450) << QPoint(93, 30);
    QTest::newRow("larger both ways: the top left") << QRect(93, 101, 521, 440) << tiny << QPoint(0, 0);
    QTest::newRow("larger, area not at the origin") << QRect(93, 101, 521, 440) << QRect(1280, 24, 320, 216) << QPoint(1280, 24);
    QTest::newRow("no area: stays") << QRect(93, 101, 521, 440) << QRect() << QPoint(93, 101);
}

// Check that the frame keeps its place where it lies wholly on the area, is
// moved as little as it takes otherwise, and shows its top left first where
// it is larger than the area.
void TestWindowPlace::frameOnTheFreeArea()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, area);
    QFETCH(QPoint, at);
    QCOMPARE(FitOnArea(frame, area), at);
}

QTEST_MAIN(TestWindowPlace)
#include "tst_windowplace.moc"
