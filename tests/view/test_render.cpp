// Pixel tests of the paint on its own image: the display rule's folds, the reticle, the grid's
// anchoring, the picture's source rectangle, the drawing order and the colour words.
#include "render/gunsightrenderer.h"

#include "doc/kestrovadoc.h"
#include "support/testcompare.h"

#include <QtTest>
#include <climits>

namespace {

// The drawing rectangle of the default form: the frame control at 198, 31 (98 x 95 dialog units).
constexpr CRect kRect(297, 50, 444, 204);
constexpr QPoint kCenter = DrawCenter(kRect);

// The result has rc's size and its pixel (0,0) stands for rc's top-left corner, so client
// coordinates must be shifted before they index it. The tests pass an rc of their own only where
// the size of the area matters.
QImage Paint(const CKestrovaDoc& doc, const CDisplayOptions& options, const QImage& picture = {}, CRect rc = kRect)
{
    return RenderDrawing(doc, rc, options, picture);
}

// Turns a client point into an image pixel: with kRect, client (297, 50) is image pixel (0, 0).
// The rc must be the one the image was painted with, and the point must lie inside it.
QRgb At(const QImage& image, QPoint client, CRect rc = kRect) { return image.pixel(client - rc.TopLeft()); }

// Client pixels (offsets from the centre) painted in colour cr.
PixelSet PixelsOf(const QImage& image, COLORREF cr, CRect rc = kRect)
{
    PixelSet pixels;
    // The match below is exact, so a blended or smoothed shade of cr would not be counted.
    const QRgb rgb = ToQColor(cr).rgb();
    // The centre in image coordinates. The offsets taken from it grow to the right and downwards,
    // so a point above the centre has a negative y.
    QPoint c = DrawCenter(rc) - rc.TopLeft();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == rgb)
                pixels.insert({x - c.x(), y - c.y()});
    return pixels;
}

// Both ends are included: Diagonal(0, 3) gives (0,0), (1,-1), (2,-2) and (3,-3). The y is negated
// because gunsight y grows upwards and image y downwards.
PixelSet Diagonal(int nFrom, int nTo)  // (d, -d) for d in [nFrom, nTo]
{
    PixelSet pixels;
    for (int d = nFrom; d <= nTo; ++d)
        pixels.insert({d, -d});
    return pixels;
}

CDisplayOptions Plain(unsigned nBackground = ID_BACKGROUND_BLACK, int nZoom = 1)
{
    CDisplayOptions options;
    options.m_nBackground = nBackground;
    // The background's choice and its colour are separate fields, so both are set here to keep
    // them in step. What is not set keeps its default, among it the line colour that many tests
    // search for.
    options.m_crBackground = BackgroundColor(nBackground);
    options.m_nZoom = nZoom;
    return options;
}

// A picture whose every pixel tells where it came from.
QImage CodedPicture(int w = 145, int h = 152)
{
    // Red holds the column and green the row, so two pixels are equal only if they have the same
    // position. This works up to 256 in each direction, as qRgb keeps 8 bits per channel.
    QImage picture(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel(x, y, qRgb(x, y, 77));
    return picture;
}

}  // namespace

class TestRender : public QObject {
    Q_OBJECT
private slots:
    void segmentsFollowTheDisplayRule_data();
    void segmentsFollowTheDisplayRule();
    void negativeSegmentAtDoubleZoom();
    void reticle_data();
    void reticle();
    void noReticleAboveFullSize_data();
    void noReticleAboveFullSize();
    void gridSpacing_data();
    void gridSpacing();
    void gridSkipsTheEdgesAndIsDrawnUnderSegments();
    void gridIgnoresThePan();
    void panMovesSegments();
    void selectionIsDrawnLast();
    void selectionOutOfRangeHighlightsNothing_data();
    void selectionOutOfRangeHighlightsNothing();
    void countryColoursAreColourWords_data();
    void countryColoursAreColourWords();
    void circlesAreTheirTicks();
    void pictureSourceRect_data();
    void pictureSourceRect();
    void pictureFillsTheRectangle();
    void pictureIgnoresThePanAtFullSize();
    void pictureSurvivesLargePans();
    void farSegmentsAreClippedToTheArea_data();
    void farSegmentsAreClippedToTheArea();
};

// The expected pixels come from two steps at zoom 1. A positive coordinate moves one towards the
// centre, so that 1 and 0 meet, while a negative one stays; then the segment's end pixel is left
// out. So (1,1)-(5,5) runs from 0 to 4 and paints 0 to 3, and (-2,0)-(2,0) runs from -2 to 1 and
// paints -2 to 0.
void TestRender::segmentsFollowTheDisplayRule_data()
{
    // QRect only carries four numbers here. Built from two corners, it gives them back unchanged
    // through left, top, right and bottom; its width and height have no meaning for the segment.
    QTest::addColumn<QRect>("segment");  // x1, y1 as topLeft; x2, y2 as bottomRight
    QTest::addColumn<PixelSet>("pixels");
    QTest::newRow("(1,1)-(5,5) from the centre to 4,4") << QRect(QPoint(1, 1), QPoint(5, 5)) << Diagonal(0, 3);
    QTest::newRow("(0,0)-(5,5) the same pixels") << QRect(QPoint(0, 0), QPoint(5, 5)) << Diagonal(0, 3);
    QTest::newRow("(0,0)-(4,4) ends at 3,3") << QRect(QPoint(0, 0), QPoint(4, 4)) << Diagonal(0, 2);
    QTest::newRow("zero length draws nothing") << QRect(QPoint(3, 3), QPoint(3, 3)) << PixelSet();
    QTest::newRow("1 and 0 coincide") << QRect(QPoint(0, 0), QPoint(1, 0)) << PixelSet();
    QTest::newRow("(-2,0)-(2,0) from 2 left to 1 right")
        << QRect(QPoint(-2, 0), QPoint(2, 0)) << PixelSet{{-2, 0}, {-1, 0}, {0, 0}};
}

void TestRender::segmentsFollowTheDisplayRule()
{
    QFETCH(QRect, segment);
    QFETCH(PixelSet, pixels);
    CKestrovaDoc doc;
    doc.AddLine(segment.left(), segment.top(), segment.right(), segment.bottom());
    // With one line in the document, index 1 is past the end, so nothing is selected and the
    // segment appears in m_crLine, the colour collected below.
    doc.SetSelLine(1);
    CDisplayOptions options = Plain();
    QCOMPARE(PixelsOf(Paint(doc, options), options.m_crLine), pixels);
}

void TestRender::negativeSegmentAtDoubleZoom()
{
    // From 6 left and 6 below the origin to 2 left and 2 below, with a pen 2 pixels wide.
    CKestrovaDoc doc;
    // Negative coordinates are multiplied by the zoom without the step towards the centre that
    // positive ones take: -3 becomes -6 and -1 becomes -2. On the y axis the same values lie below
    // the centre, hence the positive rows.
    doc.AddLine(-3, -3, -1, -1);
    doc.SetSelLine(1);
    CDisplayOptions options = Plain(ID_BACKGROUND_BLACK, 2);
    PixelSet pixels = PixelsOf(Paint(doc, options), options.m_crLine);
    QVERIFY(pixels.count({-6, 6}));
    QVERIFY(pixels.count({-3, 3}));
    for (auto [x, y] : pixels) {
        // The nominal ends are 6 and 2 from the centre. The bounds allow one pixel more on each
        // side because the pen is 2 wide.
        QVERIFY2(x >= -7 && x <= -1 && y >= 1 && y <= 7, qPrintable(QString("%1,%2").arg(x).arg(y)));
        QVERIFY(std::abs(x + y) <= 2);  // a narrow band along the diagonal
    }
}

void TestRender::reticle_data()
{
    QTest::addColumn<unsigned>("background");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("ink");
    QTest::newRow("black on White") << unsigned(ID_BACKGROUND_WHITE) << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("white on Black") << unsigned(ID_BACKGROUND_BLACK) << QColor(Qt::black) << QColor(Qt::white);
}

void TestRender::reticle()
{
    QFETCH(unsigned, background);
    QFETCH(QColor, fill);
    QFETCH(QColor, ink);
    CKestrovaDoc doc;
    // The document is empty and the zoom is 1, so whatever has the ink colour belongs to the
    // reticle.
    QImage image = Paint(doc, Plain(background));
    const int cx = kCenter.x();
    const int cy = kCenter.y();
    auto colour = [&](int x, int y) { return QColor(At(image, {x, y})); };

    // The centre pixel keeps the fill, so the spokes do not meet in the middle.
    QCOMPARE(colour(cx, cy), fill);  // inside filled with the background
    QCOMPARE(colour(cx + 30, cy - 30), fill);
    QCOMPARE(colour(cx - 52, cy), ink);  // the ring's left-most column
    QCOMPARE(colour(cx + 51, cy), ink);  // its box leaves out the right edge
    QCOMPARE(colour(cx, cy - 52), ink);
    QCOMPARE(colour(cx, cy + 51), ink);
    // Just outside the ring and one row below the spoke, so neither may touch this pixel.
    QCOMPARE(colour(cx + 53, cy + 1), fill);
    // The four spokes run to the rectangle's edges, each leaving out its end pixel.
    QCOMPARE(colour(kRect.right - 1, cy), ink);
    // The left spoke's end pixel is column kRect.left, which therefore keeps the fill, and the
    // inked part starts one further in. On the right the end is kRect.right, already outside the
    // image, so the last visible column, right - 1, is inked. Top and bottom behave the same way.
    QCOMPARE(colour(kRect.left + 1, cy), ink);
    QCOMPARE(colour(kRect.left, cy), fill);
    QCOMPARE(colour(cx, kRect.top + 1), ink);
    QCOMPARE(colour(cx, kRect.top), fill);
    QCOMPARE(colour(cx, kRect.bottom - 1), ink);
    QCOMPARE(colour(kRect.left, kRect.top), fill);
    QCOMPARE(colour(kRect.right - 1, kRect.bottom - 1), fill);
}

void TestRender::noReticleAboveFullSize_data()
{
    QTest::addColumn<unsigned>("background");
    QTest::newRow("White") << unsigned(ID_BACKGROUND_WHITE);
    QTest::newRow("Black") << unsigned(ID_BACKGROUND_BLACK);
}

void TestRender::noReticleAboveFullSize()
{
    QFETCH(unsigned, background);
    CKestrovaDoc doc;
    QImage image = Paint(doc, Plain(background, 2));
    // Size and format come from the painted image, so the comparison turns on the pixels alone.
    // Any leftover of the reticle, or a grid switched on by default, would make it fail.
    QImage expected(image.size(), image.format());
    expected.fill(ToQColor(BackgroundColor(background)));
    QCOMPARE(image, expected);
}

// The step is the grid's spacing in units times the zoom: 10 for coarse, 6 for normal, 2 for fine
// and 1 for ultra-fine. Normal at 300 % thus gives 6 * 3 = 18 pixels.
void TestRender::gridSpacing_data()
{
    QTest::addColumn<unsigned>("grid");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("step");
    QTest::newRow("coarse 200 %") << unsigned(ID_GRID_COARSE) << 2 << 20;
    QTest::newRow("coarse 100 %") << unsigned(ID_GRID_COARSE) << 1 << 10;
    QTest::newRow("normal 300 %") << unsigned(ID_GRID_NORMAL) << 3 << 18;
    QTest::newRow("fine 500 %") << unsigned(ID_GRID_FINE) << 5 << 10;
    QTest::newRow("ultra-fine 400 %") << unsigned(ID_GRID_ULTRAFINE) << 4 << 4;
}

void TestRender::gridSpacing()
{
    QFETCH(unsigned, grid);
    QFETCH(int, zoom);
    QFETCH(int, step);
    CKestrovaDoc doc;
    CDisplayOptions options = Plain(ID_BACKGROUND_BLACK, zoom);
    options.m_nGrid = grid;
    QImage image = Paint(doc, options);
    const QColor grey(192, 192, 192);
    // The grid is anchored on the rectangle's integer midpoint, here 741 / 2 = 370. With a step of
    // 20 the vertical lines fall at 310, 330 and so on to 430.
    const int gx = (kRect.left + kRect.right) / 2;
    const int gy = (kRect.top + kRect.bottom) / 2;
    // A row and a column next to the centre lines cross every line of the other direction.
    const int yProbe = gy + 1;
    // The edge column is left out because a line falling on it is not drawn. The step is at least
    // 4 in every row of the data, so the probe row next to the centre line is never a grid line
    // itself.
    for (int x = kRect.left + 1; x < kRect.right; ++x) {
        // Left of gx the difference is negative. The remainder is then negative or zero, so the
        // test against zero holds on both sides.
        bool bOnGrid = (x - gx) % step == 0;
        // Compares two truth values, so a missing line and a stray grey pixel both fail.
        QCOMPARE(QColor(At(image, {x, yProbe})) == grey, bOnGrid);
    }
    const int xProbe = gx + 1;
    for (int y = kRect.top + 1; y < kRect.bottom; ++y) {
        bool bOnGrid = (y - gy) % step == 0;
        QCOMPARE(QColor(At(image, {xProbe, y})) == grey, bOnGrid);
    }
}

void TestRender::gridSkipsTheEdgesAndIsDrawnUnderSegments()
{
    // Coarse at 200 % on a 40-pixel square: the lines 20 from the centre fall on the edges and
    // are left out, so only the two centre lines remain.
    const CRect rc(0, 0, 40, 40);
    CKestrovaDoc doc;
    CDisplayOptions options = Plain(ID_BACKGROUND_BLACK, 2);
    options.m_nGrid = ID_GRID_COARSE;
    QImage image = Paint(doc, options, {}, rc);
    const QColor grey(192, 192, 192);
    for (int y = 0; y < rc.bottom; ++y)
        for (int x = 0; x < rc.right; ++x)
            QCOMPARE(QColor(image.pixel(x, y)), x == 20 || y == 20 ? grey : QColor(Qt::black));

    // This segment passes through the crossing of the two grid lines, where the drawing order
    // shows. The pixel at (20, 5) is well above it and must still show the grid.
    doc.AddLine(-5, 0, 5, 0);
    doc.SetSelLine(1);
    image = Paint(doc, options, {}, rc);
    QCOMPARE(QColor(image.pixel(20, 20)), ToQColor(options.m_crLine));
    QCOMPARE(QColor(image.pixel(20, 5)), grey);
}

void TestRender::gridIgnoresThePan()
{
    CKestrovaDoc doc;
    CDisplayOptions options = Plain(ID_BACKGROUND_WHITE, 2);
    options.m_nGrid = ID_GRID_COARSE;
    QImage unpanned = Paint(doc, options);
    // Neither 7 nor -4 is a multiple of the 20-pixel step, so a grid that followed the pan could
    // not land on its old lines and pass by chance.
    options.m_nPanX = 7;
    options.m_nPanY = -4;
    QCOMPARE(Paint(doc, options), unpanned);
}

void TestRender::panMovesSegments()
{
    // A positive pan moves the drawing left (x) and up (y).
    CKestrovaDoc doc;
    doc.AddLine(0, 0, 3, 0);  // at zoom 2 from the origin to 4 right
    doc.SetSelLine(1);
    CDisplayOptions options = Plain(ID_BACKGROUND_BLACK, 2);
    options.m_nGrid = ID_GRID_COARSE;
    options.m_nPanX = 7;
    options.m_nPanY = -4;
    PixelSet pixels = PixelsOf(Paint(doc, options), options.m_crLine);
    QVERIFY(!pixels.empty());
    for (auto [x, y] : pixels) {
        // The origin moves to 7 left and 4 below the centre. The end at x 3 is (3 - 1) * 2 = 4
        // pixels further right, at -3, and the pen's width accounts for the extra column at -8 and
        // the second row.
        QVERIFY(x >= -8 && x <= -3);
        QVERIFY(y >= 3 && y <= 4);
    }
}

void TestRender::selectionIsDrawnLast()
{
    CKestrovaDoc doc;
    // AddCircle below is given its centre in client pixels, so the origin has to be set to kCenter
    // for the circle to lie around the segments' (0, 0).
    doc.SetOriginX(kCenter.x());
    doc.SetOriginY(kCenter.y());
    doc.AddLine(-20, 0, 20, 0);
    doc.AddLine(0, -20, 0, 20);
    doc.AddLine(-20, 5, 20, 5);
    doc.AddCircle(kCenter.x(), kCenter.y(), 20, 1);  // ticks cross the horizontal segment at the left
    // Selects the line added first. Drawn in plain document order it would be covered by the
    // vertical segment and the tick, which is what the two checks on select would reveal.
    doc.SetSelLine(0);
    CDisplayOptions options = Plain();
    QImage image = Paint(doc, options);
    const QColor select = ToQColor(options.m_crSelect);
    QCOMPARE(QColor(At(image, kCenter)), select);  // over the vertical segment
    QCOMPARE(QColor(At(image, kCenter + QPoint(-19, 0))), select);  // over the tick at 180 degrees
    // Here only the vertical segment runs: the one at y 5 lies on row -4, since a positive
    // coordinate moves one towards the centre.
    QCOMPARE(QColor(At(image, kCenter + QPoint(0, -5))), ToQColor(options.m_crLine));
    QCOMPARE(select, QColor(0, 0, 255));
}

// The document has two lines, so the valid indices are 0 and 1. The first row takes the nearest
// index past them.
void TestRender::selectionOutOfRangeHighlightsNothing_data()
{
    QTest::addColumn<int>("sel");
    QTest::newRow("equal to the count") << 2;
    QTest::newRow("beyond") << 7;
    QTest::newRow("negative") << -1;
}

void TestRender::selectionOutOfRangeHighlightsNothing()
{
    QFETCH(int, sel);
    CKestrovaDoc doc;
    doc.AddLine(-20, 0, 20, 0);
    doc.AddLine(0, -20, 0, 20);
    doc.SetSelLine(sel);
    CDisplayOptions options = Plain();
    QVERIFY(PixelsOf(Paint(doc, options), options.m_crSelect).empty());
    // Without this check, a paint that drew no segments at all would also pass the one above.
    QVERIFY(!PixelsOf(Paint(doc, options), options.m_crLine).empty());
}

// A COLORREF keeps red in its lowest byte, the reverse of QRgb. With red and blue swapped, red
// would turn blue and gold would become (0, 190, 255). Purple and green look the same either way,
// so they cannot show such a swap.
void TestRender::countryColoursAreColourWords_data()
{
    QTest::addColumn<unsigned>("country");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("Purple") << unsigned(ID_COUNTRY_PURPLE) << QColor(128, 0, 128);
    QTest::newRow("Red is red, not blue") << unsigned(ID_COUNTRY_RED) << QColor(255, 0, 0);
    QTest::newRow("Green") << unsigned(ID_COUNTRY_GREEN) << QColor(0, 255, 0);
    QTest::newRow("Gold, not light blue") << unsigned(ID_COUNTRY_GOLD) << QColor(255, 190, 0);
}

void TestRender::countryColoursAreColourWords()
{
    QFETCH(unsigned, country);
    QFETCH(QColor, colour);
    CKestrovaDoc doc;
    doc.AddLine(-20, 0, 20, 0);
    doc.SetSelLine(1);
    CDisplayOptions options = Plain();
    options.m_crLine = CountryColor(country);
    QCOMPARE(QColor(At(Paint(doc, options), kCenter + QPoint(5, 0))), colour);
}

void TestRender::circlesAreTheirTicks()
{
    CKestrovaDoc doc;
    doc.SetOriginX(kCenter.x());
    doc.SetOriginY(kCenter.y());
    doc.AddCircle(kCenter.x(), kCenter.y(), 20, 1);
    CDisplayOptions options = Plain();
    PixelSet pixels = PixelsOf(Paint(doc, options), options.m_crLine);
    // The tick at 0 degrees is (20, 0)-(17, 0): drawn from 19 right of the centre to 16 right.
    QVERIFY(pixels.count({19, 0}) && pixels.count({17, 0}));
    QVERIFY(!pixels.count({16, 0}));
    // The centre stays unpainted.
    QVERIFY(!pixels.count({0, 0}));
    // The ticks lie between 17 and 20 from the centre. The bounds of 15 and 21 leave room for
    // rounding at the slanted ones.
    for (auto [x, y] : pixels)
        QVERIFY(x * x + y * y <= 21 * 21 && x * x + y * y >= 15 * 15);
}

// The source is the picture's size divided by the zoom and centred, with integer division
// throughout. At 300 %, 145 / 3 = 48 and 152 / 3 = 50, and the corner is at (145 - 48) / 2 = 48
// and (152 - 50) / 2 = 51.
void TestRender::pictureSourceRect_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QRect>("source");
    QTest::newRow("100 %") << 1 << QRect(0, 0, 145, 152);
    QTest::newRow("200 %") << 2 << QRect(36, 38, 72, 76);
    QTest::newRow("300 %") << 3 << QRect(48, 51, 48, 50);
}

void TestRender::pictureSourceRect()
{
    QFETCH(int, zoom);
    QFETCH(QRect, source);
    QCOMPARE(WarbirdsSourceRect(145, 152, zoom), source);
}

void TestRender::pictureFillsTheRectangle()
{
    CKestrovaDoc doc;
    const QImage picture = CodedPicture();
    CDisplayOptions options;  // the Warbirds background
    QImage image = Paint(doc, options, picture);
    QCOMPARE(image.pixel(0, 0), picture.pixel(0, 0));
    // The 145 x 152 picture is stretched over 147 x 154 pixels, so only the corners are compared:
    // they must come from the picture's own corners, whatever happens in between.
    QCOMPARE(image.pixel(image.width() - 1, image.height() - 1), picture.pixel(144, 151));

    options.m_nZoom = 2;
    image = Paint(doc, options, picture);
    QCOMPARE(image.pixel(0, 0), picture.pixel(36, 38));
    // The last source column is 36 + 72 - 1 = 107 and the last row 38 + 76 - 1 = 113, so nothing
    // outside the source rectangle may bleed in at the corner.
    QCOMPARE(image.pixel(image.width() - 1, image.height() - 1), picture.pixel(36 + 71, 38 + 75));
}

void TestRender::pictureIgnoresThePanAtFullSize()
{
    CKestrovaDoc doc;
    const QImage picture = CodedPicture();
    CDisplayOptions options;
    // The document is empty, so no segment can move with the pan and the whole images can be
    // compared.
    QImage unpanned = Paint(doc, options, picture);
    options.m_nPanX = 40;
    options.m_nPanY = -25;
    QCOMPARE(Paint(doc, options, picture), unpanned);
}

void TestRender::pictureSurvivesLargePans()
{
    CKestrovaDoc doc;
    const QImage picture = CodedPicture();
    CDisplayOptions options;
    options.m_nZoom = 2;
    // Pans far larger than the picture itself. Only the image's size is checked, so this test does
    // not fix what is shown there.
    for (QPoint pan : {QPoint(-400, -400), QPoint(-144, 0), QPoint(5000, 5000)}) {
        options.m_nPanX = pan.x();
        options.m_nPanY = pan.y();
        QCOMPARE(Paint(doc, options, picture).size(), QSize(kRect.Width(), kRect.Height()));
    }
}

void TestRender::farSegmentsAreClippedToTheArea_data()
{
    // A segment whose ends lie anywhere in the int range, at any zoom and pan, draws what the
    // same line a few hundred units long draws: the part over the area, and nothing more. It
    // costs what that part costs; the far ends are never walked pixel by pixel.
    QTest::addColumn<QList<int>>("far");
    QTest::addColumn<QList<int>>("near");  // empty: nothing shows
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("pan");
    QTest::addColumn<QString>("role");  // a plain segment, the selected one, or a circle's tick
    constexpr int G = 1000000000;
    // From zoom 3 on, G times the zoom no longer fits an int: 3000000000 against a limit of
    // 2147483647. The int range rows pass it from zoom 2.
    for (int nZoom = 1; nZoom <= 5; ++nZoom) {
        QTest::addRow("horizontal at zoom %d", nZoom)
            << QList<int>{-G, 0, G, 0} << QList<int>{-200, 0, 200, 0} << nZoom << QPoint() << "segment";
        QTest::addRow("vertical at zoom %d", nZoom)
            << QList<int>{3, G, 3, -G} << QList<int>{3, 200, 3, -200} << nZoom << QPoint() << "segment";
        QTest::addRow("diagonal at zoom %d", nZoom)
            << QList<int>{-G, -G, G, G} << QList<int>{-200, -200, 200, 200} << nZoom << QPoint() << "segment";
        QTest::addRow("int range at zoom %d", nZoom)
            << QList<int>{INT_MIN, INT_MIN, INT_MAX, INT_MAX} << QList<int>{-200, -200, 200, 200} << nZoom << QPoint()
            << "segment";
    }
    QTest::newRow("selected") << QList<int>{-G, 7, G, 7} << QList<int>{-200, 7, 200, 7} << 1 << QPoint() << "selected";
    QTest::newRow("selected at zoom 4") << QList<int>{-G, 7, G, 7} << QList<int>{-200, 7, 200, 7} << 4 << QPoint()
                                        << "selected";
    QTest::newRow("tick") << QList<int>{0, G, 0, -G} << QList<int>{0, 200, 0, -200} << 1 << QPoint() << "tick";
    QTest::newRow("tick at zoom 3") << QList<int>{0, G, 0, -G} << QList<int>{0, 200, 0, -200} << 3 << QPoint()
                                    << "tick";
    // The pan at the int range's ends, where the centre less the pan leaves int.
    QTest::newRow("pan by INT_MIN brings the far left end near")
        << QList<int>{-G, 0, G, 0} << QList<int>{-200, 0, 200, 0} << 5 << QPoint(INT_MIN, 0) << "segment";
    // At zoom 2 the right end lies about 2000000000 pixels from the origin, less than the pan of
    // 2147483647, so even that end stays left of the area.
    QTest::newRow("pan by INT_MAX moves it all away")
        << QList<int>{-G, -5, G, 5} << QList<int>{} << 2 << QPoint(INT_MAX, INT_MAX) << "segment";
    QTest::newRow("pan by INT_MIN both ways")
        << QList<int>{-5, -5, 5, 5} << QList<int>{} << 1 << QPoint(INT_MIN, INT_MIN) << "segment";
}

void TestRender::farSegmentsAreClippedToTheArea()
{
    QFETCH(QList<int>, far);
    QFETCH(QList<int>, near);
    QFETCH(int, zoom);
    QFETCH(QPoint, pan);
    QFETCH(QString, role);
    auto paint = [&](const QList<int>& segment, QPoint ptPan) {
        CKestrovaDoc doc;
        // This tests the row's pan, not ptPan, so both images of a row get the extra line or
        // neither does. In a panned row the line would move in one image only and spoil the
        // comparison.
        if (pan.isNull())
            doc.AddLine(-3, 40, 4, 40);  // something of the usual size beside it
        if (!segment.isEmpty()) {
            if (role == "tick") {
                doc.AppendCircle(1, 0, 0, 5);
                // The tick is added by hand, since a far line like this has to reach the paint as
                // part of a circle and not as a line of the document.
                doc.GetCircle(0)->AddTick(segment[0], segment[1], segment[2], segment[3]);
            } else {
                doc.AddLine(segment[0], segment[1], segment[2], segment[3]);
            }
        }
        // Index 1 is the tested segment because the extra line takes index 0. That holds only
        // without a pan, so a selected row with a pan would need another index here. The line
        // count as index selects nothing.
        doc.SetSelLine(role == "selected" ? 1 : doc.GetLineCount());
        CDisplayOptions options = Plain(ID_BACKGROUND_BLACK, zoom);
        options.m_nPanX = ptPan.x();
        options.m_nPanY = ptPan.y();
        return Paint(doc, options);
    };
    // Painted without the pan even for the panned row that has a near segment: its pan is purely
    // horizontal, and a horizontal line crossing the whole area looks the same wherever it is
    // shifted.
    const QImage expected = paint(near, QPoint());
    // When nothing should show, the reference is an empty document with the same zoom and pan.
    QCOMPARE(paint(far, pan), near.isEmpty() ? paint({}, pan) : expected);
}

QTEST_MAIN(TestRender)
#include "test_render.moc"
