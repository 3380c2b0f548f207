/*
 * Turns arbitrary bytes or operation text into a document and checks that it survives being
 * written and read again. Both entry points end in CheckWriteAndReadBack, which formats the
 * document, checks the text's layout and then compares a second document read from that text. A
 * check reports its first broken property as a message and an empty string means success, so
 * callers pass a non-empty result straight up. Later checks lean on earlier ones, since counts are
 * compared before anything is indexed by them.
 */
#include "gstchecks.h"

#include "cli/buildops.h"
#include "doc/gunsight/gstparse.h"
#include "doc/gunsight/editor.h"

#include "framework/fileexception.h"

#include <cstdint>

namespace {
// Copies nothing, so the byte array must outlive the view.
std::string_view View(const QByteArray& data) { return {data.constData(), std::size_t(data.size())}; }

// The direction counts: a segment that came back with its two ends exchanged is a different one
// here.
bool SameLine(const CLine& a, const CLine& b)
{
    return a.m_x1 == b.m_x1 && a.m_y1 == b.m_y1 && a.m_x2 == b.m_x2 && a.m_y2 == b.m_y2;
}

// Summed in 64 bits, so that many circles cannot overflow the total.
std::int64_t TickCount(const CGunsightEditor& doc)
{
    std::int64_t nTicks = 0;
    for (int i = 0; i < doc.GetCircleCount(); ++i)
        nTicks += doc.GetCircle(i)->GetNumTicks();
    return nTicks;
}

// Every circle has as many ticks as circle 0: the only documents whose circles the one
// LINES_EACH of the file can describe.
bool SameTickCounts(const CGunsightEditor& doc)
{
    // Starting at 1 means circle 0 is asked for only when there are at least two circles; none or
    // one passes.
    for (int i = 1; i < doc.GetCircleCount(); ++i)
        if (doc.GetCircle(i)->GetNumTicks() != doc.GetCircle(0)->GetNumTicks())
            return false;
    return true;
}

// The written text: CR LF after every line, the count of segment lines first, and exactly the
// lines that count, the comments, the circle lines and the trailer announce.
std::string CheckWrittenText(const CGunsightEditor& doc, std::string_view text)
{
    // The file has no separate count for ticks: its first line covers plain segments and ticks
    // together.
    const std::int64_t nSegments = doc.GetLineCount() + TickCount(doc);
    if (nSegments == 0)
        return text.empty() ? std::string() : "a document without segments wrote text";
    // The size test comes first, because size() - 2 would wrap round on a shorter text.
    if (text.size() < 2 || text.substr(text.size() - 2) != "\r\n")
        return "the text does not end with CR LF";
    std::int64_t nLines = 0;
    // Each line feed needs a carriage return before it and each carriage return a line feed after
    // it, so counting line feeds counts whole lines.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            if (i == 0 || text[i - 1] != '\r')
                return "a line ends in a bare line feed";
            ++nLines;
        } else if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) {
            return "a carriage return inside a line";
        }
    }
    // A circle whose tick count differs from circle 0's is written with the plain segments, without
    // a circle line of its own.
    int nRings = 0;
    // Circle 0 matches itself, so any document with circles has at least one circle line.
    for (int i = 0; i < doc.GetCircleCount(); ++i)
        nRings += doc.GetCircle(i)->GetNumTicks() == doc.GetCircle(0)->GetNumTicks();
    // The count line, the segment lines, three comment lines, the circle lines and the trailer.
    // Two plain segments and one circle of 36 ticks make 1 + 38 + 3 + 1 + 1 = 44 lines.
    if (nLines != 1 + nSegments + 3 + nRings + 1)
        return "the text has " + std::to_string(nLines) + " lines for " + std::to_string(nSegments) + " segments";
    // The line end belongs to the comparison: without it a count of 12 would also match a first
    // line of 123.
    const std::string strCount = std::to_string(nSegments) + "\r\n";
    if (text.substr(0, strCount.size()) != strCount)
        return "the first line is not the segment count " + std::to_string(nSegments);
    // The search starts at the last carriage return, which steps over the final line feed and
    // finds the one that ends the line before.
    const std::size_t nLastLine = text.rfind('\n', text.size() - 2) + 1;
    if (text.substr(nLastLine, 8) != "CIRCLES=")
        return "the last line is not the trailer";
    return {};
}

// What reading the written text gives back: every segment and tick, and for a document the
// format can describe, the very same document with the plain segments reversed and the circles
// numbered from 1.
std::string CheckReadBack(const CGunsightEditor& before, const CGunsightEditor& after)
{
    const std::int64_t nBefore = before.GetLineCount() + TickCount(before);
    const std::int64_t nAfter = after.GetLineCount() + TickCount(after);
    // Only a loss is an error at this point; a document with unequal tick counts may come back
    // arranged differently.
    if (nAfter < nBefore)
        return "reading back lost segments: " + std::to_string(nBefore) + " written, " + std::to_string(nAfter) +
               " read";
    // The exact comparison below holds only when one tick count describes all circles.
    if (nBefore == 0 || !SameTickCounts(before))
        return {};

    // Must come before the loops, which use the first document's counts to index the second.
    if (after.GetLineCount() != before.GetLineCount() || after.GetCircleCount() != before.GetCircleCount())
        return "reading back changed the number of segments or circles";
    const int S = before.GetLineCount();
    // With three segments, number 0 comes back as 2, 1 as 1 and 2 as 0.
    for (int i = 0; i < S; ++i)
        if (!SameLine(*before.GetLine(i), *after.GetLine(S - 1 - i)))
            return "plain segment " + std::to_string(i) + " did not come back reversed";
    for (int i = 0; i < before.GetCircleCount(); ++i) {
        const CCircle& a = *before.GetCircle(i);
        const CCircle& b = *after.GetCircle(i);
        if (a.GetX() != b.GetX() || a.GetY() != b.GetY() || a.GetR() != b.GetR() || b.GetNumber() != i + 1)
            return "circle " + std::to_string(i) + " came back changed";
        if (a.GetNumTicks() != b.GetNumTicks())
            return "circle " + std::to_string(i) + " came back with another tick count";
        // Ticks are compared in the same order, unlike the plain segments.
        for (int j = 0; j < a.GetNumTicks(); ++j)
            if (!SameLine(*a.GetTick(j), *b.GetTick(j)))
                return "tick " + std::to_string(j) + " of circle " + std::to_string(i) + " came back changed";
    }
    return {};
}

std::string CheckWriteAndReadBack(const CGunsightEditor& doc, void (*pfnWritten)() = nullptr)
{
    // Kept in a variable because the views passed on below point into it.
    const QByteArray text = doc.FormatGunsight();
    // Called before the checks allocate anything, so a caller measuring memory can stop counting
    // here.
    if (pfnWritten)
        pfnWritten();
    std::string strError = CheckWrittenText(doc, View(text));
    if (!strError.empty())
        return "written text: " + strError;
    // Opened in the same steps as CheckGstRoundTrip opens its input: emptied first, then read.
    CGunsightEditor reread;
    reread.ClearGunsight();
    reread.ReadGunsightText(View(text));
    strError = CheckReadBack(doc, reread);
    return strError.empty() ? strError : "read back: " + strError;
}

// The reader's one-pass split of a line agrees with reading the line and splitting it.
std::string CheckLineSplitting(std::string_view bytes)
{
    // Two readers go through the same bytes in step, one handing out lines and the other finished
    // fields.
    CGstLineReader whole(bytes);
    CGstLineReader fast(bytes);
    std::string_view line;
    std::array<int, 4> fields;
    for (int nLine = 1;; ++nLine) {
        const bool bWhole = whole.ReadLine(line);
        // Both must reach the end in the same round; one stopping early would mean that they cut
        // lines differently.
        if (bWhole != fast.ReadFourInts(fields))
            return "line " + std::to_string(nLine) + ": the readers disagree on the end of the text";
        if (!bWhole)
            return {};
        // Comparing the bytes left as well catches a split that gets the right numbers but stops
        // at another place.
        if (fields != ParseFourInts(line) || fast.BytesLeft() != whole.BytesLeft())
            return "line " + std::to_string(nLine) + ": the one-pass split differs from splitting the line";
    }
}

std::int64_t LineCount(std::string_view text)
{
    std::int64_t nLines = 0;
    for (char c : text)
        nLines += c == '\n';
    // A last line without a line feed counts too: "a\nb" has two lines, "a\n" one and an empty
    // text none.
    return nLines + (!text.empty() && text.back() != '\n');
}
}  // namespace

std::string CheckGstRoundTrip(std::string_view bytes, void (*pfnOpened)())
{
    // Runs first, so a disagreement between the two ways of splitting is reported as such and not
    // as a damaged document.
    std::string strSplit = CheckLineSplitting(bytes);
    if (!strSplit.empty())
        return strSplit;

    CGunsightEditor doc;
    doc.ClearGunsight();
    doc.ReadGunsightText(bytes);
    // Every segment and tick comes from a line of its own, and so does every circle.
    const std::int64_t nLines = LineCount(bytes);
    // Plain segments and ticks share one limit; circles are held to the same limit on their own.
    if (doc.GetLineCount() + TickCount(doc) > nLines || doc.GetCircleCount() > nLines)
        return "the reader made more records than the input has lines";
    if (doc.GetCircleCounter() != doc.GetCircleCount())
        return "the circle counter differs from the circles read";
    return CheckWriteAndReadBack(doc, pfnOpened);
}

std::string CheckBuildOps(std::string_view text, const std::string& strReadFile)
{
    auto parsed = ParseBuildOps(text);
    const std::int64_t nLines = LineCount(text);
    if (!parsed) {
        // "line N: what is wrong", N a line of the input.
        const std::string message = parsed.Failure().MessageBytes();
        std::int64_t nLine = 0;
        std::size_t nAt = 5;
        while (nAt < message.size() && message[nAt] >= '0' && message[nAt] <= '9' && nLine <= nLines)
            nLine = nLine * 10 + (message[nAt++] - '0');
        // The order matters: a message too short to hold nAt fails one of the earlier tests,
        // before compare could throw for a position past its end. The last test wants some words
        // after the colon.
        if (!StartsWith(message, "line ") || nLine < 1 || nLine > nLines || message.compare(nAt, 2, ": ") != 0 ||
            message.size() == nAt + 2)
            return "an error without a line of the input: " + message;
        return {};
    }

    std::vector<CBuildOp>& ops = parsed.Value();
    int nPrevLine = 0;
    for (CBuildOp& op : ops) {
        // Lines must strictly increase, as a line gives at most one operation; gaps are blank
        // lines and comments.
        if (op.m_nLine <= nPrevLine || op.m_nLine > nLines)
            return "operation lines out of order";
        nPrevLine = op.m_nLine;
        if (op.m_kind == CBuildOp::read) {
            if (op.m_strFile.empty())
                return "a read without a file name was accepted";
            // Replaced before anything is applied, so the input's text never decides which file is
            // opened.
            op.m_strFile = strReadFile;
        }
    }
    if (ops.size() > std::size_t(kMaxAppliedOps))
        ops.resize(std::size_t(kMaxAppliedOps));

    // The same starting document as kestrova-cli build makes.
    CGunsightEditor doc;
    doc.SetOriginX(kDefaultOriginX);
    doc.SetOriginY(kDefaultOriginY);
    const auto applied = ApplyBuildOps(doc, ops);
    // Of the operations only read can fail when applied, so this points at strReadFile.
    if (!applied)
        return "applying failed: " + applied.Failure().MessageBytes();
    return CheckWriteAndReadBack(doc);
}
