// The readable comparisons: a failing QCOMPARE of pixel sets names the pixels that differ, and
// the values printed beside it say what each side holds.
#include "support/testcompare.h"

#include <QtTest>

// Pins the exact failure texts built in testcompare.h, so a change to their wording or to
// kShownPixels must be made here too. The table feeds pairs of sets straight to PixelDifference,
// since a passing QCOMPARE shows no message. The last slot goes through QCOMPARE itself and checks
// that a difference is noticed, not what is printed.
class TestTestCompare : public QObject {
    Q_OBJECT
private slots:
    void pixelDifference_data();
    void pixelDifference();
    void printedValues();
    void failingComparisonIsCaught();
};

void TestTestCompare::pixelDifference_data()
{
    QTest::addColumn<PixelSet>("actual");
    QTest::addColumn<PixelSet>("expected");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("one extra, one missing")
        << PixelSet{{0, 0}, {1, -1}, {2, -2}} << PixelSet{{0, 0}, {1, -1}, {3, -3}}
        << QByteArray("Compared pixel sets differ: 1 only in actual: (2,-2); 1 only in expected: (3,-3)");
    QTest::newRow("nothing drawn")
        << PixelSet() << PixelSet{{-2, 0}, {-1, 0}}
        << QByteArray("Compared pixel sets differ: 0 only in actual: none; 2 only in expected: (-2,0) (-1,0)");
    PixelSet row;
    for (int x = 0; x < 10; ++x)
        row.insert({x, 5});
    // kShownPixels is 8, so x = 0 to 7 are named and the remaining 10 - 8 = 2 are only counted.
    QTest::newRow("a long difference is cut after eight pixels")
        << row << PixelSet()
        << QByteArray("Compared pixel sets differ: 10 only in actual: (0,5) (1,5) (2,5) (3,5) (4,5) (5,5) (6,5) "
                      "(7,5) and 2 more; 0 only in expected: none");
}

void TestTestCompare::pixelDifference()
{
    QFETCH(PixelSet, actual);
    QFETCH(PixelSet, expected);
    QFETCH(QByteArray, message);
    QCOMPARE(TestCompare::PixelDifference(actual, expected), message);
}

void TestTestCompare::printedValues()
{
    // toString returns a qstrdup buffer that the caller must free with delete[], hence the array
    // form of unique_ptr. The set sorts by x, so (-3,4) comes out before (1,2).
    const std::unique_ptr<char[]> pixels(QTest::toString(PixelSet{{1, 2}, {-3, 4}}));
    QCOMPARE(QByteArray(pixels.get()), QByteArray("2 pixels: (-3,4) (1,2)"));
    const std::unique_ptr<char[]> rect(QTest::toString(CRect(297, 50, 444, 204)));
    QCOMPARE(QByteArray(rect.get()), QByteArray("CRect(left 297, top 50, right 444, bottom 204)"));
}

void TestTestCompare::failingComparisonIsCaught()
{
    // Equal sets pass; a difference fails (expected here, so the run stays green).
    QCOMPARE(PixelSet({{1, 1}}), PixelSet({{1, 1}}));
    // The mark covers just the next comparison, so each needs its own. If the sets compared equal,
    // the unexpected pass would fail the test.
    QEXPECT_FAIL("", "the sets differ on purpose", Continue);
    QCOMPARE(PixelSet({{1, 1}}), PixelSet({{1, 2}}));
    QEXPECT_FAIL("", "the rectangles differ on purpose", Continue);
    QCOMPARE(CRect(0, 0, 4, 4), CRect(0, 0, 4, 5));
}

QTEST_APPLESS_MAIN(TestTestCompare)
#include "test_testcompare.moc"
