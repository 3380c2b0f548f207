#include "line.h"

#include "framework/linesurface.h"

#include <algorithm>
#include <cstdint>
#include <limits>

IMPLEMENT_SERIAL(CLine, CObject, 1)

void CLine::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_x1 << m_y1 << m_x2 << m_y2;
    } else {
        std::int32_t x1, y1, x2, y2;
        ar >> x1 >> y1 >> x2 >> y2;
        m_x1 = x1;
        m_y1 = y1;
        m_x2 = x2;
        m_y2 = y2;
    }
}

namespace {
// Units 0 and 1 share a pixel: that is how the editor has always shown a gunsight.
int ToPixel(int nOrigin, int nZoom, int u, int nSign)
{
    const std::int64_t nAdjusted = u > 0 ? std::int64_t(u) - 1 : u;
    const std::int64_t nPixel = std::int64_t(nOrigin) + nSign * std::int64_t(nZoom) * nAdjusted;
    // Values far outside any window must not wrap round onto the screen.
    return int(std::clamp<std::int64_t>(nPixel, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void CLine::Draw(CLineSurface& dc, int nOriginX, int nOriginY, int nZoom) const
{
    dc.MoveTo(ToPixel(nOriginX, nZoom, m_x1, 1), ToPixel(nOriginY, nZoom, m_y1, -1));
    dc.LineTo(ToPixel(nOriginX, nZoom, m_x2, 1), ToPixel(nOriginY, nZoom, m_y2, -1));
}
