/*
 * Moves integers between a dialog's controls and its members and checks their range. DDX_Text
 * notes its control in the CDataExchange, so a DDV_MinMaxInt that directly follows it fails on
 * that same control. A failed check shows its message first and then calls Fail, whose exception
 * skips the rest of the exchange.
 */
#include "framework/widgets/ddx.h"
#include "framework/widgets/dlgitemhost.h"
#include "framework/widgets/modalseam.h"
#include "framework/widgets/resources.h"
#include "framework/stdids.h"

#include <QLineEdit>
#include <algorithm>

void CDataExchange::Fail()
{
    if (QWidget* pCtrl = m_pDlgWnd->GetDlgItem(m_idLastControl)) {
        pCtrl->setFocus(Qt::OtherFocusReason);
        if (auto* pEdit = qobject_cast<QLineEdit*>(pCtrl))
            pEdit->selectAll();
    }
    throw CUserException();
}

bool AfxParseDialogInteger(const QString& strText, int& nValue)
{
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype i = 0;
    const qsizetype n = strText.size();
    while (i < n && isBlank(strText[i]))
        ++i;
    bool bNegative = false;
    if (i < n && (strText[i] == u'-' || strText[i] == u'+'))
        bNegative = strText[i++] == u'-';
    // If no digit follows, i still equals this index, so blank text or a lone "-" is refused.
    const qsizetype nFirstDigit = i;
    long long nAbs = 0;
    for (; i < n && strText[i] >= u'0' && strText[i] <= u'9'; ++i) {
        // A number too long for an int still is a number: it is kept just past the int's
        // range, so that the range check names the limits instead of asking for an integer.
        nAbs = std::min(nAbs * 10 + (strText[i].unicode() - u'0'), 2147483649LL);
    }
    if (i == nFirstDigit)
        return false;
    while (i < n && isBlank(strText[i]))
        ++i;
    if (i != n)
        return false;
    // The cap lies past both limits even when negated: "-2147483648" stays exact, while
    // "-9999999999" is held as -2147483649 and becomes -2147483648.
    const long long nSigned = std::clamp(bNegative ? -nAbs : nAbs, -2147483648LL, 2147483647LL);
    nValue = static_cast<int>(nSigned);
    return true;
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& nValue)
{
    pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, QString::number(nValue));
        return;
    }
    int nRead = 0;
    if (!AfxParseDialogInteger(pDX->m_pDlgWnd->GetDlgItemText(nIDC), nRead)) {
        AfxMessageBox(AFX_IDP_PARSE_INT, MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    // Fail throws, so unreadable text leaves the member as it was. DDV_MinMaxInt does not undo
    // this store when it refuses the value.
    nValue = nRead;
}

void DDV_MinMaxInt(CDataExchange* pDX, int nValue, int nMin, int nMax)
{
    if (!pDX->m_bSaveAndValidate || (nValue >= nMin && nValue <= nMax))
        return;
    AfxMessageBox(AfxLoadString(AFX_IDP_PARSE_INT_RANGE).arg(nMin).arg(nMax), MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}
