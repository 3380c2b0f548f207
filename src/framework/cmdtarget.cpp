/*
 * Routes command IDs to handlers through two independent tables, one that runs commands and one
 * that updates their UI state; mapping an ID again replaces its handler.
 */
#include "cmdtarget.h"

bool CCmdTarget::OnCommand(unsigned nID)
{
    // False tells the caller that no handler ran; true says nothing about the handler's outcome.
    auto it = m_commands.find(nID);
    if (it == m_commands.end())
        return false;
    it->second(nID);
    return true;
}

bool CCmdTarget::OnUpdateCommand(CCmdUI* pCmdUI)
{
    // The ID is read before the lookup, so pCmdUI must not be null even for unmapped commands.
    auto it = m_updates.find(pCmdUI->m_nID);
    if (it == m_updates.end())
        return false;
    it->second(pCmdUI);
    return true;
}

bool CCmdTarget::HasCommandHandler(unsigned nID) const { return m_commands.count(nID) != 0; }

bool CCmdTarget::HasUpdateHandler(unsigned nID) const { return m_updates.count(nID) != 0; }

void CCmdTarget::MapCommand(unsigned nID, std::function<void()> handler)
{
    // The table's handlers take an ID, so this wrapper drops it.
    m_commands[nID] = [h = std::move(handler)](unsigned) { h(); };
}

void CCmdTarget::MapCommandRange(unsigned nFirst, unsigned nLast, std::function<void(unsigned)> handler)
{
    // Both ends are included and each ID gets its own copy of the handler: for 10 to 12, command
    // 11 calls handler(11). If nFirst exceeds nLast, nothing is mapped.
    for (unsigned id = nFirst; id <= nLast; ++id)
        m_commands[id] = handler;
}

void CCmdTarget::MapUpdate(unsigned nID, std::function<void(CCmdUI*)> handler) { m_updates[nID] = std::move(handler); }

void CCmdTarget::MapUpdateRange(unsigned nFirst, unsigned nLast, std::function<void(CCmdUI*)> handler)
{
    for (unsigned id = nFirst; id <= nLast; ++id)
        m_updates[id] = handler;
}
