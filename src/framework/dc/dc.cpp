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
struct CVisibleRun {
    int x = 0, y = 0;  // the first visible pixel
    std::int64_t nCount = 0;  // visible steps, from that pixel on
    bool bXMajor = true;
    int sMajor = 1, sMinor = 1;
    // The error after the first visible step, and what it gains a step and wraps at: the minor
    // axis moves when r reaches n2L.
    std::int64_t r = 0, n2M = 0, n2L = 0;
};

template <typename Wide>
bool VisibleRunIn(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, int w, int h, CVisibleRun& run)
{
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    const bool bXMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t L = std::max(std::abs(dx), std::abs(dy));
    const std::int64_t m = std::min(std::abs(dx), std::abs(dy));
    if (L == 0 || w <= 0 || h <= 0)
        return false;
    const std::int64_t sMajor = (bXMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t sMinor = (bXMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t p0 = bXMajor ? x0 : y0;
    const std::int64_t q0 = bXMajor ? y0 : x0;
    const std::int64_t nMajor = bXMajor ? w : h;
    const std::int64_t nMinor = bXMajor ? h : w;
    run.bXMajor = bXMajor;
    run.sMajor = int(sMajor);
    run.sMinor = int(sMinor);
    run.n2M = 2 * m;
    run.n2L = 2 * L;

    // Both ends inside: every step shows.
    if (x0 >= 0 && x1 >= 0 && y0 >= 0 && y1 >= 0 && x0 < w && x1 < w && y0 < h && y1 < h) {
        run.x = int(x0);
        run.y = int(y0);
        run.nCount = L;
        run.r = L;
        return true;
    }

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
            return false;
    } else {
        kLo = std::max<Wide>(kLo, CeilDiv(2 * Wide(L) * a - L, 2 * Wide(m)));
        kHi = std::min<Wide>(kHi, FloorDiv(2 * Wide(L) * (b + 1) - 1 - L, 2 * Wide(m)));
    }
    if (kLo > kHi)
        return false;

    const Wide nNumerator = 2 * kLo * m + L;
    const std::int64_t j = std::int64_t(nNumerator / (2 * L));
    run.r = std::int64_t(nNumerator % (2 * L));
    const int nMajorAt = int(p0 + sMajor * std::int64_t(kLo));
    const int nMinorAt = int(q0 + sMinor * j);
    run.x = bXMajor ? nMajorAt : nMinorAt;
    run.y = bXMajor ? nMinorAt : nMajorAt;
    run.nCount = std::int64_t(kHi - kLo) + 1;
    return true;
}

// Lines wholly to one side of the image are passed over at once; lines whose ends are near
// enough for the closed form's products to fit in 64 bits take the cheaper arithmetic.
bool VisibleRun(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, int w, int h, CVisibleRun& run)
{
    if ((x0 < 0 && x1 < 0) || (y0 < 0 && y1 < 0) || (x0 >= w && x1 >= w) || (y0 >= h && y1 >= h))
        return false;
    constexpr std::int64_t kNear = std::int64_t(1) << 28;
    auto near = [](std::int64_t n) { return n > -kNear && n < kNear; };
    if (near(x0) && near(y0) && near(x1) && near(y1))
        return VisibleRunIn<std::int64_t>(x0, y0, x1, y1, w, h, run);
    return VisibleRunIn<Int128>(x0, y0, x1, y1, w, h, run);
}

// Calls step(bMinorMoved) for every visible pixel after the first, in order; the caller keeps
// the position. bMinorMoved: the step went along both axes.
template <typename Step>
void ForEachStep(const CVisibleRun& run, Step&& step)
{
    std::int64_t r = run.r;
    for (std::int64_t i = 1; i < run.nCount; ++i) {
        r += run.n2M;
        const bool bMinor = r >= run.n2L;
        if (bMinor)
            r -= run.n2L;
        step(bMinor);
    }
}

template <typename Plot>
void ForEachLinePixel(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, int w, int h, Plot&& plot)
{
    CVisibleRun run;
    if (!VisibleRun(x0, y0, x1, y1, w, h, run))
        return;
    int x = run.x;
    int y = run.y;
    plot(x, y);
    const int mx = run.bXMajor ? run.sMajor : 0, my = run.bXMajor ? 0 : run.sMajor;
    const int nx = run.bXMajor ? 0 : run.sMinor, ny = run.bXMajor ? run.sMinor : 0;
    ForEachStep(run, [&](bool bMinor) {
        x += mx + (bMinor ? nx : 0);
        y += my + (bMinor ? ny : 0);
        plot(x, y);
    });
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

CDC::CDC(QImage& image, QPoint ptOrigin)
    : m_image(image), m_ptOrigin(ptOrigin), m_painter(&image), m_nWidth(image.width()), m_nHeight(image.height())
{
    // The painter holds the image, so its bits stay where they are until the context ends.
    if (image.format() == QImage::Format_RGB32) {
        m_pBits = reinterpret_cast<quint32*>(image.bits());
        m_nStride = image.bytesPerLine() / 4;
    }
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
    // A line wholly beside the image, pen and all, draws nothing.
    const int nMargin = m_pen.GetWidth();
    const bool bBeside = (x0 < -nMargin && x1 < -nMargin) || (y0 < -nMargin && y1 < -nMargin) ||
                         (x0 >= m_nWidth + nMargin && x1 >= m_nWidth + nMargin) ||
                         (y0 >= m_nHeight + nMargin && y1 >= m_nHeight + nMargin);
    if (!bBeside) {
        if (m_pen.GetWidth() == 1)
            DrawThinLine(x0, y0, x1, y1);
        else
            DrawWideLine(x0, y0, x1, y1);
    }
    m_ptCurrent = QPoint(Clamp(x1 + m_ptOrigin.x()), Clamp(y1 + m_ptOrigin.y()));
}

void CDC::DrawThinLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
{
    const int w = m_nWidth;
    const int h = m_nHeight;
    if (m_pBits) {
        CVisibleRun run;
        if (!VisibleRun(x0, y0, x1, y1, w, h, run))
            return;
        // The painter draws into these same bits; nothing copies the image while it is open.
        const qsizetype nStride = m_nStride;
        quint32* p = m_pBits + run.y * nStride + run.x;
        const qsizetype nMajor = run.bXMajor ? run.sMajor : run.sMajor * nStride;
        const qsizetype nMinor = run.bXMajor ? run.sMinor * nStride : run.sMinor;
        auto walk = [&](auto&& put) {
            put(p);
            ForEachStep(run, [&](bool bMinor) {
                p += nMajor + (bMinor ? nMinor : 0);
                put(p);
            });
        };
        if (m_nDrawMode == R2_NOT) {
            // As QPainter's RasterOp_NotDestination leaves it in an opaque image.
            walk([](quint32* q) { *q = ~*q | 0xFF000000u; });
        } else {
            WithCover(walk);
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
    const int w = m_nWidth;
    const int h = m_nHeight;
    const int nMargin = m_pen.GetWidth();
    if (m_pBits) {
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
    const int w = m_nWidth;
    const int h = m_nHeight;
    const int nMargin = m_pen.GetWidth();
    PrepareStamp();
    if (m_nDrawMode != R2_NOT) {
        StampLineOver(x0, y0, x1, y1);
        return;
    }
    if (m_runFrom.size() != std::size_t(h)) {
        m_runFrom.assign(std::size_t(h), w);
        m_runTo.assign(std::size_t(h), 0);
    }
    const std::vector<CStampRow>& rows = m_pStamp->m_rows;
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

void CDC::PrepareStamp()
{
    const qsizetype nStride = m_nStride;
    const int nWidth = m_pen.GetWidth();
    if (m_pStamp && m_pStamp->m_nWidth == nWidth && m_pStamp->m_nStride == nStride)
        return;
    // The last few of this thread: a paint and its bands draw with one or two pens on one image.
    thread_local std::vector<std::shared_ptr<const CStampTables>> kept;
    for (const auto& pKept : kept)
        if (pKept->m_nWidth == nWidth && pKept->m_nStride == nStride) {
            m_pStamp = pKept;
            return;
        }
    auto pStamp = std::make_shared<CStampTables>();
    CStampTables& stamp = *pStamp;
    stamp.m_nWidth = nWidth;
    stamp.m_nStride = nStride;
    std::vector<QPoint> disc;
    for (const QRect& rc : PenStamp(nWidth))
        for (int dy = rc.top(); dy <= rc.bottom(); ++dy) {
            stamp.m_rows.push_back({dy, rc.left(), rc.width()});
            for (int dx = rc.left(); dx <= rc.right(); ++dx)
                disc.push_back({dx, dy});
        }
    for (const QPoint& o : disc)
        stamp.m_nReach = std::max({stamp.m_nReach, std::abs(o.x()), std::abs(o.y())});
    auto inDisc = [&](QPoint o) { return std::find(disc.begin(), disc.end(), o) != disc.end(); };
    auto add = [&](CStampPixels& pixels, QPoint o) {
        pixels.m_offsets.push_back(o);
        pixels.m_linear.push_back(o.y() * nStride + o.x());
    };
    for (const QPoint& o : disc)
        add(stamp.m_whole, o);
    for (int sy = -1; sy <= 1; ++sy)
        for (int sx = -1; sx <= 1; ++sx) {
            CStampPixels& gain = stamp.m_gain[(sy + 1) * 3 + sx + 1];
            for (const QPoint& o : disc)
                if (!inDisc(o + QPoint(sx, sy)))
                    add(gain, o);
        }
    constexpr std::size_t kKept = 4;
    if (kept.size() == kKept)
        kept.erase(kept.begin());
    kept.push_back(pStamp);
    m_pStamp = std::move(pStamp);
}

// The pixel operation for the cover, handed to walk, which calls it with each pixel it covers.
template <class Walk>
void CDC::WithCover(Walk&& walk)
{
    const quint32 nColor = 0xFF000000u | ToQColor(m_pen.GetColor()).rgb();
    quint32* const pBits = m_pBits;
    std::uint32_t* const pCounts = m_pCounts;
    switch (m_nCover) {
    case ECover::paint: walk([nColor](quint32* p) { *p = nColor; }); return;
    case ECover::count:
        walk([=](quint32* p) {
            *p = nColor;
            ++pCounts[p - pBits];
        });
        return;
    case ECover::countOnly: walk([=](quint32* p) { ++pCounts[p - pBits]; }); return;
    case ECover::uncount: {
        const quint32* const pUnder = m_pUnder;
        walk([=](quint32* p) {
            std::uint32_t& n = pCounts[p - pBits];
            if (n != 0 && --n == 0)
                *p = pUnder[p - pBits];
        });
        return;
    }
    }
}

void CDC::SetCover(ECover nCover, CCoverCount* pCount, const QImage* pUnder)
{
    const bool bCounts = m_pBits && pCount && pCount->Fits(m_image);
    const bool bUnder = pUnder && pUnder->size() == m_image.size() && pUnder->format() == m_image.format();
    Q_ASSERT(nCover == ECover::paint || (bCounts && (nCover != ECover::uncount || bUnder)));
    if (nCover == ECover::paint || !bCounts || (nCover == ECover::uncount && !bUnder)) {
        m_nCover = ECover::paint;
        m_pCounts = nullptr;
        m_pUnder = nullptr;
        return;
    }
    m_nCover = nCover;
    m_pCounts = pCount->Data();
    m_pUnder = nCover == ECover::uncount ? reinterpret_cast<const quint32*>(pUnder->constBits()) : nullptr;
}

void CCoverCount::Reset(const QImage& image)
{
    m_nWidth = image.width();
    m_nHeight = image.height();
    m_nStride = image.bytesPerLine() / 4;
    m_counts.assign(std::size_t(m_nStride * m_nHeight), 0);
}

void CDC::StampLineOver(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
{
    WithCover([&](auto&& put) { StampLineWith(x0, y0, x1, y1, put); });
}

// Where each pixel may be written more than once: the whole pen at the first visible step,
// then at each step only the pixels the disc gains by its move of one pixel, since the others
// were written the step before. The union is the same as the stamps'.
template <class Put>
void CDC::StampLineWith(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, Put&& putPixel)
{
    const int w = m_nWidth;
    const int h = m_nHeight;
    const int nMargin = m_pStamp->m_nReach;  // a stamp further off reaches no pixel of the image
    CVisibleRun run;
    if (!VisibleRun(x0 + nMargin, y0 + nMargin, x1 + nMargin, y1 + nMargin, w + 2 * nMargin, h + 2 * nMargin, run))
        return;
    quint32* const pBits = m_pBits;
    const qsizetype nStride = m_pStamp->m_nStride;
    const int nReach = m_pStamp->m_nReach;
    auto put = [&](int cx, int cy, const CStampPixels& pixels) {
        if (cx >= nReach && cy >= nReach && cx < w - nReach && cy < h - nReach) {
            quint32* p = pBits + cy * nStride + cx;
            for (const qsizetype o : pixels.m_linear)
                putPixel(p + o);
            return;
        }
        for (const QPoint& o : pixels.m_offsets) {
            const int px = cx + o.x();
            const int py = cy + o.y();
            if (unsigned(px) < unsigned(w) && unsigned(py) < unsigned(h))
                putPixel(pBits + py * nStride + px);
        }
    };
    const int mx = run.bXMajor ? run.sMajor : 0, my = run.bXMajor ? 0 : run.sMajor;
    const int nx = run.bXMajor ? 0 : run.sMinor, ny = run.bXMajor ? run.sMinor : 0;
    const CStampPixels& straight = m_pStamp->m_gain[(my + 1) * 3 + mx + 1];
    const CStampPixels& diagonal = m_pStamp->m_gain[(my + ny + 1) * 3 + mx + nx + 1];
    int x = run.x - nMargin;
    int y = run.y - nMargin;
    put(x, y, m_pStamp->m_whole);
    ForEachStep(run, [&](bool bMinor) {
        x += mx + (bMinor ? nx : 0);
        y += my + (bMinor ? ny : 0);
        put(x, y, bMinor ? diagonal : straight);
    });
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

void CDC::StretchBlt(const QRectF& target, const QImage& src, const QRectF& source)
{
    if (target.isEmpty() || source.isEmpty() || src.isNull())
        return;
    auto mode = m_painter.compositionMode();
    m_painter.setCompositionMode(QPainter::CompositionMode_Source);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter.drawImage(target, src, source);
    m_painter.setCompositionMode(mode);
}
