// kestrova-cli build [-o OUT]: a gunsight from document operations on standard input.

#include "buildops.h"
#include "cliargs.h"
#include "clicommand.h"
#include "cliutil.h"

#include "doc/gunsight/editor.h"
#include "doc/gunsight/gstformat.h"

#include "framework/fileexception.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

namespace {
// Reads standard input a line at a time, each as soon as it has come, and hands it to onLine with
// its number, holding no more than one line; stops at the first line onLine refuses.
template <class OnLine>
CResult<> ForEachInputLine(OnLine onLine)
{
    // Lets std::cin do its own buffering apart from C's stdin, so nothing here may read stdin
    // through the C functions as well. It has to come before the first read.
    std::ios::sync_with_stdio(false);
    std::string line;
    int nLine = 0;
    // Every line is counted, blank ones and comments included, so the numbers match the user's
    // input. A last line without a line feed is still handed over. The view is good only during
    // the call, as the next getline reuses the string.
    while (std::getline(std::cin, line))
        if (CResult<> done = onLine(std::string_view(line), ++nLine); !done)
            return done;
    // getline stops the same way at the end of the input and on an error; only the bad bit tells a
    // failed read from a finished one.
    if (std::cin.bad())
        return CFailure(EFailure::cannotRead, "cannot read standard input");
    return {};
}

// Checks the arguments, applies standard input line by line, then writes. The output is not
// touched until every line has succeeded, so a bad line late in the input leaves an existing OUT
// as it was.
int RunBuild(const std::vector<std::string>& args)
{
    QCommandLineParser parser;
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")}, {},
                                    QStringLiteral("OUT"));
    parser.addOption(output);
    QString strArg;
    // strArg comes back with the argument to name in the message.
    if (ParseCliArgs(parser, CliArgList(args), strArg) != CArgRefusal::none)
        return CliError("build", "unexpected argument '" + strArg.toStdString() + "'; see kestrova-cli build --help");
    // Operations come from standard input and the output name from -o, so no bare argument has a
    // meaning.
    if (!parser.positionalArguments().isEmpty())
        return CliError("build", "unexpected argument '" + parser.positionalArguments().front().toStdString() +
                                     "'; see kestrova-cli build --help");
    // The parser accepts a repeated option, and value() would quietly take the last one.
    if (parser.values(output).size() > 1)
        return CliError("build", "unexpected argument '-o'; see kestrova-cli build --help");
    // Kept apart from the name, so that -o with an empty name goes to the file branch and not to
    // standard output.
    const bool bHaveOut = parser.isSet(output);
    const QString strOut = parser.value(output);

    // Each operation is applied as it is read: what is kept is the document.
    CGunsightEditor doc;
    // Set before the first operation, since circle turns its centre into view pixels by the origin
    // in force at that moment.
    doc.SetOriginX(kDefaultOriginX);
    doc.SetOriginY(kDefaultOriginY);
    // Lives across all lines because it gathers runs of deleteline; it works on doc itself, which
    // has to outlive it.
    CBuildApplier applier(doc);
    // The return type is spelled out because the branches return different types: a failure, a
    // result and an empty pair of braces.
    const CResult<> built = ForEachInputLine([&applier](std::string_view line, int nLine) -> CResult<> {
        auto parsed = ParseBuildOp(line, nLine);
        if (!parsed)
            return parsed.Failure();
        // An empty optional is a blank line or a comment, which succeeds without doing anything.
        if (const auto& op = parsed.Value())
            return applier.Apply(*op);
        return {};
    });
    // The message already begins with the line number when a line was at fault.
    if (!built)
        return CliError("build", built.Failure().MessageBytes());
    // Deletions at the end of the input are still only queued. Without this call they would be
    // missing from the warnings and from the written file.
    applier.Finish();
    // The file keeps one tick count for all circles: a circle with another is kept as segments.
    for (int nCircle : CirclesWrittenAsSegments(doc.GetGunsight()))
        CliError("build", "warning: circle " + std::to_string(nCircle + 1) + " has " +
                              std::to_string(doc.GetCircle(nCircle)->GetNumTicks()) + " ticks where circle 1 has " +
                              std::to_string(doc.GetCircle(0)->GetNumTicks()) +
                              ": it is written as plain segments, without its centre and radius");

    // The warnings above go through CliError and do not change the exit status: a document that
    // draws them is still written and ends with kExitOk.
    if (!bHaveOut) {
        // Held in a variable so that the view given to WriteStdout stays valid.
        const QByteArray gst = doc.FormatGunsight();
        if (!WriteStdout(std::string_view(gst.constData(), std::size_t(gst.size()))))
            return CliError("build", "cannot write standard output");
        return kExitOk;
    }
    // A failure to save is reported in the words of the failure itself, which carries the reason.
    if (const CResult<> written = WriteGunsightTo(doc, strOut); !written)
        return CliError("build", written.Failure().MessageBytes());
    return kExitOk;
}
}  // namespace

// A const object at namespace scope is private to its source file by default; extern makes this
// one visible to the rest of the program.
extern const CCliCommand g_buildCommand = {
    "build",
    "make a .gst file from document operations on standard input",
    "Usage: kestrova-cli build [-o OUT]\n"
    "\n"
    "Reads document operations from standard input, one a line, applies each to a new document\n"
    "as it is read and writes the document as the editor's Save does, to OUT or to standard\n"
    "output.\n"
    "\n"
    "Operations:\n"
    "  origin OX OY                 the view's centre pixel (default 370 127)\n"
    "  addline X1 Y1 X2 Y2          a segment in units\n"
    "  addcircle PX PY RADIUS ZOOM  a circle from view pixels, as drawn with the mouse at\n"
    "                               zoom 1 to 5\n"
    "  circle X Y R                 a circle about a centre in units, as Modify rebuilds one\n"
    "  deleteline I                 remove segment I (from 0)\n"
    "  deletecircle I               remove circle I (from 0)\n"
    "  read FILE                    empty the document and read FILE into it\n"
    "  addline2 X1 Y1 X2 Y2         a segment with its mirror image left to right, as\n"
    "                               Tools > Symmetry > Left-Right adds it\n"
    "  addline4 X1 Y1 X2 Y2         the same with Four Ways\n"
    "  addline8 X1 Y1 X2 Y2         the same with Eight Ways\n"
    "  solidring X Y R              a solid ring about a centre in units, as Insert Ring\n"
    "  tickring X Y R ZOOM          36 ticks about a centre in units, as the Circle tool\n"
    "                               draws them at zoom 1 to 5\n"
    "\n"
    "The designer's operations, on the selection (choosing is no change; each other\n"
    "operation is one step that undo takes back, as in the editor):\n"
    "  undo, redo                   take back the last step, put it back\n"
    "  select all, select none\n"
    "  select box X1 Y1 X2 Y2       the segments and circles with both ends inside\n"
    "  select connected I           segment I (from 0) and all joined to it end to end\n"
    "  select add I                 segment I as well\n"
    "  delete                       remove the selection\n"
    "  move DX DY                   move it DX, DY drawn steps (one pixel each at 100 %)\n"
    "  duplicate DX DY              a moved copy, which becomes the selection\n"
    "  rotate DEGREES               counter-clockwise about the aiming point; quarter\n"
    "                               turns are exact, other angles round each end\n"
    "  scale NUM DEN                by NUM / DEN about the aiming point\n"
    "  repeat N                     N copies around the aiming point, N from 2 to 72\n"
    "  dot X Y                      a one-pixel dot at X, Y\n"
    "  arc X Y R FROM TO            a solid arc from FROM to TO degrees\n"
    "Blank lines and lines beginning with # are skipped.\n"
    "\n"
    "Exit status: 0 on success; 2 for a bad line (its number and what is wrong go to standard\n"
    "error, and nothing is written) or a file that cannot be read or written.\n",
    RunBuild,
};
