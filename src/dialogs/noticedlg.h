#pragma once
// Tells the user something; one button, OK. The caller sets m_strMessage and runs DoModal;
// OK and Enter give IDOK, Escape and the close box IDCANCEL, and no caller needs to care.

#include "framework/widgets/dialog.h"

// Grows a message dialog so that the text of its label nTextID shows whole: the label and the
// dialog get taller (and, for a word too long to wrap, wider), and what lies below the label
// moves down with it.
void FitMessageText(CDialog& dlg, int nTextID);

class CNoticeDlg : public CDialog {
    Q_OBJECT
public:
    explicit CNoticeDlg(QWidget* pParent = nullptr);

    QString m_strMessage;

protected:
    bool OnInitDialog() override;
};
