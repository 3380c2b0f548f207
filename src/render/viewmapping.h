#pragma once
// The conversions between gunsight units and the view's pixels. The display rule
// (doc/displayrule.h, what every drawing uses) folds unit 1 onto unit 0 and the readout adds the
// 1 back, so the readout inverts the display rule on the zoom grid. A point drawn with the mouse
// is stored as the readout shows it at that pixel, pan included, and its rubber band is drawn
// where the display rule will draw the stored point. All divisions truncate toward zero, as C++
// integer division does.

#include "doc/gunsight/displayrule.h"

#include <QPoint>

// Readout rule: the Current Coordinate shown for pixel pt. Never yields 1.
constexpr QPoint ReadoutUnits(QPoint pt, QPoint ptCenter, int nPanX, int nPanY, int nZoom)
{
    int a = (pt.x() - ptCenter.x() + nPanX) / nZoom;
    int b = (ptCenter.y() - nPanY - pt.y()) / nZoom;
    return {a > 0 ? a + 1 : a, b > 0 ? b + 1 : b};
}

// Where the display rule draws the point of units u, with the view's centre, pan and zoom.
constexpr QPoint DisplayPixel(QPoint u, QPoint ptCenter, int nPanX, int nPanY, int nZoom)
{
    return {int(DisplayCoordinate(ptCenter.x() - nPanX, nZoom, u.x(), 1)),
            int(DisplayCoordinate(ptCenter.y() - nPanY, nZoom, u.y(), -1))};
}
