/*
 * Collects the benchmarks' figures in one list and prints them as a table. Report turns the summed
 * times into a ratio and passes it to ReportFigure, which stores it for PrintFigures, to be called
 * after the benchmarks have run.
 */
#include "ratio.h"

#include <cstdio>
#include <vector>

namespace {
std::vector<CFigure>& Figures()
{
    static std::vector<CFigure> figures;
    return figures;
}
}  // namespace

void ReportFigure(benchmark::State& state, const CFigure& figure)
{
    const std::string strKey = !figure.m_strCounter.empty() ? figure.m_strCounter : "ratio";
    state.counters[strKey] = benchmark::Counter(figure.m_dValue);
    if (figure.m_dTarget > 0)
        state.counters[strKey + "_target"] = benchmark::Counter(figure.m_dTarget);
    // The library may run a benchmark function several times while it settles the iteration count;
    // the last run's figure stays, in its first place in the table.
    for (CFigure& known : Figures())
        if (known.m_strName == figure.m_strName) {
            known = figure;
            return;
        }
    Figures().push_back(figure);
}

void PrintFigures()
{
    std::printf("\n%-62s %10s  %s\n", "Figure", "value", "target");
    for (const CFigure& figure : Figures()) {
        const std::string strUnit = figure.m_strUnit.empty() ? "x floor" : figure.m_strUnit;
        if (figure.m_dTarget <= 0) {
            std::printf("%-62s %10.3f  %s, for reference\n", figure.m_strName.c_str(), figure.m_dValue,
                        strUnit.c_str());
            continue;
        }
        const bool bOk = figure.m_dValue <= figure.m_dTarget;
        std::printf("%-62s %10.3f  <= %g %s  %s\n", figure.m_strName.c_str(), figure.m_dValue, figure.m_dTarget,
                    strUnit.c_str(), bOk ? "ok" : "OVER");
    }
}

void CRatio::Report(benchmark::State& state, const std::string& strName, double dTarget) const
{
    if (m_dFloorNs <= 0 || state.iterations() == 0)
        return;
    state.counters["floor_ms"] = benchmark::Counter(m_dFloorNs / 1e6 / double(state.iterations()));
    // A ratio of sums, not a mean of ratios: program times 10 and 30 over floor times 10 and 10
    // give 2.
    ReportFigure(state, {strName, m_dProgramNs / m_dFloorNs, dTarget, {}, {}});
}
