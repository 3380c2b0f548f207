/*
 * Each override records the answer through CCmdUIState first and then applies it to the QAction,
 * which must exist for the object's whole life.
 */
#include "framework/widgets/cmdui.h"

#include <QAction>

void CActionCmdUI::Enable(bool bOn)
{
    CCmdUIState::Enable(bOn);
    m_pAction->setEnabled(bOn);
}

void CActionCmdUI::SetCheck(int nCheck)
{
    CCmdUIState::SetCheck(nCheck);
    m_pAction->setCheckable(true);
    m_pAction->setChecked(nCheck != 0);
}

void CActionCmdUI::SetText(const QString& strText)
{
    CCmdUIState::SetText(strText);
    m_pAction->setText(strText);
}
