// The drawing functions of the picture generator. Each returns a finished image; main.cpp
// decides the file names and formats.
#pragma once

#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QString>

namespace art {

// The classic 16-colour palette in its usual order. The tool-bar strip is drawn in it, and
// the program swaps Black, Grey, Silver and White for the desktop's button colours.
enum Colour {
    Black,
    Maroon,
    Green,
    Olive,
    Navy,
    Purple,
    Teal,
    Silver,
    Grey,
    Red,
    Lime,
    Yellow,
    Blue,
    Fuchsia,
    Aqua,
    White
};
QList<QRgb> classicPalette();

QImage drawToolBar();  // 272 x 15, indexed in the classic palette
QImage drawAboutSight();  // 66 x 59, the About box's gunsight
QImage drawReflectorGlass();  // 145 x 152, RGB; quantize() brings it to 256 colours

// Reduces an RGB picture to an indexed one of at most `colours` entries without dithering,
// so that smooth gradients stay smooth when the program magnifies the picture.
QImage quantize(const QImage& image, int colours);

QImage drawSetupSide();  // 164 x 314, the Windows setup's Welcome and Finish pages

QImage drawMainIcon(int size);
QImage drawDocumentIcon(int size);
QString mainIconSvg();
QString documentIconSvg();

// The word "KESTROVA" in the icons' own lettering.
// Stroke letters on a grid 4 wide and 6 tall per letter, `gap` grid units apart; the path
// is open polylines meant to be stroked with round caps and joins.
QPainterPath strokeWord(double gap);
double strokeWordWidth(double gap);
// Pixel letters for the small icons: 3 x 5 (height 5) or 5 x 7 (height 7), one pixel apart.
void paintPixelWord(QImage& image, int x, int y, int height, QRgb colour);
int pixelWordWidth(int height);

}  // namespace art
