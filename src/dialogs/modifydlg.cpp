#include "dialogs/modifydlg.h"

#include "framework/widgets/ddx.h"
#include "res/resource.h"

#include <QComboBox>

namespace {
// What the dialog accepts; the model itself limits nothing.
constexpr int kMinValue = -99;
constexpr int kMaxValue = 99;
}  // namespace

CModifyDlg::CModifyDlg(QWidget* pParent) : CDialog(IDD_MODIFY, pParent) {}

QString CModifyDlg::FormatCircleItem(int nIndex, const CModifyData::Circle& circle)
{
    // The list numbers circles by position, not by the number stored in them, which can run
    // ahead after circles were removed.
    return QString::asprintf("%2d     c=%2d,%2d     r=%2d", nIndex + 1, circle.m_x, circle.m_y, circle.m_r);
}

const CModifyData::Circle* CModifyDlg::CircleAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < int(m_circles.size()) ? &m_circles[std::size_t(nIndex)] : nullptr;
}

void CModifyDlg::ShowCircle(const CModifyData::Circle& circle)
{
    SetDlgItemInt(IDC_CIRCLE_X, circle.m_x);
    SetDlgItemInt(IDC_CIRCLE_Y, circle.m_y);
    SetDlgItemInt(IDC_CIRCLE_R, circle.m_r);
}

void CModifyDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    if (!m_circleList)
        m_circleList = qobject_cast<QComboBox*>(GetDlgItem(IDC_CIRCLE_LIST));

    // Disabled edits are read too: they hold 0, which passes. A value that came in from a file
    // out of range therefore blocks Apply until it is corrected, whichever side the user meant.
    const struct {
        int nIDC;
        int* pValue;
    } fields[] = {
        {IDC_X1, &m_nX1},
        {IDC_X2, &m_nX2},
        {IDC_Y1, &m_nY1},
        {IDC_Y2, &m_nY2},
        {IDC_CIRCLE_X, &m_nCircleX},
        {IDC_CIRCLE_Y, &m_nCircleY},
        {IDC_CIRCLE_R, &m_nCircleR},
    };
    for (const auto& field : fields) {
        DDX_Text(pDX, field.nIDC, *field.pValue);
        DDV_MinMaxInt(pDX, *field.pValue, kMinValue, kMaxValue);
    }
}

bool CModifyDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    for (int i = 0; i < int(m_circles.size()); ++i)
        m_circleList->addItem(FormatCircleItem(i, m_circles[std::size_t(i)]));
    if (m_circleList->count() > 0)
        m_circleList->setCurrentIndex(0);
    if (const CModifyData::Circle* pCircle = CircleAt(0)) {
        m_nSelCircle = 0;
        ShowCircle(*pCircle);
    }
    // Connected only now, so that filling and selecting above are no choice of the user's.
    // Choosing the item already chosen changes nothing and keeps what was typed.
    connect(m_circleList, &QComboBox::currentIndexChanged, this, [this] { OnSelchangeCircleList(); });

    if (m_nMode == CModifyData::modeCircles) {
        for (int nID : {IDC_X1, IDC_X2, IDC_Y1, IDC_Y2})
            EnableDlgItem(nID, false);
    } else if (m_nMode == CModifyData::modeLine) {
        for (int nID : {IDC_CIRCLE_LIST, IDC_CIRCLE_X, IDC_CIRCLE_Y, IDC_CIRCLE_R})
            EnableDlgItem(nID, false);
    }
    return true;
}

void CModifyDlg::OnSelchangeCircleList()
{
    const int nSel = m_circleList->currentIndex();
    if (const CModifyData::Circle* pCircle = CircleAt(nSel))
        ShowCircle(*pCircle);
    m_nSelCircle = nSel;
}

void CModifyDlg::OnDestroy()
{
    CDialog::OnDestroy();
    const CModifyData::Circle* pCircle = m_circleList ? CircleAt(m_circleList->currentIndex()) : nullptr;
    if (!pCircle)
        return;
    // Compared with the circle as chosen, so a circle is rebuilt only when it was edited after
    // its last choice.
    if (GetDlgItemInt(IDC_CIRCLE_X) != pCircle->m_x || GetDlgItemInt(IDC_CIRCLE_Y) != pCircle->m_y ||
        GetDlgItemInt(IDC_CIRCLE_R) != pCircle->m_r)
        m_bCircleChanged = 1;
}

int RunModifyDialog(CModifyData& data)
{
    CModifyDlg dlg;
    dlg.m_nMode = data.m_nMode;
    dlg.m_circles = data.m_circles;
    dlg.m_nX1 = data.m_nX1;
    dlg.m_nY1 = data.m_nY1;
    dlg.m_nX2 = data.m_nX2;
    dlg.m_nY2 = data.m_nY2;
    const int nResult = dlg.DoModal();
    if (nResult != IDOK)
        return nResult;
    data.m_nX1 = dlg.m_nX1;
    data.m_nY1 = dlg.m_nY1;
    data.m_nX2 = dlg.m_nX2;
    data.m_nY2 = dlg.m_nY2;
    data.m_nCircleX = dlg.m_nCircleX;
    data.m_nCircleY = dlg.m_nCircleY;
    data.m_nCircleR = dlg.m_nCircleR;
    data.m_nSelCircle = dlg.m_nSelCircle;
    data.m_bCircleChanged = dlg.m_bCircleChanged != 0;
    return nResult;
}
