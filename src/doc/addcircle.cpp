// Circle tick generation: a ring of 36 radial ticks, 3 pixels long at the zoom the circle was
// made at, one every 10 degrees, computed in pixels and only then turned into units.

#include "kestrovadoc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
// Slightly below pi / 180; the ticks of every gunsight made so far depend on this exact value.
constexpr double K = 3.1415926535 / 180;

// Arithmetic as on 32-bit ints, without undefined overflow for far-out input.
int Wrap(std::int64_t n) { return static_cast<int>(static_cast<std::uint32_t>(n)); }
int TruncToInt(double d) { return Wrap(static_cast<std::int64_t>(d)); }
}  // namespace

void CKestrovaDoc::AddCircle(int px, int py, int nRadius, int nZoom)
{
    // Callers pass 1 to 5; anything else must not divide by zero.
    const std::int64_t nZ = std::clamp(nZoom, 1, 5);
    const auto toUnitX = [&](int nPixel) { return Wrap((std::int64_t(nPixel) - m_nOriginX) / nZ); };
    const auto toUnitY = [&](int nPixel) { return Wrap((std::int64_t(m_nOriginY) - nPixel) / nZ); };

    if (GetCircleCount() == 0)
        m_nCircleCount = 0;
    const int cx = toUnitX(px);
    const int cy = toUnitY(py);
    ++m_nCircleCount;
    const int r = Wrap(nRadius / nZ);
    AppendCircle(m_nCircleCount, cx, cy, r);
    // The circle just appended; the counter names it too while the two agree, as they do
    // everywhere the editor makes circles.
    CCircle& circle = *m_circles.back();

    const double R = nRadius;
    const double Rin = R - 3.0;
    const double A = px;
    const double B = py;
    circle.ReserveTicks(36);
    for (double theta = 0.0; theta < 360.0; theta += 10.0) {
        const double phi = theta * K;
        const double dCos = std::cos(phi);
        const double dSin = std::sin(phi);
        const int ox = TruncToInt(A + R * dCos);
        const int oy = TruncToInt(B + R * dSin);
        const int ix = TruncToInt(A + Rin * dCos);
        const int iy = TruncToInt(B + Rin * dSin);
        const int x1 = toUnitX(ox);
        const int y1 = toUnitY(oy);
        int x2 = toUnitX(ix);
        const int y2 = toUnitY(iy);
        if (x1 == x2)
            x2 = Wrap(std::int64_t(x2) - 1);
        circle.AddTick(x1, y1, x2, y2);
    }
}
