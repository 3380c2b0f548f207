/*
 * Works out which places in a segment list a box or a chain of shared ends takes in, and keeps the
 * chosen places of segments and circles. The geometric functions return ascending places, the form
 * CSelection stores. Its two lists stay ascending, without repeats or negatives, because changes
 * pass through Normalise or Toggle or write the places in order; the binary searches rely on that.
 * Places are not checked against the document's list lengths here.
 */
#include "selection.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

CUnitBox CUnitBox::Normalised() const
{
    return {std::min(m_x1, m_x2), std::min(m_y1, m_y2), std::max(m_x1, m_x2), std::max(m_y1, m_y2)};
}

// Takes the corners in any order, so callers need not call Normalised first.
bool CUnitBox::Holds(int x, int y) const
{
    return x >= std::min(m_x1, m_x2) && x <= std::max(m_x1, m_x2) && y >= std::min(m_y1, m_y2) &&
           y <= std::max(m_y1, m_y2);
}

bool CUnitBox::Holds(const CLine& line) const { return Holds(line.m_x1, line.m_y1) && Holds(line.m_x2, line.m_y2); }

std::vector<int> LinesInBox(const std::vector<CLine>& lines, const CUnitBox& box)
{
    // Ordered once here, so the test for each segment needs no min or max.
    const CUnitBox b = box.Normalised();
    const auto in = [&b](int x, int y) { return x >= b.m_x1 && x <= b.m_x2 && y >= b.m_y1 && y <= b.m_y2; };
    std::vector<int> inside;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (in(lines[i].m_x1, lines[i].m_y1) && in(lines[i].m_x2, lines[i].m_y2))
            inside.push_back(int(i));
    return inside;
}

bool AllInBox(const std::vector<CLine>& lines, const CUnitBox& box)
{
    // all_of is true for an empty list, so emptiness is ruled out first.
    return !lines.empty() && std::all_of(lines.begin(), lines.end(), [&box](const CLine& l) { return box.Holds(l); });
}

std::vector<int> ConnectedLines(const std::vector<CLine>& lines, int nIndex)
{
    if (nIndex < 0 || std::size_t(nIndex) >= lines.size())
        return {};
    // Packs a point into one key, x in the upper half. Going through uint32_t keeps a negative y
    // from spreading its sign bits over x: (2, -1) gives 0x00000002FFFFFFFF.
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
    // Marked when queued, not when visited, so a segment goes on the list once and closed shapes
    // such as rings end the loop.
    reached[std::size_t(nIndex)] = 1;
    while (!todo.empty()) {
        const CLine& line = lines[std::size_t(todo.back())];
        todo.pop_back();
        for (const std::uint64_t k : {key(line.m_x1, line.m_y1), key(line.m_x2, line.m_y2)}) {
            const auto [from, to] = ends.equal_range(k);
            for (auto it = from; it != to; ++it)
                if (!reached[std::size_t(it->second)]) {
                    reached[std::size_t(it->second)] = 1;
                    todo.push_back(it->second);
                }
        }
    }
    std::vector<int> joined;
    // Scanning the marks by place gives ascending order, whatever order the walk took.
    for (std::size_t i = 0; i < reached.size(); ++i)
        if (reached[i])
            joined.push_back(int(i));
    return joined;
}

namespace {
void Normalise(std::vector<int>& v)
{
    if (!std::is_sorted(v.begin(), v.end()))
        std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    // The list is sorted by now, so negatives sit at the front: {3, -1, 3, 0} becomes {-1, 0, 3},
    // then {0, 3}.
    v.erase(v.begin(), std::lower_bound(v.begin(), v.end(), 0));
}

// Needs v ascending and keeps it so, since the search also gives the insertion point: 3 toggled
// into {1, 4} gives {1, 3, 4}, and toggled again gives {1, 4}.
void Toggle(std::vector<int>& v, int n)
{
    if (n < 0)
        return;
    const auto it = std::lower_bound(v.begin(), v.end(), n);
    if (it != v.end() && *it == n)
        v.erase(it);
    else
        v.insert(it, n);
}

void Merge(std::vector<int>& v, const std::vector<int>& more)
{
    v.insert(v.end(), more.begin(), more.end());
    Normalise(v);
}
}  // namespace

bool CSelection::HasLine(int nIndex) const { return std::binary_search(m_lines.begin(), m_lines.end(), nIndex); }
bool CSelection::HasCircle(int nIndex) const { return std::binary_search(m_circles.begin(), m_circles.end(), nIndex); }

void CSelection::Clear()
{
    m_lines.clear();
    m_circles.clear();
}

void CSelection::SetAll(int nLines, int nCircles)
{
    // A negative count selects none; unclamped, it would turn into a huge size.
    m_lines.resize(std::size_t(std::max(nLines, 0)));
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        m_lines[i] = int(i);
    m_circles.resize(std::size_t(std::max(nCircles, 0)));
    for (std::size_t i = 0; i < m_circles.size(); ++i)
        m_circles[i] = int(i);
}

void CSelection::SetLines(std::vector<int> lines)
{
    Normalise(lines);
    m_lines = std::move(lines);
}

void CSelection::SetCircles(std::vector<int> circles)
{
    Normalise(circles);
    m_circles = std::move(circles);
}

void CSelection::ToggleLine(int nIndex) { Toggle(m_lines, nIndex); }
void CSelection::ToggleCircle(int nIndex) { Toggle(m_circles, nIndex); }
void CSelection::AddLines(const std::vector<int>& lines) { Merge(m_lines, lines); }
void CSelection::AddCircles(const std::vector<int>& circles) { Merge(m_circles, circles); }
