#pragma once
// Readable QCOMPARE failures for the tests' own value types. Without these, QtTest prints only
// "Compared values are not the same" for a pixel set or a CRect; with them a failing comparison
// of pixel sets names the first pixels found on one side only, and a CRect prints its edges.

#include "framework/dc/rect.h"

#include <QByteArray>
#include <QtTest>
#include <set>
#include <utility>

// Pixels as (x, y) pairs, ordered by x, then y.
using PixelSet = std::set<std::pair<int, int>>;
Q_DECLARE_METATYPE(PixelSet)

namespace TestCompare {
// How many pixels a failure message names on each side before it only counts the rest.
inline constexpr int kShownPixels = 8;

// "(x,y) (x,y) ... and 12 more": the first pixels of the set, in its order.
inline QByteArray FirstPixels(const PixelSet& pixels)
{
    QByteArray text;
    int nShown = 0;
    for (const auto& [x, y] : pixels) {
        if (nShown == kShownPixels) {
            text += " and " + QByteArray::number(qsizetype(pixels.size()) - nShown) + " more";
            break;
        }
        if (nShown++ > 0)
            text += ' ';
        text += '(' + QByteArray::number(x) + ',' + QByteArray::number(y) + ')';
    }
    return text.isEmpty() ? QByteArray("none") : text;
}

// The pixels of a that b lacks.
inline PixelSet Missing(const PixelSet& a, const PixelSet& b)
{
    PixelSet only;
    for (const auto& pixel : a)
        if (!b.count(pixel))
            only.insert(pixel);
    return only;
}

// What tells two pixel sets apart: the pixels found in only one of them, the first few named.
inline QByteArray PixelDifference(const PixelSet& actual, const PixelSet& expected)
{
    const PixelSet extra = Missing(actual, expected);
    const PixelSet absent = Missing(expected, actual);
    return "Compared pixel sets differ: " + QByteArray::number(qsizetype(extra.size())) +
           " only in actual: " + FirstPixels(extra) + "; " + QByteArray::number(qsizetype(absent.size())) +
           " only in expected: " + FirstPixels(absent);
}

// Names the step a failure happened in, for a loop of QCOMPAREs: declared in the loop's body, it
// adds the step's name to the log when the test has failed by the time the step's scope ends.
class FailureNote {
public:
    explicit FailureNote(QByteArray step) : m_step(std::move(step)) {}
    FailureNote(const FailureNote&) = delete;
    FailureNote& operator=(const FailureNote&) = delete;
    ~FailureNote()
    {
        if (QTest::currentTestFailed())
            qWarning("failed at: %s", m_step.constData());
    }

private:
    QByteArray m_step;
};
}  // namespace TestCompare

namespace QTest {
template <>
inline char* toString(const PixelSet& pixels)
{
    return qstrdup(QByteArray::number(qsizetype(pixels.size())) + " pixels: " + TestCompare::FirstPixels(pixels));
}

template <>
inline char* toString(const CRect& rc)
{
    return qstrdup(QByteArray("CRect(left ") + QByteArray::number(rc.left) + ", top " + QByteArray::number(rc.top) +
                   ", right " + QByteArray::number(rc.right) + ", bottom " + QByteArray::number(rc.bottom) + ')');
}

// Taken by QCOMPARE before Qt's template: the failure message says which pixels differ.
inline bool qCompare(const PixelSet& t1, const PixelSet& t2, const char* actual, const char* expected, const char* file,
                     int line)
{
    const bool bSame = t1 == t2;
    const QByteArray message = bSame ? QByteArray() : TestCompare::PixelDifference(t1, t2);
    return compare_helper(
        bSame, message.constData(), [&t1] { return toString(t1); }, [&t2] { return toString(t2); }, actual, expected,
        file, line);
}
}  // namespace QTest
