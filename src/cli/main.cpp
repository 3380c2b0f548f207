// kestrova-cli: the editor's own document, reader and writer for scripts and batch work.

#include "cliargs.h"
#include "clicommand.h"
#include "cliutil.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {
void PrintOut(std::string_view text) { WriteStdout(text); }

std::string Overview()
{
    std::string text = "Usage: kestrova-cli COMMAND [ARGUMENTS]\n"
                       "       kestrova-cli --help | --version\n"
                       "\n"
                       "Works on Kestrova gunsight files (.gst) with the editor's own reader and writer.\n"
                       "\n"
                       "Commands:\n";
    std::size_t nWidth = 0;
    for (const CCliCommand* pCommand : CliCommands())
        nWidth = std::max(nWidth, pCommand->m_name.size());
    for (const CCliCommand* pCommand : CliCommands()) {
        text += "  " + std::string(pCommand->m_name) + std::string(nWidth + 2 - pCommand->m_name.size(), ' ');
        text += std::string(pCommand->m_summary) + "\n";
    }
    text += "\nRun 'kestrova-cli COMMAND --help' for what a command takes.\n";
    return text;
}

// Qt's own remarks (a missing runtime folder when no desktop session is open, a font it had to
// guess) are about the machine, not about the user's files: a script would take them for the
// tool's output. What the tool has to say it writes itself; only Qt's reports of a real fault
// still reach standard error.
void QtMessages(QtMsgType type, const QMessageLogContext& context, const QString& strMessage)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "kestrova-cli: %s\n", qUtf8Printable(qFormatLogMessage(type, context, strMessage)));
}

const CCliCommand* FindCommand(std::string_view name)
{
    for (const CCliCommand* pCommand : CliCommands())
        if (pCommand->m_name == name)
            return pCommand;
    return nullptr;
}
}  // namespace

int main(int argc, char* argv[])
{
    qInstallMessageHandler(QtMessages);
#ifdef _WIN32
    // Bytes in and out as they are: in text mode Windows would turn every LF written into CR LF.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
#ifdef _WIN32
    // "/help", "/?" and "/version" as well; each command reads its own switches.
    if (!args.empty())
        args.front() = OptionFromSwitch(QString::fromStdString(args.front())).toStdString();
    for (std::string& arg : args)
        if (arg == "/?" || arg == "/help" || arg == "/h")
            arg = "--help";
#endif
    if (args.empty()) {
        std::fputs(Overview().c_str(), stderr);
        return kExitError;
    }
    const std::string& first = args.front();
    if (first == "--help" || first == "-h" || first == "help") {
        if (args.size() > 1) {
            const CCliCommand* pCommand = FindCommand(args[1]);
            if (!pCommand)
                return CliError({}, "unknown command '" + args[1] + "'; see kestrova-cli --help");
            PrintOut(pCommand->m_help);
            return kExitOk;
        }
        PrintOut(Overview());
        return kExitOk;
    }
    if (first == "--version") {
        PrintOut("kestrova-cli " KESTROVA_VERSION "\n");
        return kExitOk;
    }

    const CCliCommand* pCommand = FindCommand(first);
    if (!pCommand)
        return CliError({}, "unknown command '" + first + "'; see kestrova-cli --help");
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (std::find_if(rest.begin(), rest.end(), [](const std::string& a) { return a == "--help" || a == "-h"; }) !=
        rest.end()) {
        PrintOut(pCommand->m_help);
        return kExitOk;
    }
    return pCommand->m_pfnRun(rest);
}
