// SPDX-License-Identifier: MIT
// Whole frames in both arithmetics in one process, on x86: the twelve
// edges' end pixels of a frame, formed as DrawCube, RotatePoint and
// ProjectPoint form them, once on the x87 and once with TSoftExtended, for
// the first frame, every single-axis turn and many random states, at the 96-
// and 144-dpi picture sizes. The ends decide the picture (a clear and twelve
// lines), so equal ends are equal pictures. The same formation with this
// build's Extended is checked against the program's own RotatePoint and
// ProjectPoint, so it is the program's arithmetic that agrees.
#include "geometry/Projection.h"
#include "geometry/Rotation.h"
#include "geometry/TrigTableData.h"
#include "geometry/TrigTables.h"
#include "geometry/ViewState.h"
#include "tests/support/BitmapViewport.h"
#include "tests/support/BothArithmetics.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// This build's own arithmetic, beside TX87 and TSoft.
struct TProgram {
    using T = Extended;
    static T FromBits(TExtendedBits b) { return ::FromBits(b); }
    static Integer Trunc(T x) { return ::Trunc(x); }
    static double ToDouble(T x) { return ::ToDouble(x); }
};

struct TView {
    Integer Size, Distance, X, Y, Z, Width, Height;
};

constexpr int Edges[12][2][3] = {
    {{-1, -1, +1}, {+1, -1, +1}}, {{+1, -1, +1}, {+1, +1, +1}}, {{+1, +1, +1}, {-1, +1, +1}},
    {{-1, +1, +1}, {-1, -1, +1}}, {{-1, -1, -1}, {+1, -1, -1}}, {{+1, -1, -1}, {+1, +1, -1}},
    {{+1, +1, -1}, {-1, +1, -1}}, {{-1, +1, -1}, {-1, -1, -1}}, {{+1, +1, -1}, {+1, +1, +1}},
    {{-1, +1, -1}, {-1, +1, +1}}, {{+1, -1, -1}, {+1, -1, +1}}, {{-1, -1, -1}, {-1, -1, +1}},
};

// The 24 rotated ends and their 24 pixels.
struct TFrame {
    std::array<TPoint3D, 24> Rotated;
    std::array<Integer, 48> Pixels;
    bool operator==(const TFrame&) const = default;
};

template <class A> TFrame FrameOf(const TView& V)
{
    using T = typename A::T;
    const auto& d = TrigTableData;
    const T sA = A::FromBits(d[V.X].Sin), cA = A::FromBits(d[V.X].Cos);
    const T sB = A::FromBits(d[V.Y].Sin), cB = A::FromBits(d[V.Y].Cos);
    const T sC = A::FromBits(d[V.Z].Sin), cC = A::FromBits(d[V.Z].Cos);
    const T k[3][3] = {{cB * cC, cB * sC, sB},
                       {(sA * sB) * cC - cA * sC, (sA * sB) * sC + cA * cC, sA * cB},
                       {(cA * sB) * cC + sA * sC, (cA * sB) * sC - sA * cC, cA * cB}};
    const T halfWidth = T(V.Width) / T(2), halfHeight = T(V.Height) / T(2);
    TFrame frame{};
    for (int e = 0; e < 12; ++e)
        for (int end = 0; end < 2; ++end) {
            const T x = T(Edges[e][end][0] * V.Size), y = T(Edges[e][end][1] * V.Size), z = T(Edges[e][end][2] * V.Size);
            const TPoint3D p{A::Trunc(k[0][0] * x + k[0][1] * y - z * k[0][2]),
                             A::Trunc(k[1][0] * x + k[1][1] * y + k[1][2] * z),
                             A::Trunc(k[2][0] * x + k[2][1] * y + k[2][2] * z)};
            const int n = 2 * e + end;
            frame.Rotated[n] = p;
            const T depth = T(1) - T(p.X) / T(V.Distance);
            const T f = static_cast<T>(A::ToDouble(T(1) / depth));
            frame.Pixels[2 * n] = A::Trunc(T(p.Y) * f + halfWidth);
            frame.Pixels[2 * n + 1] = A::Trunc(halfHeight - T(p.Z) * f);
        }
    return frame;
}

// One picture of each size for the whole run: the projection reads only
// its size, and a new bitmap per frame would cost more than the frame.
TViewport& PictureOf(Integer Width, Integer Height)
{
    static std::map<std::pair<Integer, Integer>, std::unique_ptr<TBitmapViewport>> pictures;
    auto& picture = pictures[{Width, Height}];
    if (!picture)
        picture = std::make_unique<TBitmapViewport>(Width, Height);
    return *picture;
}

// The same frame from the program's own RotatePoint and ProjectPoint.
TFrame ProgramFrameOf(const TView& V)
{
    TUseViewport use(PictureOf(V.Width, V.Height));
    Distance = V.Distance;
    TFrame frame{};
    for (int e = 0; e < 12; ++e)
        for (int end = 0; end < 2; ++end) {
            TPoint3D p{Edges[e][end][0] * V.Size, Edges[e][end][1] * V.Size, Edges[e][end][2] * V.Size};
            RotatePoint(V.X, V.Y, V.Z, p);
            const int n = 2 * e + end;
            frame.Rotated[n] = p;
            ProjectPoint(p, frame.Pixels[2 * n], frame.Pixels[2 * n + 1]);
        }
    return frame;
}

Integer NearestDistance(Integer Size)
{
    return Trunc(FSqrt(3 * Size * Size)) + 5;
}

constexpr Integer PictureSizes[2][2] = {{409, 297}, {629, 457}};

// The first frame, every single-axis turn at sizes and distances across the
// range, a state where the rotation's brackets decide a pixel, the states of
// a known sensitive neighbourhood (X 10, Y 270, Z 350
// at sizes 106..115, every distance), and seeded random states; each at
// both picture sizes.
std::vector<TView> Views()
{
    std::vector<TView> views;
    const auto both = [&](TView v) {
        for (const auto& wh : PictureSizes) {
            v.Width = wh[0];
            v.Height = wh[1];
            views.push_back(v);
        }
    };
    both({10, 200, 0, 0, 0, 0, 0}); // the first frame
    for (const Integer size : {10, 11, 50, 100, 113, 250, 500})
        for (const Integer distance : {NearestDistance(size), std::clamp(200, NearestDistance(size), 20 * size), 20 * size})
            for (int angle = 0; angle < 360; ++angle) {
                both({size, distance, angle, 0, 0, 0, 0});
                both({size, distance, 0, angle, 0, 0, 0});
                both({size, distance, 0, 0, angle, 0, 0});
            }
    for (Integer distance = 22; distance <= 200; ++distance) // where the brackets decide a pixel
        both({10, distance, 135, 225, 45, 0, 0});
    for (Integer size = 106; size <= 115; ++size)
        for (Integer distance = NearestDistance(size); distance <= 20 * size; distance += 3)
            both({size, distance, 10, 270, 350, 0, 0});
    std::mt19937 random(20261224u);
    for (int k = 0; k < 100000; ++k) {
        const Integer size = std::uniform_int_distribution<Integer>(10, 500)(random);
        const Integer distance = std::uniform_int_distribution<Integer>(NearestDistance(size), 20 * size)(random);
        std::uniform_int_distribution<Integer> angle(0, 359);
        const Integer x = angle(random), y = angle(random), z = angle(random);
        both({size, distance, x, y, z, 0, 0});
    }
    return views;
}

std::string Describe(const TView& V)
{
    std::ostringstream out;
    out << "size " << V.Size << ", distance " << V.Distance << ", angles " << V.X << ' ' << V.Y << ' ' << V.Z
        << ", picture " << V.Width << 'x' << V.Height;
    return out.str();
}

} // namespace

TEST_CASE("framesAreTheSameInBothArithmetics")
{
    // Check that the x87 and the integer arithmetic give every frame the
    // same ends, and that the program's own rotation and projection give them too.
    BuildTrigTables();
    const std::vector<TView> views = Views();
    long long differentArithmetic = 0, differentProgram = 0;
    for (const TView& v : views) {
        const TFrame x87 = FrameOf<TX87>(v);
        if (!(FrameOf<TSoft>(v) == x87) && differentArithmetic++ < 5)
            MESSAGE("integer arithmetic differs: " << Describe(v));
        if (!(ProgramFrameOf(v) == x87) && differentProgram++ < 5)
            MESSAGE("the program differs: " << Describe(v));
        REQUIRE_MESSAGE(FrameOf<TProgram>(v) == x87, Describe(v));
    }
    MESSAGE(views.size() << " frames: " << differentArithmetic << " differ between the arithmetics, "
                         << differentProgram << " from the program");
    CHECK(differentArithmetic == 0);
    CHECK(differentProgram == 0);
}
