// The readout rule and where a point of units is drawn, with the worked values users see. The display rule's are with the
// drawing that uses it (tests/doc/test_doc.cpp, drawUsesDisplayRule).
#include "render/viewmapping.h"

#include <QtTest>

// Checks the two directions of the view's coordinate mapping against worked rows: ReadoutUnits
// from pixel to units and DisplayPixel from units to pixel. Qt Test runs each _data function
// first, then its namesake once per row, fetching columns by name. Rows hold offsets from kCenter,
// so they don't depend on where the drawing area lies. Units count y upward, pixels downward.
class TestViewMapping : public QObject {
    Q_OBJECT
private slots:
    void readout_data();
    void readout();
    void displayPixel_data();
    void displayPixel();
    void readoutNeverShowsOne();
};

// Centre of the default form's drawing rectangle, 297..444 by 31..185.
static constexpr QPoint kCenter(370, 108);

void TestViewMapping::readout_data()
{
    QTest::addColumn<QPoint>("offset");  // pixel minus centre, y downward
    QTest::addColumn<QPoint>("pan");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("units");
    QTest::newRow("centre") << QPoint(0, 0) << QPoint(0, 0) << 1 << QPoint(0, 0);
    QTest::newRow("zoom 3, 1 right") << QPoint(1, 0) << QPoint() << 3 << QPoint(0, 0);
    QTest::newRow("zoom 3, 2 right") << QPoint(2, 0) << QPoint() << 3 << QPoint(0, 0);
    // Positive quotients read one higher: 3 / 3 = 1 shows 2. Negative ones stay as they are, so 3
    // left shows -1.
    QTest::newRow("zoom 3, 3 right") << QPoint(3, 0) << QPoint() << 3 << QPoint(2, 0);
    QTest::newRow("zoom 3, 1 left") << QPoint(-1, 0) << QPoint() << 3 << QPoint(0, 0);
    QTest::newRow("zoom 3, 3 left") << QPoint(-3, 0) << QPoint() << 3 << QPoint(-1, 0);
    // -5 / 2 must give -2; rounding down would give -3.
    QTest::newRow("zoom 2, 5 left truncates") << QPoint(-5, 0) << QPoint() << 2 << QPoint(-2, 0);
    QTest::newRow("zoom 1, 10 right 10 up") << QPoint(10, -10) << QPoint() << 1 << QPoint(11, 11);
    QTest::newRow("zoom 3, 3 up 3 down") << QPoint(0, -3) << QPoint() << 3 << QPoint(0, 2);
    QTest::newRow("below reads negative") << QPoint(0, 7) << QPoint() << 2 << QPoint(0, -3);
    // (3 + 3) / 2 = 3, shown as 4. Dividing first would give 1 + 3 = 4 before the step up, and so
    // 5.
    QTest::newRow("pan enters before dividing") << QPoint(3, 0) << QPoint(3, 0) << 2 << QPoint(4, 0);
    QTest::newRow("pan up shifts y") << QPoint(0, 0) << QPoint(0, -6) << 2 << QPoint(0, 4);
}

void TestViewMapping::readout()
{
    QFETCH(QPoint, offset);
    QFETCH(QPoint, pan);
    QFETCH(int, zoom);
    QFETCH(QPoint, units);
    QCOMPARE(ReadoutUnits(kCenter + offset, kCenter, pan.x(), pan.y(), zoom), units);
}

void TestViewMapping::displayPixel_data()
{
    QTest::addColumn<QPoint>("units");
    QTest::addColumn<QPoint>("pan");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("offset");  // pixel minus centre, y downward
    // Positive units lose one before scaling, (1 - 1) * 4 = 0, so 1 and 0 coincide.
    QTest::newRow("1 shares the pixel of 0") << QPoint(1, 1) << QPoint() << 4 << QPoint(0, 0);
    QTest::newRow("2 is one step out") << QPoint(2, 2) << QPoint() << 3 << QPoint(3, -3);
    QTest::newRow("-1 is one step out") << QPoint(-1, -1) << QPoint() << 3 << QPoint(-3, 3);
    // Pan is subtracted after scaling: x is -1 * 2 - 5 = -7, y is 1 * 2 + 3 = 5.
    QTest::newRow("panned: the origin moves") << QPoint(-1, -1) << QPoint(5, -3) << 2 << QPoint(-7, 5);
    QTest::newRow("11 at 100 %") << QPoint(11, -5) << QPoint() << 1 << QPoint(10, 5);
}

void TestViewMapping::displayPixel()
{
    QFETCH(QPoint, units);
    QFETCH(QPoint, pan);
    QFETCH(int, zoom);
    QFETCH(QPoint, offset);
    QCOMPARE(DisplayPixel(units, kCenter, pan.x(), pan.y(), zoom), kCenter + offset);
}

void TestViewMapping::readoutNeverShowsOne()
{
    for (int zoom = 1; zoom <= 5; ++zoom)
        for (int d = -40; d <= 40; ++d) {
            // With y flipped, the same d tests opposite signs on the two axes.
            QPoint u = ReadoutUnits(kCenter + QPoint(d, d), kCenter, 0, 0, zoom);
            QVERIFY(u.x() != 1 && u.y() != 1);
        }
}

QTEST_APPLESS_MAIN(TestViewMapping)
#include "test_viewmapping.moc"
