// Start-up to the first painted main window, offscreen: the editor against the same window built
// plainly with Qt (menus, tool bar, status bar and the form's controls), and for reference
// against an empty main window and one with a single menu; each started as a process of its
// own, in turns.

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
    double dEditorNs = 0;
    double dEmptyNs = 0;
    double dMenuNs = 0;  // what fonts cost: the empty window with one menu
    for (auto _ : state) {
        const double dPlainNs = StartNs(strFloor, {QStringLiteral("--plain")});
        const double dNs = StartNs(strEditor);
        const double dEmptyWindowNs = StartNs(strFloor);
        const double dWithMenuNs = StartNs(strFloor, {QStringLiteral("--menu")});
        if (dNs < 0 || dPlainNs < 0 || dEmptyWindowNs < 0 || dWithMenuNs < 0) {
            state.SkipWithError("a start-up program failed");
            return;
        }
        ratio.Add(state, dNs, dPlainNs);
        dEditorNs += dNs;
        dEmptyNs += dEmptyWindowNs;
        dMenuNs += dWithMenuNs;
    }
    ratio.Report(state, "start-up / the same window built plainly with Qt", 1.2);
    if (dEmptyNs > 0)
        ReportFigure(state,
                     {"start-up / an empty main window", dEditorNs / dEmptyNs, 0, "x that", "ratio_to_empty_window"});
    if (dMenuNs > 0)
        ReportFigure(state, {"start-up / a main window with one menu (fonts loaded)", dEditorNs / dMenuNs, 0, "x that",
                             "ratio_to_menu_window"});
}
}  // namespace

BENCHMARK(Startup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
