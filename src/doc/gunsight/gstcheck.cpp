#include "gstcheck.h"

#include "gstparse.h"
#include "gstformat.h"

#include <algorithm>
#include <cstdint>
#include <functional>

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

// The first place of each segment value seen so far: a table of open addressing (linear
// probing, at most half full), so that repeats are found in one pass over the segments.
class CFirstPlaces {
public:
    explicit CFirstPlaces(const std::vector<CLine>& lines) : m_lines(lines)
    {
        std::size_t nTable = 16;
        m_nShift = 60;
        while (nTable < 2 * lines.size()) {
            nTable *= 2;
            --m_nShift;
        }
        m_nMask = nTable - 1;
        m_firstAt.assign(nTable, -1);
    }
    // Where segment i's value was first seen, or -1 when it is the first; segments are taken
    // in order from 0.
    int EarlierCopy(int i)
    {
        const CKey key = KeyOf(m_lines[std::size_t(i)]);
        const std::uint64_t h = (key.a ^ (key.b * 0x9E3779B97F4A7C15ull)) * 0xC2B2AE3D27D4EB4Full;
        // The product's top bits, where every bit of the value has reached.
        for (std::size_t k = std::size_t(h >> m_nShift);; k = (k + 1) & m_nMask) {
            const int nAt = m_firstAt[k];
            if (nAt < 0) {
                m_firstAt[k] = i;
                return -1;
            }
            if (KeyOf(m_lines[std::size_t(nAt)]) == key)
                return nAt;
        }
    }

private:
    // A segment and its reverse (the same two ends, drawn the other way) share a key.
    struct CKey {
        std::uint64_t a, b;
        bool operator==(const CKey&) const = default;
    };
    static CKey KeyOf(const CLine& line)
    {
        const std::uint64_t a = std::uint64_t(std::uint32_t(line.GetX1())) << 32 | std::uint32_t(line.GetY1());
        const std::uint64_t b = std::uint64_t(std::uint32_t(line.GetX2())) << 32 | std::uint32_t(line.GetY2());
        return {std::min(a, b), std::max(a, b)};
    }

    const std::vector<CLine>& m_lines;
    std::size_t m_nMask = 0;
    int m_nShift = 60;  // 64 less the table's bits
    std::vector<int> m_firstAt;
};

// For each segment, the earlier segment it duplicates, or -1.
std::vector<int> EarlierCopies(const CGunsight& doc)
{
    std::vector<int> copies(std::size_t(doc.GetLineCount()), -1);
    CFirstPlaces first(doc.Lines());
    for (int i = 0; i < doc.GetLineCount(); ++i)
        copies[std::size_t(i)] = first.EarlierCopy(i);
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

namespace {
// Every finding about the segments and circles, in segment order, handed to
// add(kind, segment, circle, text) where text() makes its text, for the caller to ask when it
// wants it.
template <typename Add>
bool FindInGunsight(const CGunsight& doc, int nFileLines, const std::function<bool(double)>& pfnStop, Add&& add)
{
    const auto name = [nFileLines](int i) {
        return i < nFileLines ? "line " + std::to_string(i + 2) : "segment " + std::to_string(i);
    };
    const std::vector<CLine>& lines = doc.Lines();
    CFirstPlaces first(lines);
    for (int i = 0; i < int(lines.size()); ++i) {
        if ((i & 0xFFFF) == 0 && i > 0 && pfnStop && pfnStop(double(i) / double(lines.size())))
            return false;
        const CLine& line = lines[std::size_t(i)];
        const int nCopy = first.EarlierCopy(i);
        const auto text = [&](const char* pszWhat, bool bNameCopy = false) {
            return [&, pszWhat, bNameCopy] {
                std::string str = i < nFileLines ? name(i) + ": segment " + SegmentText(line)
                                                 : name(i) + ": " + SegmentText(line);
                str += ' ';
                str += pszWhat;
                if (bNameCopy)
                    str += ' ' + name(nCopy);
                return str;
            };
        };
        if (IsZeroLength(line))
            add(CGstFinding::zeroLength, i, -1, text("has length zero"));
        if (OutOfRange(line.GetX1()) || OutOfRange(line.GetY1()) || OutOfRange(line.GetX2()) ||
            OutOfRange(line.GetY2()))
            add(CGstFinding::outOfRange, i, -1, text("has a value outside -99 to 99"));
        if (nCopy >= 0)
            add(CGstFinding::duplicate, i, -1, text("is the same as", true));
    }
    for (int i = 0; i < doc.GetCircleCount(); ++i) {
        const CCircle& circle = *doc.GetCircle(i);
        if (OutOfRange(circle.GetX()) || OutOfRange(circle.GetY()) || OutOfRange(circle.GetR()))
            add(CGstFinding::circleOutOfRange, -1, i, [&] {
                return "circle " + std::to_string(i + 1) + ": centre " + std::to_string(circle.GetX()) + "," +
                       std::to_string(circle.GetY()) + " radius " + std::to_string(circle.GetR()) +
                       " has a value outside -99 to 99";
            });
    }
    return true;
}
}  // namespace

std::vector<CGstFinding> CheckGunsight(const CGunsight& doc, int nFileLines)
{
    std::vector<CGstFinding> findings;
    FindInGunsight(doc, nFileLines, {}, [&](CGstFinding::Kind kind, int nSegment, int nCircle, auto&& text) {
        findings.push_back({CGstFinding::warning, kind, nSegment, nCircle, text()});
    });
    return findings;
}

bool CheckGunsightGrouped(const CGunsight& doc, std::vector<CGstFindingGroup>& groups, std::size_t nListed,
                          std::size_t& nRemovable, const std::function<bool(double)>& pfnStop)
{
    groups.clear();
    nRemovable = 0;
    int nLastRemovable = -1;
    int groupOf[CGstFinding::duplicate + 1];  // each kind's place in groups, or -1
    std::fill(std::begin(groupOf), std::end(groupOf), -1);
    return FindInGunsight(doc, 0, pfnStop, [&](CGstFinding::Kind kind, int nSegment, int nCircle, auto&& text) {
        if ((kind == CGstFinding::zeroLength || kind == CGstFinding::duplicate) && nSegment != nLastRemovable) {
            ++nRemovable;
            nLastRemovable = nSegment;
        }
        int& nGroup = groupOf[kind];
        if (nGroup < 0) {
            nGroup = int(groups.size());
            groups.push_back({kind, 0, {}});
        }
        CGstFindingGroup& group = groups[std::size_t(nGroup)];
        if (group.m_nCount++ < nListed)
            group.m_first.push_back({CGstFinding::warning, kind, nSegment, nCircle, text()});
    });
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
