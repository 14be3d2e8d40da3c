// SPDX-License-Identifier: MIT
// The integer extended arithmetic (TSoftExtended) against the x87 in the
// same run, on x86: each operation over operands of the program's ranges,
// and RotatePoint's and ProjectPoint's work per call (the same operations
// in the same order; tst_portableframes checks both give the program's
// pixels). The ratios are what a processor without the x87 pays.
#include "bench/PairedTiming.h"

#include "geometry/TrigTableData.h"
#include "tests/support/BothArithmetics.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int Count = 1024;

struct TCase {
    std::int32_t X, Y, Z, A, B, C, Distance;
};

const std::vector<TCase>& Cases()
{
    static const std::vector<TCase> cases = [] {
        std::mt19937 random(7u);
        std::uniform_int_distribution<std::int32_t> coordinate(-500, 500), angle(0, 359), distance(871, 10000);
        std::vector<TCase> result;
        for (int k = 0; k < Count; ++k)
            result.push_back({coordinate(random), coordinate(random), coordinate(random), angle(random), angle(random),
                              angle(random), distance(random)});
        return result;
    }();
    return cases;
}

// Table entries, their products and the integers of the cases, in type T.
template <class A> struct TOperands {
    std::vector<typename A::T> Entries, Products, Integers, Reals;
    TOperands()
    {
        for (const TCase& c : Cases()) {
            const auto s = A::FromBits(TrigTableData[c.A].Sin), k = A::FromBits(TrigTableData[c.B].Cos);
            Entries.push_back(s);
            Products.push_back(s * k);
            Integers.push_back(typename A::T(c.X));
            Reals.push_back(s * k * typename A::T(c.Y) + typename A::T(c.Z) / typename A::T(2));
        }
    }
};

template <class A> const TOperands<A>& Operands()
{
    static const TOperands<A> operands;
    return operands;
}

// One operation over every case; each result is kept.
template <class A, int Op> std::int64_t RunOp()
{
    using T = typename A::T;
    const auto& o = Operands<A>();
    std::int64_t sum = 0;
    T acc = T(0);
    for (int i = 0; i < Count; ++i) {
        const int j = (i + 1) % Count;
        switch (Op) {
        case 0: acc = o.Products[i] + o.Reals[j]; break;
        case 1: acc = o.Products[i] * o.Integers[j]; break;
        case 2: acc = o.Integers[i] / T(Cases()[static_cast<std::size_t>(j)].Distance); break;
        case 3: acc = A::Root(T(3 * Cases()[static_cast<std::size_t>(i)].X * Cases()[static_cast<std::size_t>(i)].X)); break;
        case 4: sum += static_cast<std::int64_t>(A::ToDouble(o.Reals[i])); continue;
        case 5: sum += A::Trunc(o.Reals[i]); continue;
        case 6: acc = T(Cases()[static_cast<std::size_t>(i)].Y); break;
        }
        benchmark::DoNotOptimize(acc);
    }
    return sum;
}

template <int Op> void BM_SoftOverX87(benchmark::State& State)
{
    bench::TPair pair;
    benchmark::IterationCount i = 0;
    for (auto _ : State)
        pair.Run(
            i++, [] { benchmark::DoNotOptimize(RunOp<TX87, Op>()); },
            [] { benchmark::DoNotOptimize(RunOp<TSoft, Op>()); });
    pair.ReportPerCall(State, "soft", "x87", Count);
}
BENCHMARK(BM_SoftOverX87<0>)->Name("BM_SoftOverX87/add");
BENCHMARK(BM_SoftOverX87<1>)->Name("BM_SoftOverX87/multiply");
BENCHMARK(BM_SoftOverX87<2>)->Name("BM_SoftOverX87/divide");
BENCHMARK(BM_SoftOverX87<3>)->Name("BM_SoftOverX87/sqrt");
BENCHMARK(BM_SoftOverX87<4>)->Name("BM_SoftOverX87/to_double");
BENCHMARK(BM_SoftOverX87<5>)->Name("BM_SoftOverX87/truncate");
BENCHMARK(BM_SoftOverX87<6>)->Name("BM_SoftOverX87/from_integer");

// RotatePoint's work: the nine factors kept per angle triple (formed again
// when the triple changes, as every case here does once per 24 points),
// three sums of products, three truncations.
template <class A> std::int64_t Rotate()
{
    using T = typename A::T;
    std::int64_t sum = 0;
    int n = 0;
    T k[3][3] = {};
    for (const TCase& c : Cases()) {
        if (n++ % 24 == 0) {
            const auto& d = TrigTableData;
            const T sA = A::FromBits(d[c.A].Sin), cA = A::FromBits(d[c.A].Cos);
            const T sB = A::FromBits(d[c.B].Sin), cB = A::FromBits(d[c.B].Cos);
            const T sC = A::FromBits(d[c.C].Sin), cC = A::FromBits(d[c.C].Cos);
            k[0][0] = cB * cC, k[0][1] = cB * sC, k[0][2] = sB;
            k[1][0] = (sA * sB) * cC - cA * sC, k[1][1] = (sA * sB) * sC + cA * cC, k[1][2] = sA * cB;
            k[2][0] = (cA * sB) * cC + sA * sC, k[2][1] = (cA * sB) * sC - sA * cC, k[2][2] = cA * cB;
        }
        const T x = T(c.X), y = T(c.Y), z = T(c.Z);
        sum += A::Trunc(k[0][0] * x + k[0][1] * y - z * k[0][2]);
        sum += A::Trunc(k[1][0] * x + k[1][1] * y + k[1][2] * z);
        sum += A::Trunc(k[2][0] * x + k[2][1] * y + k[2][2] * z);
    }
    return sum;
}

// ProjectPoint's work on the 409 × 297 picture.
template <class A> std::int64_t Project()
{
    using T = typename A::T;
    std::int64_t sum = 0;
    for (const TCase& c : Cases()) {
        const T depth = T(1) - T(c.X) / T(c.Distance);
        const T f = T(A::ToDouble(T(1) / depth));
        sum += A::Trunc(T(c.Y) * f + T(409) / T(2));
        sum += A::Trunc(T(297) / T(2) - T(c.Z) * f);
    }
    return sum;
}

void BM_RotatePointSoftOverX87(benchmark::State& State)
{
    bench::TPair pair;
    benchmark::IterationCount i = 0;
    for (auto _ : State)
        pair.Run(
            i++, [] { benchmark::DoNotOptimize(Rotate<TX87>()); }, [] { benchmark::DoNotOptimize(Rotate<TSoft>()); });
    pair.ReportPerCall(State, "soft", "x87", Count);
}
BENCHMARK(BM_RotatePointSoftOverX87);

void BM_ProjectPointSoftOverX87(benchmark::State& State)
{
    bench::TPair pair;
    benchmark::IterationCount i = 0;
    for (auto _ : State)
        pair.Run(
            i++, [] { benchmark::DoNotOptimize(Project<TX87>()); }, [] { benchmark::DoNotOptimize(Project<TSoft>()); });
    pair.ReportPerCall(State, "soft", "x87", Count);
}
BENCHMARK(BM_ProjectPointSoftOverX87);

} // namespace

BENCHMARK_MAIN();
