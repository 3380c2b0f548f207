// Writing and reading the .gst text (gstformat.h).

#include "gstformat.h"

#include "gstparse.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace {
constexpr std::string_view kComments[] = {
    "! This is a KestrovaV2.6b generated gunsight file.",
    "! Please do not erase the lines below. They are used",
    "! to make it easier to edit circles in the Kestrova editor.",
};
constexpr std::size_t kMaxIntChars = 11;  // "-2147483648"
constexpr std::size_t kMaxSegmentLine = 4 * kMaxIntChars + 5;  // three commas, CR LF
// What most segment lines take at most: "-99,-99,-99,-99" and CR LF.
constexpr std::size_t kUsualSegmentLine = 17;

// Writes n as "%d" at p and returns the end. Nearly every gunsight value lies within -99 to 99;
// those are written without branches on the sign or the number of digits, which no predictor
// gets right for a drawing's mix, and std::to_chars takes the rest. Needs one byte of room past
// what it writes.
inline char* PutInt(char* p, int n)
{
    if (unsigned(n) + 99u < 199u) {
        static constexpr char kDigits[] =
            "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
            "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
            "8081828384858687888990919293949596979899";
        const bool bNegative = n < 0;
        const unsigned u = unsigned(bNegative ? -n : n);
        const bool bTwoDigits = u >= 10;
        *p = '-';
        p += bNegative;
        // A one-digit value writes its digit twice and keeps the first.
        p[0] = kDigits[2 * u + 1 - bTwoDigits];
        p[1] = kDigits[2 * u + 1];
        return p + 1 + bTwoDigits;
    }
    return std::to_chars(p, p + kMaxIntChars, n).ptr;
}

// Formats in one pass into room for the usual line lengths, growing only for longer lines, so a
// large gunsight costs little more than its text while it is written, whatever its numbers.
class CGstWriter {
public:
    explicit CGstWriter(std::size_t nRoom)
    {
        m_text.resize(qsizetype(nRoom));
        m_p = m_text.data();
        m_pEnd = m_p + m_text.size();
    }

    // Room for nChars more; every write below stays within what was made room for.
    void MakeRoom(std::size_t nChars)
    {
        if (std::size_t(m_pEnd - m_p) >= nChars)
            return;
        const qsizetype nUsed = m_p - m_text.data();
        m_text.resize(std::max(m_text.size() + m_text.size() / 2, nUsed + qsizetype(nChars)));
        m_p = m_text.data() + nUsed;
        m_pEnd = m_text.data() + m_text.size();
    }

    void Int(int n) { m_p = PutInt(m_p, n); }
    // "%2d": at least two characters, right-aligned.
    void Int2(int n)
    {
        if (n >= 0 && n < 10)
            *m_p++ = ' ';
        Int(n);
    }
    void Text(std::string_view s)
    {
        std::memcpy(m_p, s.data(), s.size());
        m_p += s.size();
    }
    void EndLine()
    {
        *m_p++ = '\r';
        *m_p++ = '\n';
    }
    void Segment(const CLine& line)
    {
        MakeRoom(kMaxSegmentLine);
        // In a local: a store through a char pointer could change m_p, so m_p itself would be
        // reloaded after every character.
        char* p = m_p;
        p = PutInt(p, line.m_x1);
        *p++ = ',';
        p = PutInt(p, line.m_y1);
        *p++ = ',';
        p = PutInt(p, line.m_x2);
        *p++ = ',';
        p = PutInt(p, line.m_y2);
        *p++ = '\r';
        *p++ = '\n';
        m_p = p;
    }

    // The text, holding little more room than itself.
    QByteArray TakeText()
    {
        m_text.resize(m_p - m_text.data());
        if (m_text.capacity() - m_text.size() > m_text.size() / 8)
            m_text.squeeze();
        return std::move(m_text);
    }

private:
    QByteArray m_text;
    char* m_p = nullptr;
    char* m_pEnd = nullptr;
};
}  // namespace

QByteArray FormatGunsight(const CGunsight& gunsight)
{
    // A file gives one tick count for all its circles: circle 0's. A circle with another count
    // (possible only after reading a file whose circles were not made here, then adding one) is
    // written with the plain segments instead, without a circle line: the drawing is kept, and
    // the count, the ticks and the circle lines stay consistent for the reader and the game.
    const std::vector<CLine>& lines = gunsight.Lines();
    const std::vector<CCircle>& circles = gunsight.Circles();
    const int L = circles.empty() ? 0 : circles.front().GetNumTicks();
    const auto isRing = [L](const CCircle& circle) { return circle.GetNumTicks() == L; };

    std::int64_t nSegments = gunsight.GetLineCount();
    for (const CCircle& circle : circles)
        nSegments += circle.GetNumTicks();
    if (nSegments == 0)
        return {};

    std::size_t nFixed = kMaxIntChars + 2;
    for (std::string_view comment : kComments)
        nFixed += comment.size() + 2;
    constexpr std::size_t kMaxCircleLine = 6 + 4 * kMaxIntChars + 5;
    CGstWriter out(std::size_t(nSegments) * kUsualSegmentLine + nFixed);

    out.Int(int(std::min<std::int64_t>(nSegments, INT32_MAX)));
    out.EndLine();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        out.Segment(*it);
    for (bool bRings : {false, true})
        for (const CCircle& circle : circles)
            if (isRing(circle) == bRings)
                for (const CLine& tick : circle.m_ticks)
                    out.Segment(tick);
    for (std::string_view comment : kComments) {
        out.MakeRoom(comment.size() + 2);
        out.Text(comment);
        out.EndLine();
    }
    int nRings = 0;
    for (const CCircle& circle : circles) {
        if (!isRing(circle))
            continue;
        out.MakeRoom(kMaxCircleLine);
        out.Text("CIRCLE");
        out.Int(++nRings);
        out.Text("=");
        out.Int2(circle.m_x);
        out.Text(",");
        out.Int2(circle.m_y);
        out.Text(",");
        out.Int2(circle.m_r);
        out.EndLine();
    }
    out.MakeRoom(8 + kMaxIntChars + 12 + kMaxIntChars + 2);
    out.Text("CIRCLES=");
    out.Int2(nRings);
    out.Text(",LINES_EACH=");
    out.Int2(L);
    out.EndLine();
    return out.TakeText();
}

std::vector<int> CirclesWrittenAsSegments(const CGunsight& gunsight)
{
    std::vector<int> circles;
    for (int i = 1; i < gunsight.GetCircleCount(); ++i)
        if (gunsight.GetCircle(i)->GetNumTicks() != gunsight.GetCircle(0)->GetNumTicks())
            circles.push_back(i);
    return circles;
}

void ParseCircleLine(std::string_view line, CGunsight& gunsight)
{
    const std::size_t nE = line.find('E');
    std::string_view rest = nE == std::string_view::npos ? line : line.substr(nE + 1);
    const std::size_t nEq = rest.find('=');
    const int nNumber = GstAtoi(rest.substr(0, nEq));
    if (nEq != std::string_view::npos)
        rest.remove_prefix(nEq + 1);
    // As written, the line has centre x, centre y and radius with two commas, so the radius is
    // the fourth field.
    const std::array<int, 4> f = ParseFourInts(rest);
    gunsight.AppendCircle(nNumber, f[0], f[1], f[3]);
}

namespace {
// No segment line as written is shorter than "0,0,0,0" and its line feed, so a count beyond
// what the rest of the text can hold is not believed when making room.
std::size_t PlausibleLines(const CGstLineReader& reader, std::int64_t nCount)
{
    return std::size_t(std::min<std::int64_t>(nCount, std::int64_t(reader.BytesLeft() / 8)));
}

// What the trailer announces: that many circles of that many ticks each; none without a trailer
// the reader recognises.
CGstTrailer AnnouncedCircles(std::string_view trailer)
{
    CGstTrailer announced;
    if (StartsWith(trailer, "CIRCLES"))
        announced = ParseTrailer(trailer);
    if (!announced.m_bRecognised)
        return {};
    announced.m_nCircles = std::max(announced.m_nCircles, 0);
    return announced;
}

// Where the circle records begin: the first line that begins with CIRCLE1; npos without one.
std::size_t FindFirstCircleRecord(std::string_view text)
{
    std::size_t nPos = 0;
    for (;;) {
        nPos = text.find("CIRCLE1", nPos);
        if (nPos == std::string_view::npos || nPos == 0 || text[nPos - 1] == '\n')
            return nPos;
        ++nPos;
    }
}
}  // namespace

// The steps of a read, appending straight to the lists: a large file's read costs little more
// than splitting its lines.
class CGstReader {
public:
    explicit CGstReader(CGunsight& gunsight) : m_gunsight(gunsight) {}

    CGstRead Read(std::string_view text);

private:
    // The circle records (at most nCircles, from the line CIRCLE1 on, never the trailer): the
    // number of circles whose ticks follow, nCircles or 0 without a line CIRCLE1. Then nCount
    // plain segments, and nTicksEach ticks for each circle from nFirstCircle on, a circle whose
    // record is missing giving plain segments; each true when it added a plain segment.
    int ReadCircleRecords(std::string_view text, std::string_view trailer, int nCircles);
    bool ReadPlainSegments(CGstLineReader& reader, std::int64_t nCount);
    bool ReadTicks(CGstLineReader& reader, int nFirstCircle, int nCircles, int nTicksEach);

    CGunsight& m_gunsight;
};

int CGstReader::ReadCircleRecords(std::string_view text, std::string_view trailer, int nCircles)
{
    // Without a line CIRCLE1 the file is read as one without circles, like a file without a
    // trailer.
    const std::size_t nFirst = nCircles > 0 ? FindFirstCircleRecord(text) : std::string_view::npos;
    if (nFirst == std::string_view::npos)
        return 0;
    CGstLineReader reader(text);
    reader.Seek(nFirst);
    std::string_view line;
    reader.ReadLine(line);
    ParseCircleLine(line, m_gunsight);
    // The trailer begins with CIRCLE too, but is never a circle. A trailer that announces more
    // circles than there are lines gets only those, and only their ticks are taken from the
    // segment lines: the others stay plain segments, and the comments and circle lines are not
    // read as segments.
    int nFound = 1;
    for (int i = 1; i < nCircles && reader.ReadLine(line) && line.data() != trailer.data(); ++i)
        if (StartsWith(line, "CIRCLE")) {
            ParseCircleLine(line, m_gunsight);
            ++nFound;
        }
    return nFound;
}

bool CGstReader::ReadPlainSegments(CGstLineReader& reader, std::int64_t nCount)
{
    if (nCount <= 0)
        return false;
    m_gunsight.ReserveLines(PlausibleLines(reader, nCount));
    bool bAdded = false;
    std::array<int, 4> f;
    for (std::int64_t i = 0; i < nCount && reader.ReadFourInts(f); ++i) {
        m_gunsight.m_lines.emplace_back(f[0], f[1], f[2], f[3]);
        bAdded = true;
    }
    return bAdded;
}

bool CGstReader::ReadTicks(CGstLineReader& reader, int nFirstCircle, int nCircles, int nTicksEach)
{
    bool bAddedLine = false;
    for (int i = 0; i < nCircles && nTicksEach > 0 && !reader.AtEnd(); ++i) {
        CCircle* pCircle = m_gunsight.GetCircle(nFirstCircle + i);
        if (pCircle)
            pCircle->ReserveTicks(int(PlausibleLines(reader, nTicksEach)));
        std::array<int, 4> f;
        for (int j = 0; j < nTicksEach && reader.ReadFourInts(f); ++j) {
            // Ticks announced for a circle whose line was missing stay in the drawing as
            // plain segments.
            if (pCircle) {
                pCircle->AddTick(f[0], f[1], f[2], f[3]);
            } else {
                m_gunsight.m_lines.emplace_back(f[0], f[1], f[2], f[3]);
                bAddedLine = true;
            }
        }
    }
    return bAddedLine;
}

// The file holds, in this order: the count M of segment lines, the plain segments, the ticks of
// each circle, the comments, the circle records and the trailer "CIRCLES=n,LINES_EACH=L". The
// circles come first, from their records near the end, so that their ticks have a circle to go
// to; the M - n x L lines after the count are the plain segments.
CGstRead CGstReader::Read(std::string_view text)
{
    text = WithoutByteOrderMark(text);
    const std::string_view trailer = FindTrailerCandidate(text);
    const CGstTrailer announced = AnnouncedCircles(trailer);
    const int nFirstCircle = m_gunsight.GetCircleCount();
    const int n = ReadCircleRecords(text, trailer, announced.m_nCircles);
    const int L = announced.m_nLinesEach;

    CGstLineReader reader(text);
    std::string_view line;
    const int M = reader.ReadLine(line) ? GstAtoi(line) : 0;
    // In 64 bits: a hand-made trailer can make n x L overflow an int.
    const std::int64_t P = std::int64_t(M) - std::int64_t(n) * L;

    CGstRead read;
    read.m_bAddedCircles = m_gunsight.GetCircleCount() > nFirstCircle;
    const bool bAddedPlain = ReadPlainSegments(reader, P);
    const bool bAddedStray = ReadTicks(reader, nFirstCircle, n, L);
    read.m_bAddedLines = bAddedPlain || bAddedStray;
    m_gunsight.Touch();
    // A count that promised more lines than came must not keep their room.
    m_gunsight.Squeeze();
    m_gunsight.m_nCircleCount = m_gunsight.GetCircleCount();
    return read;
}

CGstRead ReadGunsightText(std::string_view text, CGunsight& gunsight) { return CGstReader(gunsight).Read(text); }

CGunsight GunsightFromText(std::string_view text)
{
    CGunsight gunsight;
    ReadGunsightText(text, gunsight);
    return gunsight;
}
