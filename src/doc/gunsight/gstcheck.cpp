#include "gstcheck.h"

#include "gstparse.h"
#include "gstformat.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// A segment's four values lie one after the other, x1, y1, x2, y2, and fill it.
static_assert(std::is_standard_layout_v<CLine> && sizeof(CLine) == 4 * sizeof(std::int32_t) &&
              offsetof(CLine, m_y1) == offsetof(CLine, m_x1) + 4 &&
              offsetof(CLine, m_x2) == offsetof(CLine, m_x1) + 8 &&
              offsetof(CLine, m_y2) == offsetof(CLine, m_x1) + 12 && offsetof(CLine, m_x1) == 0);

// A segment's two ends, each as one 64-bit value (x in the low half, y in the high one on a
// little-endian machine; either way two ends are equal exactly when their values are).
std::uint64_t FirstEnd(const CLine& line)
{
    std::uint64_t n;
    std::memcpy(&n, reinterpret_cast<const unsigned char*>(&line), sizeof n);
    return n;
}
std::uint64_t SecondEnd(const CLine& line)
{
    std::uint64_t n;
    std::memcpy(&n, reinterpret_cast<const unsigned char*>(&line) + offsetof(CLine, m_x2), sizeof n);
    return n;
}

// The first place of each segment value seen so far: a table of open addressing (linear
// probing, at most half full), so that repeats are found in one pass over the segments.
class CFirstPlaces {
public:
    explicit CFirstPlaces(const std::vector<CLine>& lines) : m_lines(lines)
    {
        std::size_t nTable = 16;
        while (nTable < 2 * lines.size())
            nTable *= 2;
        m_nMask = nTable - 1;
        m_firstAt.assign(nTable, 0);
    }
    // Where segment i's value was first seen, or -1 when it is the first; segments are taken
    // in order from 0.
    int EarlierCopy(int i) { return EarlierCopy(m_lines.data(), m_firstAt.data(), m_nMask, i); }

    // The same with the table's parts at hand, for a loop that keeps them in registers.
    static int EarlierCopy(const CLine* pLines, std::uint32_t* pFirstAt, std::size_t nMask, int i)
    {
        const CLine& line = pLines[i];
        const std::uint64_t p = FirstEnd(line), q = SecondEnd(line);
        // A segment and its reverse (the same two ends, drawn the other way) share a place.
        const bool bInOrder = p < q;
        const std::uint64_t a = bInOrder ? p : q, b = bInOrder ? q : p;
        // One multiplier for both steps keeps the loop within the registers it has.
        constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
        const std::uint64_t h = (a * kMul + b) * kMul;
        for (std::size_t k = std::size_t(h >> 20) & nMask;; k = (k + 1) & nMask) {
            const std::uint32_t nAt = pFirstAt[k];
            if (nAt == 0) {
                pFirstAt[k] = std::uint32_t(i) + 1;
                return -1;
            }
            const CLine& seen = pLines[std::size_t(nAt) - 1];
            const std::uint64_t sp = FirstEnd(seen), sq = SecondEnd(seen);
            if ((sp == p && sq == q) || (sp == q && sq == p))
                return int(nAt) - 1;
        }
    }
    std::uint32_t* Table() { return m_firstAt.data(); }
    std::size_t Mask() const { return m_nMask; }

private:
    const std::vector<CLine>& m_lines;
    std::size_t m_nMask = 0;
    std::vector<std::uint32_t> m_firstAt;  // one more than a segment's place, or 0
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
// The text of a finding about segment i; nCopy is the earlier segment a duplicate repeats. The
// first nFileLines segments are named by their line in the file.
std::string SegmentFindingText(CGstFinding::Kind kind, const CLine& line, int i, int nCopy, int nFileLines)
{
    const auto name = [nFileLines](int n) {
        return n < nFileLines ? "line " + std::to_string(n + 2) : "segment " + std::to_string(n);
    };
    std::string str = i < nFileLines ? name(i) + ": segment " + SegmentText(line) : name(i) + ": " + SegmentText(line);
    switch (kind) {
    case CGstFinding::zeroLength: str += " has length zero"; break;
    case CGstFinding::outOfRange: str += " has a value outside -99 to 99"; break;
    default: str += " is the same as " + name(nCopy); break;
    }
    return str;
}

std::string CircleFindingText(const CCircle& circle, int i)
{
    return "circle " + std::to_string(i + 1) + ": centre " + std::to_string(circle.GetX()) + "," +
           std::to_string(circle.GetY()) + " radius " + std::to_string(circle.GetR()) +
           " has a value outside -99 to 99";
}

// Every finding about the segments and circles, in segment order, handed to
// add(kind, segment, circle, earlier copy); the caller makes a finding's text only when it wants
// it (SegmentFindingText, CircleFindingText).
template <typename Add>
bool FindInGunsight(const CGunsight& doc, const std::function<bool(double)>& pfnStop, Add&& add)
{
    const std::vector<CLine>& lines = doc.Lines();
    const int nLines = int(lines.size());
    CFirstPlaces first(lines);
    // The stop is asked between blocks of segments, so the loop over a block stays tight.
    constexpr int kBlock = 0x10000;
    for (int nBlock = 0; nBlock < nLines; nBlock += kBlock) {
        if (nBlock > 0 && pfnStop && pfnStop(double(nBlock) / double(nLines)))
            return false;
        const int nEnd = std::min(nLines, nBlock + kBlock);
        for (int i = nBlock; i < nEnd; ++i) {
            const CLine& line = lines[std::size_t(i)];
            const int nCopy = first.EarlierCopy(i);
            if (IsZeroLength(line)) [[unlikely]]
                add(CGstFinding::zeroLength, i, -1, nCopy);
            if (OutOfRange(line.GetX1()) || OutOfRange(line.GetY1()) || OutOfRange(line.GetX2()) ||
                OutOfRange(line.GetY2())) [[unlikely]]
                add(CGstFinding::outOfRange, i, -1, nCopy);
            if (nCopy >= 0)
                add(CGstFinding::duplicate, i, -1, nCopy);
        }
    }
    for (int i = 0; i < doc.GetCircleCount(); ++i) {
        const CCircle& circle = *doc.GetCircle(i);
        if (OutOfRange(circle.GetX()) || OutOfRange(circle.GetY()) || OutOfRange(circle.GetR()))
            add(CGstFinding::circleOutOfRange, -1, i, -1);
    }
    return true;
}

// A value the Modify dialog refuses, in any of the four.
bool AnyOutOfRange(const CLine& line)
{
#ifdef __SSE2__
    // The four at once: this runs for every segment of the check.
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&line));
    const __m128i out = _mm_or_si128(_mm_cmpgt_epi32(v, _mm_set1_epi32(kMaxValue)),
                                     _mm_cmplt_epi32(v, _mm_set1_epi32(kMinValue)));
    return _mm_movemask_epi8(out) != 0;
#else
    const bool bX1 = OutOfRange(line.m_x1), bY1 = OutOfRange(line.m_y1);
    const bool bX2 = OutOfRange(line.m_x2), bY2 = OutOfRange(line.m_y2);
    return bX1 | bY1 | bX2 | bY2;
#endif
}

// Looks segments i to nEnd - 1 up in turn (the table takes each that is new, counted into
// nFirsts), and stops at the first that must be told: one of length zero, one with a value out
// of range, or, with bTellRepeats, one that repeats an earlier segment. Returns its place, or
// nEnd, and its earlier copy in nCopy (-1 when it is new). It keeps no other count, so that its
// loop holds everything in registers; the caller counts what it is told.
template <bool bTellRepeats>
[[gnu::noinline]] int RunToFinding(const CLine* pLines, std::uint32_t* pFirstAt, std::size_t nMask, int i, int nEnd,
                                   int& nCopy, std::size_t& nFirsts)
{
    int nAt = -1;
    for (; i < nEnd; ++i) {
        const CLine& line = pLines[i];
        nAt = CFirstPlaces::EarlierCopy(pLines, pFirstAt, nMask, i);
        if (nAt < 0) [[unlikely]]
            ++nFirsts;
        // One test for the three, without a branch between them; a segment is of length zero
        // when its two ends are one value.
        const bool bZero = FirstEnd(line) == SecondEnd(line);
        const bool bOut = AnyOutOfRange(line);
        if (bZero | bOut | (bTellRepeats & (nAt >= 0))) [[unlikely]]
            break;
    }
    nCopy = nAt;
    return i;
}

std::string FindingText(const CGunsight& doc, CGstFinding::Kind kind, int nSegment, int nCircle, int nCopy,
                        int nFileLines)
{
    return nSegment >= 0 ? SegmentFindingText(kind, *doc.GetLine(nSegment), nSegment, nCopy, nFileLines)
                         : CircleFindingText(*doc.GetCircle(nCircle), nCircle);
}
}  // namespace

std::vector<CGstFinding> CheckGunsight(const CGunsight& doc, int nFileLines)
{
    std::vector<CGstFinding> findings;
    FindInGunsight(doc, {}, [&](CGstFinding::Kind kind, int nSegment, int nCircle, int nCopy) {
        findings.push_back({CGstFinding::warning, kind, nSegment, nCircle,
                            FindingText(doc, kind, nSegment, nCircle, nCopy, nFileLines)});
    });
    return findings;
}

bool CheckGunsightGrouped(const CGunsight& doc, std::vector<CGstFindingGroup>& groups, std::size_t nListed,
                          std::size_t& nRemovable, const std::function<bool(double)>& pfnStop,
                          const std::function<void(const CGstFindingGroup&)>& pfnListed)
{
    groups.clear();
    nRemovable = 0;
    // Each kind's count, and its place in groups once it has one (-1 before).
    std::size_t counts[CGstFinding::duplicate + 1] = {};
    int groupOf[CGstFinding::duplicate + 1];
    std::fill(std::begin(groupOf), std::end(groupOf), -1);
    const auto add = [&](CGstFinding::Kind kind, int nSegment, int nCircle, int nCopy) {
        const std::size_t nSeen = counts[kind]++;
        int& nGroup = groupOf[kind];
        if (nGroup < 0) {
            nGroup = int(groups.size());
            groups.push_back({kind, 0, {}});
        }
        if (nSeen < nListed) {
            CGstFindingGroup& group = groups[std::size_t(nGroup)];
            group.m_first.push_back(
                {CGstFinding::warning, kind, nSegment, nCircle, FindingText(doc, kind, nSegment, nCircle, nCopy, 0)});
            if (pfnListed && group.m_first.size() == nListed)
                pfnListed(group);
        }
    };

    // The same findings as FindInGunsight, with the duplicates past the listed ones only
    // counted: RunToFinding goes through the segments with its counts in registers and hands
    // back only those to be told.
    const std::vector<CLine>& lines = doc.Lines();
    const int nLines = int(lines.size());
    CFirstPlaces first(lines);
    std::size_t nFirsts = 0;  // segments that repeat no earlier one
    std::size_t nZeroFirsts = 0;  // of those, the ones of length zero
    std::size_t nTold = 0;  // repeats listed
    constexpr int kBlock = 0x10000;
    for (int nBlock = 0; nBlock < nLines; nBlock += kBlock) {
        if (nBlock > 0 && pfnStop && pfnStop(double(nBlock) / double(nLines)))
            return false;
        const int nEnd = std::min(nLines, nBlock + kBlock);
        for (int i = nBlock; i < nEnd; ++i) {
            const bool bTellRepeats = nTold < nListed;
            int nCopy = -1;
            i = bTellRepeats ? RunToFinding<true>(lines.data(), first.Table(), first.Mask(), i, nEnd, nCopy, nFirsts)
                             : RunToFinding<false>(lines.data(), first.Table(), first.Mask(), i, nEnd, nCopy, nFirsts);
            if (i == nEnd)
                break;
            const CLine& line = lines[std::size_t(i)];
            if (IsZeroLength(line)) {
                add(CGstFinding::zeroLength, i, -1, nCopy);
                nZeroFirsts += nCopy < 0;
            }
            if (AnyOutOfRange(line))
                add(CGstFinding::outOfRange, i, -1, nCopy);
            if (bTellRepeats && nCopy >= 0) {
                add(CGstFinding::duplicate, i, -1, nCopy);
                ++nTold;
            }
        }
    }
    for (int i = 0; i < doc.GetCircleCount(); ++i) {
        const CCircle& circle = *doc.GetCircle(i);
        if (OutOfRange(circle.GetX()) || OutOfRange(circle.GetY()) || OutOfRange(circle.GetR()))
            add(CGstFinding::circleOutOfRange, -1, i, -1);
    }
    const std::size_t nDuplicates = std::size_t(nLines) - nFirsts;
    counts[CGstFinding::duplicate] = nDuplicates;
    for (CGstFindingGroup& group : groups)
        group.m_nCount = counts[group.m_kind];
    nRemovable = nDuplicates + nZeroFirsts;
    return true;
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
