// The floors' one-pixel line: a plain integer line loop (Bresenham's) over every pixel from the
// first end to the last, the end pixel left out, each pixel inside the image written into its
// scan line.
#pragma once

#include <QImage>

#include <cstdlib>

inline void PlainLineLoop(int x0, int y0, int x1, int y1, QImage& image, quint32 nColor)
{
    const int w = image.width();
    const int h = image.height();
    uchar* pBits = image.bits();
    const qsizetype nStride = image.bytesPerLine();
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        if (unsigned(x0) < unsigned(w) && unsigned(y0) < unsigned(h))
            reinterpret_cast<quint32*>(pBits + y0 * nStride)[x0] = nColor;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}
