/*
 * Works out the mirror images of a segment so that they match on screen instead of in plain
 * arithmetic. Each axis mirror maps a coordinate through MirrorUnit, and the diagonal images come
 * from exchanging x and y first. MirrorImages lists the candidates for a mode and keeps those
 * whose drawn stroke hasn't occurred yet.
 */
#include "mirror.h"

#include "displayrule.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

int MirrorUnit(int u)
{
    // In 64 bits, since 1 - u overflows int for the lowest values. Unit 5 gives -4, and as 5 is
    // drawn at 4, the two lie equally far from the centre.
    const std::int64_t n = 1 - std::int64_t(u);
    return int(std::min<std::int64_t>(n, std::numeric_limits<int>::max()));
}

CLine MirrorLeftRight(const CLine& line)
{
    return {MirrorUnit(line.m_x1), line.m_y1, MirrorUnit(line.m_x2), line.m_y2};
}

CLine MirrorUpDown(const CLine& line) { return {line.m_x1, MirrorUnit(line.m_y1), line.m_x2, MirrorUnit(line.m_y2)}; }

namespace {
CLine SwapAxes(const CLine& line) { return {line.m_y1, line.m_x1, line.m_y2, line.m_x2}; }

// What the display rule draws from, with the ends in a fixed order: two segments with the same
// key are the same stroke on screen, whichever way each was drawn.
std::array<std::int64_t, 4> PixelKey(const CLine& line)
{
    // For example, 0,0,5,0 and 5,1,1,1 both give the key 0,0,4,0.
    const std::array<std::int64_t, 2> a = {DisplayAdjust(line.m_x1), DisplayAdjust(line.m_y1)};
    const std::array<std::int64_t, 2> b = {DisplayAdjust(line.m_x2), DisplayAdjust(line.m_y2)};
    const auto& [first, second] = std::minmax(a, b);
    return {first[0], first[1], second[0], second[1]};
}
}  // namespace

std::vector<CLine> MirrorImages(const CLine& line, EMirror mode)
{
    std::vector<CLine> candidates;
    switch (mode) {
    case EMirror::none: break;
    case EMirror::leftRight: candidates = {MirrorLeftRight(line)}; break;
    case EMirror::upDown: candidates = {MirrorUpDown(line)}; break;
    case EMirror::fourWays:
    case EMirror::eightWays:
        candidates = {MirrorLeftRight(line), MirrorUpDown(line), MirrorUpDown(MirrorLeftRight(line))};
        if (mode == EMirror::eightWays) {
            const CLine swapped = SwapAxes(line);
            candidates.insert(candidates.end(), {swapped, MirrorLeftRight(swapped), MirrorUpDown(swapped),
                                                 MirrorUpDown(MirrorLeftRight(swapped))});
        }
        break;
    }

    // Starts with the segment's own key, so an image falling on the segment is dropped too. For
    // 2,0,6,0 in four ways, only -1,0,-5,0 is kept: the up-down image 2,1,6,1 has the segment's
    // key, and -1,1,-5,1 has that of the left-right image.
    std::vector<std::array<std::int64_t, 4>> seen = {PixelKey(line)};
    std::vector<CLine> images;
    for (const CLine& image : candidates) {
        const std::array<std::int64_t, 4> key = PixelKey(image);
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            continue;
        seen.push_back(key);
        images.push_back(image);
    }
    return images;
}
