/*
 * Checks an index before reaching into the ticks, so an empty ring gives null for any index, and
 * draws backwards, ending on tick 0.
 */
#include "circle.h"

CLine* CCircle::GetTick(int nIndex)
{
    return nIndex >= 0 && nIndex < GetNumTicks() ? &m_ticks[std::size_t(nIndex)] : nullptr;
}

const CLine* CCircle::GetTick(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetNumTicks() ? &m_ticks[std::size_t(nIndex)] : nullptr;
}

void CCircle::Draw(CLineSurface& dc, std::int64_t nOriginX, std::int64_t nOriginY, int nZoom) const
{
    for (auto it = m_ticks.rbegin(); it != m_ticks.rend(); ++it)
        it->Draw(dc, nOriginX, nOriginY, nZoom);
}
