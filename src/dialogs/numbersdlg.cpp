/*
 * Passes ranged whole numbers and an optional combo choice through a modal dialog.
 * RunNumbersDialog works on a copy of the fields and copies back only after IDOK.
 */
#include "dialogs/numbersdlg.h"

#include "framework/widgets/ddx.h"
#include "res/resource.h"

#include <QComboBox>

CNumbersDlg::CNumbersDlg(unsigned nIDTemplate, std::vector<CNumberField> fields, QWidget* pParent)
    : CDialog(nIDTemplate, pParent), m_fields(std::move(fields))
{}

void CNumbersDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        CNumberField& field = m_fields[i];
        // Field i uses control IDC_VALUE_1 + i, so the template's ids must be consecutive: the
        // third field needs IDC_VALUE_1 + 2.
        DDX_Text(pDX, IDC_VALUE_1 + int(i), field.m_nValue);
        DDV_MinMaxInt(pDX, field.m_nValue, field.m_nMin, field.m_nMax);
    }
    // Only saving is handled here, as OnInitDialog fills and selects the combo; without one,
    // m_nChoice keeps its value.
    if (pDX->m_bSaveAndValidate && m_pChoice)
        m_nChoice = m_pChoice->currentIndex();
}

bool CNumbersDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pChoice = qobject_cast<QComboBox*>(GetDlgItem(IDC_ROTATE_ABOUT));
    if (m_pChoice) {
        m_pChoice->addItems(m_choices);
        m_pChoice->setCurrentIndex(m_nChoice);
    }
    return true;
}

int RunNumbersDialog(unsigned nIDTemplate, std::vector<CNumberField>& fields, int* pChoice, const QStringList& choices)
{
    CNumbersDlg dlg(nIDTemplate, fields);
    dlg.m_choices = choices;
    dlg.m_nChoice = pChoice ? *pChoice : 0;
    const int nResult = dlg.DoModal();
    if (nResult == IDOK) {
        fields = dlg.m_fields;
        if (pChoice)
            *pChoice = dlg.m_nChoice;
    }
    return nResult;
}
