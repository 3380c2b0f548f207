/*
 * Writes segments as comma-separated lines and sorts pasted text into bare segment lines, a .gst
 * text or neither. ParseClipText first looks for a count followed by a segment line; bare segment
 * lines cannot pass that test, as their commas make ParseWhole fail. Otherwise it reads line by
 * line, and one bad line rejects the whole text.
 */
#include "cliptext.h"
#include "gstparse.h"

#include <charconv>

namespace {

bool ParseWhole(std::string_view s, int& n)
{
    s = Trim(s);
    // std::from_chars takes a minus but no plus, so a single leading plus is cut off here: "+5"
    // gives 5.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty() || s.front() == '+')
        return false;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // The number must use up the text and fit an int, so "12a" and "3000000000" both fail.
    return ec == std::errc() && p == s.data() + s.size();
}

bool ParseSegmentLine(std::string_view s, CLine& line)
{
    int v[4] = {};
    for (int i = 0; i < 4; ++i) {
        // The fourth number takes all that is left, so "1,2,3,4,5" hands "4,5" to ParseWhole and
        // fails.
        const std::size_t nComma = i < 3 ? s.find(',') : s.size();
        if (nComma == std::string_view::npos || !ParseWhole(s.substr(0, nComma), v[i]))
            return false;
        s.remove_prefix(i < 3 ? nComma + 1 : s.size());
    }
    line = CLine(v[0], v[1], v[2], v[3]);
    return true;
}

// Cuts the next line, without its line feed, off the front of text.
std::string_view NextLine(std::string_view& text)
{
    const std::size_t nLf = text.find('\n');
    const std::string_view line = text.substr(0, nLf);
    text.remove_prefix(nLf == std::string_view::npos ? text.size() : nLf + 1);
    return line;
}
}  // namespace

std::string FormatClipText(const std::vector<CLine>& lines)
{
    std::string text;
    text.reserve(lines.size() * 16);
    // Four ints of at most 11 characters and four separators make 48, so to_chars cannot run out
    // of room.
    char buf[64];
    for (const CLine& l : lines) {
        char* p = buf;
        for (int i = 0; i < 4; ++i) {
            const int v = i == 0 ? l.m_x1 : i == 1 ? l.m_y1 : i == 2 ? l.m_x2 : l.m_y2;
            p = std::to_chars(p, buf + sizeof buf, v).ptr;
            *p++ = i < 3 ? ',' : '\n';
        }
        text.append(buf, std::size_t(p - buf));
    }
    return text;
}

CClipText ParseClipText(std::string_view text)
{
    CClipText clip;
    {
        std::string_view rest = text;
        int nCount = 0;
        CLine line;
        if (ParseWhole(NextLine(rest), nCount) && nCount >= 1 && ParseSegmentLine(NextLine(rest), line)) {
            clip.m_kind = CClipText::gunsight;
            return clip;
        }
    }
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::string_view line = NextLine(rest);
        if (Trim(line).empty())
            continue;
        CLine segment;
        if (!ParseSegmentLine(line, segment))
            return {};
        clip.m_lines.push_back(segment);
    }
    if (!clip.m_lines.empty())
        clip.m_kind = CClipText::segments;
    return clip;
}
