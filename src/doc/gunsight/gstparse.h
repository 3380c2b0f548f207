#pragma once
// The pieces of .gst text that the reader, kestrova-cli check and the fuzzers share. They work
// on bytes as read from disk: a line ends at a line feed, and a carriage return directly before
// that line feed is not part of the line.

#include <array>
#include <cstddef>
#include <string_view>

// Like the C library's atoi on a bounded text: leading blanks and tabs, an optional sign, then
// decimal digits up to the first other character. No digits give 0; values beyond the int range
// stop at INT_MAX or INT_MIN instead of being undefined.
int GstAtoi(std::string_view text);

// Splits at the first three commas into four fields read with GstAtoi. Where the text being split
// has no comma, the field taken at that step is empty and the text passes on whole, so "1,2"
// gives 1, 0, 0, 2 and "1,2,3,4,5" gives 1, 2, 3, 4.
std::array<int, 4> ParseFourInts(std::string_view line);

// "CIRCLES=n,LINES_EACH=L". Recognised only when both keys are exactly these words.
struct CGstTrailer {
    bool m_bRecognised = false;
    int m_nCircles = 0;
    int m_nLinesEach = 0;
};
CGstTrailer ParseTrailer(std::string_view line);

// The trailer candidate: the last line with something on it besides blanks and tabs, whatever
// the line ends.
std::string_view FindTrailerCandidate(std::string_view text);

inline bool StartsWith(std::string_view line, std::string_view prefix)
{
    return line.substr(0, prefix.size()) == prefix;
}

// The text without the UTF-8 byte-order mark that some editors put before the count: it is no
// part of the gunsight.
inline std::string_view WithoutByteOrderMark(std::string_view text)
{
    return StartsWith(text, "\xEF\xBB\xBF") ? text.substr(3) : text;
}

// Blanks between the words of a typed line: space, tab, carriage return, vertical tab, form feed.
inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The text without blanks at either end.
inline std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Reads lines from a buffer the way the editor's reader always has, except that there is nothing
// past the end: ReadLine then returns false.
class CGstLineReader {
public:
    explicit CGstLineReader(std::string_view text) : m_text(text) {}

    bool ReadLine(std::string_view& line);
    // ReadLine and ParseFourInts in one: the usual line, four numbers with a comma after each
    // of the first three, is split as it is read, without looking for its end first.
    bool ReadFourInts(std::array<int, 4>& fields);
    bool AtEnd() const { return m_nPos >= m_text.size(); }
    std::size_t BytesLeft() const { return AtEnd() ? 0 : m_text.size() - m_nPos; }
    void Rewind() { m_nPos = 0; }
    // Continues after the line that starts at nPos.
    void Seek(std::size_t nPos) { m_nPos = nPos; }

private:
    std::string_view m_text;
    std::size_t m_nPos = 0;
};
