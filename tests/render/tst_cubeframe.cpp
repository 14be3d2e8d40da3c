// SPDX-License-Identifier: MIT
// Whole frames of DrawCube against pictures drawn here from scratch: a white
// area in a black 1-pixel frame, then the twelve edges between corner pixels
// worked out by hand, each painted by a reference line that follows the
// platform's rule (end pixel excluded, ties up or left, clipped in place).
// Drawn on a plain 409 × 297 picture, the stored window's size, with no
// window.
#include "geometry/Rotation.h"
#include "geometry/TrigTables.h"
#include "geometry/ViewState.h"
#include "platform/base/raster/Bitmap.h"
#include "platform/base/raster/Canvas.h"
#include "platform/base/numbers/Exception.h"
#include "render/Cube.h"
#include "tests/support/BitmapViewport.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t White = 0xFFFFFFFF;
constexpr std::uint32_t Black = 0xFF000000;

struct TPixel {
    int X;
    int Y;
};

// The projected pixel of each corner of the cube, by the signs of its
// model X, Y and Z.
struct TCorners {
    TPixel At[2][2][2];
    TPixel operator()(const int (&Signs)[3]) const { return At[Signs[0] > 0][Signs[1] > 0][Signs[2] > 0]; }
};

// The corner pixels of one face of the unturned cube.
struct TSquare {
    int Left, Top, Right, Bottom;
};

// The unturned cube seen head on: X = +s is the front face, Y = -s the
// left side, Z = +s the top.
TCorners Unturned(TSquare Front, TSquare Back)
{
    TCorners c{};
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
            for (int z = 0; z < 2; ++z) {
                const TSquare& face = x ? Front : Back;
                c.At[x][y][z] = {y ? face.Right : face.Left, z ? face.Top : face.Bottom};
            }
    return c;
}

// The edges in drawing order, each from P to Q as signs of the half edge:
// round the top face, round the bottom face, then the four uprights.
constexpr int Edges[12][2][3] = {
    {{-1, -1, +1}, {+1, -1, +1}}, {{+1, -1, +1}, {+1, +1, +1}}, {{+1, +1, +1}, {-1, +1, +1}},
    {{-1, +1, +1}, {-1, -1, +1}}, {{-1, -1, -1}, {+1, -1, -1}}, {{+1, -1, -1}, {+1, +1, -1}},
    {{+1, +1, -1}, {-1, +1, -1}}, {{-1, +1, -1}, {-1, -1, -1}}, {{+1, +1, -1}, {+1, +1, +1}},
    {{-1, +1, -1}, {-1, +1, +1}}, {{+1, -1, -1}, {+1, -1, +1}}, {{-1, -1, -1}, {-1, -1, +1}},
};

class TReference {
public:
    TReference(int Width, int Height) : FWidth(Width), FHeight(Height), FPixels(std::size_t(Width) * Height, White) {}

    void Paint(long long X, long long Y)
    {
        if (X >= 0 && X < FWidth && Y >= 0 && Y < FHeight)
            FPixels[std::size_t(Y) * FWidth + std::size_t(X)] = Black;
    }

    // The plain walk over every pixel of the unclipped line, keeping those
    // inside: r(i) = floor((2·i·m + M - t) / 2M), t = 1 when the minor
    // coordinate grows (ties round down) and 0 when it falls.
    void Line(TPixel A, TPixel B)
    {
        const long long dx = B.X - A.X, dy = B.Y - A.Y;
        const bool steep = std::llabs(dy) > std::llabs(dx);
        const long long major = steep ? std::llabs(dy) : std::llabs(dx);
        const long long minor = steep ? std::llabs(dx) : std::llabs(dy);
        const int majorSign = (steep ? dy : dx) < 0 ? -1 : 1;
        const int minorSign = (steep ? dx : dy) < 0 ? -1 : 1;
        const long long t = minorSign > 0 ? 1 : 0;
        for (long long i = 0; i < major; ++i) {
            const long long r = (2 * i * minor + major - t) / (2 * major);
            const long long along = (steep ? A.Y : A.X) + majorSign * i;
            const long long across = (steep ? A.X : A.Y) + minorSign * r;
            if (steep)
                Paint(across, along);
            else
                Paint(along, across);
        }
    }

    void Frame()
    {
        for (int x = 0; x < FWidth; ++x) {
            Paint(x, 0);
            Paint(x, FHeight - 1);
        }
        for (int y = 0; y < FHeight; ++y) {
            Paint(0, y);
            Paint(FWidth - 1, y);
        }
    }

    void Cube(const TCorners& Corners)
    {
        for (const auto& edge : Edges)
            Line(Corners(edge[0]), Corners(edge[1]));
    }

    std::uint32_t Pixel(int X, int Y) const { return FPixels[std::size_t(Y) * FWidth + std::size_t(X)]; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

private:
    int FWidth;
    int FHeight;
    std::vector<std::uint32_t> FPixels;
};

// Empty when the pictures agree; otherwise the count and the first few
// differing pixels.
std::string Difference(const TBitmap& Got, const TReference& Want)
{
    char text[96];
    if (Got.Width() != Want.Width() || Got.Height() != Want.Height()) {
        std::snprintf(text, sizeof text, "size %dx%d instead of %dx%d", Got.Width(), Got.Height(), Want.Width(),
                      Want.Height());
        return text;
    }
    std::string out;
    int count = 0;
    for (int y = 0; y < Want.Height(); ++y)
        for (int x = 0; x < Want.Width(); ++x)
            if (Got.Pixel(x, y) != Want.Pixel(x, y) && ++count <= 8) {
                std::snprintf(text, sizeof text, " (%d,%d) is %08X, want %08X;", x, y, Got.Pixel(x, y),
                              Want.Pixel(x, y));
                out += text;
            }
    if (count)
        out.insert(0, std::to_string(count) + " pixels differ:");
    return out;
}

TReference ExpectedFrame(const TCorners& Corners)
{
    TReference want(409, 297);
    want.Frame();
    want.Cube(Corners);
    return want;
}

void SetView(int A, int B, int C, int D)
{
    AngleX = A;
    AngleY = B;
    AngleZ = C;
    Distance = D;
}

// Size 500 turned 30 degrees about Y and Z with the eye at 871, the nearest
// the window allows. Worked out by hand in exact arithmetic; every rotated
// and projected coordinate stays more than 0.007 from a whole number, so
// the last bits of the tables cannot move a pixel. Only edges 1, 4 and 12
// cross the picture, and each one leaves it.
TCorners LargeTurnedCorners()
{
    TCorners c{};
    c.At[0][0][1] = {111, 102};
    c.At[1][0][1] = {-413, -325};
    c.At[1][1][1] = {505, -1123};
    c.At[0][1][1] = {669, -83};
    c.At[0][0][0] = {72, 704};
    c.At[1][0][0] = {-1080, 789};
    c.At[1][1][0] = {5517, 2790};
    c.At[0][1][0] = {967, 733};
    return c;
}

// Size 10 turned 180 about X with the eye at 200: the sin 180 residue leaves
// one coordinate of each corner a hair inside 10, which truncates to 9, so
// the faces come out skewed by a pixel instead of as the plain mirror image.
TCorners HalfTurnCorners()
{
    TCorners c{};
    // Model (Y, Z) = (-10, 10) turns to (9, -10), (10, 10) to (-10, -9),
    // (10, -10) to (-9, 10) and (-10, -10) to (10, 9).
    c.At[0][0][1] = {213, 158};
    c.At[1][0][1] = {213, 159};
    c.At[1][1][1] = {193, 157};
    c.At[0][1][1] = {194, 157};
    c.At[0][0][0] = {214, 139};
    c.At[1][0][0] = {215, 139};
    c.At[1][1][0] = {195, 137};
    c.At[0][1][0] = {195, 138};
    return c;
}

std::string Lower(std::string Text)
{
    std::transform(Text.begin(), Text.end(), Text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return Text;
}

// A fresh picture, as a fresh window would have, made the one the drawing
// uses while it lives; on built tables.
class TFreshPicture {
public:
    TFreshPicture() { BuildTrigTables(); }
    const TBitmap& Picture() const { return FPicture.Bitmap(); }

private:
    TBitmapViewport FPicture{409, 297};
    TUseViewport FUse{FPicture};
};

} // namespace

TEST_CASE("framesMatchTheHandDrawnReference")
{
    // Check that a frame is exactly the cleared area plus the twelve edges between the expected corner pixels.
    const struct {
        std::string Name;
        int Size, A, B, C, Distance;
        TCorners Corners;
    } rows[] = {
        // Edges 1, 3, 5 and 7 join each front corner to the back one diagonally next to it.
        {"size 10 at 200: nested squares", 10, 0, 0, 0, 200, Unturned({193, 137, 215, 159}, {194, 138, 214, 158})},
        {"size 10 at 88: two pixels apart", 10, 0, 0, 0, 88, Unturned({193, 137, 215, 159}, {195, 139, 213, 157})},
        // Both faces truncate onto one square; edges 1, 3, 5 and 7 have equal ends.
        {"size 10 at 250: faces coincide", 10, 0, 0, 0, 250, Unturned({194, 138, 214, 158}, {194, 138, 214, 158})},
        {"size 10 turned X 180 at 200: residue skews the faces", 10, 180, 0, 0, 200, HalfTurnCorners()},
        {"size 500 turned Y 30, Z 30 at 871: edges clipped", 500, 0, 30, 30, 871, LargeTurnedCorners()},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        TFreshPicture fresh;
        SetView(row.A, row.B, row.C, row.Distance);
        DrawCube(row.Size);
        const std::string difference = Difference(fresh.Picture(), ExpectedFrame(row.Corners));
        CHECK_MESSAGE(difference.empty(), difference);
    }
}

TEST_CASE_FIXTURE(TFreshPicture, "sameStateGivesTheSamePicture")
{
    // Check that a state drawn again after other frames and stray pixels gives the identical picture.
    SetView(0, 30, 30, 871);
    DrawCube(500);
    const TBitmap first = Picture();

    SetView(0, 0, 0, 88);
    DrawCube(10);
    DrawSegment(1, 1, 400, 290);
    CHECK_FALSE(Picture() == first);

    SetView(0, 30, 30, 871);
    DrawCube(500);
    CHECK(Picture() == first);
}

TEST_CASE("segmentsPaintUpToButNotIncludingTheirEnd")
{
    // Check that DrawSegment paints from its first point up to, not including, its second and nothing else.
    const struct {
        std::string Name;
        int X1, Y1, X2, Y2;
        std::vector<std::pair<int, int>> Painted;
    } rows[] = {
        {"equal ends paint nothing", 30, 30, 30, 30, {}},
        {"down three", 5, 5, 5, 8, {{5, 5}, {5, 6}, {5, 7}}},
        // Shallow and rising: the ties at odd i take the upper pixel.
        {"rising shallow", 10, 15, 20, 10,
         {{10, 15}, {11, 14}, {12, 14}, {13, 13}, {14, 13}, {15, 12}, {16, 12}, {17, 11}, {18, 11}, {19, 10}}},
        // The same pixels but for the two ends.
        {"rising shallow, reversed", 20, 10, 10, 15,
         {{20, 10}, {19, 10}, {18, 11}, {17, 11}, {16, 12}, {15, 12}, {14, 13}, {13, 13}, {12, 14}, {11, 14}}},
        // Starts three pixels left of the picture; (0, 20) is on the black frame already.
        {"from off the left edge", -3, 20, 3, 20, {{0, 20}, {1, 20}, {2, 20}}},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        TFreshPicture fresh;
        SetView(0, 0, 0, 200);
        DrawCube(10);
        const TBitmap before = fresh.Picture();
        TReference want(before.Width(), before.Height());
        for (int y = 0; y < before.Height(); ++y)
            for (int x = 0; x < before.Width(); ++x)
                if (before.Pixel(x, y) == Black)
                    want.Paint(x, y);
        for (const auto& [x, y] : row.Painted)
            want.Paint(x, y);
        DrawSegment(row.X1, row.Y1, row.X2, row.Y2);
        const std::string difference = Difference(fresh.Picture(), want);
        CHECK_MESSAGE(difference.empty(), difference);
    }
}

TEST_CASE("invalidStateRaisesAClearError")
{
    // Check that DrawCube in a state the window never reaches raises the matching error with a text that says why.
    const struct {
        std::string Name;
        int Size, A, B, C, Distance;
        std::string Error, Text;
    } rows[] = {
        {"eye on the front face", 10, 0, 0, 0, 10, "EZeroDivide", "zero"},
        // The corner (+s, +s, -s) turns to depth 841.
        {"eye on a turned corner", 500, 0, 30, 30, 841, "EZeroDivide", "zero"},
        {"eye inside the cube", 10, 0, 0, 0, 5, "EInvalidOp", "behind"},
        {"angle X 360", 10, 360, 0, 0, 200, "ERangeError", "360"},
        {"angle Y 360", 10, 0, 360, 0, 200, "ERangeError", "360"},
        {"angle Z -1", 10, 0, 0, -1, 200, "ERangeError", "-1"},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        TFreshPicture fresh;
        SetView(row.A, row.B, row.C, row.Distance);
        std::string raised = "none", message;
        try {
            DrawCube(row.Size);
        } catch (const EZeroDivide& e) {
            raised = "EZeroDivide";
            message = e.Message();
        } catch (const EInvalidOp& e) {
            raised = "EInvalidOp";
            message = e.Message();
        } catch (const ERangeError& e) {
            raised = "ERangeError";
            message = e.Message();
        } catch (const std::exception& e) {
            raised = std::string("other: ") + e.what();
        }
        CHECK(raised == row.Error);
        CHECK_MESSAGE(Lower(message).find(Lower(row.Text)) != std::string::npos, message);
    }
}

namespace {

// What a frame leaves behind: its pixels, what it raised, its working ends.
struct TOutcome {
    TBitmap Picture{0, 0};
    std::string Raised = "none";
    TPoint3D EndP, EndQ;
};

template <typename Draw>
TOutcome Outcome(Draw&& Frame)
{
    TFreshPicture fresh;
    P = Q = TPoint3D{7, 7, 7};
    TOutcome out;
    try {
        Frame();
    } catch (const EZeroDivide& e) {
        out.Raised = "EZeroDivide: " + e.Message();
    } catch (const EInvalidOp& e) {
        out.Raised = "EInvalidOp: " + e.Message();
    } catch (const ERangeError& e) {
        out.Raised = "ERangeError: " + e.Message();
    }
    out.Picture = fresh.Picture();
    out.EndP = P;
    out.EndQ = Q;
    return out;
}

// A frame as the window first drew it: both ends of every edge turned and
// projected afresh, one edge after the other.
void EveryEndAfresh(Integer Size)
{
    TCanvas* canvas = Viewport->Canvas();
    canvas->Brush.Color = clWhite;
    canvas->Rectangle(0, 0, Viewport->Width(), Viewport->Height());
    for (const auto& edge : Edges) {
        P = {edge[0][0] * Size, edge[0][1] * Size, edge[0][2] * Size};
        Q = {edge[1][0] * Size, edge[1][1] * Size, edge[1][2] * Size};
        RotatePoint(AngleX, AngleY, AngleZ, P);
        RotatePoint(AngleX, AngleY, AngleZ, Q);
        DrawEdge(P, Q);
    }
}

} // namespace

TEST_CASE("frameLeavesWhatTurningEveryEndAfreshLeaves")
{
    // Check that a frame, drawn or failing partway, leaves the pixels, the error and the ends P and Q that turning and projecting both ends of every edge afresh leaves.
    const struct {
        std::string Name;
        int Size, A, B, C, Distance;
        bool Raises = true;
    } rows[] = {
        {"whole frame, edges clipped", 500, 0, 30, 30, 871, false},
        {"whole frame, residues", 10, 180, 0, 0, 200, false},
        {"whole frame, every angle", 137, 17, 211, 333, 600, false},
        {"eye on the front face: the first projection", 10, 0, 0, 0, 10},
        // The corner (+s, +s, -s), first reached by edge 6, turns to depth 841.
        {"eye on a turned corner: partway", 500, 0, 30, 30, 841},
        {"eye inside the cube", 10, 0, 0, 0, 5},
        {"angle out of range: both ends still unturned", 10, 0, 360, 0, 200},
        // Edge 1's far end turns to depth -2^31 + 0.68, which truncates to
        // -2^31; its opposite corner, first reached by edge 5, turns to
        // 2^31 + 0.68, which does not fit.
        {"a turned corner on -2^31: its opposite does not fit", 1681223271, 0, 91, 198, 1000000000},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        SetView(row.A, row.B, row.C, row.Distance);
        const TOutcome want = Outcome([&] { EveryEndAfresh(row.Size); });
        const TOutcome got = Outcome([&] { DrawCube(row.Size); });
        REQUIRE((want.Raised != "none") == row.Raises);
        CHECK(got.Raised == want.Raised);
        CHECK(got.Picture == want.Picture);
        CHECK(got.EndP == want.EndP);
        CHECK(got.EndQ == want.EndQ);
    }
}
