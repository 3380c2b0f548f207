/*
 * Paints a gunsight in layers onto a device context, so that whatever is drawn later covers what
 * was drawn before. The plain background and the grid are placed from the drawing rectangle, the
 * reticle from the centre alone, and the segments, circles and selection from DisplayOrigin(),
 * which takes the pan off the centre. The steps share the document, the options and the pen
 * selected into the device; a step that selects a pen puts the former one back before it returns.
 * RenderDrawing runs the same steps over an image in memory.
 */
#include "render/gunsightrenderer.h"

#include "doc/gunsight/editor.h"

#include <algorithm>

namespace {
// In pixels and never multiplied by the zoom, since the reticle is drawn at zoom 1 only.
constexpr int kReticleRadius = 52;
constexpr COLORREF kGridColor = RGB(192, 192, 192);
}  // namespace

// Halves are truncated before they are divided by the zoom, which keeps the part around the
// picture's middle pixel: 400 wide at zoom 2 gives x = 200 - 100 = 100 and width 200. nZoom must
// not be 0.
QRect WarbirdsSourceRect(int nWidth, int nHeight, int nZoom)
{
    if (nZoom == 1)
        return QRect(0, 0, nWidth, nHeight);
    return QRect(nWidth / 2 - (nWidth / 2) / nZoom, nHeight / 2 - (nHeight / 2) / nZoom, nWidth / nZoom,
                 nHeight / nZoom);
}

// The document and the picture are held by reference and must outlive the renderer; the rectangle,
// centre and options are copied, so later changes to the caller's options do not show.
CGunsightRenderer::CGunsightRenderer(const CGunsightEditor& doc, const CRect& rcDraw, QPoint ptCenter,
                                     const CDisplayOptions& options, const QImage& picture)
    : m_doc(doc), m_rcDraw(rcDraw), m_ptCenter(ptCenter), m_options(options), m_picture(picture)
{}

void CGunsightRenderer::Draw(CDC& dc) const
{
    DrawBackground(dc);
    if (m_options.m_nGrid != ID_GRID_NONE)
        DrawGrid(dc);
    DrawSegments(dc);
    if (m_doc.GetCircleCount() != 0)
        DrawCircles(dc);
    DrawSelection(dc);
}

// The brush fills the rectangle and stays selected with the pen while DrawReticle runs, because
// that method selects nothing itself. The picture branch returns before either is selected, so it
// has nothing to restore.
void CGunsightRenderer::DrawBackground(CDC& dc) const
{
    if (m_options.m_nBackground == ID_BACKGROUND_WARBIRDS) {
        DrawWarbirdsPicture(dc);
        return;
    }
    CBrush brush(m_options.m_crBackground);
    CBrush oldBrush = dc.SelectObject(brush);
    dc.FillRect(m_rcDraw, brush);
    // The contrast follows the background's command identifier, not the fill colour: a white
    // background gets a black reticle, the other plain ones a white one.
    CPen pen(1, m_options.m_nBackground == ID_BACKGROUND_WHITE ? RGB(0, 0, 0) : RGB(255, 255, 255));
    CPen oldPen = dc.SelectObject(pen);
    if (m_options.m_nZoom == 1 && m_options.m_bReticle)
        DrawReticle(dc);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

// Four arms run from the circle's edge to the sides of the rectangle, leaving the inside of the
// circle free of lines. The centre is used without the pan.
void CGunsightRenderer::DrawReticle(CDC& dc) const
{
    const int cx = m_ptCenter.x();
    const int cy = m_ptCenter.y();
    const int r = kReticleRadius;
    dc.Ellipse(cx - r, cy - r, cx + r, cy + r);
    dc.MoveTo(cx + r, cy);
    dc.LineTo(m_rcDraw.right, cy);
    dc.MoveTo(cx - r, cy);
    dc.LineTo(m_rcDraw.left, cy);
    dc.MoveTo(cx, cy - r);
    dc.LineTo(cx, m_rcDraw.top);
    dc.MoveTo(cx, cy + r);
    dc.LineTo(cx, m_rcDraw.bottom);
}

void CGunsightRenderer::DrawWarbirdsPicture(CDC& dc) const
{
    const int W = m_picture.width();
    const int H = m_picture.height();
    // An empty picture or rectangle would leave nothing to scale and zero sizes to divide by, so
    // the rectangle is filled white instead.
    if (W <= 0 || H <= 0 || m_rcDraw.Width() <= 0 || m_rcDraw.Height() <= 0) {
        dc.FillRect(m_rcDraw, CBrush(RGB(255, 255, 255)));
        return;
    }
    // Unpanned, the source rectangle fills the drawing rectangle; the whole picture lies around
    // it at that scale, and a pan moves it with the drawing.
    const QRect src = WarbirdsSourceRect(W, H, m_options.m_nZoom);
    const int nPanX = m_options.m_nZoom > 1 ? m_options.m_nPanX : 0;
    const int nPanY = m_options.m_nZoom > 1 ? m_options.m_nPanY : 0;
    // Drawing pixels per picture pixel. For a rectangle 200 wide at left 0 and a picture 400 wide
    // at zoom 2, sx is 200 / 200 = 1 and the whole picture spans -100 to 300; a pan of 150 moves
    // it to -250 to 150, leaving 50 pixels on the right for the edge strip.
    const double sx = double(m_rcDraw.Width()) / src.width();
    const double sy = double(m_rcDraw.Height()) / src.height();
    const QRectF whole(m_rcDraw.left - double(nPanX) - src.x() * sx, m_rcDraw.top - double(nPanY) - src.y() * sy,
                       W * sx, H * sy);
    const QRectF area(m_rcDraw.left, m_rcDraw.top, m_rcDraw.Width(), m_rcDraw.Height());
    // Where the picture ends, its edge goes on: each strip beside it is its outermost column
    // (or row) stretched out, and each corner its corner pixel.
    const double xs[] = {std::min(area.left(), whole.left()), whole.left(), whole.right(),
                         std::max(area.right(), whole.right())};
    const double ys[] = {std::min(area.top(), whole.top()), whole.top(), whole.bottom(),
                         std::max(area.bottom(), whole.bottom())};
    // Source ranges matching the three columns of xs: the first pixel column, the whole width, the
    // last pixel column. srcYs does the same for rows.
    const double srcXs[][2] = {{0, 1}, {0, double(W)}, {W - 1.0, double(W)}};
    const double srcYs[][2] = {{0, 1}, {0, double(H)}, {H - 1.0, double(H)}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const QRectF target = QRectF(QPointF(xs[i], ys[j]), QPointF(xs[i + 1], ys[j + 1])) & area;
            // Where the picture reaches past the area a strip has no width or height; skipping it
            // here also keeps the divisions below from dividing by zero.
            if (target.isEmpty())
                continue;
            // The part of the piece that shows, in the piece's own source pixels.
            const QRectF piece(QPointF(xs[i], ys[j]), QPointF(xs[i + 1], ys[j + 1]));
            const double kx = (srcXs[i][1] - srcXs[i][0]) / piece.width();
            const double ky = (srcYs[j][1] - srcYs[j][0]) / piece.height();
            const QRectF source(srcXs[i][0] + (target.left() - piece.left()) * kx,
                                srcYs[j][0] + (target.top() - piece.top()) * ky, target.width() * kx,
                                target.height() * ky);
            dc.StretchBlt(target, m_picture, source);
        }
}

void CGunsightRenderer::DrawGrid(CDC& dc) const
{
    const int nStep = GridStep(m_options.m_nGrid, m_options.m_nZoom);
    // A step of 0 would keep the loops below from ever ending.
    if (nStep <= 0)
        return;
    CPen oldPen = dc.SelectObject(CPen(1, kGridColor));
    // Anchored to the rectangle, not to the display origin: panning leaves the grid in place.
    const int gx = (m_rcDraw.left + m_rcDraw.right) / 2;
    const int gy = (m_rcDraw.top + m_rcDraw.bottom) / 2;
    auto horizontal = [&](int y) {
        dc.MoveTo(m_rcDraw.left, y);
        dc.LineTo(m_rcDraw.right, y);
    };
    auto vertical = [&](int x) {
        dc.MoveTo(x, m_rcDraw.top);
        dc.LineTo(x, m_rcDraw.bottom);
    };
    // Both loops start at the middle and go outwards, so a line runs through it whatever the step:
    // from 0 to 100 with step 20 they draw 50, 70, 90 and then 50, 30, 10.
    for (int y = gy; y < m_rcDraw.bottom; y += nStep)
        horizontal(y);
    for (int y = gy; y > m_rcDraw.top; y -= nStep)
        horizontal(y);
    for (int x = gx; x < m_rcDraw.right; x += nStep)
        vertical(x);
    for (int x = gx; x > m_rcDraw.left; x -= nStep)
        vertical(x);
    dc.SelectObject(oldPen);
}

// The pen is as wide as the zoom, so a line thickens in step with the distances. Going from the
// last index down leaves the lowest one on top.
void CGunsightRenderer::DrawSegments(CDC& dc) const
{
    CPen oldPen = dc.SelectObject(CPen(m_options.m_nZoom, m_options.m_crLine));
    const COrigin origin = DisplayOrigin();
    for (int i = m_doc.GetLineCount() - 1; i >= 0; --i)
        m_doc.GetLine(i)->Draw(dc, origin.x, origin.y, m_options.m_nZoom);
    dc.SelectObject(oldPen);
}

void CGunsightRenderer::DrawCircles(CDC& dc) const
{
    CPen oldPen = dc.SelectObject(CPen(m_options.m_nZoom, m_options.m_crLine));
    const COrigin origin = DisplayOrigin();
    for (int i = m_doc.GetCircleCount() - 1; i >= 0; --i) {
        const CCircle* pCircle = m_doc.GetCircle(i);
        if (!pCircle)
            break;
        pCircle->Draw(dc, origin.x, origin.y, m_options.m_nZoom);
    }
    dc.SelectObject(oldPen);
}

// Repaints the chosen items over their normal drawing. During a drag only this copy is shifted, so
// the items also remain at their old place in the line colour. The single selected line comes last
// and takes no shift.
void CGunsightRenderer::DrawSelection(CDC& dc) const
{
    CPen oldPen = dc.SelectObject(CPen(m_options.m_nZoom, m_options.m_crSelect));
    const COrigin origin = DisplayOrigin();
    const CSelection& chosen = m_doc.GetSelection();
    if (!chosen.IsEmpty()) {
        // Moved by whole zoom steps while dragged; the drawn position is what moves.
        const std::int64_t ox = origin.x + std::int64_t(m_options.m_nSelShiftX) * m_options.m_nZoom;
        // Subtracted because units grow upwards and pixels downwards: a shift of 3 at zoom 4 moves
        // the copy up 12 pixels. Widening before the multiplication keeps a large shift from
        // overflowing int.
        const std::int64_t oy = origin.y - std::int64_t(m_options.m_nSelShiftY) * m_options.m_nZoom;
        for (int i : chosen.GetLines())
            if (const CLine* pLine = m_doc.GetLine(i))
                pLine->Draw(dc, ox, oy, m_options.m_nZoom);
        for (int i : chosen.GetCircles())
            if (const CCircle* pCircle = m_doc.GetCircle(i))
                pCircle->Draw(dc, ox, oy, m_options.m_nZoom);
    }
    const int s = m_doc.GetSelLine();
    if (s >= 0)
        if (const CLine* pLine = m_doc.GetLine(s))
            pLine->Draw(dc, origin.x, origin.y, m_options.m_nZoom);
    dc.SelectObject(oldPen);
}

QImage RenderDrawing(const CGunsightEditor& doc, const CRect& rcDraw, const CDisplayOptions& options,
                     const QImage& picture)
{
    QImage image(rcDraw.Width(), rcDraw.Height(), QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so it is filled before anything is painted.
    image.fill(Qt::white);
    {
        // The rectangle's top left corner is handed over as the origin, so the drawing keeps its
        // own coordinates while the image starts at 0, 0. The inner scope ends the device context
        // before the image is returned.
        CDC dc(image, rcDraw.TopLeft());
        CGunsightRenderer(doc, rcDraw, DrawCenter(rcDraw), options, picture).Draw(dc);
    }
    return image;
}
