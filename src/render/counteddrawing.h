#pragma once
// The segments and ticks drawn in the line colour over a backdrop, with the count of the strokes
// over each pixel kept beside the picture, so that the picture follows the gunsight's noted line
// edits in place: an addition is counted and drawn, a removal lowers the count along its own
// walk and puts the backdrop back where no stroke is left. An edit then costs the pixels of what
// it changes, whatever lies under it. The view's kept drawing and the large preview use it; each
// keeps the picture and the backdrop, and the key that tells when they must be drawn afresh.

#include "doc/gunsight/gunsight.h"
#include "framework/dc/dc.h"

#include <QImage>
#include <QPoint>
#include <cstdint>

class CGunsightRenderer;

class CCountedDrawing {
public:
    // Every segment and tick of the renderer's document into picture, which holds the backdrop
    // already, and their count (for an RGB32 picture; any other is drawn without one). ptTopLeft is the picture's pixel (0, 0) in the
    // renderer's coordinates; nZoom and crLine are the renderer's zoom and line colour.
    void Draw(const CGunsightRenderer& renderer, QImage& picture, QPoint ptTopLeft, int nZoom, COLORREF crLine);
    // Brings picture, drawn by Draw when the gunsight was at revision nFrom (and followed since),
    // up to the gunsight's revision, when every revision since has its noted line edit; false,
    // with nothing changed, otherwise. backdrop is what lies under the strokes, of the picture's
    // size; the display options must be those Draw was given.
    bool Follow(const CGunsight& gunsight, std::uint64_t nFrom, QImage& picture, const QImage& backdrop);

private:
    CCoverCount m_cover;
    QPoint m_ptTopLeft;
    std::int64_t m_nOriginX = 0;
    std::int64_t m_nOriginY = 0;
    int m_nZoom = 1;
    COLORREF m_crLine = 0;
};
