#pragma once
// Tells the user something; one button, OK. The caller sets m_strMessage and runs DoModal;
// OK and Enter give IDOK, Escape and the close box IDCANCEL, and no caller needs to care.

#include "framework/widgets/dialog.h"

class CNoticeDlg : public CDialog {
    Q_OBJECT
public:
    explicit CNoticeDlg(QWidget* pParent = nullptr);

    QString m_strMessage;

protected:
    bool OnInitDialog() override;
};
