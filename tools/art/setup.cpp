// The side picture of the Windows setup's Welcome and Finish pages: a gunsight on a dusk sky
// over a low horizon, the program's icon above it.
#include "art.h"

#include <QPainter>
#include <cmath>

namespace art {

QImage drawSetupSide()
{
    constexpr int kWidth = 164, kHeight = 314;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0.0, QColor(22, 34, 58));
    sky.setColorAt(0.62, QColor(70, 98, 138));
    sky.setColorAt(0.78, QColor(196, 170, 132));
    sky.setColorAt(0.80, QColor(64, 72, 66));
    sky.setColorAt(1.0, QColor(34, 40, 36));
    p.fillRect(image.rect(), sky);

    // A reticle over the horizon: ring, range ticks, cross-hairs broken at the centre.
    const QPointF centre(kWidth / 2.0, 196.0);
    const QColor lit(255, 214, 120);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(lit, 2.5));
    p.drawEllipse(centre, 56.0, 56.0);
    p.setPen(QPen(lit, 1.2));
    p.drawEllipse(centre, 28.0, 28.0);
    p.setPen(QPen(lit, 1.6, Qt::SolidLine, Qt::FlatCap));
    for (int deg = 0; deg < 360; deg += 10) {
        const double a = deg * M_PI / 180.0;
        const QPointF dir(std::cos(a), -std::sin(a));
        p.drawLine(centre + dir * (deg % 30 == 0 ? 46.0 : 51.0), centre + dir * 56.0);
    }
    for (const QPointF& dir : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)})
        p.drawLine(centre + dir * 6.0, centre + dir * 70.0);
    p.setBrush(lit);
    p.setPen(Qt::NoPen);
    p.drawEllipse(centre, 2.0, 2.0);

    p.drawImage(QPointF((kWidth - 64) / 2.0, 28.0), drawMainIcon(64));
    p.end();
    return image;
}

}  // namespace art
