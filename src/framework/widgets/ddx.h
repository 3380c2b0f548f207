#pragma once
// Dialog data exchange: moving member values into a dialog's controls and back, with the
// framework's range checks. A failed check has already told the user, focused the control
// and selected its text; it then stops the exchange.

#include <QString>

class CDlgItemHost;

class CDataExchange {
public:
    // pDlg is a dialog or a form: whatever holds the controls.
    CDataExchange(CDlgItemHost* pDlg, bool bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlg) {}

    const bool m_bSaveAndValidate;  // true: controls to members, with checks
    CDlgItemHost* const m_pDlgWnd;

    // Remembers the edit the next check is about.
    void PrepareEditCtrl(int nIDC) { m_idLastControl = nIDC; }
    // Focuses the last edit with its text selected and stops the exchange.
    [[noreturn]] void Fail();

private:
    int m_idLastControl = 0;
};

// Thrown by CDataExchange::Fail, caught by CDialog::UpdateData.
struct CUserException {};

// Reads text as the framework's integer fields do: blanks and tabs around an optional sign and
// decimal digits, nothing else. False when the text is no such number; a number beyond the
// int's range reads as the nearest limit.
bool AfxParseDialogInteger(const QString& strText, int& nValue);

void DDX_Text(CDataExchange* pDX, int nIDC, int& nValue);
void DDV_MinMaxInt(CDataExchange* pDX, int nValue, int nMin, int nMax);
