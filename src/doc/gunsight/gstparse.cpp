#include "gstparse.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace {
// atoi from p, bounded by pEnd; pStop receives the first character not taken. Inline: it is
// most of the cost of reading a large file.
inline int AtoiFrom(const char* p, const char* pEnd, const char*& pStop)
{
    while (p != pEnd && (*p == ' ' || *p == '\t'))
        ++p;
    bool bNegative = false;
    if (p != pEnd && (*p == '-' || *p == '+'))
        bNegative = *p++ == '-';
    // In 64 bits up to 2^31, the magnitude of INT_MIN; past it the value stays there and the
    // remaining digits are only skipped.
    constexpr std::int64_t kLimit = std::int64_t(INT_MAX) + 1;
    std::int64_t nValue = 0;
    for (; p != pEnd && unsigned(*p - '0') < 10; ++p) {
        nValue = nValue * 10 + (*p - '0');
        if (nValue > kLimit) {
            nValue = kLimit;
            while (++p != pEnd && unsigned(*p - '0') < 10) {}
            break;
        }
    }
    pStop = p;
    if (bNegative)
        return int(-nValue);
    return int(std::min(nValue, std::int64_t(INT_MAX)));
}

// Splits the line that starts at p into its four fields, as ParseFourInts describes, and returns
// where the line ends: at its line feed, or at pEnd. The line's end is looked for only where a
// field does not end in its comma, or where something other than CR LF or LF follows the fourth
// number, so the usual line is split in the same pass that reads its numbers: atoi never takes a
// line feed, and so reading up to pEnd cannot run into the next line.
inline const char* SplitFourInts(const char* p, const char* const pEnd, std::array<int, 4>& fields)
{
    const char* pLineEnd = nullptr;
    const auto lineEnd = [&pLineEnd, pEnd](const char* pFrom) {
        if (!pLineEnd) {
            const void* pLf = pFrom != pEnd && *pFrom == '\n' ? pFrom
                                                              : std::memchr(pFrom, '\n', std::size_t(pEnd - pFrom));
            pLineEnd = pLf ? static_cast<const char*>(pLf) : pEnd;
        }
        return pLineEnd;
    };
    const char* pStop;
    for (std::size_t k = 0; k < 3; ++k) {
        const int nValue = AtoiFrom(p, pEnd, pStop);
        // atoi never takes a comma, so the field's comma is the first one from where it stopped
        // within the line; as written, that is the very next character.
        const char* pComma = nullptr;
        if (pStop != pEnd && *pStop == ',') {
            pComma = pStop;
        } else {
            const char* const pLine = lineEnd(pStop);
            pComma = static_cast<const char*>(std::memchr(pStop, ',', std::size_t(pLine - pStop)));
        }
        if (pComma) {
            fields[k] = nValue;
            p = pComma + 1;
        } else {
            fields[k] = 0;  // no comma: an empty field, and the text passes on whole
        }
    }
    // The fourth field is everything after the third comma, so what follows its number only
    // decides where the line ends.
    fields[3] = AtoiFrom(p, pEnd, pStop);
    if (pStop != pEnd && *pStop == '\r' && pStop + 1 != pEnd && pStop[1] == '\n')
        ++pStop;
    return lineEnd(pStop);
}
}  // namespace

int GstAtoi(std::string_view text)
{
    const char* pStop;
    return AtoiFrom(text.data(), text.data() + text.size(), pStop);
}

std::array<int, 4> ParseFourInts(std::string_view line)
{
    std::array<int, 4> fields;
    SplitFourInts(line.data(), line.data() + line.size(), fields);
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
        const std::size_t nLastLf = nEnd > 1 ? text.rfind('\n', nEnd - 2) : std::string_view::npos;
        const std::size_t nStart = nLastLf == std::string_view::npos ? 0 : nLastLf + 1;
        // A line of blanks and tabs alone, as a text editor may leave, has nothing on it.
        if (text.substr(nStart, nContentEnd > nStart ? nContentEnd - nStart : 0).find_first_not_of(" \t") !=
            std::string_view::npos)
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
    if (nLength > 0 && pBegin[nLength - 1] == '\r')
        --nLength;
    line = std::string_view(pBegin, nLength);
    return true;
}

bool CGstLineReader::ReadFourInts(std::array<int, 4>& fields)
{
    if (m_nPos >= m_text.size())
        return false;
    const char* const pData = m_text.data();
    const char* const pLineEnd = SplitFourInts(pData + m_nPos, pData + m_text.size(), fields);
    m_nPos = pLineEnd != pData + m_text.size() ? std::size_t(pLineEnd - pData) + 1 : m_text.size();
    return true;
}
