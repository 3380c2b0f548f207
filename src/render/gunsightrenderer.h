#pragma once
// The painting of the drawing rectangle from the document and the display options: the
// background (a plain colour with the reference reticle, or the stretched reflector-glass
// picture), the grid, the segments, the circles and the selection on top. The editor view,
// `kestrova-cli render` and the pixel tests all paint through this class, so what one shows the
// others show. Nothing is cached: every call reads the document afresh.

#include "render/displayoptions.h"

#include "framework/dc/dc.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdint>

class CGunsightEditor;

// Centre pixel of the drawing rectangle, each half truncated toward zero.
constexpr QPoint DrawCenter(const CRect& rc)
{
    return {rc.left + (rc.right - rc.left) / 2, rc.top + (rc.bottom - rc.top) / 2};
}

// The part of a W x H picture that is stretched over the unpanned drawing rectangle (x, y,
// width, height): all of it at 100 %, the middle 1/Z above. A pan moves the stretched picture
// with the drawing, at the same scale.
QRect WarbirdsSourceRect(int nWidth, int nHeight, int nZoom);

class CGunsightRenderer {
public:
    // rcDraw and ptCenter in the surface's coordinates; picture is the reflector glass.
    CGunsightRenderer(const CGunsightEditor& doc, const CRect& rcDraw, QPoint ptCenter, const CDisplayOptions& options,
                      const QImage& picture);

    // The whole drawing in the paint's order: background, grid, segments, circles, selection.
    void Draw(CDC& dc) const;

    // The paint's steps one by one, for a caller that does more between them.
    void DrawBackground(CDC& dc) const;
    void DrawWarbirdsPicture(CDC& dc) const;
    void DrawGrid(CDC& dc) const;
    void DrawSegments(CDC& dc) const;
    void DrawCircles(CDC& dc) const;
    void DrawSelection(CDC& dc) const;

    // The display origin: unit 0 falls here. In 64 bits, since the centre less a pan of any int
    // may lie beyond int.
    struct COrigin {
        std::int64_t x;
        std::int64_t y;
    };
    COrigin DisplayOrigin() const
    {
        return {std::int64_t(m_ptCenter.x()) - m_options.m_nPanX, std::int64_t(m_ptCenter.y()) - m_options.m_nPanY};
    }

private:
    void DrawReticle(CDC& dc) const;

    const CGunsightEditor& m_doc;
    CRect m_rcDraw;
    QPoint m_ptCenter;
    CDisplayOptions m_options;
    const QImage& m_picture;
};

// The drawing rectangle alone as an image of its size, painted as the view paints it.
QImage RenderDrawing(const CGunsightEditor& doc, const CRect& rcDraw, const CDisplayOptions& options,
                     const QImage& picture);
