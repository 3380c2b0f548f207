/*
 * Parses the text of a gunsight file without copying it: lines and fields are views into the
 * caller's buffer, which must outlive them. CGstLineReader walks forward line by line, while
 * FindTrailerCandidate searches from the end for the line to give ParseTrailer. Malformed numbers
 * raise no error; GstAtoi yields zero or a clamped value.
 */
#include "gstparse.h"

#include <algorithm>
#include <climits>
#include <cstring>

int GstAtoi(std::string_view text)
{
    const char* p = text.data();
    const char* const pEnd = p + text.size();
    while (p != pEnd && (*p == ' ' || *p == '\t'))
        ++p;
    bool bNegative = false;
    if (p != pEnd && (*p == '-' || *p == '+'))
        bNegative = *p++ == '-';
    // Accumulate negatively so that INT_MIN is reachable without overflow.
    int nValue = 0;
    // The unsigned cast turns characters below '0' into huge values, so one test ends the number
    // at any non-digit: "12x" gives 12, and "x" gives 0.
    for (; p != pEnd && unsigned(*p - '0') < 10; ++p) {
        const int nDigit = *p - '0';
        // At -214748364 the digit 8 passes and reaches INT_MIN exactly; the digit 9 makes the
        // limit -214748363, so the value is clamped.
        if (nValue < (INT_MIN + nDigit) / 10)
            return bNegative ? INT_MIN : INT_MAX;
        nValue = nValue * 10 - nDigit;
    }
    if (bNegative)
        return nValue;
    // INT_MIN has no positive counterpart, so 2147483648 becomes INT_MAX.
    return nValue == INT_MIN ? INT_MAX : -nValue;
}

namespace {
// Takes the field before the first comma of rest and leaves rest after it. Without a comma the
// field is empty and rest stays whole.
int TakeField(std::string_view& rest)
{
    const std::size_t nComma = rest.find(',');
    if (nComma == std::string_view::npos)
        return 0;
    const int nValue = GstAtoi(rest.substr(0, nComma));
    rest.remove_prefix(nComma + 1);
    return nValue;
}
}  // namespace

std::array<int, 4> ParseFourInts(std::string_view line)
{
    // With too few commas the last number still lands in the fourth field: "10,20,30" gives 10,
    // 20, 0, 30.
    std::array<int, 4> fields;
    fields[0] = TakeField(line);
    fields[1] = TakeField(line);
    fields[2] = TakeField(line);
    fields[3] = GstAtoi(line);
    return fields;
}

CGstTrailer ParseTrailer(std::string_view line)
{
    const std::size_t nComma = line.find(',');
    if (nComma == std::string_view::npos)
        return {};
    const std::string_view left = line.substr(0, nComma);
    const std::string_view right = line.substr(nComma + 1);
    const std::size_t nLeftEq = left.find('=');
    const std::size_t nRightEq = right.find('=');
    if (nLeftEq == std::string_view::npos || nRightEq == std::string_view::npos)
        return {};
    // Keys must match exactly, with no spaces or other case: "CIRCLES=2,LINES_EACH=36" gives 2 and
    // 36.
    if (left.substr(0, nLeftEq) != "CIRCLES" || right.substr(0, nRightEq) != "LINES_EACH")
        return {};
    return {true, GstAtoi(left.substr(nLeftEq + 1)), GstAtoi(right.substr(nRightEq + 1))};
}

std::string_view FindTrailerCandidate(std::string_view text)
{
    std::size_t nEnd = text.size();
    while (nEnd > 0) {
        std::size_t nContentEnd = nEnd;
        if (text[nEnd - 1] == '\n') {
            --nContentEnd;
            if (nContentEnd > 0 && text[nContentEnd - 1] == '\r')
                --nContentEnd;
        }
        // Starting at nEnd - 2 skips this line's own '\n'; the nEnd > 1 test keeps that from
        // wrapping below zero.
        const std::size_t nLastLf = nEnd > 1 ? text.rfind('\n', nEnd - 2) : std::string_view::npos;
        const std::size_t nStart = nLastLf == std::string_view::npos ? 0 : nLastLf + 1;
        if (nContentEnd > nStart)
            return text.substr(nStart, nContentEnd - nStart);
        nEnd = nStart;
    }
    return {};
}

bool CGstLineReader::ReadLine(std::string_view& line)
{
    if (m_nPos >= m_text.size())
        return false;
    const char* const pBegin = m_text.data() + m_nPos;
    const std::size_t nLeft = m_text.size() - m_nPos;
    const void* pLf = std::memchr(pBegin, '\n', nLeft);
    if (!pLf) {
        line = std::string_view(pBegin, nLeft);
        m_nPos = m_text.size();
        return true;
    }
    std::size_t nLength = std::size_t(static_cast<const char*>(pLf) - pBegin);
    m_nPos += nLength + 1;
    // Only a '\r' before a '\n' is dropped; an unterminated last line keeps its own.
    if (nLength > 0 && pBegin[nLength - 1] == '\r')
        --nLength;
    line = std::string_view(pBegin, nLength);
    return true;
}

std::size_t CGstLineReader::CountLinesLeft() const
{
    if (m_nPos >= m_text.size())
        return 0;
    const std::string_view rest = m_text.substr(m_nPos);
    const std::size_t nFeeds = std::size_t(std::count(rest.begin(), rest.end(), '\n'));
    // Matches the number of ReadLine calls that will still succeed: "a\nb" and "a\nb\n" both count
    // 2.
    return nFeeds + (rest.back() == '\n' ? 0 : 1);
}
