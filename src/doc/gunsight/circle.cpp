/*
 * Bounds-checked access to a circle's ticks, in a mutable and a const form.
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
