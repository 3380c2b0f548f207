#pragma once
// One straight segment in gunsight units: a plain segment of the drawing or one tick of a circle.
// A value: copied, compared, and kept by value in the gunsight's lists.

#include "displayrule.h"

#include <cstdint>

class CLine {
public:
    CLine() = default;
    CLine(int x1, int y1, int x2, int y2) : m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2) {}

    bool operator==(const CLine&) const = default;

    int GetX1() const { return m_x1; }
    int GetY1() const { return m_y1; }
    int GetX2() const { return m_x2; }
    int GetY2() const { return m_y2; }

    // Draws the segment with the display rule (displayrule.h): a coordinate above 0 is lowered
    // by 1, then px = nOriginX + nZoom * x and py = nOriginY - nZoom * y. The caller selects the
    // pen. Any surface with DrawLine(x0, y0, x1, y1) on 64-bit pixels will do: the view's device
    // context, the renderer's.
    // The origin is 64-bit: the view's centre less a pan offset may lie beyond int.
    template <class Surface>
    void Draw(Surface& dc, std::int64_t nOriginX, std::int64_t nOriginY, int nZoom) const
    {
        dc.DrawLine(DisplayCoordinate(nOriginX, nZoom, m_x1, 1), DisplayCoordinate(nOriginY, nZoom, m_y1, -1),
                    DisplayCoordinate(nOriginX, nZoom, m_x2, 1), DisplayCoordinate(nOriginY, nZoom, m_y2, -1));
    }

    // The four values in order through an archive with IsStoring and 32-bit << and >>.
    template <class Archive>
    void Serialize(Archive& ar)
    {
        if (ar.IsStoring()) {
            ar << std::int32_t(m_x1) << std::int32_t(m_y1) << std::int32_t(m_x2) << std::int32_t(m_y2);
        } else {
            std::int32_t x1, y1, x2, y2;
            ar >> x1 >> y1 >> x2 >> y2;
            m_x1 = x1;
            m_y1 = y1;
            m_x2 = x2;
            m_y2 = y2;
        }
    }

    int m_x1 = 0;
    int m_y1 = 0;
    int m_x2 = 0;
    int m_y2 = 0;
};
