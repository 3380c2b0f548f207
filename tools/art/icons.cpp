// The program's icon (a grey gunsight ring with the name across it) and the document icon
// (a page of text under a gunsight ring), as PNGs at the usual sizes and as SVG.
#include "art.h"

#include <QPainter>
#include <QTextStream>
#include <cmath>

namespace art {
namespace {

// Draws a gunsight ring, with either the program's name or a page of text, once as pixels through
// QPainter and once as SVG text. Both icons share one sight painter, and the SVG side has a
// matching sight writer fed from the same colours and geometry. The SVG functions describe the
// 128-pixel icon, so a change to shapes or paint order in a painter has to be repeated in its SVG
// counterpart. The main icon switches between scaled vector lettering and hand-set pixel lettering
// by size, while the document icon derives its proportions from the size.
const QColor kRingLight(236, 236, 236);
const QColor kRingDark(118, 118, 122);
const QColor kOutline(60, 60, 64);
const QColor kHair(44, 44, 48);
const QColor kBanner(34, 42, 54);
const QColor kBannerRim(208, 208, 212);
const QColor kLetter(244, 244, 236);
// The glass colours carry alpha, so whatever was painted before the sight shows through, such as
// the text lines of the document page.
const QColor kGlassMiddle(214, 228, 240, 90);
const QColor kGlassEdge(120, 150, 176, 140);
const QColor kPage(252, 252, 252);
const QColor kPageFold(212, 212, 216);
const QColor kPageText(142, 146, 160);

// Drops the alpha, which the SVG gradient stops take separately from opacity(); an alpha of 90
// becomes 0.35 there.
QString hex(const QColor& c) { return c.name(QColor::HexRgb); }
QString opacity(const QColor& c) { return QString::number(c.alphaF(), 'f', 2); }

// The ring with its glass and cross-hairs. Cross-hairs are whole pixels wide and centred on
// the icon's pixel grid, so that they stay sharp at 16 pixels.
void paintSight(QPainter& p, QPointF centre, double outer, double inner, double hairWidth, double gap,
                double outlineWidth, bool ticks)
{
    QRadialGradient glass(centre, inner);
    glass.setColorAt(0.0, kGlassMiddle);
    glass.setColorAt(1.0, kGlassEdge);
    p.setPen(Qt::NoPen);
    p.setBrush(glass);
    p.drawEllipse(centre, inner, inner);

    // Four arms run from the inner radius to `gap` short of the centre, and a square dot marks the
    // centre itself. With a gap of 0 the arms meet and cover the dot. The ring is painted
    // afterwards and covers the outer ends of the arms.
    p.setBrush(kHair);
    const double h = hairWidth / 2.0;
    p.drawRect(QRectF(centre.x() - h, centre.y() - inner, hairWidth, inner - gap));
    p.drawRect(QRectF(centre.x() - h, centre.y() + gap, hairWidth, inner - gap));
    p.drawRect(QRectF(centre.x() - inner, centre.y() - h, inner - gap, hairWidth));
    p.drawRect(QRectF(centre.x() + gap, centre.y() - h, inner - gap, hairWidth));
    p.drawRect(QRectF(centre.x() - h, centre.y() - h, hairWidth, hairWidth));

    QPainterPath ring;
    // The odd-even rule leaves the inner circle unfilled, so the glass and hairs stay visible
    // inside the ring.
    ring.setFillRule(Qt::OddEvenFill);
    ring.addEllipse(centre, outer, outer);
    ring.addEllipse(centre, inner, inner);
    QLinearGradient metal(centre - QPointF(outer, outer), centre + QPointF(outer, outer));
    metal.setColorAt(0.0, kRingLight);
    metal.setColorAt(1.0, kRingDark);
    p.setBrush(metal);
    p.setPen(QPen(kOutline, outlineWidth));
    p.drawPath(ring);

    if (ticks) {
        // Flat caps end the ticks exactly at the ring's edges instead of overshooting them.
        p.setPen(QPen(kOutline, outlineWidth, Qt::SolidLine, Qt::FlatCap));
        for (int deg = 0; deg < 360; deg += 30) {
            const double a = deg * M_PI / 180.0;
            const QPointF dir(std::cos(a), -std::sin(a));
            // Ticks at 0, 90, 180 and 270 degrees cross the whole ring; the other eight start
            // halfway across it.
            const double from = deg % 90 == 0 ? inner : (inner + outer) / 2.0;
            p.drawLine(centre + dir * from, centre + dir * outer);
        }
    }
}

// Geometry of the large main icon, shared by the 128-pixel PNG and the SVG.
constexpr double kBig = 128.0;
// Units of the 128-unit icon. The ring's outline is 2 wide, so it reaches 60 + 1 = 61 from the
// centre at 64 and stays inside the picture.
constexpr double kBigOuter = 60.0, kBigInner = 45.0, kBigHair = 4.0, kBigGap = 6.0;
const QRectF kBigBanner(5.0, 49.0, 118.0, 30.0);
// The gap is in letter-grid units, the pen in icon units. At the scale of 2.4 the gap is 3.6 wide,
// which leaves 0.2 between neighbouring strokes of 3.4; a wider pen or a smaller gap makes letters
// run together.
constexpr double kBigLetterGap = 1.5, kBigLetterPen = 3.4;

// Fits the word into the banner with 8 units free at each side and centres it both ways. The word
// is 42.5 grid units wide, so the scale is 102 / 42.5 = 2.4, and its top left corner lands at 13,
// 56.8. Half the letter height is 3 grid units, hence the 3.0.
QTransform bigLetterTransform()
{
    const double unit = (kBigBanner.width() - 16.0) / strokeWordWidth(kBigLetterGap);
    const double x = kBigBanner.center().x() - strokeWordWidth(kBigLetterGap) * unit / 2.0;
    const double y = kBigBanner.center().y() - 3.0 * unit;
    return QTransform(unit, 0, 0, unit, x, y);
}

void paintBanner(QPainter& p, const QRectF& rect, double rim, double radius)
{
    p.setPen(QPen(kBannerRim, rim));
    p.setBrush(kBanner);
    p.drawRoundedRect(rect, radius, radius);
}

// Small banners are laid pixel by pixel: a light rim row above and below a dark band.
void paintPixelBanner(QImage& image, int left, int right, int top, int bottom)
{
    // All four bounds are inclusive and nothing is clipped, so the caller must keep them inside
    // the image. The colours replace what the sight left there, without blending.
    for (int x = left; x <= right; ++x) {
        image.setPixel(x, top, kBannerRim.rgba());
        image.setPixel(x, bottom, kBannerRim.rgba());
        for (int y = top + 1; y < bottom; ++y)
            image.setPixel(x, y, kBanner.rgba());
    }
}

// Writes each element as a move or a straight line, so curves would come out wrong; strokeWord()
// yields polylines alone. The stem of the K becomes "M13.00 56.80 L13.00 71.20".
QString svgPath(const QPainterPath& path)
{
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        d += QString::asprintf("%s%.2f %.2f ", e.isMoveTo() ? "M" : "L", e.x, e.y);
    }
    return d.trimmed();
}

// SVG counterpart of paintSight() with its ticks on, in the same order: glass, hairs, ring, ticks.
// The prefix goes into the gradient ids and into the url() references to them, and the two must
// agree or the fills are lost.
QString svgSight(double cx, double cy, double outer, double inner, double hair, double gap, double outline,
                 const QString& idPrefix)
{
    QString s;
    QTextStream out(&s);
    out << QString::asprintf("  <defs>\n"
                             "    <radialGradient id=\"%sglass\" cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\" "
                             "gradientUnits=\"userSpaceOnUse\">\n",
                             qPrintable(idPrefix), cx, cy, inner);
    out << "      <stop offset=\"0\" stop-color=\"" << hex(kGlassMiddle) << "\" stop-opacity=\""
        << opacity(kGlassMiddle) << "\"/>\n";
    out << "      <stop offset=\"1\" stop-color=\"" << hex(kGlassEdge) << "\" stop-opacity=\"" << opacity(kGlassEdge)
        << "\"/>\n";
    out << "    </radialGradient>\n";
    out << QString::asprintf("    <linearGradient id=\"%smetal\" x1=\"%.2f\" y1=\"%.2f\" "
                             "x2=\"%.2f\" y2=\"%.2f\" gradientUnits=\"userSpaceOnUse\">\n",
                             qPrintable(idPrefix), cx - outer, cy - outer, cx + outer, cy + outer);
    out << "      <stop offset=\"0\" stop-color=\"" << hex(kRingLight) << "\"/>\n";
    out << "      <stop offset=\"1\" stop-color=\"" << hex(kRingDark) << "\"/>\n";
    out << "    </linearGradient>\n  </defs>\n";
    out << QString::asprintf("  <circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\" fill=\"url(#%sglass)\"/>\n", cx, cy, inner,
                             qPrintable(idPrefix));
    const double h = hair / 2.0;
    out << "  <g fill=\"" << hex(kHair) << "\">\n";
    out << QString::asprintf("    <rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"/>\n", cx - h, cy - inner,
                             hair, inner - gap);
    out << QString::asprintf("    <rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"/>\n", cx - h, cy + gap,
                             hair, inner - gap);
    out << QString::asprintf("    <rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"/>\n", cx - inner, cy - h,
                             inner - gap, hair);
    out << QString::asprintf("    <rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"/>\n", cx + gap, cy - h,
                             inner - gap, hair);
    out << QString::asprintf("    <rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"/>\n", cx - h, cy - h, hair,
                             hair);
    out << "  </g>\n";
    // Each circle is made of two half-turn arcs, because an SVG arc whose end equals its start
    // draws nothing. The even-odd rule cuts the inner circle out of the outer one.
    out << QString::asprintf("  <path fill-rule=\"evenodd\" fill=\"url(#%smetal)\" stroke=\"%s\" stroke-width=\"%.2f\" "
                             "d=\"M%.2f %.2f a%.2f %.2f 0 1 0 %.2f 0 a%.2f %.2f 0 1 0 %.2f 0 Z "
                             "M%.2f %.2f a%.2f %.2f 0 1 0 %.2f 0 a%.2f %.2f 0 1 0 %.2f 0 Z\"/>\n",
                             qPrintable(idPrefix), qPrintable(hex(kOutline)), outline, cx - outer, cy, outer, outer,
                             2 * outer, outer, outer, -2 * outer, cx - inner, cy, inner, inner, 2 * inner, inner, inner,
                             -2 * inner);
    out << "  <g stroke=\"" << hex(kOutline) << "\" stroke-width=\"" << QString::number(outline, 'f', 2) << "\">\n";
    for (int deg = 0; deg < 360; deg += 30) {
        const double a = deg * M_PI / 180.0;
        const double from = deg % 90 == 0 ? inner : (inner + outer) / 2.0;
        out << QString::asprintf("    <line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"/>\n",
                                 cx + std::cos(a) * from, cy - std::sin(a) * from, cx + std::cos(a) * outer,
                                 cy - std::sin(a) * outer);
    }
    out << "  </g>\n";
    return s;
}

// The page of the document icon, in pixels of an icon `size` wide.
struct Page {
    double left, top, right, bottom, fold;
    double lineStep, lineWidth, lineLeft, lineRight, firstLine;
};

Page pageFor(double size)
{
    Page g;
    g.left = std::round(size * 0.08);
    g.top = 0;
    g.right = std::round(size * 0.70);
    g.bottom = size;
    g.fold = std::round(size * 0.2);
    g.lineWidth = std::max(1.0, std::round(size / 32.0));
    g.lineStep = std::max(2.0, std::round(size * 0.1));
    g.lineLeft = g.left + std::max(2.0, std::round(size * 0.1));
    g.lineRight = g.right - std::max(2.0, std::round(size * 0.08));
    g.firstLine = g.top + g.fold + std::max(1.0, std::round(size * 0.06));
    return g;
}

void paintPage(QPainter& p, const Page& g, double outline)
{
    // Insetting by half the pen width keeps the stroke within the page's bounds, which matters at
    // the top and bottom, where the page touches the image edge.
    const double h = outline / 2.0;
    QPolygonF sheet;
    sheet << QPointF(g.left + h, g.top + h) << QPointF(g.right - g.fold, g.top + h)
          << QPointF(g.right - h, g.top + g.fold) << QPointF(g.right - h, g.bottom - h)
          << QPointF(g.left + h, g.bottom - h);
    p.setPen(QPen(kOutline, outline, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(kPage);
    p.drawPolygon(sheet);
    QPolygonF fold;
    fold << QPointF(g.right - g.fold, g.top + h) << QPointF(g.right - g.fold, g.top + g.fold)
         << QPointF(g.right - h, g.top + g.fold);
    p.setBrush(kPageFold);
    p.drawPolygon(fold);

    p.setPen(Qt::NoPen);
    p.setBrush(kPageText);
    int n = 0;
    // Stops before a line would touch the bottom outline. At 32 pixels with an outline of 1, lines
    // start at 8, 11 and so on to 26, since 29 + 1 is not below 30; the third and sixth are short.
    for (double y = g.firstLine; y + g.lineWidth < g.bottom - outline - 1; y += g.lineStep, ++n) {
        // Ragged right edges make the lines read as text.
        const double right = n % 3 == 2 ? g.lineLeft + (g.lineRight - g.lineLeft) * 0.6 : g.lineRight;
        p.drawRect(QRectF(g.lineLeft, y, right - g.lineLeft, g.lineWidth));
    }
}

struct DocSight {
    double cx, cy, outer, inner, hair, gap, outline;
};

DocSight docSightFor(double size)
{
    // The ring's centre sits on a pixel boundary so that the two-pixel hairs stay sharp.
    DocSight s;
    s.cx = s.cy = std::round(size * 0.66);
    s.outer = size * 0.32;
    s.inner = size * 0.235;
    s.hair = size >= 96 ? 4.0 : 2.0;
    // Below 32 pixels there is no room for an open centre, so the arms join into a plain cross.
    s.gap = size < 32 ? 0.0 : std::max(2.0, std::round(size * 0.06));
    s.outline = std::max(1.0, size / 64.0);
    return s;
}

}  // namespace

// From 96 pixels up the icon is the 128-unit drawing, scaled. Smaller sizes take proportions of
// their own with a fixed hair width of 2, and get pixel letters once the word fits.
QImage drawMainIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    if (size >= 96) {
        // The scale also applies to pen widths: at 256 pixels k is 2 and the letter pen becomes
        // 6.8 pixels wide.
        const double k = size / kBig;
        p.scale(k, k);
        paintSight(p, QPointF(kBig / 2, kBig / 2), kBigOuter, kBigInner, kBigHair, kBigGap, 2.0, true);
        paintBanner(p, kBigBanner, 2.0, 6.0);
        p.setPen(QPen(kLetter, kBigLetterPen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(bigLetterTransform().map(strokeWord(kBigLetterGap)));
        p.end();
        return image;
    }

    const double c = size / 2.0;
    const double outline = std::max(1.0, size / 48.0);
    // Half the outline is taken off the radius, so the outer edge of the stroke lies at 0.47 of
    // the size: 7.52 of the 8 pixels available at size 16. An even size puts the centre on a pixel
    // boundary, as the 2-pixel hairs need.
    paintSight(p, QPointF(c, c), size * 0.47 - outline / 2, size * 0.35, 2.0, std::max(2.0, std::round(size * 0.09)),
               outline, size >= 32);
    // Painting has to end before the banner and letters are written straight into the image.
    p.end();

    // Below 32 pixels no lettering is legible; the ring alone stands for the program.
    if (size >= 48) {
        // The 7-high word is 41 pixels wide. At 48 it covers columns 3 to 43 and rows 20 to 26,
        // inside a banner that spans columns 1 to 46 and rows 18 to 29.
        const int height = 7, width = pixelWordWidth(height);
        paintPixelBanner(image, 1, size - 2, size / 2 - 6, size / 2 + 5);
        paintPixelWord(image, (size - width) / 2, size / 2 - 4, height, kLetter.rgba());
    } else if (size >= 32) {
        const int height = 5, width = pixelWordWidth(height);
        paintPixelBanner(image, 0, size - 1, size / 2 - 4, size / 2 + 3);
        // The word is 31 pixels wide here, which just fits size 32. Adding 1 rounds the odd spare
        // pixel to the left, so the letters cover columns 1 to 31 and leave the banner's first
        // column free.
        paintPixelWord(image, (size - width + 1) / 2, size / 2 - 3, height, kLetter.rgba());
    }
    return image;
}

QImage drawDocumentIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double outline = std::max(1.0, std::round(size / 48.0));
    paintPage(p, pageFor(size), outline);
    const DocSight s = docSightFor(size);
    // The sight goes on after the page so that it overlaps the text; ticks are left out below 32
    // pixels.
    paintSight(p, QPointF(s.cx, s.cy), s.outer, s.inner, s.hair, s.gap, s.outline, size >= 32);
    p.end();
    return image;
}

QString mainIconSvg()
{
    QString s;
    QTextStream out(&s);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" "
           "viewBox=\"0 0 128 128\">\n"
           "  <title>Kestrova</title>\n";
    out << svgSight(kBig / 2, kBig / 2, kBigOuter, kBigInner, kBigHair, kBigGap, 2.0, "");
    // The corner radius 6 and rim width 2 repeat the values drawMainIcon() passes to
    // paintBanner(), so change them together.
    out << QString::asprintf("  <rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" "
                             "rx=\"6\" fill=\"%s\" stroke=\"%s\" stroke-width=\"2\"/>\n",
                             kBigBanner.x(), kBigBanner.y(), kBigBanner.width(), kBigBanner.height(),
                             qPrintable(hex(kBanner)), qPrintable(hex(kBannerRim)));
    out << "  <path fill=\"none\" stroke=\"" << hex(kLetter) << "\" stroke-width=\""
        << QString::number(kBigLetterPen, 'f', 2) << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" d=\""
        << svgPath(bigLetterTransform().map(strokeWord(kBigLetterGap))) << "\"/>\n";
    out << "</svg>\n";
    return s;
}

QString documentIconSvg()
{
    const Page g = pageFor(kBig);
    const DocSight sight = docSightFor(kBig);
    // This is the outline drawDocumentIcon() computes for 128 pixels: 128 / 48 = 2.67, rounded to
    // 3.
    const double outline = 3.0, h = outline / 2.0;
    QString s;
    QTextStream out(&s);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" "
           "viewBox=\"0 0 128 128\">\n"
           "  <title>Kestrova Document</title>\n";
    out << QString::asprintf("  <path fill=\"%s\" stroke=\"%s\" stroke-width=\"%.2f\" stroke-linejoin=\"miter\" "
                             "d=\"M%.2f %.2f L%.2f %.2f L%.2f %.2f L%.2f %.2f L%.2f %.2f Z\"/>\n",
                             qPrintable(hex(kPage)), qPrintable(hex(kOutline)), outline, g.left + h, g.top + h,
                             g.right - g.fold, g.top + h, g.right - h, g.top + g.fold, g.right - h, g.bottom - h,
                             g.left + h, g.bottom - h);
    out << QString::asprintf("  <path fill=\"%s\" stroke=\"%s\" stroke-width=\"%.2f\" "
                             "d=\"M%.2f %.2f L%.2f %.2f L%.2f %.2f Z\"/>\n",
                             qPrintable(hex(kPageFold)), qPrintable(hex(kOutline)), outline, g.right - g.fold,
                             g.top + h, g.right - g.fold, g.top + g.fold, g.right - h, g.top + g.fold);
    out << "  <g fill=\"" << hex(kPageText) << "\">\n";
    int n = 0;
    // Uses the same stopping rule and the same shortened third line as paintPage(), so both
    // versions show the same text.
    for (double y = g.firstLine; y + g.lineWidth < g.bottom - outline - 1; y += g.lineStep, ++n) {
        const double right = n % 3 == 2 ? g.lineLeft + (g.lineRight - g.lineLeft) * 0.6 : g.lineRight;
        out << QString::asprintf("    <rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"/>\n", g.lineLeft, y,
                                 right - g.lineLeft, g.lineWidth);
    }
    out << "  </g>\n";
    out << svgSight(sight.cx, sight.cy, sight.outer, sight.inner, sight.hair, sight.gap, sight.outline, "doc-");
    out << "</svg>\n";
    return s;
}

}  // namespace art
