#pragma once
// Drawing primitives of the flat tool bar: one-pixel 3D frames and the embossed look of a
// disabled button.

#include <QColor>

class QImage;
class QPainter;
class QRect;

// A one-pixel outline just inside rc: top and left edges in crTopLeft, right and bottom edges
// (and the two corners they share with the others) in crBottomRight. Raised is highlight over
// shadow, sunken the reverse.
void Draw3dRect(QPainter& dc, const QRect& rc, const QColor& crTopLeft, const QColor& crBottomRight);

// Turns a button image, as drawn so far, into its disabled look: every pixel that is neither
// face nor highlight is drawn in the shadow colour with a highlight copy one pixel right and
// down; everything else vanishes into the face colour.
void EmbossImage(QImage& image, const QColor& crFace, const QColor& crHighlight, const QColor& crShadow);
