#pragma once
// One straight segment in gunsight units: a plain segment of the drawing or one tick of a circle.

#include "framework/object.h"

#include <cstdint>

class CLineSurface;

class CLine : public CObject {
    DECLARE_SERIAL(CLine)
public:
    // Creation by class name gives a segment at the aiming point; Serialize fills it in.
    CLine() = default;
    CLine(int x1, int y1, int x2, int y2) : m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2) {}

    // The four values in order, each as a 32-bit little-endian signed value.
    void Serialize(CArchive& ar) override;

    int GetX1() const { return m_x1; }
    int GetY1() const { return m_y1; }
    int GetX2() const { return m_x2; }
    int GetY2() const { return m_y2; }

    // Draws the segment with the display rule (displayrule.h): a coordinate above 0 is lowered
    // by 1, then px = nOriginX + nZoom * x and py = nOriginY - nZoom * y. The caller selects the
    // pen.
    // The origin is 64-bit: the view's centre less a pan offset may lie beyond int.
    void Draw(CLineSurface& dc, std::int64_t nOriginX, std::int64_t nOriginY, int nZoom) const;

    int m_x1 = 0;
    int m_y1 = 0;
    int m_x2 = 0;
    int m_y2 = 0;
};
