/*
 * Puts the caller's message into the label first, then has FitMessageText size the dialog around
 * it.
 */
#include "dialogs/warningdlg.h"
#include "dialogs/noticedlg.h"
#include "res/resource.h"

CWarningDlg::CWarningDlg(QWidget* pParent) : CDialog(IDD_WARNING, pParent) {}

bool CWarningDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_WARNING_TEXT, m_strMessage);
    FitMessageText(*this, IDC_WARNING_TEXT);
    return true;
}
