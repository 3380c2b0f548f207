/*
 * Picks segments by their end points alone and answers with their indices in the caller's list,
 * which stays unchanged. The box tests share one inclusive point test, while the connected search
 * floods outwards through equal end points. Segments that merely cross, or touch away from their
 * ends, are not joined.
 */
#include "selection.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

bool CUnitBox::Holds(int x, int y) const
{
    return x >= std::min(m_x1, m_x2) && x <= std::max(m_x1, m_x2) && y >= std::min(m_y1, m_y2) &&
           y <= std::max(m_y1, m_y2);
}

bool CUnitBox::Holds(const CLine& line) const { return Holds(line.m_x1, line.m_y1) && Holds(line.m_x2, line.m_y2); }

std::vector<int> LinesInBox(const std::vector<CLine>& lines, const CUnitBox& box)
{
    std::vector<int> inside;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (box.Holds(lines[i]))
            inside.push_back(int(i));
    return inside;
}

bool AllInBox(const std::vector<CLine>& lines, const CUnitBox& box)
{
    // all_of is true for an empty list, hence the separate test.
    return !lines.empty() && std::all_of(lines.begin(), lines.end(), [&box](const CLine& l) { return box.Holds(l); });
}

std::vector<int> ConnectedLines(const std::vector<CLine>& lines, int nIndex)
{
    if (nIndex < 0 || std::size_t(nIndex) >= lines.size())
        return {};
    // Packs a point into 64 bits, x above y. Going through 32 bits unsigned keeps a negative y out
    // of the upper half: (1, -1) becomes 0x00000001FFFFFFFF.
    const auto key = [](int x, int y) { return (std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(y); };
    // Each end's point to the segments that end there.
    std::unordered_multimap<std::uint64_t, int> ends;
    ends.reserve(lines.size() * 2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ends.emplace(key(lines[i].m_x1, lines[i].m_y1), int(i));
        ends.emplace(key(lines[i].m_x2, lines[i].m_y2), int(i));
    }
    std::vector<char> reached(lines.size(), 0);
    std::vector<int> todo = {nIndex};
    reached[std::size_t(nIndex)] = 1;
    while (!todo.empty()) {
        const CLine& line = lines[std::size_t(todo.back())];
        todo.pop_back();
        for (const std::uint64_t k : {key(line.m_x1, line.m_y1), key(line.m_x2, line.m_y2)}) {
            const auto [from, to] = ends.equal_range(k);
            for (auto it = from; it != to; ++it)
                if (!reached[std::size_t(it->second)]) {
                    // Marked when queued, not when visited, so a closed ring ends and no segment
                    // is queued twice.
                    reached[std::size_t(it->second)] = 1;
                    todo.push_back(it->second);
                }
        }
    }
    // Collected by index, since the search finds them in no useful order.
    std::vector<int> joined;
    for (std::size_t i = 0; i < reached.size(); ++i)
        if (reached[i])
            joined.push_back(int(i));
    return joined;
}
