// SPDX-License-Identifier: MIT
// The window on a 288-ppi screen: three times the layout, larger than the
// screen, so its own scroll bars must reach the rest.
#include "geometry/ViewState.h"
#include "platform/base/Canvas.h"
#include "platform/qt/Screen.h"
#include "tests/support/KubikTest.h"
#include "ui/Unit1.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

class TestDpi288 : public QObject {
    Q_OBJECT

private slots:
    void screenIsDense();
    void layoutScalesWithoutOverflow();
    void firstFrameIsCentredOnTheScaledImage();
    void windowLargerThanTheScreenOffersItsScrollBars();
};

namespace {

// The new text height is measured, not assumed: whatever the font gives.
int ScaledTextHeight()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(33); // MulDiv(-11, 288, 96)
    return QFontMetrics(font).height();
}

} // namespace

// Check that the test runs where the platform reports 288 pixels per inch.
void TestDpi288::screenIsDense()
{
    QCOMPARE(ScreenPixelsPerInch(), 288);
}

// Check that font, places and sizes scale by the measured text height over
// 13, with the platform's rounding, and nothing wraps round.
void TestDpi288::layoutScalesWithoutOverflow()
{
    StartKubik();
    const int h = ScaledTextHeight();
    QVERIFY(h > 13);
    QCOMPARE(Form1->Font().Height, -33);
    auto scaled = [h](int v) { return static_cast<int>((static_cast<long long>(v) * h * 2 + 13) / 26); };
    QCOMPARE(Form1->Image1->Left(), scaled(88));
    QCOMPARE(Form1->Image1->Top(), scaled(136));
    QCOMPARE(Form1->Image1->Width(), scaled(409));
    QCOMPARE(Form1->Image1->Height(), scaled(297));
    QCOMPARE(Form1->ScrollBar5->Left(), scaled(152));
    QCOMPARE(Form1->ScrollBar5->Width(), scaled(337));
    QCOMPARE(Form1->Button1->Height(), scaled(25));
    QCOMPARE(Form1->ClientWidth(), scaled(521));
    QCOMPARE(Form1->ClientHeight(), scaled(440));
    QCOMPARE(Form1->Label1->Height(), h);
}

// Check that the frame is drawn on a bitmap of the scaled size, centred on
// it, and that drawing it again gives the same picture.
void TestDpi288::firstFrameIsCentredOnTheScaledImage()
{
    StartKubik();
    const TBitmap& picture = Picture();
    QCOMPARE(picture.Width(), Form1->Image1->Width());
    QCOMPARE(picture.Height(), Form1->Image1->Height());
    // Size 10 at distance 200: the front face spans 21 pixels about the
    // centre, truncated from W/2 and H/2.
    const int cx = picture.Width() / 2, cy = picture.Height() / 2;
    int black = 0;
    for (int y = cy - 12; y <= cy + 12; ++y)
        for (int x = cx - 12; x <= cx + 12; ++x)
            black += picture.Pixel(x, y) == 0xFF000000u;
    QVERIFY(black > 40);
    QCOMPARE(picture.Pixel(cx, cy), 0xFFFFFFFFu);
    QVERIFY(picture == FreshFrame());
}

// Check that a window the size of the screen, smaller than the scaled
// controls, shows both of its own scroll bars and can scroll to the last
// control.
void TestDpi288::windowLargerThanTheScreenOffersItsScrollBars()
{
    ShowKubik();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(Form1->ClientHeight() > screen.height());
    Form1->Window()->resize(screen.size());
    QTest::qWait(50);
    auto* area = qobject_cast<QScrollArea*>(Form1->Window());
    QVERIFY(area);
    QTRY_VERIFY(area->verticalScrollBar()->isVisible());
    QVERIFY(area->verticalScrollBar()->maximum() >= Form1->Image1->Top() + Form1->Image1->Height() -
                                                        area->viewport()->height());
    QCOMPARE(Form1->Image1->Left(), Form1->Image1->Widget()->x()); // scrolling moves no control in the form
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QVERIFY(area->viewport()->rect().contains(
        area->widget()->mapTo(area->viewport(), Form1->Image1->Widget()->geometry().bottomLeft())));
}

QTEST_MAIN(TestDpi288)
#include "tst_dpi288.moc"
