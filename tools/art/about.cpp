// The About box's picture: a black gunsight ring with cross-hairs on the dialog's grey.
#include "art.h"

#include <QPainter>
#include <cmath>

namespace art {

QImage drawAboutSight()
{
    constexpr int kWidth = 66, kHeight = 59;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));

    // Pixel centres, so that the one-pixel cross-hairs land on whole columns and rows.
    const QPointF centre(32.5, 29.5);
    const double radius = 23.0;

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);

    // A faint inner ring gives the sight some depth without leaving black and grey.
    p.setPen(QPen(QColor(128, 128, 128), 1.0));
    p.drawEllipse(centre, radius - 3.5, radius - 3.5);
    p.setPen(QPen(Qt::black, 3.0));
    p.drawEllipse(centre, radius, radius);

    // Range ticks every 30 degrees on the inside of the ring.
    p.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::FlatCap));
    for (int deg = 0; deg < 360; deg += 30) {
        if (deg % 90 == 0)
            continue;
        const double a = deg * M_PI / 180.0;
        const QPointF dir(std::cos(a), -std::sin(a));
        p.drawLine(centre + dir * (radius - 6.0), centre + dir * (radius - 1.5));
    }

    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1.0));
    const int cx = 32, cy = 29;
    // Cross-hairs run past the ring and stop short of the aiming point.
    p.drawLine(cx, 1, cx, cy - 5);
    p.drawLine(cx, cy + 5, cx, kHeight - 2);
    p.drawLine(2, cy, cx - 5, cy);
    p.drawLine(cx + 5, cy, kWidth - 3, cy);
    // Heavier stubs where the hairs meet the ring, like the posts of a real reticle.
    p.fillRect(cx - 1, cy - int(radius) - 1, 3, 7, Qt::black);
    p.fillRect(cx - 1, cy + int(radius) - 5, 3, 7, Qt::black);
    p.fillRect(cx - int(radius) - 1, cy - 1, 7, 3, Qt::black);
    p.fillRect(cx + int(radius) - 5, cy - 1, 7, 3, Qt::black);
    // The aiming pip.
    p.fillRect(cx - 1, cy - 1, 3, 3, Qt::black);
    p.end();
    return image;
}

}  // namespace art
