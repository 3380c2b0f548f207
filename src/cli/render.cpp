// `kestrova-cli render`: the view's own painting of the drawing rectangle, written to a PNG.
#include "clicommand.h"
#include "cli/rendercommand.h"

#include <QStringList>
#include <QTextStream>

namespace {
int Run(const std::vector<std::string>& args)
{
    QStringList list;
    for (const std::string& arg : args)
        list << QString::fromLocal8Bit(arg.c_str());
    QTextStream out(stdout);
    QTextStream err(stderr);
    return RunRenderCommand(list, out, err);
}
}  // namespace

extern const CCliCommand g_renderCommand;
const CCliCommand g_renderCommand = {"render", kRenderCommandSummary, kRenderCommandHelp, &Run};
