// SPDX-License-Identifier: MIT
// The one-pixel line against a reference written straight from the rule,
// plus the properties the cube relies on: reversal symmetry and exact clipping.
#include "platform/base/raster/Bitmap.h"
#include "platform/base/raster/LineRaster.h"
#include "tests/support/ReferenceLine.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdint>
#include <iomanip>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t White = 0xFFFFFFFFu;
constexpr std::uint32_t Ink = 0xFF000000u;
constexpr std::uint32_t Dirty = 0xFF808080u;

template <typename TPixels>
TBitmap Picture(int Width, int Height, std::uint32_t Background, const TPixels& Pixels)
{
    TBitmap bitmap(Width, Height);
    bitmap.Fill(Background);
    for (const auto& [x, y] : Pixels)
        bitmap.SetPixel(x, y, Ink);
    return bitmap;
}

// Empty when the two agree; otherwise names the first pixel that differs.
std::string FirstDifference(const TBitmap& Actual, const TBitmap& Expected)
{
    for (int y = 0; y < Expected.Height(); ++y)
        for (int x = 0; x < Expected.Width(); ++x)
            if (Actual.Pixel(x, y) != Expected.Pixel(x, y)) {
                std::ostringstream out;
                out << "pixel (" << x << ", " << y << ") is " << std::hex << std::setfill('0') << std::setw(8)
                    << Actual.Pixel(x, y) << ", expected " << std::setw(8) << Expected.Pixel(x, y);
                return out.str();
            }
    return {};
}

// A line's ends, as failures name them.
std::string Segment(int X1, int Y1, int X2, int Y2)
{
    std::ostringstream out;
    out << '(' << X1 << ", " << Y1 << ") to (" << X2 << ", " << Y2 << ')';
    return out.str();
}

// Reproducible on every standard library, unlike the std distributions.
class TDice {
public:
    explicit TDice(std::uint64_t Seed) : FEngine(Seed) {}
    int Between(std::int64_t Lo, std::int64_t Hi)
    {
        const auto span = static_cast<std::uint64_t>(Hi - Lo) + 1;
        return static_cast<int>(Lo + static_cast<std::int64_t>(FEngine() % span));
    }

private:
    std::mt19937_64 FEngine;
};

// Clamps a computed far end back into int, for lines aimed through a point.
int ToInt(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

constexpr int W = 64;
constexpr int H = 48;

struct TListedLine {
    std::string Name;
    int X1, Y1, X2, Y2;
    std::vector<std::pair<int, int>> Pixels;
};

const std::vector<TListedLine>& ListedLines()
{
    static const std::vector<TListedLine> rows = {
        // The two lines measured on the original platform.
        {"measured, shallow going down", 10, 10, 20, 15, {{10, 10}, {11, 10}, {12, 11}, {13, 11}, {14, 12},
         {15, 12}, {16, 13}, {17, 13}, {18, 14}, {19, 14}}},
        {"measured, shallow going up", 10, 15, 20, 10, {{10, 15}, {11, 14}, {12, 14}, {13, 13}, {14, 13},
         {15, 12}, {16, 12}, {17, 11}, {18, 11}, {19, 10}}},
        // Its reverse: the same pixels, with (20, 15) in place of (10, 10).
        {"measured line reversed", 20, 15, 10, 10, {{20, 15}, {19, 14}, {18, 14}, {17, 13}, {16, 13},
         {15, 12}, {14, 12}, {13, 11}, {12, 11}, {11, 10}}},

        // The middle pixel of a 2:1 line is a tie; it goes up (shallow) or left
        // (steep) whichever way the line is drawn.
        {"tie, shallow, right and down", 5, 5, 7, 6, {{5, 5}, {6, 5}}},
        {"tie, shallow, left and up", 7, 6, 5, 5, {{7, 6}, {6, 5}}},
        {"tie, shallow, right and up", 5, 6, 7, 5, {{5, 6}, {6, 5}}},
        {"tie, shallow, left and down", 7, 5, 5, 6, {{7, 5}, {6, 5}}},
        {"tie, steep, down and right", 5, 5, 6, 7, {{5, 5}, {5, 6}}},
        {"tie, steep, up and left", 6, 7, 5, 5, {{6, 7}, {5, 6}}},
        {"tie, steep, down and left", 6, 5, 5, 7, {{6, 5}, {5, 6}}},
        {"tie, steep, up and right", 5, 7, 6, 5, {{5, 7}, {5, 6}}},

        // y = 0.4 x rounded; five is odd, so no ties.
        {"shallow, no ties", 0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {"horizontal, right", 3, 4, 7, 4, {{3, 4}, {4, 4}, {5, 4}, {6, 4}}},
        {"horizontal, left", 7, 4, 3, 4, {{7, 4}, {6, 4}, {5, 4}, {4, 4}}},
        {"vertical, down", 2, 1, 2, 4, {{2, 1}, {2, 2}, {2, 3}}},
        {"vertical, up", 2, 4, 2, 1, {{2, 4}, {2, 3}, {2, 2}}},
        {"diagonal", 1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}}},
        {"anti-diagonal", 4, 1, 1, 4, {{4, 1}, {3, 2}, {2, 3}}},
        {"one pixel, across", 5, 5, 6, 5, {{5, 5}}},
        {"one pixel, diagonal", 5, 5, 4, 6, {{5, 5}}},
        {"one pixel, up", 5, 5, 5, 4, {{5, 5}}},
        {"zero length", 5, 5, 5, 5, {}},
        // Clipped: x = 0 meets the whole line's tie at y = 2.5, and the pixels
        // after it keep the whole line's rows.
        {"clipped at the left edge", -3, 1, 5, 5, {{0, 2}, {1, 3}, {2, 3}, {3, 4}, {4, 4}}},
    };
    return rows;
}

// Lines to compare with the reference and with their reversal.
struct TLine {
    std::string Name;
    int X1, Y1, X2, Y2;
};

const std::vector<TLine>& NamedLines()
{
    static const std::vector<TLine> rows = {
        // One per octant, each with ties (even M, odd multiples of M/2 in 2*i*m).
        {"octant 1, right, shallow down", 3, 5, 43, 15},
        {"octant 2, right, steep down", 3, 5, 13, 45},
        {"octant 3, left, steep down", 50, 2, 40, 42},
        {"octant 4, left, shallow down", 60, 4, 20, 14},
        {"octant 5, left, shallow up", 60, 40, 20, 30},
        {"octant 6, left, steep up", 30, 46, 20, 6},
        {"octant 7, right, steep up", 10, 46, 20, 6},
        {"octant 8, right, shallow up", 2, 40, 42, 30},
        {"shallow, 3:2, odd M", 1, 1, 62, 41},
        {"steep, 2:3, odd M", 62, 1, 21, 46},
        {"near diagonal", 0, 0, 47, 46},
        {"horizontal", 60, 20, 4, 20},
        {"vertical", 30, 0, 30, 47},
        {"diagonal", 47, 0, 0, 47},
        {"zero length", 30, 30, 30, 30},
        {"one pixel", 30, 30, 31, 31},

        // Far-off ends: the cube's lines reach thousands of pixels outside.
        {"crossing, ends thousands away", -5000, 20, 5000, 27},
        {"crossing steeply, ends thousands away", 17, -4000, 40, 6000},
        {"crossing, ends millions away", -1000000, -999990, 1000000, 1000037},
        {"crossing steeply, ends millions away", -3, -2000000, 41, 2000000},
        {"entering through the left edge", -7000, -1300, 30, 20},
        {"leaving through the bottom edge", 40, 10, -900, 9000},
        {"starting inside, ending far right", 10, 40, 8000, -100},
        {"fully outside, left", -5000, -10, -1, 5000},
        {"fully outside, past a corner", 70, -20, 40, -1},
        {"fully outside, millions away", -3000000, 2000000, 3000000, 2000001},

        // Along and just beside the borders.
        {"along the top row", -10000, 0, 10000, 0},
        {"along the bottom row", 10000, H - 1, -10000, H - 1},
        {"along the left column", 0, 9000, 0, -9000},
        {"along the right column", W - 1, -9000, W - 1, 9000},
        {"just above the top", -10000, -1, 10000, -1},
        {"just below the bottom", -10000, H, 10000, H},
        {"just left of the left", -1, -9000, -1, 9000},
        {"just right of the right", W, -9000, W, 9000},
        {"top row reached from outside", -9000, -1, 9000, 1},

        // The ends of int: deltas near 2^32, products near 2^64.
        {"int corner to int corner", INT_MIN, INT_MIN, INT_MAX, INT_MAX},
        {"int corner to int corner, reversed", INT_MAX, INT_MAX, INT_MIN, INT_MIN},
        {"anti-diagonal of int, misses", INT_MAX, INT_MIN, INT_MIN, INT_MAX},
        {"int width, shallow", INT_MIN, 10, INT_MAX, 20},
        {"int width, shallow, leftwards", INT_MAX, 5, INT_MIN, 6},
        {"int height, one column step", 5, INT_MIN, 6, INT_MAX},
        {"int height, tie just above the top", 5, INT_MIN, 6, INT_MAX - 1},
        {"int height, leftwards", 40, INT_MAX, 3, INT_MIN},
        {"near diagonal of int", INT_MIN, INT_MIN + 1, INT_MAX, INT_MAX},
        {"from inside to an int corner", 20, 20, INT_MAX, INT_MAX - 3},
        {"from an int corner to inside", INT_MIN, INT_MAX, 20, 20},
        {"zero length, far away", INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {"int, along the top row", INT_MIN, 0, INT_MAX, 0},
    };
    return rows;
}

} // namespace

// Check that hand-derived and measured lines paint exactly their listed pixels.
TEST_CASE("paintsListedPixels")
{
    for (const TListedLine& row : ListedLines()) {
        INFO(row.Name);
        TBitmap bitmap(W, H);
        bitmap.Fill(Dirty);
        RasterLine(bitmap, row.X1, row.Y1, row.X2, row.Y2, Ink);

        const std::set<std::pair<int, int>> listed(row.Pixels.begin(), row.Pixels.end());
        CHECK(listed.size() == row.Pixels.size());
        const std::string difference = FirstDifference(bitmap, Picture(W, H, Dirty, listed));
        CHECK_MESSAGE(difference.empty(), difference);
    }
}

// Check that every named line paints exactly the reference's pixels on the bitmap and nothing else.
TEST_CASE("matchesReference")
{
    for (const TLine& row : NamedLines()) {
        INFO(row.Name);
        TBitmap bitmap(W, H);
        bitmap.Fill(Dirty);
        RasterLine(bitmap, row.X1, row.Y1, row.X2, row.Y2, Ink);
        const std::string difference =
            FirstDifference(bitmap, Picture(W, H, Dirty, ReferencePixels(row.X1, row.Y1, row.X2, row.Y2, W, H)));
        CHECK_MESSAGE(difference.empty(), difference);
    }
}

// Check that A to B and B to A paint the same pixels, A only by the first and B only by the second.
TEST_CASE("reversedLinePaintsSamePixelsExceptEnds")
{
    for (const TLine& row : NamedLines()) {
        INFO(row.Name);
        const int x1 = row.X1, y1 = row.Y1, x2 = row.X2, y2 = row.Y2;
        TBitmap forward(W, H);
        TBitmap backward(W, H);
        RasterLine(forward, x1, y1, x2, y2, Ink);
        RasterLine(backward, x2, y2, x1, y1, Ink);

        const bool moves = x1 != x2 || y1 != y2;
        const auto onBitmap = [](int x, int y) { return x >= 0 && x < W && y >= 0 && y < H; };
        if (onBitmap(x1, y1)) {
            CHECK((forward.Pixel(x1, y1) == Ink) == moves);
            CHECK(backward.Pixel(x1, y1) == White);
            forward.SetPixel(x1, y1, White);
        }
        if (onBitmap(x2, y2)) {
            CHECK(forward.Pixel(x2, y2) == White);
            CHECK((backward.Pixel(x2, y2) == Ink) == moves);
            backward.SetPixel(x2, y2, White);
        }
        const std::string difference = FirstDifference(backward, forward);
        CHECK_MESSAGE(difference.empty(), difference);
    }
}

// Check that random lines paint M pixels, reversible up to the ends, without
// the reference: the property holds for the code on its own.
TEST_CASE("reversalSymmetryOverRandomSegments")
{
    constexpr int Size = 40;
    TDice dice(0x5EED0001);
    TBitmap forward(Size, Size);
    TBitmap backward(Size, Size);
    for (int n = 0; n < 20000; ++n) {
        const int x1 = dice.Between(0, Size - 1), y1 = dice.Between(0, Size - 1);
        const int x2 = dice.Between(0, Size - 1), y2 = dice.Between(0, Size - 1);
        INFO(Segment(x1, y1, x2, y2));
        forward.Fill(White);
        backward.Fill(White);
        RasterLine(forward, x1, y1, x2, y2, Ink);
        RasterLine(backward, x2, y2, x1, y1, Ink);

        const int expected = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
        const auto count = std::count(forward.Bits(), forward.Bits() + Size * Size, Ink);
        REQUIRE(count == static_cast<std::ptrdiff_t>(expected));
        REQUIRE(forward.Pixel(x2, y2) == White);
        REQUIRE(backward.Pixel(x1, y1) == White);
        if (expected == 0)
            continue;
        REQUIRE(forward.Pixel(x1, y1) == Ink);
        REQUIRE(backward.Pixel(x2, y2) == Ink);
        forward.SetPixel(x2, y2, Ink);
        backward.SetPixel(x1, y1, Ink);
        if (!(forward == backward))
            FAIL(Segment(x1, y1, x2, y2) << ": " << FirstDifference(backward, forward));
    }
}

// Check that, over a seeded sweep of near, far and int-sized ends, the
// clipped line is exactly the reference's pixels on a small bitmap.
TEST_CASE("clippedMatchesReferenceOverRandomSweep")
{
    constexpr int Width = 23;
    constexpr int Height = 17;
    TDice dice(0x5EED0002);
    TBitmap bitmap(Width, Height);
    TBitmap expected(Width, Height);
    for (int n = 0; n < 300000; ++n) {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        switch (n % 6) {
        case 0: // both ends anywhere near: mostly misses, some crossings
        case 1:
            x1 = dice.Between(-3000, 3000), y1 = dice.Between(-3000, 3000);
            x2 = dice.Between(-3000, 3000), y2 = dice.Between(-3000, 3000);
            break;
        case 2: // aimed through a pixel of the bitmap
        case 3: {
            x1 = dice.Between(-3000, 3000), y1 = dice.Between(-3000, 3000);
            const int px = dice.Between(-1, Width), py = dice.Between(-1, Height);
            x2 = 2 * px - x1, y2 = 2 * py - y1;
            break;
        }
        case 4: { // aimed through the bitmap from up to a billion pixels away
            x1 = dice.Between(-1000000000, 1000000000), y1 = dice.Between(-1000000000, 1000000000);
            const int px = dice.Between(0, Width - 1), py = dice.Between(0, Height - 1);
            const int reach = dice.Between(1, 3);
            x2 = ToInt(px + std::int64_t{reach} * (px - std::int64_t{x1}));
            y2 = ToInt(py + std::int64_t{reach} * (py - std::int64_t{y1}));
            break;
        }
        default: // anywhere in int, one end sometimes inside
            x1 = dice.Between(INT_MIN, INT_MAX), y1 = dice.Between(INT_MIN, INT_MAX);
            x2 = dice.Between(INT_MIN, INT_MAX), y2 = dice.Between(INT_MIN, INT_MAX);
            if (n % 12 == 5)
                x2 = dice.Between(0, Width - 1), y2 = dice.Between(0, Height - 1);
            break;
        }
        bitmap.Fill(White);
        RasterLine(bitmap, x1, y1, x2, y2, Ink);
        expected.Fill(White);
        for (const auto& [x, y] : ReferencePixels(x1, y1, x2, y2, Width, Height))
            expected.SetPixel(x, y, Ink);
        if (!(bitmap == expected))
            FAIL(Segment(x1, y1, x2, y2) << ": " << FirstDifference(bitmap, expected));
    }
}

// Check that clipping changes nothing: a window onto a bitmap holding the
// whole line shows what the clipped line paints, with no reference involved.
TEST_CASE("clippedMatchesUnclippedOnLargeBitmap")
{
    constexpr int Reach = 400;
    constexpr int Width = 41;
    constexpr int Height = 29;
    TBitmap large(Width + 2 * Reach, Height + 2 * Reach);
    TBitmap window(Width, Height);
    TDice dice(0x5EED0003);
    for (int n = 0; n < 20000; ++n) {
        // In window coordinates; the large bitmap has the window at (Reach, Reach).
        const int x1 = dice.Between(-Reach, Width + Reach - 1), y1 = dice.Between(-Reach, Height + Reach - 1);
        const int x2 = dice.Between(-Reach, Width + Reach), y2 = dice.Between(-Reach, Height + Reach);
        RasterLine(large, x1 + Reach, y1 + Reach, x2 + Reach, y2 + Reach, Ink);
        window.Fill(White);
        RasterLine(window, x1, y1, x2, y2, Ink);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (window.Pixel(x, y) != large.Pixel(x + Reach, y + Reach))
                    FAIL(Segment(x1, y1, x2, y2) << ": pixel (" << x << ", " << y << ") differs");
        RasterLine(large, x1 + Reach, y1 + Reach, x2 + Reach, y2 + Reach, White); // same pixels, erased
    }
}

// Check that bitmaps without pixels, or with one, take lines of any length safely.
TEST_CASE("emptyBitmapsTakeAnyLine")
{
    for (const auto& [width, height] : {std::pair{0, 0}, std::pair{0, 5}, std::pair{5, 0}}) {
        INFO(width << " x " << height);
        TBitmap bitmap(width, height);
        RasterLine(bitmap, INT_MIN, INT_MIN, INT_MAX, INT_MAX, Ink);
        RasterLine(bitmap, 0, 0, 3, 3, Ink);
        CHECK(bitmap == TBitmap(width, height));
    }
    TBitmap single(1, 1);
    RasterLine(single, INT_MIN, INT_MIN, INT_MAX, INT_MAX, Ink); // passes (0, 0) at i = 2^31
    CHECK(single.Pixel(0, 0) == Ink);
    single.Fill(White);
    RasterLine(single, 1, 0, INT_MIN, 0, Ink);
    CHECK(single.Pixel(0, 0) == Ink);
    single.Fill(White);
    RasterLine(single, 0, 0, 0, 0, Ink);
    CHECK(single.Pixel(0, 0) == White);
}
