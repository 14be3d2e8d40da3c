// SPDX-License-Identifier: MIT
// What one frame costs next to clearing the same bitmap: DrawCube on the
// real, offscreen Form1 at the start state, at random valid states, at the random state with the
// most pixels on the picture and at the state whose edges reach farthest
// off it; the canvas work of
// a frame on the bitmaps of the 144- and 192-dpi layouts; and one line with
// ends far off the picture next to the same visible line ending on its border.
#include "bench/PairedTiming.h"
#include "bench/WindowBench.h"

#include "geometry/Projection.h"
#include "geometry/Rotation.h"
#include "geometry/ViewState.h"
#include "platform/base/raster/Bitmap.h"
#include "platform/base/raster/Canvas.h"
#include "platform/base/raster/LineRaster.h"
#include "platform/forms/objects/Image.h"
#include "render/Cube.h"
#include "tests/support/KubikTest.h"
#include "ui/Unit1.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t White = 0xFFFFFFFFu;

struct TView {
    Integer Size, Distance, X, Y, Z;
};

void Apply(const TView& View)
{
    CubeSize = View.Size;
    Distance = View.Distance;
    AngleX = View.X;
    AngleY = View.Y;
    AngleZ = View.Z;
}

Integer NearestDistance(Integer Size)
{
    return Trunc(FSqrt(3 * Size * Size)) + 5;
}

const TView StartView{10, StartDistance, 0, 0, 0};

// Seeded, so every run draws the same states.
const std::vector<TView>& RandomViews()
{
    static const std::vector<TView> views = [] {
        std::mt19937 random(20240611u);
        std::vector<TView> result;
        for (int k = 0; k < 64; ++k) {
            const Integer size = std::uniform_int_distribution<Integer>(10, 500)(random);
            const Integer distance = std::uniform_int_distribution<Integer>(NearestDistance(size), 20 * size)(random);
            std::uniform_int_distribution<Integer> angle(0, 359);
            const Integer x = angle(random), y = angle(random), z = angle(random);
            result.push_back({size, distance, x, y, z});
        }
        return result;
    }();
    return views;
}

// --- the twelve edges, computed as DrawCube computes them -----------------

constexpr int Edges[12][2][3] = {
    {{-1, -1, +1}, {+1, -1, +1}}, {{+1, -1, +1}, {+1, +1, +1}}, {{+1, +1, +1}, {-1, +1, +1}},
    {{-1, +1, +1}, {-1, -1, +1}}, {{-1, -1, -1}, {+1, -1, -1}}, {{+1, -1, -1}, {+1, +1, -1}},
    {{+1, +1, -1}, {-1, +1, -1}}, {{-1, +1, -1}, {-1, -1, -1}}, {{+1, +1, -1}, {+1, +1, +1}},
    {{-1, +1, -1}, {-1, +1, +1}}, {{+1, -1, -1}, {+1, -1, +1}}, {{-1, -1, -1}, {-1, -1, +1}},
};

struct TSegment {
    Integer X1, Y1, X2, Y2;
};
using TFrame = std::array<TSegment, 12>;

TPoint3D Rotated(const int (&Signs)[3], const TView& View)
{
    TPoint3D p{Signs[0] * View.Size, Signs[1] * View.Size, Signs[2] * View.Size};
    RotatePoint(View.X, View.Y, View.Z, p);
    return p;
}

// ProjectPoint's formula for a picture of any size (ProjectPoint itself
// reads Image1's); checked against it at 409x297 before anything is timed.
void Project(const TPoint3D& P, Integer Distance, int Width, int Height, Integer& SX, Integer& SY)
{
    const Extended depth = 1 - FDiv(P.X, Distance);
    const double f = ToDouble(FDiv(Extended{1}, depth));
    SX = Trunc(P.Y * static_cast<Extended>(f) + static_cast<Extended>(Width) / 2);
    SY = Trunc(static_cast<Extended>(Height) / 2 - P.Z * static_cast<Extended>(f));
}

TFrame FrameOf(const TView& View, int Width, int Height)
{
    TFrame frame{};
    for (int e = 0; e < 12; ++e) {
        const TPoint3D p = Rotated(Edges[e][0], View), q = Rotated(Edges[e][1], View);
        Project(p, View.Distance, Width, Height, frame[e].X1, frame[e].Y1);
        Project(q, View.Distance, Width, Height, frame[e].X2, frame[e].Y2);
    }
    return frame;
}

// How far the farthest corner lands outside the picture, in pixels.
double Reach(const TFrame& Frame, int Width, int Height)
{
    double reach = 0;
    for (const TSegment& s : Frame)
        for (const auto& [x, y] : {std::pair{s.X1, s.Y1}, std::pair{s.X2, s.Y2}})
            reach = std::max({reach, -1.0 * x, -1.0 * y, 1.0 * x - (Width - 1), 1.0 * y - (Height - 1)});
    return reach;
}

// Pixels a frame's lines paint on the picture, about: each edge clipped to
// the picture (Liang-Barsky), counted along its major axis.
double VisiblePixels(const TFrame& Frame, int Width, int Height)
{
    double total = 0;
    for (const TSegment& s : Frame) {
        const double dx = s.X2 - s.X1, dy = s.Y2 - s.Y1;
        double t0 = 0, t1 = 1;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {s.X1 - 0.0, Width - 1.0 - s.X1, s.Y1 - 0.0, Height - 1.0 - s.Y1};
        bool visible = true;
        for (int k = 0; k < 4 && visible; ++k) {
            if (p[k] == 0) {
                visible = q[k] >= 0;
            } else {
                const double t = q[k] / p[k];
                if (p[k] < 0)
                    t0 = std::max(t0, t);
                else
                    t1 = std::min(t1, t);
            }
        }
        if (visible && t0 < t1)
            total += (t1 - t0) * std::max(std::fabs(dx), std::fabs(dy));
    }
    return total;
}

// The nearest eye to the largest cube, at the angles (5-degree grid, then
// refined by single degrees) that score highest.
template <typename Score>
TView WorstView(Score&& Rate)
{
    constexpr Integer Size = 500;
    const Integer distance = NearestDistance(Size);
    TView best{Size, distance, 0, 0, 0};
    double bestScore = -1;
    const auto consider = [&](Integer x, Integer y, Integer z) {
        const TView view{Size, distance, (x + 360) % 360, (y + 360) % 360, (z + 360) % 360};
        const double score = Rate(FrameOf(view, Form1->Image1->Width(), Form1->Image1->Height()));
        if (score > bestScore) {
            bestScore = score;
            best = view;
        }
    };
    for (Integer x = 0; x < 360; x += 5)
        for (Integer y = 0; y < 360; y += 5)
            for (Integer z = 0; z < 360; z += 5)
                consider(x, y, z);
    const TView coarse = best;
    for (Integer x = -4; x <= 4; ++x)
        for (Integer y = -4; y <= 4; ++y)
            for (Integer z = -4; z <= 4; ++z)
                consider(coarse.X + x, coarse.Y + y, coarse.Z + z);
    return best;
}

const TView& FarthestReachView()
{
    static const TView view = WorstView([](const TFrame& f) { return Reach(f, 409, 297); });
    return view;
}

const TView& MostPixelsView()
{
    static const TView view = WorstView([](const TFrame& f) { return VisiblePixels(f, 409, 297); });
    return view;
}

// --- DrawCube on Form1 ------------------------------------------------------

// Image1's bitmap, taken through its canvas each time: the canvas then
// knows the pixels were written behind its back and must clear in full,
// so DrawCube is timed doing all of its work.
TBitmap& LiveBitmap()
{
    return Form1->Image1->Canvas()->BitmapForWriting();
}

void FrameOverFill(benchmark::State& State, const std::vector<TView>& Views)
{
    const int width = LiveBitmap().Width(), height = LiveBitmap().Height();
    std::vector<bench::TPair> perView(Views.size());
    // Each frame's own ratio to the fill timed beside it, by state.
    std::vector<std::vector<double>> paired(Views.size());
    bench::TPair all;
    benchmark::IterationCount i = 0;
    for (auto _ : State) {
        const std::size_t k = static_cast<std::size_t>(i) % Views.size();
        Apply(Views[k]);
        bench::TPair one;
        // The frame takes the bitmap through the canvas too: where the order
        // flips, two frames run back to back, and the second would otherwise
        // be timed repeating a known clear rather than doing all its work.
        one.Run(i / static_cast<benchmark::IterationCount>(Views.size()), [] { LiveBitmap().Fill(White); },
                [] {
                    LiveBitmap();
                    DrawCube(CubeSize);
                });
        perView[k].Base += one.Base;
        perView[k].Work += one.Work;
        paired[k].push_back(one.Work / one.Base);
        all.Base += one.Base;
        all.Work += one.Work;
        ++i;
    }
    all.Report(State, "drawcube", "fill");
    if (Views.size() > 1) {
        // The state with the highest median of its paired ratios: one frame
        // that lost the processor moves a state's sums, and with 64 states
        // the largest of the sums is mostly that, not the state's cost.
        double worst = 0, worstOfSums = 0;
        std::size_t worstState = 0;
        for (std::size_t k = 0; k < Views.size(); ++k) {
            std::vector<double>& ratios = paired[k];
            if (ratios.empty())
                continue;
            std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2),
                             ratios.end());
            const double median = ratios[ratios.size() / 2];
            if (median > worst) {
                worst = median;
                worstState = k;
            }
            worstOfSums = std::max(worstOfSums, perView[k].Work / perView[k].Base);
        }
        State.counters["worst_state_ratio"] = worst;
        State.counters["worst_state"] = static_cast<double>(worstState);
        State.counters["worst_state_ratio_of_sums"] = worstOfSums;
    }
    double reach = 0, visible = 0; // the largest among the states
    for (const TView& v : Views) {
        const TFrame frame = FrameOf(v, width, height);
        reach = std::max(reach, Reach(frame, width, height));
        visible = std::max(visible, VisiblePixels(frame, width, height));
    }
    State.counters["reach_px"] = reach;
    State.counters["visible_px"] = visible;
}

void BM_DrawCubeOverFill_Start(benchmark::State& State)
{
    FrameOverFill(State, {StartView});
}
BENCHMARK(BM_DrawCubeOverFill_Start);

void BM_DrawCubeOverFill_Random(benchmark::State& State)
{
    FrameOverFill(State, RandomViews());
}
BENCHMARK(BM_DrawCubeOverFill_Random);

// The random state with the most pixels on the picture: a frame's cost
// beyond the fill grows with the pixels its lines paint, so this is the
// dearest of them, timed on its own.
const TView& HeaviestRandomView()
{
    static const TView view = [] {
        const std::vector<TView>& views = RandomViews();
        return *std::max_element(views.begin(), views.end(), [](const TView& a, const TView& b) {
            return VisiblePixels(FrameOf(a, 409, 297), 409, 297) < VisiblePixels(FrameOf(b, 409, 297), 409, 297);
        });
    }();
    return view;
}

std::string Describe(const TView& View)
{
    return "size " + std::to_string(View.Size) + " distance " + std::to_string(View.Distance) + " angles " +
           std::to_string(View.X) + "," + std::to_string(View.Y) + "," + std::to_string(View.Z);
}

void BM_DrawCubeOverFill_HeaviestRandom(benchmark::State& State)
{
    State.SetLabel(Describe(HeaviestRandomView()));
    FrameOverFill(State, {HeaviestRandomView()});
}
BENCHMARK(BM_DrawCubeOverFill_HeaviestRandom);

void BM_DrawCubeOverFill_WorstReach(benchmark::State& State)
{
    const TView& view = FarthestReachView();
    State.SetLabel("size 500 distance " + std::to_string(view.Distance) + " angles " + std::to_string(view.X) + "," +
                   std::to_string(view.Y) + "," + std::to_string(view.Z));
    FrameOverFill(State, {view});
}
BENCHMARK(BM_DrawCubeOverFill_WorstReach);

void BM_DrawCubeOverFill_MostPixels(benchmark::State& State)
{
    const TView& view = MostPixelsView();
    State.SetLabel("size 500 distance " + std::to_string(view.Distance) + " angles " + std::to_string(view.X) + "," +
                   std::to_string(view.Y) + "," + std::to_string(view.Z));
    FrameOverFill(State, {view});
}
BENCHMARK(BM_DrawCubeOverFill_MostPixels);

// --- the canvas work of a frame, at the scaled picture sizes ---------------

struct TSize {
    int Width, Height;
};
// MulDiv(409, h, 13) x MulDiv(297, h, 13) for text heights 13, 20 and 26.
constexpr TSize Sizes[3] = {{409, 297}, {629, 457}, {818, 594}};

void DrawFrame(TCanvas& Canvas, const TFrame& Frame)
{
    Canvas.Rectangle(0, 0, Canvas.Bitmap().Width(), Canvas.Bitmap().Height());
    for (const TSegment& s : Frame) {
        Canvas.MoveTo(s.X1, s.Y1);
        Canvas.LineTo(s.X2, s.Y2);
    }
}

// Arg: 0 the start state, 1 the random states, 2 the farthest reach.
void BM_CanvasFrameOverFill_BySize(benchmark::State& State)
{
    std::vector<TView> views;
    switch (State.range(0)) {
    case 0: views = {StartView}; State.SetLabel("start"); break;
    case 1: views = RandomViews(); State.SetLabel("random"); break;
    default: views = {FarthestReachView()}; State.SetLabel("worst reach"); break;
    }
    std::vector<TBitmap> bitmaps;
    for (const TSize& s : Sizes)
        bitmaps.emplace_back(s.Width, s.Height);
    std::vector<TCanvas> canvases;
    for (TBitmap& b : bitmaps)
        canvases.emplace_back(b);
    std::vector<std::array<TFrame, 3>> frames;
    for (const TView& v : views)
        frames.push_back({FrameOf(v, 409, 297), FrameOf(v, 629, 457), FrameOf(v, 818, 594)});

    bench::TPair pairs[3];
    benchmark::IterationCount i = 0;
    for (auto _ : State) {
        const auto& frame = frames[static_cast<std::size_t>(i) % frames.size()];
        for (int s = 0; s < 3; ++s)
            pairs[s].Run(i, [&] { bitmaps[s].Fill(White); }, [&] { DrawFrame(canvases[s], frame[s]); });
        ++i;
    }
    const double n = static_cast<double>(State.iterations());
    const char* names[3] = {"96dpi", "144dpi", "192dpi"};
    double perPixel[3];
    for (int s = 0; s < 3; ++s) {
        State.counters[std::string("ratio_") + names[s]] = pairs[s].Work / pairs[s].Base;
        State.counters[std::string("frame_ns_") + names[s]] = pairs[s].Work / n;
        perPixel[s] = pairs[s].Work / (1.0 * Sizes[s].Width * Sizes[s].Height);
    }
    State.counters["per_pixel_144_vs_96"] = perPixel[1] / perPixel[0];
    State.counters["per_pixel_192_vs_96"] = perPixel[2] / perPixel[0];
}
BENCHMARK(BM_CanvasFrameOverFill_BySize)->Arg(0)->Arg(1)->Arg(2);

// --- one line, ends far off the picture -------------------------------------

// A line across the picture: shallow along (4, 3) from the top-left corner
// to just past the bottom edge, or steep along (2, 3), with both ends pushed
// out by whole steps until they lie about Reach pixels off the picture.
// Whole steps keep the slope, so the visible pixels stay the same.
TSegment CrossingLine(bool Steep, double Reach)
{
    const int sx = Steep ? 2 : 4, sy = 3;
    const int ex = Steep ? 198 : 396, ey = 297;
    const int steps = static_cast<int>(Reach / std::hypot(sx, sy));
    return {-sx * steps, -sy * steps, ex + sx * steps, ey + sy * steps};
}

constexpr double Reaches[4] = {0, 1e3, 1e5, 1e7};

void BM_FarLineOverBorderLine(benchmark::State& State)
{
    constexpr int Batch = 64; // one line is too quick for the clock
    const bool steep = State.range(0) == 1;
    State.SetLabel(steep ? "steep" : "shallow");
    TBitmap bitmap(409, 297);
    TSegment lines[4];
    for (int k = 0; k < 4; ++k)
        lines[k] = CrossingLine(steep, Reaches[k]);
    double ns[4] = {};
    benchmark::IterationCount i = 0;
    for (auto _ : State) {
        for (int k = 0; k < 4; ++k) {
            const std::size_t which = static_cast<std::size_t>(k + i) % 4; // rotate the order
            const TSegment& s = lines[which];
            ns[which] += bench::TimeNs([&] {
                for (int b = 0; b < Batch; ++b)
                    RasterLine(bitmap, s.X1, s.Y1, s.X2, s.Y2, 0xFF000000u + static_cast<unsigned>(b));
            });
        }
        ++i;
    }
    const double n = static_cast<double>(State.iterations()) * Batch;
    State.counters["border_ns"] = ns[0] / n;
    State.counters["ratio_1e3"] = ns[1] / ns[0];
    State.counters["ratio_1e5"] = ns[2] / ns[0];
    State.counters["ratio_1e7"] = ns[3] / ns[0];
}
BENCHMARK(BM_FarLineOverBorderLine)->Arg(0)->Arg(1);

// The copied projection must be ProjectPoint, and the line pairs must paint
// the same pixels, or the figures compare different work.
void CheckBaselines()
{
    std::vector<TView> views = RandomViews();
    views.push_back(StartView);
    for (const TView& v : views) {
        Apply(v);
        for (const auto& edge : Edges)
            for (const auto& end : edge) {
                const TPoint3D p = Rotated(end, v);
                Integer ax, ay, bx, by;
                ProjectPoint(p, ax, ay);
                Project(p, v.Distance, Form1->Image1->Width(), Form1->Image1->Height(), bx, by);
                if (ax != bx || ay != by) {
                    std::fprintf(stderr, "bench_frame: the copied projection differs from ProjectPoint\n");
                    std::exit(1);
                }
            }
    }
    for (const bool steep : {false, true}) {
        TBitmap border(409, 297);
        const TSegment b = CrossingLine(steep, 0);
        RasterLine(border, b.X1, b.Y1, b.X2, b.Y2, 0xFF000000u);
        for (const double reach : Reaches) {
            TBitmap far(409, 297);
            const TSegment f = CrossingLine(steep, reach);
            RasterLine(far, f.X1, f.Y1, f.X2, f.Y2, 0xFF000000u);
            if (!(far == border)) {
                std::fprintf(stderr, "bench_frame: the line reaching %g px out paints other pixels\n", reach);
                std::exit(1);
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (!StartWindowBench(argc, argv))
        return 1;
    if (Form1->Image1->Width() != 409 || Form1->Image1->Height() != 297) {
        std::fprintf(stderr, "bench_frame: Image1 is %dx%d, not the 96-dpi 409x297\n", Form1->Image1->Width(),
                     Form1->Image1->Height());
        return 1;
    }
    CheckBaselines();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    StopKubik();
    return 0;
}
