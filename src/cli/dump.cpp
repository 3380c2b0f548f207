// kestrova-cli dump FILE: the document a file gives, as JSON.

#include "cliargs.h"
#include "clicommand.h"
#include "cliutil.h"

#include "doc/docread.h"
#include "doc/gunsight/gstcheck.h"

#include "doc/gunsight/editor.h"

#include <charconv>

namespace {
// Twelve bytes hold the longest int, "-2147483648" with its 11 characters, so to_chars cannot fail
// here; it writes no terminator, hence the append up to ptr.
void AppendInt(std::string& out, int n)
{
    char buffer[12];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, n).ptr);
}

// A line from 1,-2 to 3,4 becomes [1,-2,3,4]; plain segments and ticks share this form.
void AppendSegment(std::string& out, const CLine& line)
{
    out += '[';
    AppendInt(out, line.GetX1());
    out += ',';
    AppendInt(out, line.GetY1());
    out += ',';
    AppendInt(out, line.GetX2());
    out += ',';
    AppendInt(out, line.GetY2());
    out += ']';
}

// Builds the JSON by hand in the document's own index order. Nothing is escaped because the values
// are all ints and the keys are fixed; a text field added here would need escaping.
std::string DocumentJson(const CGunsightEditor& doc)
{
    std::string out;
    // Only an estimate to save reallocations: 10 lines reserve 264 bytes. Circles are not counted,
    // and the string grows if they need more.
    out.reserve(std::size_t(doc.GetLineCount()) * 20 + 64);
    out += "{\"lines\": [";
    for (int i = 0; i < doc.GetLineCount(); ++i) {
        // The separator goes before each element but the first, so an empty list comes out as []
        // and no comma trails.
        if (i > 0)
            out += ", ";
        AppendSegment(out, *doc.GetLine(i));
    }
    out += "], \"circles\": [";
    for (int i = 0; i < doc.GetCircleCount(); ++i) {
        const CCircle& circle = *doc.GetCircle(i);
        if (i > 0)
            out += ", ";
        out += "{\"number\": ";
        AppendInt(out, circle.GetNumber());
        out += ", \"x\": ";
        AppendInt(out, circle.GetX());
        out += ", \"y\": ";
        AppendInt(out, circle.GetY());
        out += ", \"r\": ";
        AppendInt(out, circle.GetR());
        out += ", \"ticks\": [";
        // A circle without ticks still gets its "ticks" key, with an empty list, so readers of the
        // JSON need no special case.
        for (int j = 0; j < circle.GetNumTicks(); ++j) {
            if (j > 0)
                out += ", ";
            AppendSegment(out, *circle.GetTick(j));
        }
        out += "]}";
    }
    out += "]}\n";
    return out;
}

int RunDump(const std::vector<std::string>& args)
{
    QCommandLineParser parser;
    QString strArg;
    if (ParseCliArgs(parser, CliArgList(args), strArg) != CArgRefusal::none)
        return CliError("dump", "unknown option '" + strArg.toStdString() + "'; see kestrova-cli dump --help");
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return CliError("dump", "takes exactly one FILE; see kestrova-cli dump --help");
    CGunsightEditor doc;
    // Fills doc through the Open path; the raw bytes are read separately below, because the
    // findings come from comparing the text with the gunsight made of it.
    if (const CResult<> read = ReadGunsightAsOpen(doc, files.front()); !read)
        return CliError("dump", read.Failure().MessageBytes());
    // What the editor's Open tells in its Notice: where the document is not what the file holds.
    const CResult<QByteArray> whole = ReadWholeFile(files.front());
    if (!whole)
        return CliError("dump", whole.Failure().MessageBytes());
    const QByteArray& text = whole.Value();
    // These are notices, not failures: CliError is used for its message form on standard error and
    // its return value is dropped, so the JSON still follows on standard output and the status
    // stays 0.
    for (const CGstFinding& finding :
         OpenFindings(std::string_view(text.constData(), std::size_t(text.size())), doc.GetGunsight()))
        CliError("dump", files.front().toStdString() + ": " + finding.m_strText);
    if (!WriteStdout(DocumentJson(doc)))
        return CliError("dump", "cannot write standard output");
    return kExitOk;
}
}  // namespace

extern const CCliCommand g_dumpCommand = {
    "dump",
    "print the gunsight a .gst file gives, as JSON",
    "Usage: kestrova-cli dump FILE\n"
    "\n"
    "Reads FILE as the editor's Open does and prints the document as JSON, in model order:\n"
    "  {\"lines\": [[x1,y1,x2,y2], ...],\n"
    "   \"circles\": [{\"number\": n, \"x\": cx, \"y\": cy, \"r\": r, \"ticks\": [[x1,y1,x2,y2], ...]}, ...]}\n"
    "\n"
    "A FILE that does not read exactly as it is written (a count that is not the number of\n"
    "segment lines, circles that do not match the trailer, a file that reads as nothing) gets\n"
    "the same lines on standard error as the editor's Notice at Open, from kestrova-cli check.\n"
    "\n"
    "Exit status: 0 on success, 2 when FILE cannot be read.\n",
    RunDump,
};
