#pragma once
// The three conversions between gunsight units and the view's pixels. They are deliberately not
// inverses of one another: the display rule (doc/displayrule.h, what every drawing uses) folds
// unit 1 onto unit 0, the readout adds the 1 back, and mouse entry adds nothing, so a drawn
// endpoint can land one zoom step from where the pointer was released. Users see these
// differences; keep them. All divisions truncate toward zero, as C++ integer division does.

#include "doc/gunsight/displayrule.h"

#include <QPoint>

// Readout rule: the Current Coordinate shown for pixel pt. Never yields 1.
constexpr QPoint ReadoutUnits(QPoint pt, QPoint ptCenter, int nPanX, int nPanY, int nZoom)
{
    int a = (pt.x() - ptCenter.x() + nPanX) / nZoom;
    int b = (ptCenter.y() - nPanY - pt.y()) / nZoom;
    return {a > 0 ? a + 1 : a, b > 0 ? b + 1 : b};
}

// Entry rule: the units a mouse press or release writes to the edit boxes; no pan, no +1.
constexpr QPoint EntryUnits(QPoint pt, QPoint ptCenter, int nZoom)
{
    return {(pt.x() - ptCenter.x()) / nZoom, (ptCenter.y() - pt.y()) / nZoom};
}

// What the pan adds to an entered point before it is stored. Each offset is divided on its own,
// so a panned entry can be one less than the readout's quotient at the same pixel.
constexpr QPoint EntryPanShift(int nPanX, int nPanY, int nZoom) { return {nPanX / nZoom, -(nPanY / nZoom)}; }
