#pragma once
// A rectangle held as its four edges, the way the drawing code reasons about it: right and
// bottom are the first column and row outside. QRect's right() is the last column inside, which
// is one less; keeping the edges avoids that off-by-one wherever edges are compared.

#include <QPoint>
#include <QRect>

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    static CRect FromQRect(const QRect& rc) { return {rc.x(), rc.y(), rc.x() + rc.width(), rc.y() + rc.height()}; }

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr QPoint TopLeft() const { return {left, top}; }
    QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }

    constexpr bool operator==(const CRect&) const = default;
};
