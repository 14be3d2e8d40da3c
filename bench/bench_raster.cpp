// What a frame costs next to clearing the bitmap, and what a line reaching
// millions of pixels off the bitmap costs next to a short one. Each pair is
// timed in the same iterations, so the ratio counters compare like with like.
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/LineRaster.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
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

template <typename F>
double TimeNs(F&& Work)
{
    const auto start = std::chrono::steady_clock::now();
    Work();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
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

// The frame against the plain clear, alternating within each iteration.
void BM_FrameOverFill(benchmark::State& State)
{
    TBitmap bitmap(Width, Height);
    TCanvas canvas(bitmap);
    const auto lines = FarFrame();
    double fill = 0, frame = 0;
    for (auto _ : State) {
        fill += TimeNs([&] {
            bitmap.Fill(0xFFFFFFFFu);
            benchmark::ClobberMemory();
        });
        frame += TimeNs([&] {
            DrawFrame(canvas, lines);
            benchmark::ClobberMemory();
        });
    }
    const double n = static_cast<double>(State.iterations());
    State.counters["fill_ns"] = fill / n;
    State.counters["frame_ns"] = frame / n;
    State.counters["frame/fill"] = frame / fill;
}
BENCHMARK(BM_FrameOverFill);

// A line crossing the picture with ends two million pixels out, against a
// short line painting as many pixels, and one missing the picture entirely.
void BM_FarLineOverShortLine(benchmark::State& State)
{
    constexpr int Batch = 256; // a single line is too quick for the clock
    TBitmap bitmap(Width, Height);
    const TSegment shortLine{0, 10, Width, 290};
    const TSegment farLine{204 - 5000 * 409, 150 - 5000 * 280, 204 + 5000 * 409, 150 + 5000 * 280};
    const TSegment missing{-2000000, -1999000, 2000000, -1000};
    double near = 0, far = 0, outside = 0;
    const auto draw = [&](const TSegment& s) {
        return TimeNs([&] {
            for (int k = 0; k < Batch; ++k)
                RasterLine(bitmap, s.X1, s.Y1, s.X2, s.Y2, 0xFF000000u + static_cast<unsigned>(k));
            benchmark::ClobberMemory();
        });
    };
    for (auto _ : State) {
        near += draw(shortLine);
        far += draw(farLine);
        outside += draw(missing);
    }
    const double n = static_cast<double>(State.iterations()) * Batch;
    State.counters["short_ns"] = near / n;
    State.counters["far_ns"] = far / n;
    State.counters["missing_ns"] = outside / n;
    State.counters["far/short"] = far / near;
}
BENCHMARK(BM_FarLineOverShortLine);

} // namespace

BENCHMARK_MAIN();
