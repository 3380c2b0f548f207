/*
 * Puts a message into a dialog's label and enlarges the dialog around it. The label must hold its
 * final text before FitMessageText measures it.
 */
#include "dialogs/noticedlg.h"
#include "res/resource.h"

#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>

void FitMessageText(CDialog& dlg, int nTextID)
{
    auto* pText = qobject_cast<QLabel*>(dlg.GetDlgItem(nTextID));
    if (!pText)
        return;
    const QRect rc = pText->geometry();
    const QFontMetrics metrics = pText->fontMetrics();
    int nWord = 0;
    for (const QString& strWord : pText->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        nWord = std::max(nWord, metrics.horizontalAdvance(strWord));
    const QScreen* pScreen = dlg.screen();
    const int nMaxWidth = pScreen ? pScreen->availableGeometry().width() * 2 / 3 : 800;
    // The widening stops at two thirds of the screen: with a 200 wide label, a 300 wide word, a
    // 260 wide dialog and a 1920 screen it is clamp(100, 0, 1020) = 100.
    const int nWiden = std::clamp(nWord - rc.width(), 0, std::max(0, nMaxWidth - dlg.width()));
    const int nGrow = std::max(0, pText->heightForWidth(rc.width() + nWiden) - rc.height());
    if (nWiden == 0 && nGrow == 0)
        return;
    for (QWidget* pChild : dlg.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (pChild == pText)
            continue;
        // Half the widening, so a centred button stays centred; the label itself keeps its left
        // edge and takes all of it.
        pChild->move(pChild->x() + nWiden / 2, pChild->y() + (pChild->y() >= rc.bottom() ? nGrow : 0));
    }
    pText->setGeometry(rc.adjusted(0, 0, nWiden, nGrow));
    dlg.setFixedSize(dlg.width() + nWiden, dlg.height() + nGrow);
}

CNoticeDlg::CNoticeDlg(QWidget* pParent) : CDialog(IDD_NOTICE, pParent) {}

bool CNoticeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_NOTICE_TEXT, m_strMessage);
    FitMessageText(*this, IDC_NOTICE_TEXT);
    return true;
}
