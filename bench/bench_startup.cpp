// Start-up to the first painted main window, offscreen: the editor against a minimal Qt Widgets
// program showing an empty main window, each started as a process of its own, in turns.

#include "ratio.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace {
double StartNs(const QString& strProgram, const QStringList& args = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    bool bOk = false;
    const double dNs = TimeNs([&] {
        process.start(strProgram, args);
        bOk = process.waitForFinished(60000);
    });
    if (!bOk || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1;
    return dNs;
}

void Startup(benchmark::State& state)
{
    const QString strEditor = QStringLiteral(KESTROVA_STARTUP_PROBE);
    const QString strFloor = QStringLiteral(KESTROVA_STARTUP_FLOOR);
    CRatio ratio;
    // Not a floor but a measure of what fonts cost: the same window with one menu.
    double dMenuNs = 0;
    double dEditorNs = 0;
    for (auto _ : state) {
        const double dFloorNs = StartNs(strFloor);
        const double dNs = StartNs(strEditor);
        const double dWithMenuNs = StartNs(strFloor, {QStringLiteral("--menu")});
        if (dNs < 0 || dFloorNs < 0 || dWithMenuNs < 0) {
            state.SkipWithError("a start-up program failed");
            return;
        }
        ratio.Add(state, dNs, dFloorNs);
        dEditorNs += dNs;
        dMenuNs += dWithMenuNs;
    }
    ratio.Report(state, "start-up to the first painted main window", 1.5);
    if (dMenuNs > 0)
        ReportFigure(state, {"start-up / a main window with one menu (fonts loaded)", dEditorNs / dMenuNs, 0, "x that", "ratio_to_menu_window"});
}
}  // namespace

BENCHMARK(Startup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
