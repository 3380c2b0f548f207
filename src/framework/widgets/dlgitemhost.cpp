/*
 * Finds template controls by id and hides their Qt types behind text, number and enable calls.
 * CreateDlgItems fills the map that these lookups use, so until it succeeds no control is found.
 * An unknown id reads as empty text, as 0 or as disabled, and writing to it does nothing. Numbers
 * travel as text, so the integer calls rest on the text calls and ParseDlgItemInt.
 */
#include "framework/widgets/dlgitemhost.h"
#include "framework/widgets/dlgbuilder.h"
#include "framework/widgets/resources.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <limits>

QWidget* CDlgItemHost::GetDlgItem(int nID) const
{
    auto it = m_items.find(nID);
    return it == m_items.end() ? nullptr : it->second;
}

void CDlgItemHost::SetDlgItemText(int nID, const QString& strText)
{
    // A null item fails every cast and falls through. A combo box takes text only when it is
    // editable; the drop-down lists from CDialogBuilder are not, so they ignore this call although
    // GetDlgItemText reads their current line.
    QWidget* pItem = GetDlgItem(nID);
    if (auto* pEdit = qobject_cast<QLineEdit*>(pItem))
        pEdit->setText(strText);
    else if (auto* pLabel = qobject_cast<QLabel*>(pItem))
        pLabel->setText(strText);
    else if (auto* pButton = qobject_cast<QAbstractButton*>(pItem))
        pButton->setText(strText);
    else if (auto* pGroup = qobject_cast<QGroupBox*>(pItem))
        pGroup->setTitle(strText);
    else if (auto* pCombo = qobject_cast<QComboBox*>(pItem); pCombo && pCombo->isEditable())
        pCombo->setEditText(strText);
}

QString CDlgItemHost::GetDlgItemText(int nID) const
{
    QWidget* pItem = GetDlgItem(nID);
    if (auto* pEdit = qobject_cast<QLineEdit*>(pItem))
        return pEdit->text();
    if (auto* pLabel = qobject_cast<QLabel*>(pItem))
        return pLabel->text();
    if (auto* pButton = qobject_cast<QAbstractButton*>(pItem))
        return pButton->text();
    if (auto* pGroup = qobject_cast<QGroupBox*>(pItem))
        return pGroup->title();
    if (auto* pCombo = qobject_cast<QComboBox*>(pItem))
        return pCombo->currentText();
    return {};
}

void CDlgItemHost::SetDlgItemInt(int nID, int nValue, bool bSigned)
{
    // Unsigned, -1 is written as 4294967295.
    SetDlgItemText(nID, bSigned ? QString::number(nValue) : QString::number(static_cast<unsigned>(nValue)));
}

int CDlgItemHost::GetDlgItemInt(int nID, bool* pTranslated, bool bSigned) const
{
    return ParseDlgItemInt(GetDlgItemText(nID), pTranslated, bSigned);
}

int CDlgItemHost::ParseDlgItemInt(const QString& strText, bool* pTranslated, bool bSigned)
{
    qsizetype i = 0;
    const qsizetype n = strText.size();
    while (i < n && strText[i] == u' ')
        ++i;
    bool bNegative = false;
    if (bSigned && i < n && strText[i] == u'-') {
        bNegative = true;
        ++i;
    }
    long long nValue = 0;
    bool bDigits = false;
    bool bFits = true;
    // The negative limit is one higher because an int reaches down to -2147483648: that text is
    // accepted, while 2147483648 without the sign is not.
    const long long nLimit = bSigned ? (bNegative ? 2147483648LL : 2147483647LL) : 4294967295LL;
    // "12ab" reads as 12; "ab" and a lone "-" have no digits and fail. Testing the limit after
    // each digit also keeps nValue far from overflowing, however long the text.
    for (; i < n && strText[i] >= u'0' && strText[i] <= u'9'; ++i) {
        bDigits = true;
        nValue = nValue * 10 + (strText[i].unicode() - u'0');
        if (nValue > nLimit) {
            bFits = false;
            break;
        }
    }
    const bool bOk = bDigits && bFits;
    if (pTranslated)
        *pTranslated = bOk;
    if (!bOk)
        return 0;
    // An unsigned value above 2147483647 comes back as a negative int, 4294967295 as -1; the
    // caller casts it back to unsigned.
    return static_cast<int>(bNegative ? -nValue : nValue);
}

void CDlgItemHost::EnableDlgItem(int nID, bool bEnable)
{
    QWidget* pItem = GetDlgItem(nID);
    if (!pItem)
        return;
    if (!bEnable && m_nFocusFallbackID != 0 && nID != m_nFocusFallbackID) {
        // The focus may sit on a child inside the control, as in an editable combo box, so
        // descendants count too. When the fallback is missing or disabled, Qt chooses the next
        // control.
        const QWidget* pFocus = pItem->window()->focusWidget();
        QWidget* pFallback = GetDlgItem(m_nFocusFallbackID);
        // Taken before Qt passes the focus on: the next control in tab order may be one that a
        // stray key must not reach.
        if (pFocus && (pFocus == pItem || pItem->isAncestorOf(pFocus)) && pFallback && pFallback->isEnabled())
            pFallback->setFocus(Qt::OtherFocusReason);
    }
    pItem->setEnabled(bEnable);
}

bool CDlgItemHost::IsDlgItemEnabled(int nID) const
{
    // Qt also reports a control as disabled while one of its parents is.
    QWidget* pItem = GetDlgItem(nID);
    return pItem && pItem->isEnabled();
}

bool CDlgItemHost::CreateDlgItems(unsigned nIDTemplate, QWidget* pHost)
{
    // Kept as a member because CDialog::Create reads the caption, style and items from it
    // afterwards.
    m_pTemplate = AfxFindDialogTemplate(nIDTemplate);
    if (!m_pTemplate)
        return false;
    m_items = CDialogBuilder(*m_pTemplate).Build(pHost);
    return true;
}
