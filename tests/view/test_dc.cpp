// The device context's drawing rules, checked pixel by pixel on small images.
#include "framework/dc/dc.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>
#include <climits>
#include <vector>

// Paints lines, ellipses, fills and stretched copies through CDC into small QImages and compares
// the outcome with a bounding box, a pixel count, single pixels or a second picture. The later
// tests get that second picture from a plain error loop, from a shorter line, from another image
// format or by painting afresh. A slot whose name ends in _data fills a table, and Qt Test runs
// the slot of the same name once per row. Braces around a CDC often end its life before the image
// is read. Random cases use fixed seeds, so a run repeats itself. CRect is declared as a metatype
// because one table has a column of that type.
Q_DECLARE_METATYPE(CRect)

namespace {

// The alpha byte must be FF, since QImage::pixel reports RGB32 pixels as opaque; with another
// alpha no pixel would ever equal this value.
constexpr QRgb kWhite = 0xFFFFFFFF;

QImage Blank(int w = 24, int h = 24)
{
    QImage image(w, h, QImage::Format_RGB32);
    // A new QImage holds uninitialised memory, so the fill is what makes "not white" mean "drawn
    // on".
    image.fill(kWhite);
    return image;
}

// The bounding box of every pixel that is not white.
QRect Inked(const QImage& image)
{
    // A null QRect adds nothing to a union, so the first inked pixel sets the box. An all-white
    // image returns the null rectangle, which the "no length" and "no area" rows expect.
    QRect rc;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kWhite)
                rc |= QRect(x, y, 1, 1);
    return rc;
}

// Complements Inked: a box shows how far the ink reaches, the count shows gaps or extra pixels
// within it.
int InkedCount(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != kWhite;
    return n;
}

// The one-pixel line as the editor has always drawn it: Bresenham's error loop over every pixel
// from p0 to p1, p0 included and p1 left out, each put through QPainter in the given mode.
void ErrorLoopLine(QImage& image, QPoint ptOrigin, QPoint p0, QPoint p1, QRgb rgb, bool bInvert)
{
    QPolygon pixels;
    const int dx = std::abs(p1.x() - p0.x());
    // dy is kept negative so that one error term serves both axes. From (0,0) to (3,1), dx is 3,
    // dy is -1 and err starts at 2; the loop yields (0,0), (1,0) and (2,1), then stops on (3,1)
    // without adding it.
    const int dy = -std::abs(p1.y() - p0.y());
    const int sx = p0.x() < p1.x() ? 1 : -1;
    const int sy = p0.y() < p1.y() ? 1 : -1;
    int err = dx + dy;
    int x = p0.x();
    int y = p0.y();
    // The test comes before the pixel is added, which is what leaves p1 out; equal ends give no
    // pixels at all.
    while (x != p1.x() || y != p1.y()) {
        // The loop runs in the caller's coordinates; subtracting the origin turns each point into
        // an image pixel. Points off the image stay in the list and QPainter clips them.
        pixels << QPoint(x, y) - ptOrigin;
        // Taken once, before err changes, because both tests below must see the same value. Both
        // can pass in one turn, which makes a diagonal step.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    QPainter painter(&image);
    QPen pen{QColor(rgb)};
    pen.setCosmetic(true);
    painter.setPen(pen);
    // This mode flips the destination's bits and ignores the pen colour, so rgb has no effect on
    // an inverted line.
    if (bInvert)
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.drawPoints(pixels);
}

// A picture to draw on whose pixels differ, so that inversion shows everywhere.
QImage Patterned(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, (x ^ y) % 256));
    return image;
}

}  // namespace

class TestDC : public QObject {
    Q_OBJECT
private slots:
    void colourWordsAreRedInTheLowByte();
    void lineLeavesOutItsEndPixel_data();
    void lineLeavesOutItsEndPixel();
    void lineToMovesTheCurrentPosition();
    void widePenCoversItsWidth();
    void originShiftsClientPixels();
    void fillRectExcludesRightAndBottom();
    void ellipseStaysInsideItsBox_data();
    void ellipseStaysInsideItsBox();
    void hollowBrushLeavesTheInside();
    void inversionTwiceRestores_data();
    void inversionTwiceRestores();
    void stretchBltCopiesTheSourceRectangle();
    void stretchBltOutsideThePictureIsHarmless();
    void selectObjectHandsBackThePrevious();

    // Clipping before rasterising.
    void thinLinesAreTheErrorLoopsPixels_data();
    void thinLinesAreTheErrorLoopsPixels();
    void farLinesShowWhatTheirNearPartShows_data();
    void farLinesShowWhatTheirNearPartShows();
    void scanLinesMatchThePaintersPixels_data();
    void scanLinesMatchThePaintersPixels();
    void coverCountTakesBackWhatItCounted_data();
    void coverCountTakesBackWhatItCounted();
};

void TestDC::colourWordsAreRedInTheLowByte()
{
    QCOMPARE(RGB(255, 0, 0), COLORREF(0x0000FF));
    // Three different bytes pin the order: 255 stays lowest, 190 is 0xBE in the middle and blue is
    // 0 on top.
    QCOMPARE(RGB(255, 190, 0), COLORREF(0x00BEFF));
    QCOMPARE(ToQColor(0x0000FF), QColor(255, 0, 0));
    QCOMPARE(ToQColor(0x800080), QColor(128, 0, 128));

    QImage image = Blank();
    {
        CDC dc(image);
        dc.SelectObject(CPen(1, 0x0000FF));
        dc.MoveTo(2, 2);
        dc.LineTo(10, 2);
    }
    // QRgb keeps red in its high byte, the reverse of COLORREF, so this checks that the pen's
    // colour is converted on its way to the image.
    QCOMPARE(QColor(image.pixel(5, 2)), QColor(255, 0, 0));
}

void TestDC::lineLeavesOutItsEndPixel_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("inked");
    QTest::addColumn<int>("count");
    // Swapping the ends moves the box by one pixel, because the pixel left out is always the one
    // at "to": (1,1) to (5,5) inks 1 to 4, the way back inks 5 down to 2.
    QTest::newRow("diagonal") << QPoint(1, 1) << QPoint(5, 5) << QRect(QPoint(1, 1), QPoint(4, 4)) << 4;
    QTest::newRow("diagonal back") << QPoint(5, 5) << QPoint(1, 1) << QRect(QPoint(2, 2), QPoint(5, 5)) << 4;
    QTest::newRow("horizontal") << QPoint(3, 7) << QPoint(10, 7) << QRect(QPoint(3, 7), QPoint(9, 7)) << 7;
    QTest::newRow("leftward") << QPoint(10, 7) << QPoint(3, 7) << QRect(QPoint(4, 7), QPoint(10, 7)) << 7;
    QTest::newRow("upward") << QPoint(6, 12) << QPoint(6, 2) << QRect(QPoint(6, 3), QPoint(6, 12)) << 10;
    QTest::newRow("one pixel") << QPoint(6, 6) << QPoint(7, 6) << QRect(6, 6, 1, 1) << 1;
    QTest::newRow("no length") << QPoint(6, 6) << QPoint(6, 6) << QRect() << 0;
}

void TestDC::lineLeavesOutItsEndPixel()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QRect, inked);
    QFETCH(int, count);
    QImage image = Blank();
    {
        CDC dc(image);
        dc.MoveTo(from);
        dc.LineTo(to);
    }
    // Box and count are both needed: the diagonal's 4 by 4 box would also fit a line with a pixel
    // missing in the middle.
    QCOMPARE(Inked(image), inked);
    QCOMPARE(InkedCount(image), count);
}

void TestDC::lineToMovesTheCurrentPosition()
{
    QImage image = Blank();
    CDC dc(image);
    dc.MoveTo(2, 2);
    // No MoveTo comes between the two lines, so the second can only start at (8,2) if the first
    // LineTo left the position there.
    dc.LineTo(8, 2);
    dc.LineTo(8, 9);
    QCOMPARE(QColor(image.pixel(8, 2)), QColor(Qt::black));  // the corner is the second line's first pixel
    QCOMPARE(image.pixel(8, 9), kWhite);
}

void TestDC::widePenCoversItsWidth()
{
    for (int nWidth = 2; nWidth <= 5; ++nWidth) {
        QImage image = Blank();
        {
            CDC dc(image);
            dc.SelectObject(CPen(nWidth, 0));
            dc.MoveTo(8, 12);
            dc.LineTo(16, 12);
        }
        int nRows = 0;
        // Column 12 is midway between the ends at 8 and 16, so the shape of the line's ends does
        // not affect the number of rows.
        for (int y = 0; y < image.height(); ++y)
            nRows += image.pixel(12, y) != kWhite;
        QCOMPARE(nRows, nWidth);
    }
}

void TestDC::originShiftsClientPixels()
{
    QImage image = Blank();
    {
        // The origin is the caller's coordinate of image pixel (0,0) and is subtracted from what
        // is drawn: (301,45) lands on (1,5), and the filled square at (310,50) on (10,10) to
        // (11,11).
        CDC dc(image, QPoint(300, 40));
        dc.MoveTo(301, 45);
        dc.LineTo(306, 45);
        dc.FillRect(CRect(310, 50, 312, 52), CBrush(0));
    }
    QCOMPARE(Inked(image), QRect(QPoint(1, 5), QPoint(11, 11)));
    QVERIFY(image.pixel(5, 5) != kWhite);
    QVERIFY(image.pixel(10, 10) != kWhite);
}

void TestDC::fillRectExcludesRightAndBottom()
{
    QImage image = Blank();
    {
        CDC dc(image);
        dc.SetROP2(R2_NOT);  // a fill copies whatever the line mode
        dc.FillRect(CRect(2, 3, 9, 7), CBrush(RGB(0, 0, 255)));
    }
    QCOMPARE(Inked(image), QRect(QPoint(2, 3), QPoint(8, 6)));
    // The right and bottom edges are left out: columns 2 to 8 and rows 3 to 6 make 7 times 4, or
    // 28 pixels, and the count shows the fill has no holes.
    QCOMPARE(InkedCount(image), 7 * 4);
    QCOMPARE(QColor(image.pixel(2, 3)), QColor(0, 0, 255));
}

void TestDC::ellipseStaysInsideItsBox_data()
{
    QTest::addColumn<CRect>("box");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<QRect>("inked");
    QTest::newRow("one pixel pen") << CRect(2, 3, 18, 15) << 1 << QRect(QPoint(2, 3), QPoint(17, 14));
    // The same box with its corners swapped must ink the same pixels, so the expected rectangle
    // equals the one above.
    QTest::newRow("box given backwards") << CRect(18, 15, 2, 3) << 1 << QRect(QPoint(2, 3), QPoint(17, 14));
    QTest::newRow("no area") << CRect(5, 5, 5, 5) << 1 << QRect();
}

void TestDC::ellipseStaysInsideItsBox()
{
    QFETCH(CRect, box);
    QFETCH(int, penWidth);
    QFETCH(QRect, inked);
    QImage image = Blank();
    {
        CDC dc(image);
        dc.SelectObject(CPen(penWidth, 0));
        dc.SelectObject(CBrush(RGB(0, 255, 0)));
        dc.Ellipse(box);
    }
    QCOMPARE(Inked(image), inked);
    // An empty box has no inside to sample. Otherwise the centre, (9,8) for the box from (2,3) to
    // (17,14), must show the brush and not the pen.
    if (!inked.isEmpty())
        QCOMPARE(QColor(image.pixel(inked.center())), QColor(0, 255, 0));
}

void TestDC::hollowBrushLeavesTheInside()
{
    QImage image = Blank();
    {
        CDC dc(image);
        dc.SelectObject(CBrush::Hollow());
        dc.Ellipse(2, 2, 20, 20);
    }
    // The first pixel lies inside the ellipse and must stay untouched; the second is in the
    // leftmost column of the box, where the outline drawn with the default black pen passes.
    QCOMPARE(image.pixel(11, 11), kWhite);
    QCOMPARE(QColor(image.pixel(2, 11)), QColor(Qt::black));
}

void TestDC::inversionTwiceRestores_data()
{
    QTest::addColumn<int>("penWidth");
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
    QTest::newRow("5") << 5;
}

void TestDC::inversionTwiceRestores()
{
    QFETCH(int, penWidth);
    QImage image = Blank(40, 40);
    {
        CDC dc(image);
        // Two background colours and a black line give the inversion different values to flip and
        // to bring back.
        dc.FillRect(CRect(0, 0, 17, 40), CBrush(RGB(10, 120, 200)));
        dc.MoveTo(3, 30);
        dc.LineTo(35, 4);
    }
    const QImage before = image;
    // Each call builds a new CDC with the same settings, so both passes cover the same pixels and
    // the second can undo the first.
    auto band = [&] {
        CDC dc(image);
        dc.SetROP2(R2_NOT);
        dc.SelectObject(CPen(penWidth, RGB(255, 0, 0)));
        dc.SelectObject(CBrush::Hollow());
        dc.MoveTo(5, 5);
        dc.LineTo(33, 21);
        dc.Ellipse(4, 6, 30, 36);
        dc.Ellipse(30, 36, 4, 6);
    };
    band();
    // Without this check the test would also pass if band drew nothing.
    QVERIFY(image != before);
    // (10,8) is on the line from (5,5) to (33,21): five columns along, it has dropped 5 * 16 / 28,
    // about 2.9 rows. The complement also clears the alpha byte, so alpha is set again on both
    // sides; (10,120,200) must turn into (245,135,55).
    QCOMPARE(QColor(image.pixel(10, 8)).rgb() | 0xFF000000, ~before.pixel(10, 8) | 0xFF000000);
    band();
    QCOMPARE(image, before);
}

void TestDC::stretchBltCopiesTheSourceRectangle()
{
    QImage src(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            src.setPixel(x, y, qRgb(x * 60, y * 60, 0));
    QImage image = Blank();
    {
        CDC dc(image);
        dc.SetROP2(R2_NOT);  // a stretched copy replaces whatever the line mode
        // Two by two source pixels starting at (1,2) fill eight by eight, so each becomes a block
        // of four by four.
        dc.StretchBlt(4, 4, 8, 8, src, 1, 2, 2, 2);
    }
    QCOMPARE(Inked(image), QRect(4, 4, 8, 8));
    QCOMPARE(image.pixel(4, 4), src.pixel(1, 2));
    // The far corner of the first block must equal its near corner, which shows that colours are
    // repeated and not blended towards the next pixel.
    QCOMPARE(image.pixel(7, 7), src.pixel(1, 2));
    QCOMPARE(image.pixel(8, 4), src.pixel(2, 2));
    QCOMPARE(image.pixel(11, 11), src.pixel(2, 3));
}

void TestDC::stretchBltOutsideThePictureIsHarmless()
{
    QImage src(4, 4, QImage::Format_Indexed8);
    src.setColorCount(1);
    src.setColor(0, qRgb(0, 0, 0));
    // In an indexed image this writes table index 0, which the line above maps to black.
    src.fill(0);
    QImage image = Blank();
    CDC dc(image);
    // The source rectangles lie wholly before the picture, then wholly beyond it, then have
    // negative or zero sizes. No pixel is compared here; the test covers only that the calls
    // return.
    dc.StretchBlt(0, 0, 24, 24, src, -10, -10, 8, 8);
    dc.StretchBlt(0, 0, 24, 24, src, 100, 100, 8, 8);
    dc.StretchBlt(0, 0, 24, 24, src, 0, 0, -4, 0);
    dc.StretchBlt(0, 0, 24, 24, src, 0, 0, 0, 4);
}

void TestDC::selectObjectHandsBackThePrevious()
{
    QImage image = Blank();
    CDC dc(image);
    // A new DC draws with a black one-pixel pen and fills white.
    QCOMPARE(dc.SelectObject(CBrush(RGB(9, 9, 9))), CBrush(RGB(255, 255, 255)));
    // SelectObject returns what was selected before, so a caller can keep it and put it back.
    // Doing so below must in turn hand back the pen of width 3.
    CPen old = dc.SelectObject(CPen(3, RGB(1, 2, 3)));
    QCOMPARE(old, CPen(1, RGB(0, 0, 0)));
    QCOMPARE(dc.SelectObject(old), CPen(3, RGB(1, 2, 3)));
    // SetROP2 follows the same rule for the mode, and this first call also shows that a new DC
    // starts in R2_COPYPEN.
    QCOMPARE(dc.SetROP2(R2_NOT), int(R2_COPYPEN));
    QCOMPARE(dc.SetROP2(R2_COPYPEN), int(R2_NOT));
}

void TestDC::thinLinesAreTheErrorLoopsPixels_data()
{
    QTest::addColumn<int>("reach");  // the ends lie within this many pixels of the image
    QTest::addColumn<bool>("invert");
    for (bool bInvert : {false, true}) {
        const char* pszMode = bInvert ? "inverted" : "copied";
        // With a reach of 0 both ends lie on the image; the larger reaches let the ends fall
        // outside it, so that clipping has to find the right first pixel and the right error term.
        QTest::addRow("inside, %s", pszMode) << 0 << bInvert;
        QTest::addRow("crossing the edges, %s", pszMode) << 25 << bInvert;
        QTest::addRow("ends far off, %s", pszMode) << 3000 << bInvert;
    }
}

void TestDC::thinLinesAreTheErrorLoopsPixels()
{
    // Only what lies on the image is drawn now, straight into its scan lines; every pixel
    // must be the one the loop over the whole line drew, in either mode.
    QFETCH(int, reach);
    QFETCH(bool, invert);
    constexpr int w = 37, h = 29;
    const QPoint ptOrigin(-11, 6);  // the image's pixel (0, 0) in the caller's coordinates
    // The seed depends on the reach alone, so the copied and the inverted row of one reach test
    // the same lines.
    QRandomGenerator random(4242 + reach);
    // Covers the image and reach pixels beyond each side. For x with a reach of 25, bounded(87)
    // gives 0 to 86 and so -36 to 50, around an image that spans -11 to 25.
    auto coordinate = [&](int nSize, int nOrigin) { return nOrigin - reach + int(random.bounded(nSize + 2 * reach)); };
    const QImage start = Patterned(w, h);
    for (int i = 0; i < 400; ++i) {
        const QPoint p0(coordinate(w, ptOrigin.x()), coordinate(h, ptOrigin.y()));
        const QPoint p1(coordinate(w, ptOrigin.x()), coordinate(h, ptOrigin.y()));
        const QRgb rgb = qRgb(int(random.bounded(256)), int(random.bounded(256)), int(random.bounded(256)));
        QImage expected = start;
        ErrorLoopLine(expected, ptOrigin, p0, p1, rgb, invert);
        QImage image = start;
        {
            CDC dc(image, ptOrigin);
            // rgb is in Qt's byte order while CPen takes a COLORREF, so the colour is rebuilt from
            // its parts.
            dc.SelectObject(CPen(1, RGB(qRed(rgb), qGreen(rgb), qBlue(rgb))));
            if (invert)
                dc.SetROP2(R2_NOT);
            dc.MoveTo(p0);
            dc.LineTo(p1);
        }
        if (image != expected)
            QFAIL(qPrintable(QString("line %1,%2 to %3,%4 differs").arg(p0.x()).arg(p0.y()).arg(p1.x()).arg(p1.y())));
    }
}

void TestDC::farLinesShowWhatTheirNearPartShows_data()
{
    // A line from c - T(p, q) to c + T(p, q) falls on the same pixels near c whatever T: its
    // steps repeat every |p| or |q| pixels. So a line whose ends lie anywhere, as far as 64 bits
    // reach after the zoom and the pan, must show what the same line a few hundred pixels long
    // shows, drawn the old way. Ends at the int range's limits came to LineTo as they are.
    QTest::addColumn<int>("width");
    QTest::addColumn<QPoint>("direction");
    QTest::addColumn<qint64>("far");
    // The factors go from ends that still fit an int to ends far past it: 13 times 2^34 is about
    // 2.2 * 10^11, which needs 64 bits.
    const qint64 kTimes[] = {qint64(1) << 20, (qint64(1) << 31) - 1, qint64(1) << 34};
    for (qint64 nTimes : kTimes) {
        for (QPoint d : {QPoint(1, 0), QPoint(0, 1), QPoint(1, 1), QPoint(1, -1), QPoint(3, 1), QPoint(-2, 7),
                         QPoint(5, -4), QPoint(13, 11)})
            QTest::addRow("%d,%d times %lld", d.x(), d.y(), nTimes) << 1 << d << nTimes;
        for (int nWidth = 2; nWidth <= 5; ++nWidth)
            for (QPoint d : {QPoint(1, 0), QPoint(0, 1), QPoint(1, 1), QPoint(1, -1)})
                QTest::addRow("pen %d, %d,%d times %lld", nWidth, d.x(), d.y(), nTimes) << nWidth << d << nTimes;
    }
}

void TestDC::farLinesShowWhatTheirNearPartShows()
{
    QFETCH(int, width);
    QFETCH(QPoint, direction);
    QFETCH(qint64, far);
    constexpr int w = 41, h = 33;
    const QPoint ptOrigin(100, -50);
    const QPoint c = ptOrigin + QPoint(17, 12);
    // Keeps the near line's longer side at no more than 120 pixels either way from c: (13,11)
    // gives 9 steps, or 117 by 99. Both ends then lie off the 41 by 33 image, so the left-out end
    // pixel cannot cause a difference.
    const int nNear = 120 / std::max(std::abs(direction.x()), std::abs(direction.y()));
    QImage expected = Blank(w, h);
    // A thin line is held against the error loop. The loop draws one-pixel lines only, so wider
    // pens are compared with CDC's own short line.
    if (width == 1) {
        ErrorLoopLine(expected, ptOrigin, c - nNear * direction, c + nNear * direction, qRgb(0, 0, 0), false);
    } else {
        CDC dc(expected, ptOrigin);
        dc.SelectObject(CPen(width, RGB(0, 0, 0)));
        dc.MoveTo(c - nNear * direction);
        dc.LineTo(c + nNear * direction);
    }
    QImage image = Blank(w, h);
    {
        CDC dc(image, ptOrigin);
        dc.SelectObject(CPen(width, RGB(0, 0, 0)));
        // far is a qint64, so the products are computed in 64 bits before DrawLine receives them.
        dc.DrawLine(c.x() - far * direction.x(), c.y() - far * direction.y(), c.x() + far * direction.x(),
                    c.y() + far * direction.y());
        // LineTo takes int coordinates, so only the 2^20 rows come here; the division by 16 leaves
        // room for the largest direction component, 13. The line goes over the first in the same
        // black, so any pixel that is not shared shows in the comparison.
        if (far < INT_MAX / 16) {
            dc.MoveTo(c - int(far) * direction);
            dc.LineTo(c + int(far) * direction);
        }
    }
    // Guards against two blank images comparing equal.
    QVERIFY(InkedCount(expected) > 0);
    QCOMPARE(image, expected);

    // The int range's own ends, given to LineTo: the horizontal and the diagonal through c.
    if (width == 1 && (direction == QPoint(1, 0) || direction == QPoint(1, 1))) {
        QImage extremes = Blank(w, h);
        {
            CDC dc(extremes, ptOrigin);
            // The margin of 200 keeps the diagonal's sums within int. c is (117,-38), so the far x
            // is INT_MAX - 200 + 38 + 117, or INT_MAX - 45; starting from INT_MAX itself it would
            // overflow.
            const int nFrom = INT_MIN + 200;
            const int nTo = INT_MAX - 200;
            if (direction == QPoint(1, 0)) {
                dc.MoveTo(nFrom, c.y());
                dc.LineTo(nTo, c.y());
            } else {
                // Keeps x - y at 155, its value at c, so the diagonal still passes through c.
                dc.MoveTo(c.x() + (nFrom - c.y()), nFrom);
                dc.LineTo(c.x() + (nTo - c.y()), nTo);
            }
        }
        QCOMPARE(extremes, expected);
    }
}

void TestDC::scanLinesMatchThePaintersPixels_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("invert");
    for (int nWidth = 1; nWidth <= 5; ++nWidth)
        for (bool bInvert : {false, true})
            QTest::addRow("pen %d, %s", nWidth, bInvert ? "inverted" : "copied") << nWidth << bInvert;
}

void TestDC::scanLinesMatchThePaintersPixels()
{
    // The editor's images (RGB32) are written straight into their scan lines; any other image
    // goes through QPainter, pixel run by pixel run. Both must cover the same pixels with the
    // same result, for lines inside, across the edges and far off.
    QFETCH(int, width);
    QFETCH(bool, invert);
    constexpr int w = 43, h = 31;
    const QPoint ptOrigin(5, -9);
    // Each row gets a seed of its own: 979 and 980 for pen 1, then 981 and 982 for pen 2.
    QRandomGenerator random(977 + width * 2 + invert);
    const QImage start = Patterned(w, h);
    for (int i = 0; i < 300; ++i) {
        // Takes turns between ends on the image, ends up to 20 pixels outside and ends up to 4000
        // outside, so every row covers all three kinds.
        const int nReach = i % 3 == 0 ? 0 : i % 3 == 1 ? 20 : 4000;
        auto coordinate = [&](int nSize, int nOrigin) {
            return nOrigin - nReach + int(random.bounded(nSize + 2 * nReach));
        };
        const QPoint p0(coordinate(w, ptOrigin.x()), coordinate(h, ptOrigin.y()));
        const QPoint p1(coordinate(w, ptOrigin.x()), coordinate(h, ptOrigin.y()));
        // The image is taken by value, so start stays unchanged for the next line.
        auto draw = [&](QImage image) {
            {
                CDC dc(image, ptOrigin);
                dc.SelectObject(CPen(width, RGB(200, 30, 90)));
                if (invert)
                    dc.SetROP2(R2_NOT);
                dc.MoveTo(p0);
                dc.LineTo(p1);
            }
            // Both results are brought to one format, so that the comparison is about colours and
            // not about how pixels are stored.
            return image.convertToFormat(QImage::Format_RGB32);
        };
        const QImage direct = draw(start);
        // The pattern is opaque, so premultiplying leaves its colours as they are; only the format
        // differs, and that selects the QPainter path.
        const QImage painted = draw(start.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        if (direct != painted)
            QFAIL(qPrintable(QString("line %1,%2 to %3,%4 differs").arg(p0.x()).arg(p0.y()).arg(p1.x()).arg(p1.y())));
    }
}

void TestDC::coverCountTakesBackWhatItCounted_data()
{
    QTest::addColumn<int>("width");
    for (int nWidth = 1; nWidth <= 5; ++nWidth)
        QTest::addRow("pen %d", nWidth) << nWidth;
}

void TestDC::coverCountTakesBackWhatItCounted()
{
    // Lines counted over a picture show what the same lines painted show, and each taken away
    // again, in another order, leaves what the lines still there paint over the picture: where
    // the lines cross each other, run along each other and leave the image.
    QFETCH(int, width);
    constexpr int w = 43, h = 31;
    const QPoint ptOrigin(5, -9);
    QRandomGenerator random(331 + width);
    struct CLineEnds {
        QPoint p0, p1;
    };
    std::vector<CLineEnds> lines;
    for (int i = 0; i < 60; ++i) {
        const int nReach = i % 3 == 0 ? 0 : i % 3 == 1 ? 20 : 4000;
        auto coordinate = [&](int nSize, int nOrigin) {
            return nOrigin - nReach + int(random.bounded(nSize + 2 * nReach));
        };
        lines.push_back({QPoint(coordinate(w, ptOrigin.x()), coordinate(h, ptOrigin.y())),
                         QPoint(coordinate(w, ptOrigin.x()), coordinate(h, ptOrigin.y()))});
        // Six of the sixty lines are doubled, which makes 66. Taking away one of a pair must leave
        // the pixels of the other in place.
        if (i % 10 == 0)
            lines.push_back(lines.back());  // the same line twice
    }
    const CPen pen(width, RGB(200, 30, 90));
    const QImage under = Patterned(w, h);
    // The reference: starts from the untouched picture and paints the lines still marked as shown,
    // without any counting.
    auto paint = [&](const std::vector<bool>& shown) {
        QImage image = under;
        CDC dc(image, ptOrigin);
        dc.SelectObject(pen);
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (shown[i]) {
                dc.MoveTo(lines[i].p0);
                dc.LineTo(lines[i].p1);
            }
        return image;
    };
    std::vector<bool> shown(lines.size(), true);
    QImage image = under;
    // Lives outside the DCs because the counts must last from the one that adds the lines to the
    // many that take them away. It is reset for the image before any line is counted.
    CCoverCount count;
    count.Reset(image);
    {
        CDC dc(image, ptOrigin);
        dc.SelectObject(pen);
        dc.SetCover(ECover::count, &count);
        for (const CLineEnds& l : lines) {
            dc.MoveTo(l.p0);
            dc.LineTo(l.p1);
        }
    }
    // Counting must not change what is painted, so at this point the picture equals one drawn
    // without a cover count.
    QVERIFY(image == paint(shown));
    std::vector<std::size_t> order(lines.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Indices are shuffled rather than the lines themselves, so that lines and shown keep matching
    // positions.
    std::shuffle(order.begin(), order.end(), random);
    for (std::size_t k = 0; k < order.size(); ++k) {
        {
            CDC dc(image, ptOrigin);
            dc.SelectObject(pen);
            // Uncounting also needs the original picture, to bring back pixels that no line covers
            // any more. Where two lines cross, removing the first must leave the pen's colour, and
            // only removing the second brings back the pixel of under.
            dc.SetCover(ECover::uncount, &count, &under);
            dc.MoveTo(lines[order[k]].p0);
            dc.LineTo(lines[order[k]].p1);
        }
        shown[order[k]] = false;
        // Compared after every removal, so a failure names the first step at which the picture
        // went wrong.
        if (image != paint(shown))
            QFAIL(qPrintable(QString("after %1 taken away").arg(k + 1)));
    }
    // With all lines gone the counts themselves must be back at zero, which the picture alone does
    // not prove.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            QCOMPARE(count.At(x, y), 0u);
}

// The class with Q_OBJECT is defined in a .cpp file, so moc's output has to be included here,
// after the class.
QTEST_MAIN(TestDC)
#include "test_dc.moc"
