// `kestrova-cli render`: the view's own painting of the drawing rectangle, written to a PNG.
#include "cliargs.h"
#include "clicommand.h"
#include "cli/rendercommand.h"

#include <QTextStream>

namespace {
int Run(const std::vector<std::string>& args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    return RunRenderCommand(CliArgList(args), out, err);
}
}  // namespace

extern const CCliCommand g_renderCommand;
const CCliCommand g_renderCommand = {"render", kRenderCommandSummary, kRenderCommandHelp, &Run};
