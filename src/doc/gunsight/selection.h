#pragma once
// Which segments a selection gesture takes: those inside a box, or those joined end to end.

#include "line.h"

#include <vector>

// A box in units, corners in any order, edges included.
struct CUnitBox {
    int m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    // The same box with its first corner the lower left one.
    CUnitBox Normalised() const;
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

// The segments and circles chosen for the next command, by their places in the document's
// lists, each ascending and without repeats. Choosing is no change to the gunsight.
class CSelection {
public:
    bool IsEmpty() const { return m_lines.empty() && m_circles.empty(); }
    int GetCount() const { return int(m_lines.size() + m_circles.size()); }
    const std::vector<int>& GetLines() const { return m_lines; }
    const std::vector<int>& GetCircles() const { return m_circles; }
    bool HasLine(int nIndex) const;
    bool HasCircle(int nIndex) const;

    void Clear();
    // Every one of nLines segments and nCircles circles.
    void SetAll(int nLines, int nCircles);
    // Places in any order; repeats and negative ones are left out.
    void SetLines(std::vector<int> lines);
    void SetCircles(std::vector<int> circles);
    // Adds the places not chosen yet and takes away those that were (Shift+click).
    void ToggleLine(int nIndex);
    void ToggleCircle(int nIndex);
    void AddLines(const std::vector<int>& lines);
    // Places already ascending, without repeats and not negative, taken as they are.
    void SetSortedLines(std::vector<int> lines) { m_lines = std::move(lines); }
    void SetSortedCircles(std::vector<int> circles) { m_circles = std::move(circles); }
    void AddCircles(const std::vector<int>& circles);

    bool operator==(const CSelection&) const = default;

private:
    std::vector<int> m_lines;
    std::vector<int> m_circles;
};
