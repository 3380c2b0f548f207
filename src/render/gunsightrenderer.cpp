#include "render/gunsightrenderer.h"

#include "doc/gunsight/editor.h"

namespace {
constexpr int kReticleRadius = 52;
constexpr COLORREF kGridColor = RGB(192, 192, 192);
}  // namespace

QRect WarbirdsSourceRect(int nWidth, int nHeight, int nZoom, int nPanX, int nPanY)
{
    if (nZoom == 1)
        return QRect(0, 0, nWidth, nHeight);
    return QRect(nPanX / nZoom - (nWidth / 2) / nZoom + nWidth / 2, nPanY / nZoom - (nHeight / 2) / nZoom + nHeight / 2,
                 nWidth / nZoom + nPanX / nZoom, nHeight / nZoom + nPanY / nZoom);
}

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

void CGunsightRenderer::DrawBackground(CDC& dc) const
{
    if (m_options.m_nBackground == ID_BACKGROUND_WARBIRDS) {
        DrawWarbirdsPicture(dc);
        return;
    }
    CBrush brush(m_options.m_crBackground);
    CBrush oldBrush = dc.SelectObject(brush);
    dc.FillRect(m_rcDraw, brush);
    CPen pen(1, m_options.m_nBackground == ID_BACKGROUND_WHITE ? RGB(0, 0, 0) : RGB(255, 255, 255));
    CPen oldPen = dc.SelectObject(pen);
    if (m_options.m_nZoom == 1)
        DrawReticle(dc);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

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
    // Where a panned picture no longer reaches, the area is white, as on a new image: the
    // previous frame never shows through, and the editor and `kestrova-cli render` agree.
    dc.FillRect(m_rcDraw, CBrush(RGB(255, 255, 255)));
    const int W = m_picture.width();
    const int H = m_picture.height();
    const int Z = m_options.m_nZoom;
    if (Z > 1) {
        // A pan far beyond the picture leaves nothing of it to show; the rectangle's own
        // arithmetic would overflow there.
        const std::int64_t x = m_options.m_nPanX / Z - (W / 2) / Z + W / 2;
        const std::int64_t y = m_options.m_nPanY / Z - (H / 2) / Z + H / 2;
        const std::int64_t w = W / Z + m_options.m_nPanX / Z;
        const std::int64_t h = H / Z + m_options.m_nPanY / Z;
        if (w <= 0 || h <= 0 || x >= W || y >= H || x + w <= 0 || y + h <= 0)
            return;
    }
    QRect src = WarbirdsSourceRect(W, H, Z, m_options.m_nPanX, m_options.m_nPanY);
    dc.StretchBlt(m_rcDraw.left, m_rcDraw.top, m_rcDraw.Width(), m_rcDraw.Height(), m_picture, src.x(), src.y(),
                  src.width(), src.height());
}

void CGunsightRenderer::DrawGrid(CDC& dc) const
{
    const int nStep = GridStep(m_options.m_nGrid, m_options.m_nZoom);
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

void CGunsightRenderer::DrawSelection(CDC& dc) const
{
    const int s = m_doc.GetSelLine();
    if (s < 0)
        return;
    CPen oldPen = dc.SelectObject(CPen(m_options.m_nZoom, m_options.m_crSelect));
    if (const CLine* pLine = m_doc.GetLine(s)) {
        const COrigin origin = DisplayOrigin();
        pLine->Draw(dc, origin.x, origin.y, m_options.m_nZoom);
    }
    dc.SelectObject(oldPen);
}

QImage RenderDrawing(const CGunsightEditor& doc, const CRect& rcDraw, const CDisplayOptions& options,
                     const QImage& picture)
{
    QImage image(rcDraw.Width(), rcDraw.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CDC dc(image, rcDraw.TopLeft());
        CGunsightRenderer(doc, rcDraw, DrawCenter(rcDraw), options, picture).Draw(dc);
    }
    return image;
}
