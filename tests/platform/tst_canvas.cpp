// SPDX-License-Identifier: MIT
// The bitmap and the canvas over it: the frame clear, clipped rectangles,
// chained lines, colours and change notification.
#include "platform/base/raster/Bitmap.h"
#include "platform/base/raster/Canvas.h"
#include "platform/base/numbers/Exception.h"
#include "platform/base/raster/LineRaster.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <random>
#include <sstream>
#include <string>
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

// One character a pixel: '#' pen, 'o' brush, '.' untouched (Dirty); a
// line of text per row, so a mismatch prints as two pictures.
std::string Ascii(const TBitmap& Bitmap)
{
    std::string rows;
    for (int y = 0; y < Bitmap.Height(); ++y) {
        rows += '\n';
        for (int x = 0; x < Bitmap.Width(); ++x) {
            const std::uint32_t p = Bitmap.Pixel(x, y);
            rows += p == Black ? '#' : p == PixelOf(BrushColour) ? 'o' : p == Dirty ? '.' : '?';
        }
    }
    return rows;
}

std::string Ascii(const std::vector<std::string>& Rows)
{
    std::string rows;
    for (const std::string& row : Rows)
        rows += '\n' + row;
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

template <> struct doctest::StringMaker<TRect> {
    static doctest::String convert(const TRect& R)
    {
        std::ostringstream out;
        out << "[" << R.Left << ", " << R.Right << ")x[" << R.Top << ", " << R.Bottom << ")";
        return out.str().c_str();
    }
};

// Check that a new bitmap has its size and is white everywhere, and that Fill reaches every pixel.
TEST_CASE("newBitmapIsWhite")
{
    TBitmap bitmap(5, 3);
    CHECK(bitmap.Width() == 5);
    CHECK(bitmap.Height() == 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            INFO("pixel (" << x << ", " << y << ")");
            CHECK(bitmap.Pixel(x, y) == White);
        }
    bitmap.Fill(Dirty);
    CHECK(std::count(bitmap.Bits(), bitmap.Bits() + 15, Dirty) == std::ptrdiff_t{15});

    TBitmap empty(0, 7);
    CHECK(empty.Width() == 0);
    CHECK(empty.Height() == 7);
    empty.Fill(Dirty);
}

// Check that a negative width or height is an error, not a huge allocation.
TEST_CASE("negativeBitmapSizeIsRefused")
{
    const struct {
        std::string Name;
        int Width, Height;
    } rows[] = {
        {"negative width", -1, 10},
        {"negative height", 10, -1},
        {"both negative", -5, -5},
        {"most negative", INT_MIN, 0},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        CHECK_THROWS_AS(TBitmap(row.Width, row.Height), EInvalidOperation);
    }
}

// Check that Rectangle(0, 0, W, H) with the white brush leaves a black frame and white inside, whatever was there.
TEST_CASE("frameClearWritesEveryPixel")
{
    const struct {
        std::string Name;
        int Width, Height;
    } rows[] = {
        {"the cube's picture", 409, 297},
        {"small", 5, 4},
        {"two by two, all frame", 2, 2},
        {"one column", 1, 6},
        {"one row", 6, 1},
        {"one pixel", 1, 1},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        const int width = row.Width, height = row.Height;
        TBitmap bitmap(width, height);
        Scribble(bitmap);
        TCanvas canvas(bitmap);
        canvas.Brush.Color = clWhite;
        canvas.Rectangle(0, 0, width, height);
        bool whole = true;
        for (int y = 0; y < height && whole; ++y)
            for (int x = 0; x < width && whole; ++x) {
                const bool frame = x == 0 || x == width - 1 || y == 0 || y == height - 1;
                if (bitmap.Pixel(x, y) != (frame ? Black : White)) {
                    whole = false;
                    FAIL_CHECK("pixel (" << x << ", " << y << ") is " << std::hex << bitmap.Pixel(x, y));
                }
            }
    }
}

// Check that a rectangle paints its brush and one-pixel outline exactly where they fall on the bitmap.
TEST_CASE("rectangleIsClippedAndNormalised")
{
    using TPicture = std::vector<std::string>; // on a 7 x 5 bitmap
    const TPicture untouched{".......", ".......", ".......", ".......", "......."};
    const TPicture inside{".......", ".####..", ".#oo#..", ".####..", "......."};
    const struct {
        std::string Name;
        int Left, Top, Right, Bottom;
        TPicture Picture;
    } rows[] = {
        {"inside", 1, 1, 5, 4, inside},
        {"whole bitmap", 0, 0, 7, 5, {"#######", "#ooooo#", "#ooooo#", "#ooooo#", "#######"}},
        {"left and top edges off", -2, -3, 3, 3, {"oo#....", "oo#....", "###....", ".......", "......."}},
        {"right and bottom edges off", 4, 2, 9, 8, {".......", ".......", "....###", "....#oo", "....#oo"}},
        {"every edge one pixel off", -1, -1, 8, 6, {"ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo"}},
        {"every edge at the ends of int", INT_MIN, INT_MIN, INT_MAX, INT_MAX,
         {"ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo"}},
        {"right column just inside", -3, 1, 1, 4, {".......", "#......", "#......", "#......", "......."}},
        {"corners swapped", 5, 4, 1, 1, inside},
        {"left and right swapped", 5, 1, 1, 4, inside},
        {"top and bottom swapped", 1, 4, 5, 1, inside},
        {"one column, all outline", 3, 1, 4, 4, {".......", "...#...", "...#...", "...#...", "......."}},
        {"one row, all outline", 1, 2, 5, 3, {".......", ".......", ".####..", ".......", "......."}},
        {"two by two, all outline", 2, 1, 4, 3, {".......", "..##...", "..##...", ".......", "......."}},
        {"zero width", 3, 1, 3, 4, untouched},
        {"zero height", 1, 2, 5, 2, untouched},
        {"zero width at the ends of int", INT_MIN, INT_MIN, INT_MIN, INT_MAX, untouched},
        {"fully right of the bitmap", 7, 0, 10, 5, untouched},
        {"fully above the bitmap", 0, -5, 7, 0, untouched},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        TBitmap bitmap(7, 5);
        bitmap.Fill(Dirty);
        TCanvas canvas(bitmap);
        canvas.Brush.Color = BrushColour;
        canvas.Rectangle(row.Left, row.Top, row.Right, row.Bottom);
        CHECK(Ascii(bitmap) == Ascii(row.Picture));
    }
}

// Check that a closed polygon drawn edge by edge with MoveTo/LineTo paints each vertex by exactly one edge.
TEST_CASE("chainedPolygonPaintsEachVertexOnce")
{
    const struct {
        std::string Name;
        std::vector<std::pair<int, int>> Vertices; // closed: drawn back to the first
    } rows[] = {
        {"square, clockwise", {{2, 2}, {10, 2}, {10, 10}, {2, 10}}},
        {"square, anticlockwise", {{2, 2}, {2, 10}, {10, 10}, {10, 2}}},
        {"triangle with ties", {{3, 2}, {17, 9}, {6, 15}}},
        {"diamond", {{10, 1}, {19, 10}, {10, 19}, {1, 10}}},
        {"face partly off the bitmap", {{-30, 4}, {15, -8}, {40, 12}, {5, 30}}},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        const auto& vertices = row.Vertices;
        // Each edge is drawn on a cleared bitmap, so overdraw shows up as a count.
        TBitmap bitmap(21, 21);
        TCanvas canvas(bitmap);
        std::map<std::pair<int, int>, int> paintedBy;
        canvas.MoveTo(vertices.front().first, vertices.front().second);
        for (std::size_t k = 1; k <= vertices.size(); ++k) {
            const auto& to = vertices[k % vertices.size()];
            bitmap.Fill(White);
            canvas.LineTo(to.first, to.second);
            for (const auto& pixel : InkedPixels(bitmap))
                ++paintedBy[pixel];
        }
        for (const auto& vertex : vertices) {
            if (vertex.first < 0 || vertex.first >= 21 || vertex.second < 0 || vertex.second >= 21)
                continue;
            INFO("vertex (" << vertex.first << ", " << vertex.second << ")");
            CHECK(paintedBy[vertex] == 1);
        }
    }
}

// Check that LineTo draws the pen's line from the pen position, in the pen colour, and leaves the pen at the end.
TEST_CASE("lineToDrawsThePenLineAndMovesThePen")
{
    TBitmap bitmap(30, 20);
    TCanvas canvas(bitmap);
    CHECK(canvas.PenPos().X == 0);
    CHECK(canvas.PenPos().Y == 0);

    canvas.Pen.Color = 0x123456;
    canvas.MoveTo(3, 4);
    CHECK(canvas.PenPos().X == 3);
    CHECK(canvas.PenPos().Y == 4);
    canvas.LineTo(25, -9000);
    CHECK(canvas.PenPos().X == 25);
    CHECK(canvas.PenPos().Y == -9000);
    canvas.LineTo(INT_MIN, INT_MAX);
    CHECK(canvas.PenPos().X == INT_MIN);
    CHECK(canvas.PenPos().Y == INT_MAX);

    TBitmap expected(30, 20);
    RasterLine(expected, 3, 4, 25, -9000, 0xFF123456u);
    RasterLine(expected, 25, -9000, INT_MIN, INT_MAX, 0xFF123456u);
    CHECK(bitmap == expected);
    CHECK(bitmap.Pixel(3, 4) == 0xFF123456u); // the start is the canvas's, not some other point
}

// Check that OnChange runs once per Rectangle and LineTo, empty ones included, and never for MoveTo.
TEST_CASE("onChangeFollowsEachDrawingOperation")
{
    TBitmap bitmap(10, 10);
    TCanvas canvas(bitmap);
    canvas.Rectangle(0, 0, 10, 10); // no handler yet: nothing to call
    canvas.LineTo(5, 5);

    int calls = 0;
    canvas.OnChange = [&calls] { ++calls; };
    canvas.MoveTo(1, 1);
    CHECK(calls == 0);
    canvas.Rectangle(0, 0, 10, 10);
    CHECK(calls == 1);
    canvas.LineTo(8, 3);
    CHECK(calls == 2);
    canvas.LineTo(8, 3); // zero length
    CHECK(calls == 3);
    canvas.Rectangle(4, 4, 4, 9); // empty
    CHECK(calls == 4);
    canvas.Rectangle(-50, -50, -20, -20); // off the bitmap
    CHECK(calls == 5);
}

// Check that clBtnFace paints the button face, and that an unknown system colour is refused before anything is drawn.
TEST_CASE("systemColoursResolveOrRefuse")
{
    TBitmap bitmap(6, 6);
    TCanvas canvas(bitmap);
    canvas.Brush.Color = clBtnFace;
    canvas.Rectangle(0, 0, 6, 6);
    CHECK(bitmap.Pixel(2, 3) == 0xFFEFEFEFu);
    CHECK(bitmap.Pixel(0, 0) == Black);

    int calls = 0;
    canvas.OnChange = [&calls] { ++calls; };
    bitmap.Fill(Dirty);
    const TBitmap before = bitmap;

    canvas.Brush.Color = 0xFF000005;
    CHECK_THROWS_AS(canvas.Rectangle(0, 0, 6, 6), EInvalidOperation);
    canvas.Brush.Color = clWhite;
    canvas.Pen.Color = 0x80000000;
    CHECK_THROWS_AS(canvas.Rectangle(0, 0, 6, 6), EInvalidOperation);
    canvas.MoveTo(0, 0);
    CHECK_THROWS_AS(canvas.LineTo(5, 5), EInvalidOperation);
    CHECK(bitmap == before);
    CHECK(calls == 0);

    canvas.Pen.Color = clBtnFace;
    canvas.MoveTo(0, 2);
    canvas.LineTo(6, 2);
    CHECK(bitmap.Pixel(5, 2) == 0xFFEFEFEFu);
}

// Check that after every operation of a long random mix (whole and partial
// clears in two colour pairs, far-off lines, writes behind the canvas's
// back) every pixel that changed lies inside ChangedRect().
TEST_CASE("changedRectCoversEveryChangedPixel")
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
                    FAIL("step " << step << ": pixel (" << x << ", " << y << ") changed outside "
                                 << doctest::toString(r));
    }
}

// Check that clearing again with the same whole-bitmap rectangle reports
// only the box of what was drawn since, and a first or different clear
// reports the whole bitmap.
TEST_CASE("repeatedClearReportsOnlyWhatWasDrawnOver")
{
    TBitmap bitmap(40, 30);
    TCanvas canvas(bitmap);
    canvas.Rectangle(0, 0, 40, 30);
    CHECK(canvas.ChangedRect() == TRect{0, 0, 40, 30});
    canvas.Rectangle(0, 0, 40, 30);
    CHECK(canvas.ChangedRect().Empty());
    canvas.MoveTo(5, 6);
    canvas.LineTo(12, 9);
    CHECK(canvas.ChangedRect() == TRect{5, 6, 13, 10});
    canvas.MoveTo(30, 20);
    canvas.LineTo(-500, 25);
    CHECK(canvas.ChangedRect() == TRect{0, 20, 31, 26});
    canvas.Rectangle(0, 0, 40, 30);
    CHECK(canvas.ChangedRect() == TRect{0, 6, 31, 26});
    canvas.Brush.Color = clBlack;
    canvas.Rectangle(0, 0, 40, 30);
    CHECK(canvas.ChangedRect() == TRect{0, 0, 40, 30});
}

// Check that every whole clear, the repeated ones that paint only what was
// drawn over included, leaves the whole frame: the ring in the pen and the
// inside in the brush, whatever a long random mix drew before it (lines far
// off and near, bursts of more lines than the canvas keeps a record of,
// partial rectangles, other colour pairs, a clear larger than the bitmap
// whose ring lies outside it, writes behind the canvas's back).
TEST_CASE("repeatedClearLeavesTheWholeFrame")
{
    const int width = 61, height = 43;
    TBitmap bitmap(width, height);
    TCanvas canvas(bitmap);
    std::mt19937 random(20261225);
    auto coordinate = [&random](int Extent) {
        return random() % 4 == 0 ? static_cast<int>(random() % 20000) - 10000
                                 : static_cast<int>(random() % (Extent + 20)) - 10;
    };
    auto line = [&] {
        canvas.MoveTo(coordinate(width), coordinate(height));
        canvas.LineTo(coordinate(width), coordinate(height));
    };
    int clears = 0, small = 0, linesSinceClear = 0, overflowed = 0;
    for (int step = 0; step < 20000; ++step) {
        const unsigned kind = random() % 16;
        if (kind < 4) {
            const TColor brush = kind == 3 ? BrushColour : clWhite;
            const TColor pen = random() % 8 == 0 ? TColor{0x0000FF} : clBlack;
            // Mostly the bitmap's own box; now and then one past it, ring unseen.
            const int margin = random() % 8 == 0 ? 1 : 0;
            const TRect area{-margin, -margin, width + margin, height + margin};
            canvas.Brush.Color = brush;
            canvas.Pen.Color = pen;
            canvas.Rectangle(area.Left, area.Top, area.Right, area.Bottom);
            ++clears;
            const TRect r = canvas.ChangedRect();
            const bool isSmall = r.Right - r.Left < width || r.Bottom - r.Top < height;
            small += isSmall;
            overflowed += linesSinceClear > 64;
            linesSinceClear = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const bool ring = x == area.Left || x == area.Right - 1 || y == area.Top || y == area.Bottom - 1;
                    if (bitmap.Pixel(x, y) != PixelOf(ring ? pen : brush))
                        FAIL("step " << step << ": pixel (" << x << ", " << y << ") is wrong after a clear"
                                     << Ascii(bitmap));
                }
            canvas.Pen.Color = random() % 2 ? clBlack : TColor{0xFF0000};
        } else if (kind == 4) {
            canvas.Rectangle(coordinate(width), coordinate(height), coordinate(width), coordinate(height));
        } else if (kind == 5) {
            canvas.BitmapForWriting().SetPixel(static_cast<int>(random() % width), static_cast<int>(random() % height),
                                               Dirty);
        } else if (kind == 6 && random() % 4 == 0) {
            const int n = static_cast<int>(random() % 100);
            for (int i = 0; i < n; ++i)
                line();
            linesSinceClear += n;
        } else {
            line();
            ++linesSinceClear;
        }
    }
    // Every kind of clear was met many times.
    CHECK(small > 100);
    CHECK(clears - small > 100);
    CHECK(overflowed > 20);
}

// Check that a write through the escape hatch makes the next repeated clear
// report (and rewrite) the whole bitmap, while only reading it leaves the
// clear as small as before.
TEST_CASE("writingBehindTheCanvasMakesTheNextClearWhole")
{
    TBitmap bitmap(40, 30);
    TCanvas canvas(bitmap);
    canvas.Rectangle(0, 0, 40, 30);
    const std::uint32_t cleared = bitmap.Pixel(20, 15);
    CHECK(canvas.Bitmap().Pixel(20, 15) == cleared);
    canvas.Rectangle(0, 0, 40, 30);
    CHECK(canvas.ChangedRect().Empty());

    canvas.BitmapForWriting().SetPixel(20, 15, 0xFF00FF00u);
    canvas.Rectangle(0, 0, 40, 30);
    CHECK(canvas.ChangedRect() == TRect{0, 0, 40, 30});
    CHECK(bitmap.Pixel(20, 15) == cleared);
    canvas.Rectangle(0, 0, 40, 30);
    CHECK(canvas.ChangedRect().Empty());
}
