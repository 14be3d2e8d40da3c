// SPDX-License-Identifier: MIT
// For the record: what one RotatePoint and one ProjectPoint cost next to one
// plain extended multiply-add over the same points. Their checked
// conversions and table look-ups are what the ratio shows.
#include "bench/PairedTiming.h"
#include "bench/WindowBench.h"

#include "geometry/Projection.h"
#include "geometry/Rotation.h"
#include "geometry/ViewState.h"
#include "tests/support/KubikTest.h"

#include <QtGlobal>

#include <random>
#include <vector>

namespace {

constexpr int Count = 1024;

struct TCase {
    TPoint3D Point;
    Integer X, Y, Z;
};

// Corners of cubes up to size 500 at random angles: what DrawCube passes.
const std::vector<TCase>& Cases()
{
    static const std::vector<TCase> cases = [] {
        std::mt19937 random(7u);
        std::uniform_int_distribution<Integer> coordinate(-500, 500), angle(0, 359);
        std::vector<TCase> result;
        for (int k = 0; k < Count; ++k)
            result.push_back({{coordinate(random), coordinate(random), coordinate(random)}, angle(random),
                              angle(random), angle(random)});
        return result;
    }();
    return cases;
}

// One multiply-add per point, kept in extended precision like the real work.
Extended MultiplyAdd(const std::vector<TCase>& Points)
{
    static const Extended half = static_cast<Extended>(0.7071067811865475244L);
    Extended sum = 0;
    for (const TCase& c : Points)
        sum += static_cast<Extended>(c.Point.X) * half + c.Point.Y;
    return sum;
}

// PerPoint(case) over every case against the multiply-add over the same
// cases; PerPoint gives an integer to sum, so no call can be dropped.
template <class F>
void PerPointOverMultiplyAdd(benchmark::State& State, const char* Name, F PerPoint)
{
    const auto& cases = Cases();
    bench::TPair pair;
    benchmark::IterationCount i = 0;
    for (auto _ : State) {
        pair.Run(
            i++, [&] { benchmark::DoNotOptimize(MultiplyAdd(cases)); },
            [&] {
                Integer sum = 0;
                for (const TCase& c : cases)
                    sum += PerPoint(c);
                benchmark::DoNotOptimize(sum);
            });
    }
    pair.ReportPerCall(State, Name, "madd", Count);
}

void BM_RotatePointOverMultiplyAdd(benchmark::State& State)
{
    PerPointOverMultiplyAdd(State, "rotate", [](const TCase& c) {
        TPoint3D p = c.Point;
        RotatePoint(c.X, c.Y, c.Z, p);
        return p.X + p.Y + p.Z;
    });
}
BENCHMARK(BM_RotatePointOverMultiplyAdd);

void BM_ProjectPointOverMultiplyAdd(benchmark::State& State)
{
    Distance = 871; // every point of a size-500 cube is in front of the eye
    PerPointOverMultiplyAdd(State, "project", [](const TCase& c) {
        Integer sx, sy;
        ProjectPoint(c.Point, sx, sy);
        return sx + sy;
    });
}
BENCHMARK(BM_ProjectPointOverMultiplyAdd);

} // namespace

int main(int argc, char** argv)
{
    if (!StartWindowBench(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    StopKubik();
    return 0;
}
