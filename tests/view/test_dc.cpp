// The device context's drawing rules, checked pixel by pixel on small images.
#include "framework/dc/dc.h"

#include <QtTest>

Q_DECLARE_METATYPE(CRect)

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;

QImage Blank(int w = 24, int h = 24)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kWhite);
    return image;
}

// The bounding box of every pixel that is not white.
QRect Inked(const QImage& image)
{
    QRect rc;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kWhite)
                rc |= QRect(x, y, 1, 1);
    return rc;
}

int InkedCount(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != kWhite;
    return n;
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
};

void TestDC::colourWordsAreRedInTheLowByte()
{
    QCOMPARE(RGB(255, 0, 0), COLORREF(0x0000FF));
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
    QCOMPARE(QColor(image.pixel(5, 2)), QColor(255, 0, 0));
}

void TestDC::lineLeavesOutItsEndPixel_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("inked");
    QTest::addColumn<int>("count");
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
    QCOMPARE(Inked(image), inked);
    QCOMPARE(InkedCount(image), count);
}

void TestDC::lineToMovesTheCurrentPosition()
{
    QImage image = Blank();
    CDC dc(image);
    dc.MoveTo(2, 2);
    dc.LineTo(8, 2);
    QCOMPARE(dc.GetCurrentPosition(), QPoint(8, 2));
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
        for (int y = 0; y < image.height(); ++y)
            nRows += image.pixel(12, y) != kWhite;
        QCOMPARE(nRows, nWidth);
    }
}

void TestDC::originShiftsClientPixels()
{
    QImage image = Blank();
    {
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
    QCOMPARE(InkedCount(image), 7 * 4);
    QCOMPARE(QColor(image.pixel(2, 3)), QColor(0, 0, 255));
}

void TestDC::ellipseStaysInsideItsBox_data()
{
    QTest::addColumn<CRect>("box");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<QRect>("inked");
    QTest::newRow("one pixel pen") << CRect(2, 3, 18, 15) << 1 << QRect(QPoint(2, 3), QPoint(17, 14));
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
        dc.FillRect(CRect(0, 0, 17, 40), CBrush(RGB(10, 120, 200)));
        dc.MoveTo(3, 30);
        dc.LineTo(35, 4);
    }
    const QImage before = image;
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
    QVERIFY(image != before);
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
        dc.StretchBlt(4, 4, 8, 8, src, 1, 2, 2, 2);
    }
    QCOMPARE(Inked(image), QRect(4, 4, 8, 8));
    QCOMPARE(image.pixel(4, 4), src.pixel(1, 2));
    QCOMPARE(image.pixel(7, 7), src.pixel(1, 2));
    QCOMPARE(image.pixel(8, 4), src.pixel(2, 2));
    QCOMPARE(image.pixel(11, 11), src.pixel(2, 3));
}

void TestDC::stretchBltOutsideThePictureIsHarmless()
{
    QImage src(4, 4, QImage::Format_Indexed8);
    src.setColorCount(1);
    src.setColor(0, qRgb(0, 0, 0));
    src.fill(0);
    QImage image = Blank();
    CDC dc(image);
    dc.StretchBlt(0, 0, 24, 24, src, -10, -10, 8, 8);
    dc.StretchBlt(0, 0, 24, 24, src, 100, 100, 8, 8);
    dc.StretchBlt(0, 0, 24, 24, src, 0, 0, -4, 0);
    dc.StretchBlt(0, 0, 24, 24, src, 0, 0, 0, 4);
}

void TestDC::selectObjectHandsBackThePrevious()
{
    QImage image = Blank();
    CDC dc(image);
    QCOMPARE(dc.GetCurrentPen(), CPen(1, RGB(0, 0, 0)));
    QCOMPARE(dc.GetCurrentBrush(), CBrush(RGB(255, 255, 255)));
    CPen old = dc.SelectObject(CPen(3, RGB(1, 2, 3)));
    QCOMPARE(old, CPen());
    QCOMPARE(dc.SelectObject(old), CPen(3, RGB(1, 2, 3)));
    QCOMPARE(dc.SetROP2(R2_NOT), int(R2_COPYPEN));
    QCOMPARE(dc.SetROP2(R2_COPYPEN), int(R2_NOT));
}

QTEST_MAIN(TestDC)
#include "test_dc.moc"
