#pragma once
// Each benchmark here times the program's own code and a floor, the least any program must do
// for the same result, alternately on the same data in the same run, so that their ratio holds
// on a noisy machine. The ratios are kept here and printed together at the end.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

// A figure against its target: a ratio to a floor, or bytes a segment. A target of 0 marks a
// figure given for reference only.
struct CFigure {
    std::string m_strName;
    double m_dValue = 0;
    double m_dTarget = 0;
    std::string m_strUnit;  // what the value counts; empty for a ratio to the floor
    std::string m_strCounter;  // the benchmark's counter; "ratio" when empty
};

// Records (or replaces) a figure and shows it as counters of the running benchmark.
void ReportFigure(benchmark::State& state, const CFigure& figure);
// Prints every figure with its target: "name  value  (target <= t)  ok | OVER".
void PrintFigures();

// Nanoseconds taken by fn.
template <typename Fn>
double TimeNs(Fn&& fn)
{
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    return double(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count());
}

// The program's and the floor's time over a benchmark's iterations. Each iteration times both;
// the benchmark's own time is the program's (register with ->UseManualTime()).
class CRatio {
public:
    void Add(benchmark::State& state, double dProgramNs, double dFloorNs)
    {
        m_dProgramNs += dProgramNs;
        m_dFloorNs += dFloorNs;
        state.SetIterationTime(dProgramNs / 1e9);
    }
    // Reports program time / floor time against dTarget (0: for reference), and the floor's
    // time an iteration.
    void Report(benchmark::State& state, const std::string& strName, double dTarget) const;

private:
    double m_dProgramNs = 0;
    double m_dFloorNs = 0;
};
