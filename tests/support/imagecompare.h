#pragma once
// A readable failure for two images that should be alike: QCOMPARE of two QImages says only
// that they differ. Compare ImageDifference(actual, expected) with an empty QByteArray instead.

#include <QByteArray>
#include <QColor>
#include <QImage>

namespace TestCompare {
// A different size, or how many pixels differ and the first of them (in rows from the top) with
// both colours. Empty when the images are the same.
inline QByteArray ImageDifference(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return QByteArray::number(actual.width()) + 'x' + QByteArray::number(actual.height()) + " against " +
               QByteArray::number(expected.width()) + 'x' + QByteArray::number(expected.height());
    QByteArray first;
    qsizetype nDiffer = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y), e = expected.pixel(x, y);
            if (a == e)
                continue;
            if (nDiffer++ == 0)
                first = "first at (" + QByteArray::number(x) + ',' + QByteArray::number(y) +
                        "): " + QColor(a).name().toLatin1() + " against " + QColor(e).name().toLatin1();
        }
    if (nDiffer == 0)
        return {};
    return QByteArray::number(nDiffer) + " pixels differ, " + first;
}
}  // namespace TestCompare
