/*
 * Builds a view's controls from a dialog template in the constructor and wires the buttons among
 * them, so that a click runs as a guarded command.
 */
#include "framework/widgets/formview.h"
#include "framework/widgets/dlgbuilder.h"
#include "framework/widgets/dlgtemplate.h"
#include "framework/widgets/framewnd.h"

#include <QAbstractButton>

CFormView::CFormView(unsigned nIDTemplate, QWidget* pParent) : CView(pParent), m_nIDTemplate(nIDTemplate)
{
    setAutoFillBackground(true);
    // Without a template the form size stays invalid and no button is connected.
    if (!CreateDlgItems(nIDTemplate, this)) {
        qWarning("CFormView: no dialog template %u", nIDTemplate);
        return;
    }
    m_formSize = CDialogBuilder(*m_pTemplate).GetClientSize();
    setMinimumSize(m_formSize);
    for (const CDlgItemTemplate& item : m_pTemplate->items)
        if (auto* pButton = qobject_cast<QAbstractButton*>(GetDlgItem(item.nID)))
            connect(pButton, &QAbstractButton::clicked, this,
                    [this, nID = static_cast<unsigned>(item.nID)] { OnControlCommand(nID); });
}

QRect CFormView::MapDialogRect(const QRect& rcUnits) const
{
    if (!m_pTemplate)
        return {};
    return CDialogBuilder(*m_pTemplate).MapDialogRect(rcUnits.x(), rcUnits.y(), rcUnits.width(), rcUnits.height());
}

void CFormView::OnControlCommand(unsigned nID)
{
    // The document is asked only when the view returns false; a CFileException from either is
    // reported by the guard instead of escaping into Qt's event loop.
    AfxRunCommandGuarded([this, nID] { return OnCommand(nID) || (GetDocument() && GetDocument()->OnCommand(nID)); });
}
