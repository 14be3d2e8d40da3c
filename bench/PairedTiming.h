// SPDX-License-Identifier: MIT
#pragma once
// Timing for ratios on a noisy machine: the work and its baseline run in the
// same iteration, in alternating order, so both see the same load, clock
// speed and cache state, and only their ratio is reported as meaningful.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace bench {

template <typename F>
double TimeNs(F&& Work)
{
    const auto start = std::chrono::steady_clock::now();
    Work();
    benchmark::ClobberMemory();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

// Sums of the two timings over a benchmark's iterations.
struct TPair {
    double Base = 0;
    double Work = 0;

    template <typename B, typename W>
    void Run(benchmark::IterationCount Iteration, B&& Baseline, W&& Measured)
    {
        if (Iteration % 2 == 0) {
            Base += TimeNs(Baseline);
            Work += TimeNs(Measured);
        } else {
            Work += TimeNs(Measured);
            Base += TimeNs(Baseline);
        }
    }

    // Name_ns and base_ns per iteration, and Name/base as the ratio.
    void Report(benchmark::State& State, const std::string& Name, const std::string& BaseName = "base") const
    {
        const double n = static_cast<double>(State.iterations());
        State.counters[BaseName + "_ns"] = Base / n;
        State.counters[Name + "_ns"] = Work / n;
        State.counters["ratio"] = Work / Base;
    }

    // Report, plus each side's time per call when an iteration makes Calls.
    void ReportPerCall(benchmark::State& State, const std::string& Name, const std::string& BaseName, int Calls) const
    {
        Report(State, Name, BaseName);
        const double n = static_cast<double>(State.iterations()) * Calls;
        State.counters[Name + "_ns"] = Work / n;
        State.counters[BaseName + "_ns"] = Base / n;
    }
};

} // namespace bench
