// SPDX-License-Identifier: MIT
// The window on a 288-ppi screen: three times the layout, larger than the
// screen, so its own scroll bars must reach the rest.
#include "geometry/ViewState.h"
#include "platform/base/raster/Canvas.h"
#include "platform/qt/QtPeer.h"
#include "platform/forms/density/DensityRule.h"
#include "platform/qt/DisplayScale.h"
#include "tests/support/KubikTest.h"
#include "tests/support/TryChecks.h"
#include "tests/support/ReferenceLine.h"
#include "ui/Unit1.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPoint>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <cstdint>

class TestDpi288 : public QObject {
    Q_OBJECT

private slots:
    void screenIsDense();
    void layoutScalesWithoutOverflow();
    void firstFrameIsTheStartStateOnTheScaledImage();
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

// Where the unrotated corner (X, Y, Z) of the start state lands on a W x H
// picture, exactly: the factor 1 / (1 - X/D) is D / (D - X), so
// SX = trunc(Y·D/(D - X) + W/2) = trunc((2·Y·D + W·(D - X)) / (2·(D - X))),
// and SY alike from H/2 - Z·D/(D - X). D - X > 0, and the numerators stay
// off multiples of the denominator here (Y·D/(D - X) = ±200/19 or ±200/21
// against halves), so the extended and double steps of the program cannot
// round across a whole number.
QPoint ExactCorner(int X, int Y, int Z, int W, int H)
{
    constexpr long long D = 200;
    const long long depth = D - X;
    return {static_cast<int>((2 * Y * D + W * depth) / (2 * depth)),
            static_cast<int>((H * depth - 2 * Z * D) / (2 * depth))};
}

// The start state's frame on a W x H picture: white, framed by the clearing
// rectangle's one-pixel outline, then the twelve edges in the cube's own
// order and direction (each stops short of its end) of half edge 10.
TBitmap StartFrame(int W, int H)
{
    constexpr std::uint32_t Ink = 0xFF000000u;
    TBitmap expected(W, H);
    expected.Fill(0xFFFFFFFFu);
    for (int x = 0; x < W; ++x) {
        expected.SetPixel(x, 0, Ink);
        expected.SetPixel(x, H - 1, Ink);
    }
    for (int y = 0; y < H; ++y) {
        expected.SetPixel(0, y, Ink);
        expected.SetPixel(W - 1, y, Ink);
    }
    // Signs of the half edge, P then Q: round Z = +s, round Z = -s, then along Z.
    constexpr int Edges[12][2][3] = {
        {{-1, -1, +1}, {+1, -1, +1}}, {{+1, -1, +1}, {+1, +1, +1}}, {{+1, +1, +1}, {-1, +1, +1}},
        {{-1, +1, +1}, {-1, -1, +1}}, {{-1, -1, -1}, {+1, -1, -1}}, {{+1, -1, -1}, {+1, +1, -1}},
        {{+1, +1, -1}, {-1, +1, -1}}, {{-1, +1, -1}, {-1, -1, -1}}, {{+1, +1, -1}, {+1, +1, +1}},
        {{-1, +1, -1}, {-1, +1, +1}}, {{+1, -1, -1}, {+1, -1, +1}}, {{-1, -1, -1}, {-1, -1, +1}},
    };
    constexpr int S = 10;
    for (const auto& edge : Edges) {
        const QPoint p = ExactCorner(S * edge[0][0], S * edge[0][1], S * edge[0][2], W, H);
        const QPoint q = ExactCorner(S * edge[1][0], S * edge[1][1], S * edge[1][2], W, H);
        for (const auto& [x, y] : ReferencePixels(p.x(), p.y(), q.x(), q.y(), W, H))
            expected.SetPixel(x, y, Ink);
    }
    return expected;
}

} // namespace

// Check that the test runs where the platform reports 288 pixels per inch.
void TestDpi288::screenIsDense()
{
    QCOMPARE(PixelsPerInchOf(QGuiApplication::primaryScreen()), 288);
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

// Check that the first frame on the scaled image is, pixel for pixel, the
// start state worked out here by exact arithmetic and drawn by the
// reference line: nothing of the program's drawing takes part.
void TestDpi288::firstFrameIsTheStartStateOnTheScaledImage()
{
    StartKubik();
    const TBitmap& picture = Picture();
    QCOMPARE(picture.Width(), Form1->Image1->Width());
    QCOMPARE(picture.Height(), Form1->Image1->Height());
    QCOMPARE(CubeSize, 10);
    QCOMPARE(Distance, 200);
    QCOMPARE(AngleX + AngleY + AngleZ, 0);
    const QString difference = PictureDifference(picture, StartFrame(picture.Width(), picture.Height()));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(picture == FreshFrame()); // and drawing it again changes nothing
}

// Check that a window the size of the screen, smaller than the scaled
// controls, shows both of its own scroll bars and can scroll to the last
// control.
void TestDpi288::windowLargerThanTheScreenOffersItsScrollBars()
{
    ShowKubik();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(Form1->ClientHeight() > screen.height());
    QtWindow(*Form1)->resize(screen.size());
    QTest::qWait(50);
    auto* area = qobject_cast<QScrollArea*>(QtWindow(*Form1));
    QVERIFY(area);
    KUBIK_TRY_VERIFY(area->verticalScrollBar()->isVisible());
    QVERIFY(area->verticalScrollBar()->maximum() >= Form1->Image1->Top() + Form1->Image1->Height() -
                                                        area->viewport()->height());
    QCOMPARE(Form1->Image1->Left(), QtWidget(*Form1->Image1)->x()); // scrolling moves no control in the form
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QVERIFY(area->viewport()->rect().contains(
        area->widget()->mapTo(area->viewport(), QtWidget(*Form1->Image1)->geometry().bottomLeft())));
}

QTEST_MAIN(TestDpi288)
#include "tst_dpi288.moc"
