#pragma once
// Which segments a selection gesture takes: those inside a box, or those joined end to end.

#include "line.h"

#include <vector>

// A box in units, corners in any order, edges included.
struct CUnitBox {
    int m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    bool Holds(int x, int y) const;
    // Both ends inside.
    bool Holds(const CLine& line) const;
};

// The places, ascending, of the segments with both ends inside the box.
std::vector<int> LinesInBox(const std::vector<CLine>& lines, const CUnitBox& box);
// Whether every segment is inside the box (a circle's ticks: the circle is inside); false for none.
bool AllInBox(const std::vector<CLine>& lines, const CUnitBox& box);

// The places, ascending, of segment nIndex and of every segment joined to it through ends with
// the same units: a solid ring, a diamond, a cross's arm. Empty when nIndex is no segment.
std::vector<int> ConnectedLines(const std::vector<CLine>& lines, int nIndex);
