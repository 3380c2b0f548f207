// The floors' drawing: the least any program must do to put a gunsight's segments on a raster.
// Written apart from the program's own drawing code, so that a fault there cannot make a floor
// look slower.
//
// Each segment is first clipped to the area its pen can reach (Liang-Barsky, in doubles), and
// only that visible part is walked, one pixel a step (Bresenham's loop). At every step the pen
// is put down: the first step writes the whole pen, a disc as many pixels across as the zoom
// (round ends), every later step only the pixels the disc gains by its move, since the rest was
// written the step before. Pixels go straight into raw memory, 32 bits each; a check against
// the area's edges is made only where the disc can reach them.

#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// A raster of 32-bit pixels, row after row.
struct CFloorRaster {
    quint32* m_pBits = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nStride = 0;  // pixels a row
};

// A pen of nWidth pixels across: a disc of that diameter about the pixel it is put on (its
// middle on the pixel for odd widths, on the pixel's top left corner for even ones).
class CFloorPen {
public:
    // For rasters of nStride pixels a row.
    CFloorPen(int nWidth, int nStride) : m_nWidth(std::max(nWidth, 1)), m_nStride(nStride)
    {
        const int nLow = -m_nWidth / 2;
        const double dMiddle = nLow + (m_nWidth - 1) / 2.0;
        const double dRadius2 = (m_nWidth / 2.0) * (m_nWidth / 2.0);
        auto inDisc = [&](int dx, int dy) {
            if (dx < nLow || dx >= nLow + m_nWidth || dy < nLow || dy >= nLow + m_nWidth)
                return false;
            const double ex = dx - dMiddle;
            const double ey = dy - dMiddle;
            return m_nWidth == 1 || ex * ex + ey * ey <= dRadius2;
        };
        for (int dy = nLow; dy < nLow + m_nWidth; ++dy)
            for (int dx = nLow; dx < nLow + m_nWidth; ++dx)
                if (inDisc(dx, dy)) {
                    m_whole.push_back({dx, dy});
                    m_nReach = std::max({m_nReach, std::abs(dx), std::abs(dy)});  // how far it writes
                }
        for (int sy = -1; sy <= 1; ++sy)
            for (int sx = -1; sx <= 1; ++sx)
                for (const COffset& o : m_whole)
                    if (!inDisc(o.dx + sx, o.dy + sy))
                        m_gain[Move(sx, sy)].push_back(o);
        for (const COffset& o : m_whole)
            m_wholeAt.push_back(o.dy * m_nStride + o.dx);
        for (int i = 0; i < 9; ++i)
            for (const COffset& o : m_gain[i])
                m_gainAt[i].push_back(o.dy * m_nStride + o.dx);
    }

    int Reach() const { return m_nReach; }

    // Draws from (x0, y0) toward (x1, y1), the end pixel left out, in nColor, on a raster of
    // the pen's stride.
    void Line(CFloorRaster& r, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, quint32 nColor) const
    {
        if (x0 == x1 && y0 == y1)
            return;
        // Liang-Barsky against the area widened by the pen's reach; a segment inside it whole
        // is taken as it is.
        const std::int64_t xmin = -m_nReach, ymin = -m_nReach;
        const std::int64_t xmax = r.m_nWidth - 1 + m_nReach, ymax = r.m_nHeight - 1 + m_nReach;
        int ax, ay, bx, by;
        bool bLast = false;  // a cut end is drawn; the segment's own end is not
        if (std::min(x0, x1) >= xmin && std::max(x0, x1) <= xmax && std::min(y0, y1) >= ymin &&
            std::max(y0, y1) <= ymax) {
            ax = int(x0), ay = int(y0), bx = int(x1), by = int(y1);
        } else {
            if ((x0 < xmin && x1 < xmin) || (x0 > xmax && x1 > xmax) || (y0 < ymin && y1 < ymin) ||
                (y0 > ymax && y1 > ymax))
                return;
            const double dx = double(x1 - x0), dy = double(y1 - y0);
            double t0 = 0, t1 = 1;
            const double p[4] = {-dx, dx, -dy, dy};
            const double q[4] = {double(x0 - xmin), double(xmax - x0), double(y0 - ymin), double(ymax - y0)};
            for (int i = 0; i < 4; ++i) {
                if (p[i] == 0)
                    continue;  // parallel to that edge, and inside it: the tests above
                const double t = q[i] / p[i];
                if (p[i] < 0)
                    t0 = std::max(t0, t);
                else
                    t1 = std::min(t1, t);
            }
            if (t0 > t1)
                return;
            ax = int(std::floor(double(x0) + t0 * dx + 0.5)), ay = int(std::floor(double(y0) + t0 * dy + 0.5));
            bx = int(std::floor(double(x0) + t1 * dx + 0.5)), by = int(std::floor(double(y0) + t1 * dy + 0.5));
            bLast = t1 < 1;
        }
        // Bresenham's loop driven by the major axis: one pixel a step along it, the minor axis
        // moving when the error passes a whole pixel.
        const int dx = bx - ax, dy = by - ay;
        const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
        const bool bXMajor = std::abs(dx) >= std::abs(dy);
        const int L = std::max(std::abs(dx), std::abs(dy));
        const int m = std::min(std::abs(dx), std::abs(dy));
        const int nSteps = L + (bLast ? 1 : 0);
        if (nSteps == 0)
            return;
        const int nMajor = bXMajor ? sx : sy * r.m_nStride;  // the moves in memory
        const int nMinor = bXMajor ? sy * r.m_nStride : sx;
        const bool bInside = std::min(ax, bx) >= m_nReach && std::min(ay, by) >= m_nReach &&
                             std::max(ax, bx) < r.m_nWidth - m_nReach && std::max(ay, by) < r.m_nHeight - m_nReach;
        int e = L;
        if (m_nWidth == 1 && bInside) {
            quint32* p = r.m_pBits + std::ptrdiff_t(ay) * r.m_nStride + ax;
            for (int i = 0; i < nSteps; ++i) {
                *p = nColor;
                p += nMajor;
                e += 2 * m;
                if (e >= 2 * L) {
                    e -= 2 * L;
                    p += nMinor;
                }
            }
            return;
        }
        const int nStraight = bXMajor ? Move(sx, 0) : Move(0, sy);
        const int nDiagonal = Move(sx, sy);
        if (bInside) {
            // No edge within reach: each step's pixels are written at fixed offsets from it.
            quint32* p = r.m_pBits + std::ptrdiff_t(ay) * r.m_nStride + ax;
            for (const std::ptrdiff_t o : m_wholeAt)
                p[o] = nColor;
            for (int i = 1; i < nSteps; ++i) {
                e += 2 * m;
                const bool bDiagonal = e >= 2 * L;
                if (bDiagonal)
                    e -= 2 * L;
                p += nMajor + (bDiagonal ? nMinor : 0);
                for (const std::ptrdiff_t o : m_gainAt[bDiagonal ? nDiagonal : nStraight])
                    p[o] = nColor;
            }
            return;
        }
        int x = ax, y = ay;
        const int mx = bXMajor ? sx : 0, my = bXMajor ? 0 : sy;  // the moves on the raster
        const int nx = bXMajor ? 0 : sx, ny = bXMajor ? sy : 0;
        Put(r, x, y, m_whole, m_wholeAt, nColor);
        for (int i = 1; i < nSteps; ++i) {
            e += 2 * m;
            const bool bDiagonal = e >= 2 * L;
            if (bDiagonal)
                e -= 2 * L;
            x += mx + (bDiagonal ? nx : 0);
            y += my + (bDiagonal ? ny : 0);
            const int nMove = bDiagonal ? nDiagonal : nStraight;
            Put(r, x, y, m_gain[nMove], m_gainAt[nMove], nColor);
        }
    }

private:
    struct COffset {
        int dx, dy;
    };
    static int Move(int sx, int sy) { return (sy + 1) * 3 + (sx + 1); }

    void Put(CFloorRaster& r, int x, int y, const std::vector<COffset>& offsets, const std::vector<std::ptrdiff_t>& at,
             quint32 nColor) const
    {
        if (x >= m_nReach && y >= m_nReach && x < r.m_nWidth - m_nReach && y < r.m_nHeight - m_nReach) {
            quint32* p = r.m_pBits + std::ptrdiff_t(y) * r.m_nStride + x;
            for (const std::ptrdiff_t o : at)
                p[o] = nColor;
            return;
        }
        for (const COffset& o : offsets) {
            const int px = x + o.dx, py = y + o.dy;
            if (unsigned(px) < unsigned(r.m_nWidth) && unsigned(py) < unsigned(r.m_nHeight))
                r.m_pBits[std::ptrdiff_t(py) * r.m_nStride + px] = nColor;
        }
    }

    int m_nWidth;
    int m_nStride;
    int m_nReach = 0;
    std::vector<COffset> m_whole;
    std::vector<COffset> m_gain[9];
    std::vector<std::ptrdiff_t> m_wholeAt;  // the same in memory, for rasters of m_nStride
    std::vector<std::ptrdiff_t> m_gainAt[9];
};

// A unit's pixel by the display rule: units above 0 move one step toward 0 before the zoom.
inline std::int64_t FloorPixel(std::int64_t nOrigin, int nZoom, int u, int nSign)
{
    return nOrigin + nSign * std::int64_t(nZoom) * (u > 0 ? std::int64_t(u) - 1 : u);
}
