// kestrova-cli check FILE: what a player should know about a .gst file before using it.

#include "clicommand.h"
#include "cliutil.h"

#include "doc/gstparse.h"
#include "doc/kestrovadoc.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
// The Modify dialog takes only these values.
constexpr int kMinValue = -99;
constexpr int kMaxValue = 99;

bool OutOfRange(int n) { return n < kMinValue || n > kMaxValue; }

std::string SegmentText(const CLine& line)
{
    return std::to_string(line.GetX1()) + "," + std::to_string(line.GetY1()) + "," + std::to_string(line.GetX2()) + ","
        + std::to_string(line.GetY2());
}

// The segment lines after the count: up to the editor's comment and circle block, not counting
// empty lines at the end.
long long CountSegmentLinesPresent(std::string_view text)
{
    CGstLineReader reader(text);
    std::string_view line;
    reader.ReadLine(line);
    long long nPresent = 0;
    long long nEmptyRun = 0;
    while (reader.ReadLine(line)) {
        if (StartsWith(line, "!") || StartsWith(line, "CIRCLE"))
            break;
        if (line.empty()) {
            ++nEmptyRun;
        } else {
            nPresent += nEmptyRun + 1;
            nEmptyRun = 0;
        }
    }
    return nPresent;
}

std::vector<std::string> CheckGunsight(std::string_view text)
{
    std::vector<std::string> findings;
    if (text.empty())
        return findings;  // what an empty gunsight is saved as

    CGstLineReader reader(text);
    std::string_view first;
    reader.ReadLine(first);
    const int nCount = GstAtoi(first);
    const long long nPresent = CountSegmentLinesPresent(text);
    if (nCount != nPresent)
        findings.push_back("line 1: the count is " + std::to_string(nCount) + " but " + std::to_string(nPresent)
                           + " segment lines follow");

    const std::string_view trailer = FindTrailerCandidate(text);
    CGstTrailer t;
    if (!StartsWith(trailer, "CIRCLES")) {
        findings.push_back("no trailer (CIRCLES=n,LINES_EACH=L) on the last line: circles read as plain segments");
    } else {
        t = ParseTrailer(trailer);
        if (!t.m_bRecognised)
            findings.push_back("trailer not recognised: '" + std::string(trailer) + "': circles read as plain segments");
    }

    CKestrovaDoc doc;
    doc.ReadGunsightText(text);
    if (t.m_bRecognised && t.m_nCircles > 0 && doc.GetCircleCount() != t.m_nCircles)
        findings.push_back("the trailer announces " + std::to_string(t.m_nCircles) + " circles but "
                           + std::to_string(doc.GetCircleCount()) + " circle lines were found");

    for (int i = 0; i < doc.GetLineCount(); ++i) {
        const CLine& line = *doc.GetLine(i);
        if (OutOfRange(line.GetX1()) || OutOfRange(line.GetY1()) || OutOfRange(line.GetX2()) || OutOfRange(line.GetY2()))
            findings.push_back("line " + std::to_string(i + 2) + ": segment " + SegmentText(line)
                               + " has a value outside -99 to 99");
    }
    for (int i = 0; i < doc.GetCircleCount(); ++i) {
        const CCircle& circle = *doc.GetCircle(i);
        const std::string strName = "circle " + std::to_string(i + 1);
        if (OutOfRange(circle.GetX()) || OutOfRange(circle.GetY()) || OutOfRange(circle.GetR()))
            findings.push_back(strName + ": centre " + std::to_string(circle.GetX()) + "," + std::to_string(circle.GetY())
                               + " radius " + std::to_string(circle.GetR()) + " has a value outside -99 to 99");
        if (circle.GetNumTicks() != std::max(t.m_nLinesEach, 0))
            findings.push_back(strName + " has " + std::to_string(circle.GetNumTicks()) + " ticks, the trailer announces "
                               + std::to_string(t.m_nLinesEach));
    }
    return findings;
}

int RunCheck(const std::vector<std::string>& args)
{
    if (args.size() != 1)
        return CliError("check", "takes exactly one FILE; see kestrova-cli check --help");
    QByteArray data;
    std::string strError;
    if (!ReadWholeFile(args[0], data, strError))
        return CliError("check", strError);
    const std::vector<std::string> findings = CheckGunsight(std::string_view(data.constData(), std::size_t(data.size())));
    std::string out;
    for (const std::string& finding : findings)
        out += finding + "\n";
    if (!WriteStdout(out))
        return CliError("check", "cannot write standard output");
    return findings.empty() ? kExitOk : kExitFindings;
}
}  // namespace

extern const CCliCommand g_checkCommand = {
    "check",
    "report what a player should know about a .gst file",
    "Usage: kestrova-cli check FILE\n"
    "\n"
    "Reads FILE and reports, a line each: a missing or unrecognised trailer (the editor then\n"
    "reads circles as plain segments), a count on line 1 that does not match the segment\n"
    "lines present, values outside -99 to 99 (which the Modify dialog refuses) and circles\n"
    "whose tick count differs from the trailer's.\n"
    "\n"
    "Exit status: 0 with nothing to report, 1 otherwise, 2 when FILE cannot be read.\n",
    RunCheck,
};
