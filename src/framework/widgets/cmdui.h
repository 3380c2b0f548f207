#pragma once
// The CCmdUI objects the frame hands to update handlers: one that only records the answer, and
// one that also applies it to the QAction behind a menu item and a tool-bar button.

#include "framework/cmdtarget.h"

class QAction;
class QMenu;

// Records what an update handler decided.
class CCmdUIState : public CCmdUI {
public:
    explicit CCmdUIState(unsigned nID) { m_nID = nID; }

    void Enable(bool bOn = true) override
    {
        m_bEnableCalled = true;
        m_bEnabled = bOn;
    }
    void SetCheck(int nCheck = 1) override
    {
        m_bCheckCalled = true;
        m_nCheck = nCheck;
    }

    void SetText(const QString& strText) override { m_strText = strText; }

    bool m_bEnableCalled = false;
    bool m_bEnabled = true;
    bool m_bCheckCalled = false;
    int m_nCheck = 0;
    QString m_strText;
};

// Records the answer and applies it to one action: Enable to its enabled state, SetCheck to
// its check mark (which makes it checkable). While a menu is being updated, m_pMenu is that
// menu, so that a handler may rebuild the items around its own (the recent-file list does).
class CActionCmdUI : public CCmdUIState {
public:
    CActionCmdUI(unsigned nID, QAction* pAction, QMenu* pMenu = nullptr)
        : CCmdUIState(nID), m_pMenu(pMenu), m_pAction(pAction)
    {}

    void Enable(bool bOn = true) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(const QString& strText) override;
    QAction* GetAction() const { return m_pAction; }

    QMenu* const m_pMenu;

private:
    QAction* m_pAction;
};
