/*
 * Paints one-pixel frames with a painter and rewrites button images in place by way of a mask of
 * their inked pixels.
 */
#include "flatdraw.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <vector>

void Draw3dRect(QPainter& dc, const QRect& rc, const QColor& crTopLeft, const QColor& crBottomRight)
{
    const int x = rc.x(), y = rc.y(), cx = rc.width(), cy = rc.height();
    if (cx <= 0 || cy <= 0)
        return;
    // The top and left strips stop one pixel short, leaving the shared corners to the other
    // colour; a 1 by 1 rectangle shows crBottomRight alone.
    dc.fillRect(x, y, cx - 1, 1, crTopLeft);
    dc.fillRect(x, y, 1, cy - 1, crTopLeft);
    dc.fillRect(x + cx - 1, y, 1, cy, crBottomRight);
    dc.fillRect(x, y + cy - 1, cx, 1, crBottomRight);
}

void EmbossImage(QImage& image, const QColor& crFace, const QColor& crHighlight, const QColor& crShadow)
{
    // The scan lines are read as QRgb below, which needs 32 bits a pixel.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    // Alpha is masked off so that colours compare by red, green and blue only.
    const QRgb face = crFace.rgb() & RGB_MASK, highlight = crHighlight.rgb() & RGB_MASK;

    // The mask is "ink": what is neither face nor highlight.
    std::vector<bool> ink(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb px = line[x] & RGB_MASK;
            ink[std::size_t(y) * w + x] = px != face && px != highlight;
        }
    }

    // This erases the picture, so the mask must be complete before it.
    image.fill(crFace.rgb());
    const auto paintInk = [&](int dx, int dy, QRgb colour) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (ink[std::size_t(y) * w + x] && x + dx < w && y + dy < h)
                    image.setPixel(x + dx, y + dy, colour);
    };
    // Highlight goes first, so the shadow wins where the two overlap.
    paintInk(1, 1, crHighlight.rgb());
    paintInk(0, 0, crShadow.rgb());
}
