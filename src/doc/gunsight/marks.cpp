#include "marks.h"

#include "displayrule.h"
#include "transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {
CLine DotAtDrawn(std::int64_t a, std::int64_t b)
{
    const int y = UnitOfDrawn(b);
    // Toward the next position to the right; at the far right end from the one before it,
    // backwards, so that the pixel left out is still the other one.
    if (a + 1 <= std::numeric_limits<int>::max() - 1)
        return {UnitOfDrawn(a), y, UnitOfDrawn(a + 1), y};
    return {UnitOfDrawn(a), y, UnitOfDrawn(a - 1), y};
}
}  // namespace

CLine DotSegment(int x, int y)
{
    CLine dot = DotAtDrawn(DisplayAdjust(x), DisplayAdjust(y));
    dot.m_x1 = x;
    dot.m_y1 = dot.m_y2 = y;
    return dot;
}

std::vector<CLine> SolidArcSegments(int cx, int cy, int r, int nFrom, int nTo)
{
    const std::int64_t a = std::abs(std::int64_t(r));
    if (a == 0)
        return {};
    std::int64_t nSpan = ((std::int64_t(nTo) - nFrom) % 360 + 360) % 360;
    const bool bWhole = nSpan == 0;
    if (bWhole)
        nSpan = 360;
    // As many chords as a solid ring of this radius has over the same angle.
    const std::int64_t nQuarter = std::clamp<std::int64_t>((a + 1) / 2, 2, 45);
    const std::int64_t nChords = std::max<std::int64_t>(1, (nQuarter * nSpan + 45) / 90);
    const std::int64_t acx = DisplayAdjust(cx);
    const std::int64_t acy = DisplayAdjust(cy);
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    struct Point {
        std::int64_t x, y;
        bool operator==(const Point&) const = default;
    };
    std::vector<Point> points;
    for (std::int64_t i = 0; i <= nChords; ++i) {
        const double dAngle = (double(nFrom) + double(nSpan) * double(i) / double(nChords)) * kDegree;
        const Point p{acx + std::llround(double(a) * std::cos(dAngle)),
                      acy + std::llround(double(a) * std::sin(dAngle))};
        if (points.empty() || !(points.back() == p))
            points.push_back(p);
    }
    std::vector<CLine> lines;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        lines.emplace_back(UnitOfDrawn(points[i].x), UnitOfDrawn(points[i].y), UnitOfDrawn(points[i + 1].x),
                           UnitOfDrawn(points[i + 1].y));
    if (!bWhole || points.size() == 1)
        lines.push_back(DotAtDrawn(points.back().x, points.back().y));
    return lines;
}
