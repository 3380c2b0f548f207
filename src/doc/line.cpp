#include "line.h"

#include "framework/linesurface.h"

#include <cstdint>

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
// Units 0 and 1 share a pixel: that is how the editor has always shown a gunsight. In 64 bits,
// so that no unit, zoom and origin can overflow; the surface clips what lies off it.
std::int64_t ToPixel(std::int64_t nOrigin, int nZoom, int u, int nSign)
{
    const std::int64_t nAdjusted = u > 0 ? std::int64_t(u) - 1 : u;
    return nOrigin + nSign * std::int64_t(nZoom) * nAdjusted;
}
}  // namespace

void CLine::Draw(CLineSurface& dc, std::int64_t nOriginX, std::int64_t nOriginY, int nZoom) const
{
    dc.DrawLine(ToPixel(nOriginX, nZoom, m_x1, 1), ToPixel(nOriginY, nZoom, m_y1, -1),
                ToPixel(nOriginX, nZoom, m_x2, 1), ToPixel(nOriginY, nZoom, m_y2, -1));
}
