// The reflector-glass picture shown behind the gunsight: the sight's tinted glass pane in
// its dark frame, seen against the sky through the windscreen, with the coaming and the
// sight body below. The editor stretches it over the drawing area and magnifies its middle
// when zoomed, so the middle is kept smooth, calm and fairly dark for the sight's lines.
#include "art.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace art {
namespace {

constexpr int kWidth = 145, kHeight = 152;
constexpr int kHorizon = 104;

QColor mix(const QColor& a, const QColor& b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

void paintSkyAndGround(QImage& image)
{
    const QColor zenith(34, 62, 124), haze(176, 194, 212);
    const QColor farGround(104, 114, 108), nearGround(56, 64, 58);
    for (int y = 0; y < kHeight; ++y) {
        QColor row;
        if (y < kHorizon)
            row = mix(zenith, haze, std::pow(double(y) / kHorizon, 1.6));
        else
            row = mix(farGround, nearGround, std::sqrt(double(y - kHorizon) / (kHeight - kHorizon)));
        for (int x = 0; x < kWidth; ++x) {
            // A soft, low bank of cloud along the horizon, thinning toward the middle.
            QColor c = row;
            if (y < kHorizon) {
                const double above = (kHorizon - y) / 14.0;
                const double side = std::abs(x - kWidth / 2.0) / (kWidth / 2.0);
                const double wave = 0.5 + 0.5 * std::sin(x * 0.11 + 1.3) * std::sin(x * 0.037);
                const double cloud = std::exp(-above * above) * (0.25 + 0.55 * side) * wave;
                c = mix(c, QColor(226, 230, 236), cloud);
            }
            image.setPixel(x, y, c.rgb());
        }
    }
}

// Everything outside the windscreen's opening is the dark canopy frame.
void paintCanopyFrame(QPainter& p)
{
    QPainterPath outside;
    outside.addRect(0, 0, kWidth, kHeight);
    QPainterPath opening;
    opening.moveTo(12, 6);
    opening.quadTo(kWidth / 2.0, 0, kWidth - 12, 6);
    opening.lineTo(kWidth - 3, 122);
    opening.lineTo(3, 122);
    opening.closeSubpath();

    QLinearGradient metal(0, 0, kWidth, 0);
    metal.setColorAt(0.0, QColor(22, 24, 28));
    metal.setColorAt(0.5, QColor(40, 43, 48));
    metal.setColorAt(1.0, QColor(20, 22, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(metal);
    p.drawPath(outside.subtracted(opening));
    p.setPen(QPen(QColor(84, 90, 98), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(12.5, 6), QPointF(3.5, 122));
    p.drawLine(QPointF(kWidth - 12.5, 6), QPointF(kWidth - 3.5, 122));
}

// The coaming across the bottom and the sight body rising from it.
void paintCoaming(QPainter& p)
{
    QPainterPath coaming;
    coaming.moveTo(0, 128);
    coaming.quadTo(kWidth / 2.0, 116, kWidth, 128);
    coaming.lineTo(kWidth, kHeight);
    coaming.lineTo(0, kHeight);
    coaming.closeSubpath();
    QLinearGradient shade(0, 120, 0, kHeight);
    shade.setColorAt(0.0, QColor(46, 44, 42));
    shade.setColorAt(1.0, QColor(16, 16, 16));
    p.setPen(QPen(QColor(96, 92, 86), 1.0));
    p.setBrush(shade);
    p.drawPath(coaming);

    const QRectF body(50.5, 124.5, 44, 32);
    QLinearGradient side(body.left(), 0, body.right(), 0);
    side.setColorAt(0.0, QColor(50, 54, 58));
    side.setColorAt(0.45, QColor(86, 90, 96));
    side.setColorAt(1.0, QColor(40, 42, 46));
    p.setPen(QPen(QColor(18, 18, 20), 1.0));
    p.setBrush(side);
    p.drawRoundedRect(body, 3, 3);
    // The lens window on top of the body, where the reticle is projected from.
    p.setBrush(QColor(28, 40, 46));
    p.drawEllipse(QRectF(60.5, 127.5, 24, 6));
    p.setPen(QPen(QColor(132, 146, 150), 1.0));
    p.drawArc(QRectF(62.5, 128.5, 20, 4), 20 * 16, 140 * 16);
}

void paintGlass(QPainter& p)
{
    const QRectF pane(17.5, 11.5, 110, 110);

    // Struts that hold the glass on the sight body.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 26, 30));
    p.drawRect(QRectF(40, pane.bottom(), 5, 7));
    p.drawRect(QRectF(100, pane.bottom(), 5, 7));

    // The tinted glass darkens and cools what lies behind it.
    QLinearGradient tint(pane.topLeft(), pane.bottomRight());
    tint.setColorAt(0.0, QColor(104, 112, 112, 150));
    tint.setColorAt(0.5, QColor(112, 118, 116, 155));
    tint.setColorAt(1.0, QColor(96, 104, 102, 165));
    p.setBrush(tint);
    p.drawRoundedRect(pane, 4, 4);

    // A faint sheen toward the upper left corner, well away from the aiming point.
    QPainterPath sheen;
    sheen.moveTo(pane.left() + 4, pane.top() + 30);
    sheen.lineTo(pane.left() + 30, pane.top() + 4);
    sheen.lineTo(pane.left() + 44, pane.top() + 4);
    sheen.lineTo(pane.left() + 4, pane.top() + 44);
    sheen.closeSubpath();
    p.setBrush(QColor(255, 255, 255, 22));
    p.drawPath(sheen);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(16, 17, 19), 3.0));
    p.drawRoundedRect(pane, 4, 4);
    p.setPen(QPen(QColor(104, 110, 116), 1.0));
    p.drawRoundedRect(pane.adjusted(2, 2, -2, -2), 3, 3);
}

}  // namespace

QImage drawReflectorGlass()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    paintSkyAndGround(image);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintCanopyFrame(p);
    paintCoaming(p);
    paintGlass(p);
    p.end();
    return image;
}

}  // namespace art
