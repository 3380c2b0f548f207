/*
 * Puts the caller's message into the notice's text control when the dialog opens.
 */
#include "dialogs/noticedlg.h"
#include "res/resource.h"

CNoticeDlg::CNoticeDlg(QWidget* pParent) : CDialog(IDD_NOTICE, pParent) {}

bool CNoticeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_NOTICE_TEXT, m_strMessage);
    return true;
}
