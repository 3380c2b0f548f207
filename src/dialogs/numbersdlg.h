#pragma once
// The small dialogs of the designer's commands (Rotate By Angle, Scale, Repeat Around Centre,
// Insert Dot, Insert Arc): a few whole numbers, each checked against its range when OK is
// pressed, and for Rotate a choice of the centre. They change nothing themselves.

#include "framework/widgets/dialog.h"

#include <QStringList>
#include <vector>

class QComboBox;

struct CNumberField {
    int m_nValue = 0;
    int m_nMin = -99;
    int m_nMax = 99;
};

class CNumbersDlg : public CDialog {
    Q_OBJECT
public:
    CNumbersDlg(unsigned nIDTemplate, std::vector<CNumberField> fields, QWidget* pParent = nullptr);

    std::vector<CNumberField> m_fields;  // in and out, for IDC_VALUE_1 on
    QStringList m_choices;  // the entries of IDC_ROTATE_ABOUT, when the template has one
    int m_nChoice = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    QComboBox* m_pChoice = nullptr;
};

// Runs the dialog; IDOK with the accepted values in fields (and *pChoice), or IDCANCEL and
// both as they were.
int RunNumbersDialog(unsigned nIDTemplate, std::vector<CNumberField>& fields, int* pChoice = nullptr,
                     const QStringList& choices = {});
