// SPDX-License-Identifier: MIT
// The bitmap and the canvas over it: the frame clear, clipped rectangles,
// chained lines, colours and change notification.
#include "platform/base/Bitmap.h"
#include "platform/base/Canvas.h"
#include "platform/base/Exception.h"
#include "platform/base/LineRaster.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTest>

#include <random>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t White = 0xFFFFFFFFu;
constexpr std::uint32_t Black = 0xFF000000u;
constexpr std::uint32_t Dirty = 0xFF808080u;
constexpr TColor BrushColour = 0x336699;

// A different value in every pixel, so any pixel left alone shows.
void Scribble(TBitmap& Bitmap)
{
    for (int y = 0; y < Bitmap.Height(); ++y)
        for (int x = 0; x < Bitmap.Width(); ++x)
            Bitmap.SetPixel(x, y, 0xFF000000u | static_cast<std::uint32_t>(x * 7919 + y * 104729 + 1));
}

// One character a pixel: '#' pen, 'o' brush, '.' untouched (Dirty).
QStringList Ascii(const TBitmap& Bitmap)
{
    QStringList rows;
    for (int y = 0; y < Bitmap.Height(); ++y) {
        QString row;
        for (int x = 0; x < Bitmap.Width(); ++x) {
            const std::uint32_t p = Bitmap.Pixel(x, y);
            row += QLatin1Char(p == Black ? '#' : p == PixelOf(BrushColour) ? 'o' : p == Dirty ? '.' : '?');
        }
        rows << row;
    }
    return rows;
}

std::vector<std::pair<int, int>> InkedPixels(const TBitmap& Bitmap)
{
    std::vector<std::pair<int, int>> pixels;
    for (int y = 0; y < Bitmap.Height(); ++y)
        for (int x = 0; x < Bitmap.Width(); ++x)
            if (Bitmap.Pixel(x, y) == Black)
                pixels.push_back({x, y});
    return pixels;
}

} // namespace

class TestCanvas : public QObject {
    Q_OBJECT

private slots:
    void newBitmapIsWhite();
    void negativeBitmapSizeIsRefused_data();
    void negativeBitmapSizeIsRefused();
    void frameClearWritesEveryPixel_data();
    void frameClearWritesEveryPixel();
    void rectangleIsClippedAndNormalised_data();
    void rectangleIsClippedAndNormalised();
    void chainedPolygonPaintsEachVertexOnce_data();
    void chainedPolygonPaintsEachVertexOnce();
    void lineToDrawsThePenLineAndMovesThePen();
    void onChangeFollowsEachDrawingOperation();
    void systemColoursResolveOrRefuse();
    void changedRectCoversEveryChangedPixel();
    void repeatedClearReportsOnlyWhatWasDrawnOver();
    void writingBehindTheCanvasMakesTheNextClearWhole();
};

// Check that a new bitmap has its size and is white everywhere, and that Fill reaches every pixel.
void TestCanvas::newBitmapIsWhite()
{
    TBitmap bitmap(5, 3);
    QCOMPARE(bitmap.Width(), 5);
    QCOMPARE(bitmap.Height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            QCOMPARE(bitmap.Pixel(x, y), White);
    bitmap.Fill(Dirty);
    QCOMPARE(std::count(bitmap.Bits(), bitmap.Bits() + 15, Dirty), std::ptrdiff_t{15});

    TBitmap empty(0, 7);
    QCOMPARE(empty.Width(), 0);
    QCOMPARE(empty.Height(), 7);
    empty.Fill(Dirty);
}

void TestCanvas::negativeBitmapSizeIsRefused_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("negative width") << -1 << 10;
    QTest::newRow("negative height") << 10 << -1;
    QTest::newRow("both negative") << -5 << -5;
    QTest::newRow("most negative") << INT_MIN << 0;
}

// Check that a negative width or height is an error, not a huge allocation.
void TestCanvas::negativeBitmapSizeIsRefused()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QVERIFY_THROWS_EXCEPTION(EInvalidOperation, TBitmap(width, height));
}

void TestCanvas::frameClearWritesEveryPixel_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("the cube's picture") << 409 << 297;
    QTest::newRow("small") << 5 << 4;
    QTest::newRow("two by two, all frame") << 2 << 2;
    QTest::newRow("one column") << 1 << 6;
    QTest::newRow("one row") << 6 << 1;
    QTest::newRow("one pixel") << 1 << 1;
}

// Check that Rectangle(0, 0, W, H) with the white brush leaves a black frame and white inside, whatever was there.
void TestCanvas::frameClearWritesEveryPixel()
{
    QFETCH(int, width);
    QFETCH(int, height);
    TBitmap bitmap(width, height);
    Scribble(bitmap);
    TCanvas canvas(bitmap);
    canvas.Brush.Color = clWhite;
    canvas.Rectangle(0, 0, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool frame = x == 0 || x == width - 1 || y == 0 || y == height - 1;
            if (bitmap.Pixel(x, y) != (frame ? Black : White))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3").arg(x).arg(y).arg(bitmap.Pixel(x, y), 8, 16)));
        }
}

void TestCanvas::rectangleIsClippedAndNormalised_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<QStringList>("picture"); // on a 7 x 5 bitmap

    const QStringList untouched{".......", ".......", ".......", ".......", "......."};
    const QStringList inside{".......", ".####..", ".#oo#..", ".####..", "......."};

    QTest::newRow("inside") << 1 << 1 << 5 << 4 << inside;
    QTest::newRow("whole bitmap") << 0 << 0 << 7 << 5
                                  << QStringList{"#######", "#ooooo#", "#ooooo#", "#ooooo#", "#######"};
    QTest::newRow("left and top edges off") << -2 << -3 << 3 << 3
                                            << QStringList{"oo#....", "oo#....", "###....", ".......", "......."};
    QTest::newRow("right and bottom edges off") << 4 << 2 << 9 << 8
                                                << QStringList{".......", ".......", "....###", "....#oo", "....#oo"};
    QTest::newRow("every edge one pixel off") << -1 << -1 << 8 << 6
                                              << QStringList{"ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo"};
    QTest::newRow("every edge at the ends of int") << INT_MIN << INT_MIN << INT_MAX << INT_MAX
                                                   << QStringList{"ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo"};
    QTest::newRow("right column just inside") << -3 << 1 << 1 << 4
                                              << QStringList{".......", "#......", "#......", "#......", "......."};
    QTest::newRow("corners swapped") << 5 << 4 << 1 << 1 << inside;
    QTest::newRow("left and right swapped") << 5 << 1 << 1 << 4 << inside;
    QTest::newRow("top and bottom swapped") << 1 << 4 << 5 << 1 << inside;
    QTest::newRow("one column, all outline") << 3 << 1 << 4 << 4
                                             << QStringList{".......", "...#...", "...#...", "...#...", "......."};
    QTest::newRow("one row, all outline") << 1 << 2 << 5 << 3
                                          << QStringList{".......", ".......", ".####..", ".......", "......."};
    QTest::newRow("two by two, all outline") << 2 << 1 << 4 << 3
                                             << QStringList{".......", "..##...", "..##...", ".......", "......."};
    QTest::newRow("zero width") << 3 << 1 << 3 << 4 << untouched;
    QTest::newRow("zero height") << 1 << 2 << 5 << 2 << untouched;
    QTest::newRow("zero width at the ends of int") << INT_MIN << INT_MIN << INT_MIN << INT_MAX << untouched;
    QTest::newRow("fully right of the bitmap") << 7 << 0 << 10 << 5 << untouched;
    QTest::newRow("fully above the bitmap") << 0 << -5 << 7 << 0 << untouched;
}

// Check that a rectangle paints its brush and one-pixel outline exactly where they fall on the bitmap.
void TestCanvas::rectangleIsClippedAndNormalised()
{
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, right);
    QFETCH(int, bottom);
    QFETCH(QStringList, picture);

    TBitmap bitmap(7, 5);
    bitmap.Fill(Dirty);
    TCanvas canvas(bitmap);
    canvas.Brush.Color = BrushColour;
    canvas.Rectangle(left, top, right, bottom);
    QCOMPARE(Ascii(bitmap), picture);
}

void TestCanvas::chainedPolygonPaintsEachVertexOnce_data()
{
    QTest::addColumn<QList<QPoint>>("vertices"); // closed: drawn back to the first

    QTest::newRow("square, clockwise") << QList<QPoint>{{2, 2}, {10, 2}, {10, 10}, {2, 10}};
    QTest::newRow("square, anticlockwise") << QList<QPoint>{{2, 2}, {2, 10}, {10, 10}, {10, 2}};
    QTest::newRow("triangle with ties") << QList<QPoint>{{3, 2}, {17, 9}, {6, 15}};
    QTest::newRow("diamond") << QList<QPoint>{{10, 1}, {19, 10}, {10, 19}, {1, 10}};
    QTest::newRow("face partly off the bitmap") << QList<QPoint>{{-30, 4}, {15, -8}, {40, 12}, {5, 30}};
}

// Check that a closed polygon drawn edge by edge with MoveTo/LineTo paints each vertex by exactly one edge.
void TestCanvas::chainedPolygonPaintsEachVertexOnce()
{
    QFETCH(QList<QPoint>, vertices);

    // Each edge is drawn on a cleared bitmap, so overdraw shows up as a count.
    TBitmap bitmap(21, 21);
    TCanvas canvas(bitmap);
    std::map<std::pair<int, int>, int> paintedBy;
    canvas.MoveTo(vertices.first().x(), vertices.first().y());
    for (qsizetype k = 1; k <= vertices.size(); ++k) {
        const QPoint to = vertices[k % vertices.size()];
        bitmap.Fill(White);
        canvas.LineTo(to.x(), to.y());
        for (const auto& pixel : InkedPixels(bitmap))
            ++paintedBy[pixel];
    }
    for (const QPoint& v : vertices) {
        if (v.x() < 0 || v.x() >= 21 || v.y() < 0 || v.y() >= 21)
            continue;
        const std::pair<int, int> vertex{v.x(), v.y()};
        QCOMPARE(paintedBy[vertex], 1);
    }
}

// Check that LineTo draws the pen's line from the pen position, in the pen colour, and leaves the pen at the end.
void TestCanvas::lineToDrawsThePenLineAndMovesThePen()
{
    TBitmap bitmap(30, 20);
    TCanvas canvas(bitmap);
    QCOMPARE(canvas.PenPos().X, 0);
    QCOMPARE(canvas.PenPos().Y, 0);

    canvas.Pen.Color = 0x123456;
    canvas.MoveTo(3, 4);
    QCOMPARE(canvas.PenPos().X, 3);
    QCOMPARE(canvas.PenPos().Y, 4);
    canvas.LineTo(25, -9000);
    QCOMPARE(canvas.PenPos().X, 25);
    QCOMPARE(canvas.PenPos().Y, -9000);
    canvas.LineTo(INT_MIN, INT_MAX);
    QCOMPARE(canvas.PenPos().X, INT_MIN);
    QCOMPARE(canvas.PenPos().Y, INT_MAX);

    TBitmap expected(30, 20);
    RasterLine(expected, 3, 4, 25, -9000, 0xFF123456u);
    RasterLine(expected, 25, -9000, INT_MIN, INT_MAX, 0xFF123456u);
    QVERIFY(bitmap == expected);
    QCOMPARE(bitmap.Pixel(3, 4), 0xFF123456u); // the start is the canvas's, not some other point
}

// Check that OnChange runs once per Rectangle and LineTo, empty ones included, and never for MoveTo.
void TestCanvas::onChangeFollowsEachDrawingOperation()
{
    TBitmap bitmap(10, 10);
    TCanvas canvas(bitmap);
    canvas.Rectangle(0, 0, 10, 10); // no handler yet: nothing to call
    canvas.LineTo(5, 5);

    int calls = 0;
    canvas.OnChange = [&calls] { ++calls; };
    canvas.MoveTo(1, 1);
    QCOMPARE(calls, 0);
    canvas.Rectangle(0, 0, 10, 10);
    QCOMPARE(calls, 1);
    canvas.LineTo(8, 3);
    QCOMPARE(calls, 2);
    canvas.LineTo(8, 3); // zero length
    QCOMPARE(calls, 3);
    canvas.Rectangle(4, 4, 4, 9); // empty
    QCOMPARE(calls, 4);
    canvas.Rectangle(-50, -50, -20, -20); // off the bitmap
    QCOMPARE(calls, 5);
}

// Check that clBtnFace paints the button face, and that an unknown system colour is refused before anything is drawn.
void TestCanvas::systemColoursResolveOrRefuse()
{
    TBitmap bitmap(6, 6);
    TCanvas canvas(bitmap);
    canvas.Brush.Color = clBtnFace;
    canvas.Rectangle(0, 0, 6, 6);
    QCOMPARE(bitmap.Pixel(2, 3), 0xFFEFEFEFu);
    QCOMPARE(bitmap.Pixel(0, 0), Black);

    int calls = 0;
    canvas.OnChange = [&calls] { ++calls; };
    bitmap.Fill(Dirty);
    const TBitmap before = bitmap;

    canvas.Brush.Color = 0xFF000005;
    QVERIFY_THROWS_EXCEPTION(EInvalidOperation, canvas.Rectangle(0, 0, 6, 6));
    canvas.Brush.Color = clWhite;
    canvas.Pen.Color = 0x80000000;
    QVERIFY_THROWS_EXCEPTION(EInvalidOperation, canvas.Rectangle(0, 0, 6, 6));
    canvas.MoveTo(0, 0);
    QVERIFY_THROWS_EXCEPTION(EInvalidOperation, canvas.LineTo(5, 5));
    QVERIFY(bitmap == before);
    QCOMPARE(calls, 0);

    canvas.Pen.Color = clBtnFace;
    canvas.MoveTo(0, 2);
    canvas.LineTo(6, 2);
    QCOMPARE(bitmap.Pixel(5, 2), 0xFFEFEFEFu);
}

// Check that after every operation of a long random mix (whole and partial
// clears in two colour pairs, far-off lines, writes behind the canvas's
// back) every pixel that changed lies inside ChangedRect().
void TestCanvas::changedRectCoversEveryChangedPixel()
{
    TBitmap bitmap(61, 43);
    TCanvas canvas(bitmap);
    std::mt19937 random(20261222);
    auto coordinate = [&random](int Extent) {
        switch (random() % 4) {
        case 0: return static_cast<int>(random() % 20000) - 10000;
        default: return static_cast<int>(random() % (Extent + 20)) - 10;
        }
    };
    for (int step = 0; step < 20000; ++step) {
        const TBitmap before = bitmap;
        const unsigned kind = random() % 16;
        if (kind < 3) {
            canvas.Brush.Color = kind == 2 ? 0x123456 : clWhite;
            canvas.Rectangle(0, 0, bitmap.Width(), bitmap.Height());
        } else if (kind == 3) {
            canvas.Rectangle(coordinate(61), coordinate(43), coordinate(61), coordinate(43));
        } else if (kind == 4) {
            canvas.BitmapForWriting().SetPixel(static_cast<int>(random() % 61), static_cast<int>(random() % 43), 0xFF00FF00u);
            continue; // not a drawing operation: nothing reported
        } else {
            canvas.MoveTo(coordinate(61), coordinate(43));
            canvas.LineTo(coordinate(61), coordinate(43));
        }
        const TRect r = canvas.ChangedRect();
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
                if (bitmap.Pixel(x, y) != before.Pixel(x, y) &&
                    !(x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom))
                    QFAIL(qPrintable(QStringLiteral("step %1: pixel (%2, %3) changed outside [%4, %5)x[%6, %7)")
                                         .arg(step).arg(x).arg(y).arg(r.Left).arg(r.Right).arg(r.Top).arg(r.Bottom)));
    }
}

// Check that clearing again with the same whole-bitmap rectangle reports
// only the box of what was drawn since, and a first or different clear
// reports the whole bitmap.
void TestCanvas::repeatedClearReportsOnlyWhatWasDrawnOver()
{
    TBitmap bitmap(40, 30);
    TCanvas canvas(bitmap);
    canvas.Rectangle(0, 0, 40, 30);
    QCOMPARE(canvas.ChangedRect(), (TRect{0, 0, 40, 30}));
    canvas.Rectangle(0, 0, 40, 30);
    QVERIFY(canvas.ChangedRect().Empty());
    canvas.MoveTo(5, 6);
    canvas.LineTo(12, 9);
    QCOMPARE(canvas.ChangedRect(), (TRect{5, 6, 13, 10}));
    canvas.MoveTo(30, 20);
    canvas.LineTo(-500, 25);
    QCOMPARE(canvas.ChangedRect(), (TRect{0, 20, 31, 26}));
    canvas.Rectangle(0, 0, 40, 30);
    QCOMPARE(canvas.ChangedRect(), (TRect{0, 6, 31, 26}));
    canvas.Brush.Color = clBlack;
    canvas.Rectangle(0, 0, 40, 30);
    QCOMPARE(canvas.ChangedRect(), (TRect{0, 0, 40, 30}));
}

// Check that a write through the escape hatch makes the next repeated clear
// report (and rewrite) the whole bitmap, while only reading it leaves the
// clear as small as before.
void TestCanvas::writingBehindTheCanvasMakesTheNextClearWhole()
{
    TBitmap bitmap(40, 30);
    TCanvas canvas(bitmap);
    canvas.Rectangle(0, 0, 40, 30);
    const std::uint32_t cleared = bitmap.Pixel(20, 15);
    QCOMPARE(canvas.Bitmap().Pixel(20, 15), cleared);
    canvas.Rectangle(0, 0, 40, 30);
    QVERIFY(canvas.ChangedRect().Empty());

    canvas.BitmapForWriting().SetPixel(20, 15, 0xFF00FF00u);
    canvas.Rectangle(0, 0, 40, 30);
    QCOMPARE(canvas.ChangedRect(), (TRect{0, 0, 40, 30}));
    QCOMPARE(bitmap.Pixel(20, 15), cleared);
    canvas.Rectangle(0, 0, 40, 30);
    QVERIFY(canvas.ChangedRect().Empty());
}

QTEST_APPLESS_MAIN(TestCanvas)
#include "tst_canvas.moc"
