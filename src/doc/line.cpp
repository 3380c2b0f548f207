/*
 * Stores a segment's four coordinates in an archive and draws it through the shared display rule.
 */
#include "line.h"

#include "displayrule.h"
#include "framework/linesurface.h"

IMPLEMENT_SERIAL(CLine, CObject, 1)

void CLine::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_x1 << m_y1 << m_x2 << m_y2;
    } else {
        // If a read throws, the members keep their old values.
        std::int32_t x1, y1, x2, y2;
        ar >> x1 >> y1 >> x2 >> y2;
        m_x1 = x1;
        m_y1 = y1;
        m_x2 = x2;
        m_y2 = y2;
    }
}

void CLine::Draw(CLineSurface& dc, std::int64_t nOriginX, std::int64_t nOriginY, int nZoom) const
{
    // With origin 100 and zoom 2, x = 3 lands at 104 and y = 3 at 96.
    dc.DrawLine(DisplayCoordinate(nOriginX, nZoom, m_x1, 1), DisplayCoordinate(nOriginY, nZoom, m_y1, -1),
                DisplayCoordinate(nOriginX, nZoom, m_x2, 1), DisplayCoordinate(nOriginY, nZoom, m_y2, -1));
}
