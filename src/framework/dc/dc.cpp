#include "framework/dc/dc.h"

#include <QPolygon>

#include <algorithm>
#include <cstdlib>

namespace {

// The pixels of a one-pixel line from p0 toward p1: p0 included, p1 left out, whichever the
// direction. QPainter's own cosmetic lines leave out the right-most or bottom-most pixel instead,
// which for a leftward or upward line is the first one.
QPolygon LinePixels(QPoint p0, QPoint p1)
{
    QPolygon pixels;
    int dx = std::abs(p1.x() - p0.x());
    int dy = -std::abs(p1.y() - p0.y());
    int sx = p0.x() < p1.x() ? 1 : -1;
    int sy = p0.y() < p1.y() ? 1 : -1;
    int err = dx + dy;
    int x = p0.x();
    int y = p0.y();
    while (x != p1.x() || y != p1.y()) {
        pixels << QPoint(x, y);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    return pixels;
}

}  // namespace

CDC::CDC(QImage& image, QPoint ptOrigin) : m_painter(&image)
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.translate(-ptOrigin);
    ApplyPen();
    ApplyBrush();
}

CDC::~CDC() = default;

CPen CDC::SelectObject(const CPen& pen)
{
    CPen old = m_pen;
    m_pen = pen;
    ApplyPen();
    return old;
}

CBrush CDC::SelectObject(const CBrush& brush)
{
    CBrush old = m_brush;
    m_brush = brush;
    ApplyBrush();
    return old;
}

int CDC::SetROP2(int nDrawMode)
{
    int old = m_nDrawMode;
    m_nDrawMode = nDrawMode;
    m_painter.setCompositionMode(nDrawMode == R2_NOT ? QPainter::RasterOp_NotDestination
                                                     : QPainter::CompositionMode_SourceOver);
    return old;
}

int CDC::SetBkMode(int nBkMode)
{
    int old = m_nBkMode;
    m_nBkMode = nBkMode;
    return old;
}

void CDC::ApplyPen()
{
    QPen pen(ToQColor(m_pen.GetColor()));
    pen.setWidth(m_pen.GetWidth());
    if (m_pen.GetWidth() == 1) {
        pen.setCosmetic(true);
        pen.setCapStyle(Qt::FlatCap);
    } else {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    m_painter.setPen(pen);
}

void CDC::ApplyBrush()
{
    if (m_brush.IsHollow())
        m_painter.setBrush(Qt::NoBrush);
    else
        m_painter.setBrush(ToQColor(m_brush.GetColor()));
}

void CDC::MoveTo(int x, int y)
{
    m_ptCurrent = QPoint(x, y);
}

void CDC::LineTo(int x, int y)
{
    QPoint ptEnd(x, y);
    if (m_pen.GetWidth() == 1)
        m_painter.drawPoints(LinePixels(m_ptCurrent, ptEnd));
    else if (ptEnd != m_ptCurrent)  // a wide round-capped line of no length paints nothing anyway
        m_painter.drawLine(m_ptCurrent, ptEnd);
    m_ptCurrent = ptEnd;
}

void CDC::FillRect(const CRect& rc, const CBrush& brush)
{
    if (rc.Width() <= 0 || rc.Height() <= 0 || brush.IsHollow())
        return;
    auto mode = m_painter.compositionMode();
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.fillRect(rc.ToQRect(), ToQColor(brush.GetColor()));
    m_painter.setCompositionMode(mode);
}

void CDC::Ellipse(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    if (right - left < 2 || bottom - top < 2)
        return;
    // QPainter's outline of QRect(tl, br) covers tl..br + 1; two less keeps it left of right.
    m_painter.drawEllipse(QRect(QPoint(left, top), QPoint(right - 2, bottom - 2)));
}

void CDC::StretchBlt(int x, int y, int nWidth, int nHeight,
                     const QImage& src, int xSrc, int ySrc, int nSrcWidth, int nSrcHeight)
{
    if (nWidth <= 0 || nHeight <= 0 || nSrcWidth <= 0 || nSrcHeight <= 0 || src.isNull())
        return;
    auto mode = m_painter.compositionMode();
    m_painter.setCompositionMode(QPainter::CompositionMode_Source);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter.drawImage(QRect(x, y, nWidth, nHeight), src, QRect(xSrc, ySrc, nSrcWidth, nSrcHeight));
    m_painter.setCompositionMode(mode);
}
