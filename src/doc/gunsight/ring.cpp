#include "ring.h"

#include "displayrule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {
// A unit drawn at an adjusted position: the inverse of DisplayAdjust (0 stays 0).
int Unit(std::int64_t a)
{
    const std::int64_t u = a > 0 ? a + 1 : a;
    return int(std::clamp<std::int64_t>(u, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

constexpr double kHalfPi = 1.5707963267948966;
}  // namespace

std::vector<CLine> SolidRingSegments(int cx, int cy, int r)
{
    const std::int64_t a = std::abs(std::int64_t(r));
    if (a == 0)
        return {};
    // A chord every two units or so of arc, with at least two and at most 45 a quarter.
    const int n = int(std::clamp<std::int64_t>((a + 1) / 2, 2, 45));
    struct Offset {
        std::int64_t dx, dy;
    };
    std::vector<Offset> quarter;
    for (int i = 0; i <= n; ++i) {
        const double theta = kHalfPi * i / n;
        const Offset o{std::llround(double(a) * std::cos(theta)), std::llround(double(a) * std::sin(theta))};
        if (quarter.empty() || quarter.back().dx != o.dx || quarter.back().dy != o.dy)
            quarter.push_back(o);
    }

    const std::int64_t acx = DisplayAdjust(cx);
    const std::int64_t acy = DisplayAdjust(cy);
    const auto segment = [&](Offset p, Offset q) {
        return CLine(Unit(acx + p.dx), Unit(acy + p.dy), Unit(acx + q.dx), Unit(acy + q.dy));
    };
    std::vector<CLine> lines;
    // Each quarter's chords run the same way as their images, so that the pixel every line
    // leaves out at its end is left out in the mirrored place too.
    for (int sx : {1, -1})
        for (int sy : {1, -1})
            for (std::size_t i = 0; i + 1 < quarter.size(); ++i)
                lines.push_back(segment({sx * quarter[i].dx, sy * quarter[i].dy},
                                        {sx * quarter[i + 1].dx, sy * quarter[i + 1].dy}));
    lines.push_back(segment({0, a}, {0, a - 1}));
    lines.push_back(segment({0, -a}, {0, -a + 1}));
    return lines;
}
