#pragma once
// A circle record: centre and radius in units, and the ring of ticks that is what gets drawn
// and written for the game. A value; ticks are held by value, and GetTick points into the ring
// until the next AddTick.

#include "line.h"

#include <vector>

class CCircle {
public:
    CCircle() = default;
    CCircle(int nNumber, int x, int y, int r) : m_x(x), m_y(y), m_r(r), m_nNumber(nNumber) {}

    bool operator==(const CCircle&) const = default;

    void AddTick(int x1, int y1, int x2, int y2) { m_ticks.emplace_back(x1, y1, x2, y2); }
    int GetNumTicks() const { return int(m_ticks.size()); }
    // Null outside 0 to GetNumTicks() - 1.
    CLine* GetTick(int nIndex);
    const CLine* GetTick(int nIndex) const;

    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    int GetR() const { return m_r; }
    int GetNumber() const { return m_nNumber; }

    // Draws the ticks from the last to the first, each with CLine::Draw.
    template <class Surface>
    void Draw(Surface& dc, std::int64_t nOriginX, std::int64_t nOriginY, int nZoom) const
    {
        for (auto it = m_ticks.rbegin(); it != m_ticks.rend(); ++it)
            it->Draw(dc, nOriginX, nOriginY, nZoom);
    }

    // Makes room for ticks about to be added; only a hint.
    void ReserveTicks(int nCount) { m_ticks.reserve(m_ticks.size() + std::size_t(nCount)); }
    void RemoveAllTicks() { m_ticks.clear(); }

    int m_x = 0;
    int m_y = 0;
    int m_r = 0;
    int m_nNumber = 0;
    std::vector<CLine> m_ticks;
};
