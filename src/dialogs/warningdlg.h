#pragma once
// Asks for confirmation: OK and Cancel, no close box. Only IDOK (OK or Enter on it) means go
// ahead; Cancel and Escape give IDCANCEL.

#include "framework/widgets/dialog.h"

class CWarningDlg : public CDialog {
    Q_OBJECT
public:
    explicit CWarningDlg(QWidget* pParent = nullptr);

    QString m_strMessage;

protected:
    bool OnInitDialog() override;
};
