// kestrova-cli check FILE: what a player should know about a .gst file before using it.

#include "cliargs.h"
#include "clicommand.h"
#include "cliutil.h"

#include "doc/gunsight/gstcheck.h"

#include <string>
#include <vector>

namespace {
// Leaves the judging of the text to CheckGstText; this function prints the findings on standard
// output and turns their severities into the exit status. Usage and file failures go through
// CliError, so they yield 2 and never mix with the report.
int RunCheck(const std::vector<std::string>& args)
{
    QCommandLineParser parser;
    const QCommandLineOption strict(QStringLiteral("strict"));
    parser.addOption(strict);
    QString strArg;
    // --strict takes no value, so "--strict=1" is refused here too, and strArg names it as it was
    // typed.
    if (ParseCliArgs(parser, CliArgList(args), strArg) != CArgRefusal::none)
        return CliError("check", "unknown option '" + strArg.toStdString() + "'; see kestrova-cli check --help");
    const bool bStrict = parser.isSet(strict);
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return CliError("check", "takes exactly one FILE; see kestrova-cli check --help");
    const CResult<QByteArray> read = ReadWholeFile(files.front());
    if (!read)
        return CliError("check", read.Failure().MessageBytes());
    // The view passed on borrows the bytes held by read and carries their length, so a zero byte
    // does not end the text early.
    const QByteArray& data = read.Value();
    const std::vector<CGstFinding> findings = CheckGstText(
        std::string_view(data.constData(), std::size_t(data.size())));
    std::string out;
    // Two flags, since warnings touch the status only under --strict; a severity other than
    // warning counts as a problem.
    bool bProblems = false;
    bool bWarnings = false;
    for (const CGstFinding& finding : findings) {
        const bool bWarning = finding.m_severity == CGstFinding::warning;
        (bWarning ? bWarnings : bProblems) = true;
        out += (bWarning ? "warning: " : "") + finding.m_strText + "\n";
    }
    if (!WriteStdout(out))
        return CliError("check", "cannot write standard output");
    // One warning alone gives 0, or 1 with --strict; one problem gives 1 either way.
    return bProblems || (bStrict && bWarnings) ? kExitFindings : kExitOk;
}
}  // namespace

extern const CCliCommand g_checkCommand = {
    "check",
    "report what a player should know about a .gst file",
    "Usage: kestrova-cli check [--strict] FILE\n"
    "\n"
    "Reads FILE and reports, a line each, what makes the editor misread it: a missing or\n"
    "unrecognised trailer (circles are then read as plain segments), a count on line 1 that does\n"
    "not match the segment lines present, a trailer announcing no circles while circle lines are\n"
    "present, no ticks a circle, or more circles than there are circle lines, and circles whose\n"
    "tick count differs from the trailer's. Then, as lines beginning with \"warning:\", segments\n"
    "of length zero, values outside -99 to 99 (which the Modify dialog refuses) and segments\n"
    "exactly like an earlier one.\n"
    "\n"
    "  --strict   warnings count as findings for the exit status\n"
    "\n"
    "Exit status: 0 with nothing to report (or only warnings, without --strict), 1 otherwise,\n"
    "2 when FILE cannot be read.\n",
    RunCheck,
};
