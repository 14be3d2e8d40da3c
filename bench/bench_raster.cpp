// SPDX-License-Identifier: MIT
// What a frame costs next to clearing the bitmap, and what a line reaching
// millions of pixels off the bitmap costs next to a short one; each pair is
// timed in the same iterations and reported as a ratio.
#include "bench/PairedTiming.h"

#include "platform/base/raster/Bitmap.h"
#include "platform/base/raster/Canvas.h"
#include "platform/base/raster/LineRaster.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

namespace {

constexpr int Width = 409;
constexpr int Height = 297;

struct TSegment {
    int X1, Y1, X2, Y2;
};

// Twelve lines through the picture, every end thousands of pixels outside,
// like the edges of a cube seen from close up.
std::array<TSegment, 12> FarFrame()
{
    std::array<TSegment, 12> lines{};
    for (int k = 0; k < 12; ++k) {
        const double angle = 0.2618 * k + 0.1;
        const int cx = 60 + 25 * k, cy = 40 + 18 * k;
        lines[k] = {cx + static_cast<int>(7000 * std::cos(angle)), cy + static_cast<int>(7000 * std::sin(angle)),
                    cx - static_cast<int>(5000 * std::cos(angle)), cy - static_cast<int>(5000 * std::sin(angle))};
    }
    return lines;
}

void DrawFrame(TCanvas& Canvas, const std::array<TSegment, 12>& Lines)
{
    Canvas.Rectangle(0, 0, Width, Height);
    for (const TSegment& s : Lines) {
        Canvas.MoveTo(s.X1, s.Y1);
        Canvas.LineTo(s.X2, s.Y2);
    }
}

void BM_Fill(benchmark::State& State)
{
    TBitmap bitmap(Width, Height);
    for (auto _ : State) {
        bitmap.Fill(0xFFFFFFFFu);
        benchmark::DoNotOptimize(bitmap.Bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Fill);

void BM_Frame(benchmark::State& State)
{
    TBitmap bitmap(Width, Height);
    TCanvas canvas(bitmap);
    const auto lines = FarFrame();
    for (auto _ : State) {
        DrawFrame(canvas, lines);
        benchmark::DoNotOptimize(bitmap.Bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Frame);

// The frame against the plain clear, timed in the same iterations.
void BM_FrameOverFill(benchmark::State& State)
{
    TBitmap bitmap(Width, Height);
    TCanvas canvas(bitmap);
    const auto lines = FarFrame();
    bench::TPair pair;
    for (auto _ : State)
        pair.Run(State.iterations(), [&] { bitmap.Fill(0xFFFFFFFFu); }, [&] { DrawFrame(canvas, lines); });
    pair.Report(State, "frame", "fill");
}
BENCHMARK(BM_FrameOverFill);

constexpr int Batch = 256; // a single line is too quick for the clock

void DrawBatch(TBitmap& Bitmap, const TSegment& S)
{
    for (int k = 0; k < Batch; ++k)
        RasterLine(Bitmap, S.X1, S.Y1, S.X2, S.Y2, 0xFF000000u + static_cast<unsigned>(k));
}

// Both paint 409 pixels; the far line's ends are two million pixels out.
const TSegment ShortLine{0, 10, Width, 290};
const TSegment FarLine{204 - 5000 * 409, 150 - 5000 * 280, 204 + 5000 * 409, 150 + 5000 * 280};
// Two million pixels long and nowhere near the picture.
const TSegment MissingLine{-2000000, -1999000, 2000000, -1000};

void BM_FarLineOverShortLine(benchmark::State& State)
{
    TBitmap bitmap(Width, Height);
    bench::TPair pair;
    for (auto _ : State)
        pair.Run(State.iterations(), [&] { DrawBatch(bitmap, ShortLine); }, [&] { DrawBatch(bitmap, FarLine); });
    pair.Report(State, "far", "short");
    State.counters["short_ns_per_line"] = pair.Base / static_cast<double>(State.iterations()) / Batch;
}
BENCHMARK(BM_FarLineOverShortLine);

void BM_MissingLineOverShortLine(benchmark::State& State)
{
    TBitmap bitmap(Width, Height);
    bench::TPair pair;
    for (auto _ : State)
        pair.Run(State.iterations(), [&] { DrawBatch(bitmap, ShortLine); }, [&] { DrawBatch(bitmap, MissingLine); });
    pair.Report(State, "missing", "short");
}
BENCHMARK(BM_MissingLineOverShortLine);

} // namespace

BENCHMARK_MAIN();
