#include "gstcheck.h"

#include "gstparse.h"
#include "gstformat.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace {
// The Modify dialog takes only these values.
constexpr int kMinValue = -99;
constexpr int kMaxValue = 99;

bool OutOfRange(int n) { return n < kMinValue || n > kMaxValue; }

std::string SegmentText(const CLine& line)
{
    return std::to_string(line.GetX1()) + "," + std::to_string(line.GetY1()) + "," + std::to_string(line.GetX2()) +
           "," + std::to_string(line.GetY2());
}

bool IsZeroLength(const CLine& line) { return line.GetX1() == line.GetX2() && line.GetY1() == line.GetY2(); }

struct CLineKey {
    std::uint64_t m_a, m_b;
    bool operator==(const CLineKey&) const = default;
};
struct CLineKeyHash {
    std::size_t operator()(const CLineKey& k) const
    {
        return std::hash<std::uint64_t>()(k.m_a * 0x9E3779B97F4A7C15ull ^ k.m_b);
    }
};
// A segment and its reverse (the same two ends, drawn the other way) share a key.
CLineKey KeyOf(const CLine& line)
{
    const std::uint64_t a = std::uint64_t(std::uint32_t(line.GetX1())) << 32 | std::uint32_t(line.GetY1());
    const std::uint64_t b = std::uint64_t(std::uint32_t(line.GetX2())) << 32 | std::uint32_t(line.GetY2());
    return {std::min(a, b), std::max(a, b)};
}

// For each segment, the earlier segment it duplicates, or -1.
std::vector<int> EarlierCopies(const CGunsight& doc)
{
    std::vector<int> copies(std::size_t(doc.GetLineCount()), -1);
    std::unordered_map<CLineKey, int, CLineKeyHash> first;
    first.reserve(std::size_t(doc.GetLineCount()));
    for (int i = 0; i < doc.GetLineCount(); ++i) {
        const auto [it, bNew] = first.emplace(KeyOf(*doc.GetLine(i)), i);
        if (!bNew)
            copies[std::size_t(i)] = it->second;
    }
    return copies;
}

// In one pass over the text: the segment lines after the count, up to the editor's comment and
// circle block and not counting empty lines at the end; and the circle lines, as the reader
// looks for them, lines that begin with CIRCLE and are not the trailer.
struct CLineCounts {
    long long m_nSegments = 0;
    long long m_nCircleLines = 0;
};

CLineCounts CountLines(std::string_view text, std::string_view trailer)
{
    CGstLineReader reader(text);
    std::string_view line;
    reader.ReadLine(line);
    CLineCounts counts;
    long long nEmptyRun = 0;
    bool bSegments = true;
    while (reader.ReadLine(line)) {
        const bool bCircle = StartsWith(line, "CIRCLE");
        if (bSegments && (bCircle || StartsWith(line, "!")))
            bSegments = false;
        if (!bSegments) {
            counts.m_nCircleLines += bCircle && line.data() != trailer.data();
        } else if (line.empty()) {
            ++nEmptyRun;
        } else {
            counts.m_nSegments += nEmptyRun + 1;
            nEmptyRun = 0;
        }
    }
    return counts;
}
}  // namespace

std::vector<CGstFinding> CheckGunsight(const CGunsight& doc, int nFileLines)
{
    std::vector<CGstFinding> findings;
    const auto name = [nFileLines](int i) {
        return i < nFileLines ? "line " + std::to_string(i + 2) : "segment " + std::to_string(i);
    };
    const std::vector<int> copies = EarlierCopies(doc);
    for (int i = 0; i < doc.GetLineCount(); ++i) {
        const CLine& line = *doc.GetLine(i);
        const std::string strHead = i < nFileLines ? name(i) + ": segment " + SegmentText(line)
                                                   : name(i) + ": " + SegmentText(line);
        const auto add = [&](CGstFinding::Kind kind, const std::string& strWhat) {
            findings.push_back({CGstFinding::warning, kind, i, -1, strHead + " " + strWhat});
        };
        if (IsZeroLength(line))
            add(CGstFinding::zeroLength, "has length zero");
        if (OutOfRange(line.GetX1()) || OutOfRange(line.GetY1()) || OutOfRange(line.GetX2()) ||
            OutOfRange(line.GetY2()))
            add(CGstFinding::outOfRange, "has a value outside -99 to 99");
        if (const int nFirst = copies[std::size_t(i)]; nFirst >= 0)
            add(CGstFinding::duplicate, "is the same as " + name(nFirst));
    }
    for (int i = 0; i < doc.GetCircleCount(); ++i) {
        const CCircle& circle = *doc.GetCircle(i);
        if (OutOfRange(circle.GetX()) || OutOfRange(circle.GetY()) || OutOfRange(circle.GetR()))
            findings.push_back({CGstFinding::warning, CGstFinding::circleOutOfRange, -1, i,
                                "circle " + std::to_string(i + 1) + ": centre " + std::to_string(circle.GetX()) + "," +
                                    std::to_string(circle.GetY()) + " radius " + std::to_string(circle.GetR()) +
                                    " has a value outside -99 to 99"});
    }
    return findings;
}

std::vector<CGstFinding> CheckGstFile(std::string_view text, const CGunsight& read)
{
    std::vector<CGstFinding> findings;
    text = WithoutByteOrderMark(text);
    if (text.empty())
        return findings;  // what an empty gunsight is saved as
    const auto problem = [&findings](CGstFinding::Kind kind, std::string strText, int nCircle = -1) {
        findings.push_back({CGstFinding::problem, kind, -1, nCircle, std::move(strText)});
    };
    if (read.GetLineCount() == 0 && read.GetCircleCount() == 0)
        problem(CGstFinding::readAsNothing, "nothing reads as a segment or a circle: this is not a gunsight");

    CGstLineReader reader(text);
    std::string_view first;
    reader.ReadLine(first);
    const int nCount = GstAtoi(first);
    const std::string_view trailer = FindTrailerCandidate(text);
    const CLineCounts counts = CountLines(text, trailer);
    if (nCount != counts.m_nSegments)
        problem(CGstFinding::countMismatch, "line 1: the count is " + std::to_string(nCount) + " but " +
                                                std::to_string(counts.m_nSegments) + " segment lines follow");

    CGstTrailer t;
    if (!StartsWith(trailer, "CIRCLES")) {
        problem(CGstFinding::noTrailer,
                "no trailer (CIRCLES=n,LINES_EACH=L) on the last line: circles read as plain segments");
    } else {
        t = ParseTrailer(trailer);
        if (!t.m_bRecognised)
            problem(CGstFinding::trailerUnrecognised,
                    "trailer not recognised: '" + std::string(trailer) + "': circles read as plain segments");
    }

    const long long nCircleLines = t.m_bRecognised ? counts.m_nCircleLines : 0;
    if (t.m_bRecognised && t.m_nCircles <= 0 && nCircleLines > 0)
        problem(CGstFinding::circlesNotPositive, "the trailer announces " + std::to_string(t.m_nCircles) +
                                                     " circles but " + std::to_string(nCircleLines) +
                                                     " circle lines are present: the circles are not read");
    if (t.m_bRecognised && t.m_nCircles > 0 && t.m_nLinesEach <= 0)
        problem(CGstFinding::linesEachNotPositive, "the trailer announces " + std::to_string(t.m_nLinesEach) +
                                                       " ticks a circle: the circles are read without ticks");
    if (t.m_bRecognised && t.m_nCircles > 0 && read.GetCircleCount() < t.m_nCircles)
        problem(CGstFinding::moreCirclesAnnounced, "the trailer announces " + std::to_string(t.m_nCircles) +
                                                       " circles but " + std::to_string(read.GetCircleCount()) +
                                                       " circle lines were found");
    for (int i = 0; i < read.GetCircleCount(); ++i) {
        const int nTicks = read.GetCircle(i)->GetNumTicks();
        if (nTicks != std::max(t.m_nLinesEach, 0))
            problem(CGstFinding::circleTicks,
                    "circle " + std::to_string(i + 1) + " has " + std::to_string(nTicks) +
                        " ticks, the trailer announces " + std::to_string(t.m_nLinesEach),
                    i);
    }
    return findings;
}

std::vector<CGstFinding> OpenFindings(std::string_view text, const CGunsight& read)
{
    std::vector<CGstFinding> findings = CheckGstFile(text, read);
    // A file without a trailer alone reads as plain segments, and Save writes them all back.
    const bool bTell = std::any_of(findings.begin(), findings.end(),
                                   [](const CGstFinding& finding) { return finding.m_kind != CGstFinding::noTrailer; });
    if (!bTell)
        findings.clear();
    return findings;
}

std::vector<CGstFinding> CheckGstText(std::string_view text, CGunsight* pGunsight)
{
    CGunsight local;
    CGunsight& doc = pGunsight ? *pGunsight : local;
    ReadGunsightText(text, doc);
    std::vector<CGstFinding> findings = CheckGstFile(text, doc);
    text = WithoutByteOrderMark(text);
    if (text.empty())
        return findings;

    // The plain segments read first stand on lines 2 on; any read later are named by their
    // number.
    CGstLineReader reader(text);
    std::string_view first;
    reader.ReadLine(first);
    const int nCount = GstAtoi(first);
    const std::string_view trailer = FindTrailerCandidate(text);
    const CGstTrailer t = StartsWith(trailer, "CIRCLES") ? ParseTrailer(trailer) : CGstTrailer();
    const bool bCircles = t.m_bRecognised && t.m_nCircles > 0 && doc.GetCircleCount() > 0;
    const std::int64_t nFirstPlain = std::int64_t(nCount) -
                                     (bCircles ? std::int64_t(doc.GetCircleCount()) * t.m_nLinesEach : 0);
    const int nFileLines = int(std::clamp<std::int64_t>(nFirstPlain, 0, doc.GetLineCount()));
    std::vector<CGstFinding> segments = CheckGunsight(doc, nFileLines);
    findings.insert(findings.end(), std::make_move_iterator(segments.begin()), std::make_move_iterator(segments.end()));
    return findings;
}
std::vector<int> RemovableSegments(const CGunsight& doc)
{
    std::vector<int> removable;
    const std::vector<int> copies = EarlierCopies(doc);
    for (int i = 0; i < doc.GetLineCount(); ++i)
        if (IsZeroLength(*doc.GetLine(i)) || copies[std::size_t(i)] >= 0)
            removable.push_back(i);
    return removable;
}
