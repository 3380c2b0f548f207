#include "framework/dc/dc.h"

#include <QPolygon>
#include <QRegion>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using Int128 = __int128;

template <typename T>
T FloorDiv(T a, T b)  // b > 0
{
    T q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

template <typename T>
T CeilDiv(T a, T b)  // b > 0
{
    return -FloorDiv(-a, b);
}

// The pixels of a one-pixel line from p0 toward p1 that fall inside [0, w) x [0, h), in the
// line's order: p0 included, p1 left out, whichever the direction. (QPainter's own cosmetic
// lines leave out the right-most or bottom-most pixel instead, which for a leftward or upward
// line is the first one.)
//
// These are the pixels of Bresenham's error loop: along the major axis the line takes one pixel
// a step, L = max(|dx|, |dy|) in all, and after k steps the minor axis has moved
// floor((2km + L) / 2L) pixels, m = min(|dx|, |dy|); a tie moves on. That closed form gives the
// first and last step that can show, so only those are visited: the cost is bounded by the
// image's size whatever the ends, and no value here can overflow for ends within +-2^40.
template <typename Wide, typename Plot>
void ForEachLinePixelIn(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, int w, int h, Plot&& plot)
{
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    const bool bXMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t L = std::max(std::abs(dx), std::abs(dy));
    const std::int64_t m = std::min(std::abs(dx), std::abs(dy));
    if (L == 0 || w <= 0 || h <= 0)
        return;
    const std::int64_t sMajor = (bXMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t sMinor = (bXMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t p0 = bXMajor ? x0 : y0;
    const std::int64_t q0 = bXMajor ? y0 : x0;
    const std::int64_t nMajor = bXMajor ? w : h;
    const std::int64_t nMinor = bXMajor ? h : w;

    // Steps whose major coordinate lies inside.
    Wide kLo = 0;
    Wide kHi = L - 1;
    if (sMajor > 0) {
        kLo = std::max<Wide>(kLo, -p0);
        kHi = std::min<Wide>(kHi, nMajor - 1 - p0);
    } else {
        kLo = std::max<Wide>(kLo, p0 - (nMajor - 1));
        kHi = std::min<Wide>(kHi, p0);
    }
    // Of those, the steps whose minor offset j = floor((2km + L) / 2L) keeps the minor
    // coordinate inside: a <= j <= b.
    const Wide a = sMinor > 0 ? Wide(-q0) : Wide(q0 - (nMinor - 1));
    const Wide b = sMinor > 0 ? Wide(nMinor - 1 - q0) : Wide(q0);
    if (m == 0) {
        if (a > 0 || b < 0)
            return;
    } else {
        kLo = std::max<Wide>(kLo, CeilDiv(2 * Wide(L) * a - L, 2 * Wide(m)));
        kHi = std::min<Wide>(kHi, FloorDiv(2 * Wide(L) * (b + 1) - 1 - L, 2 * Wide(m)));
    }
    if (kLo > kHi)
        return;

    const std::int64_t nFirst = std::int64_t(kLo);
    const std::int64_t nCount = std::int64_t(kHi - kLo) + 1;
    const Wide nNumerator = 2 * kLo * m + L;
    std::int64_t j = std::int64_t(nNumerator / (2 * L));
    std::int64_t r = std::int64_t(nNumerator % (2 * L));
    int nMajorAt = int(p0 + sMajor * nFirst);
    for (std::int64_t i = 0; i < nCount; ++i) {
        const int nMinorAt = int(q0 + sMinor * j);
        if (bXMajor)
            plot(nMajorAt, nMinorAt);
        else
            plot(nMinorAt, nMajorAt);
        nMajorAt += int(sMajor);
        r += 2 * m;
        if (r >= 2 * L) {
            r -= 2 * L;
            ++j;
        }
    }
}

// Lines wholly to one side of the image are passed over at once; lines whose ends are near
// enough for the closed form's products to fit in 64 bits take the cheaper arithmetic.
template <typename Plot>
void ForEachLinePixel(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, int w, int h, Plot&& plot)
{
    if ((x0 < 0 && x1 < 0) || (y0 < 0 && y1 < 0) || (x0 >= w && x1 >= w) || (y0 >= h && y1 >= h))
        return;
    constexpr std::int64_t kNear = std::int64_t(1) << 28;
    auto near = [](std::int64_t n) { return n > -kNear && n < kNear; };
    if (near(x0) && near(y0) && near(x1) && near(y1))
        ForEachLinePixelIn<std::int64_t>(x0, y0, x1, y1, w, h, plot);
    else
        ForEachLinePixelIn<Int128>(x0, y0, x1, y1, w, h, plot);
}

// The pixels a pen of width nWidth covers about the pixel it is centred on: a disc of that
// diameter. Its middle lies on the pixel for odd widths and on the pixel's left and top edges
// for even ones (where QPainter centres a wide pen), and it is symmetric about that middle both
// ways, so a line stamped with it and the line's mirror image cover pixels that mirror each other.
QRegion PenStamp(int nWidth)
{
    const int nLow = -nWidth / 2;
    const double dMiddle = nLow + (nWidth - 1) / 2.0;
    const double dRadius2 = (nWidth / 2.0) * (nWidth / 2.0);
    QRegion stamp;
    for (int dy = nLow; dy < nLow + nWidth; ++dy) {
        int nFrom = 0;
        int nCount = 0;
        for (int dx = nLow; dx < nLow + nWidth; ++dx) {
            const double ex = dx - dMiddle;
            const double ey = dy - dMiddle;
            if (ex * ex + ey * ey <= dRadius2 && nCount++ == 0)
                nFrom = dx;
        }
        if (nCount > 0)
            stamp += QRect(nFrom, dy, nCount, 1);
    }
    return stamp;
}

}  // namespace

CDC::CDC(QImage& image, QPoint ptOrigin) : m_image(image), m_ptOrigin(ptOrigin), m_painter(&image)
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

void CDC::MoveTo(int x, int y) { m_ptCurrent = QPoint(x, y); }

void CDC::LineTo(int x, int y) { DrawLine(m_ptCurrent.x(), m_ptCurrent.y(), x, y); }

void CDC::DrawLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
{
    x0 -= m_ptOrigin.x();
    y0 -= m_ptOrigin.y();
    x1 -= m_ptOrigin.x();
    y1 -= m_ptOrigin.y();
    if (m_pen.GetWidth() == 1)
        DrawThinLine(x0, y0, x1, y1);
    else
        DrawWideLine(x0, y0, x1, y1);
    m_ptCurrent = QPoint(Clamp(x1 + m_ptOrigin.x()), Clamp(y1 + m_ptOrigin.y()));
}

void CDC::DrawThinLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
{
    const int w = m_image.width();
    const int h = m_image.height();
    if (m_image.format() == QImage::Format_RGB32) {
        // The painter draws into these same bits; nothing copies the image while it is open.
        uchar* pBits = m_image.bits();
        const qsizetype nStride = m_image.bytesPerLine();
        auto at = [=](int x, int y) { return reinterpret_cast<quint32*>(pBits + y * nStride) + x; };
        if (m_nDrawMode == R2_NOT) {
            // As QPainter's RasterOp_NotDestination leaves it in an opaque image.
            ForEachLinePixel(x0, y0, x1, y1, w, h, [&](int x, int y) {
                quint32* p = at(x, y);
                *p = ~*p | 0xFF000000u;
            });
        } else {
            const quint32 nColor = 0xFF000000u | ToQColor(m_pen.GetColor()).rgb();
            ForEachLinePixel(x0, y0, x1, y1, w, h, [&](int x, int y) { *at(x, y) = nColor; });
        }
        return;
    }
    QPolygon pixels;
    ForEachLinePixel(x0, y0, x1, y1, w, h, [&](int x, int y) { pixels << QPoint(x, y) + m_ptOrigin; });
    m_painter.drawPoints(pixels);
}

void CDC::DrawWideLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
{
    if (x0 == x1 && y0 == y1)  // a wide line of no length paints nothing
        return;
    // The pen stamped on every pixel of the one-pixel line, so that a segment and its mirror
    // image cover mirrored pixels at every width (QPainter's own wide lines break ties one way
    // on many slopes). The line is walked over the image and a margin as wide as the pen, so its
    // cost stays bounded by the image whatever its ends; each pixel is covered once, so that an
    // inverting band drawn twice still restores the picture.
    const int w = m_image.width();
    const int h = m_image.height();
    const int nMargin = m_pen.GetWidth();
    if (m_image.format() == QImage::Format_RGB32) {
        StampLine(x0, y0, x1, y1);
        return;
    }
    const QRegion stamp = PenStamp(m_pen.GetWidth());
    QRegion covered;
    ForEachLinePixel(x0 + nMargin, y0 + nMargin, x1 + nMargin, y1 + nMargin, w + 2 * nMargin, h + 2 * nMargin,
                     [&](int x, int y) { covered += stamp.translated(x - nMargin, y - nMargin); });
    covered &= QRect(0, 0, w, h);
    const QColor color = ToQColor(m_pen.GetColor());
    for (const QRect& rc : covered)
        m_painter.fillRect(rc.translated(m_ptOrigin), color);
}

// The same pixels as the union of the stamps, written straight into the scan lines. The walk
// moves at most one pixel a step and every row of the disc is at least two pixels wide, so in
// each row the stamps that reach it overlap or touch: what they cover there is one run, from
// the least start to the greatest end. Each run is written once.
void CDC::StampLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
{
    const int w = m_image.width();
    const int h = m_image.height();
    const int nMargin = m_pen.GetWidth();
    if (m_nStampWidth != m_pen.GetWidth()) {
        m_nStampWidth = m_pen.GetWidth();
        m_stampRows.clear();
        for (const QRect& rc : PenStamp(m_nStampWidth))
            for (int dy = rc.top(); dy <= rc.bottom(); ++dy)
                m_stampRows.push_back({dy, rc.left(), rc.width()});
    }
    if (m_runFrom.size() != std::size_t(h)) {
        m_runFrom.assign(std::size_t(h), w);
        m_runTo.assign(std::size_t(h), 0);
    }
    const std::vector<CStampRow>& rows = m_stampRows;
    int nTop = h;
    int nBottom = -1;
    ForEachLinePixel(
        x0 + nMargin, y0 + nMargin, x1 + nMargin, y1 + nMargin, w + 2 * nMargin, h + 2 * nMargin, [&](int x, int y) {
            const int cx = x - nMargin;
            const int cy = y - nMargin;
            for (const CStampRow& row : rows) {
                const int yy = cy + row.dy;
                if (unsigned(yy) >= unsigned(h))
                    continue;
                m_runFrom[std::size_t(yy)] = std::min(m_runFrom[std::size_t(yy)], std::max(cx + row.from, 0));
                m_runTo[std::size_t(yy)] = std::max(m_runTo[std::size_t(yy)], std::min(cx + row.from + row.count, w));
                nTop = std::min(nTop, yy);
                nBottom = std::max(nBottom, yy);
            }
        });
    const bool bInvert = m_nDrawMode == R2_NOT;
    const quint32 nColor = 0xFF000000u | ToQColor(m_pen.GetColor()).rgb();
    for (int y = nTop; y <= nBottom; ++y) {
        quint32* pLine = reinterpret_cast<quint32*>(m_image.scanLine(y));
        for (int x = m_runFrom[std::size_t(y)]; x < m_runTo[std::size_t(y)]; ++x)
            pLine[x] = bInvert ? (~pLine[x] | 0xFF000000u) : nColor;
        m_runFrom[std::size_t(y)] = w;
        m_runTo[std::size_t(y)] = 0;
    }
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

void CDC::StretchBlt(int x, int y, int nWidth, int nHeight, const QImage& src, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight)
{
    if (nWidth <= 0 || nHeight <= 0 || nSrcWidth <= 0 || nSrcHeight <= 0 || src.isNull())
        return;
    auto mode = m_painter.compositionMode();
    m_painter.setCompositionMode(QPainter::CompositionMode_Source);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter.drawImage(QRect(x, y, nWidth, nHeight), src, QRect(xSrc, ySrc, nSrcWidth, nSrcHeight));
    m_painter.setCompositionMode(mode);
}
