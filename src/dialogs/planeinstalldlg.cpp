/*
 * Edits the caller's CPlaneInstallData in place, through a reference that must outlive the dialog.
 * OnInitDialog shows the data, and edits to the name refresh the file names beside the
 * resolutions. Accepting and removing both pass through DoDataExchange, which stores the name and
 * resolutions only after its checks.
 */
#include "dialogs/planeinstalldlg.h"
#include "res/resource.h"

#include "framework/widgets/ddx.h"
#include "framework/widgets/modalseam.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>

namespace {
QString ResolutionsText(unsigned nResolutions)
{
    // The mask drops other bits, so that a value with just one resolution set matches its case
    // exactly.
    switch (nResolutions & resBoth) {
    case res640: return QStringLiteral("640");
    case res1024: return QStringLiteral("1024");
    default: return QStringLiteral("640 and 1024");
    }
}
}  // namespace

CPlaneInstallDlg::CPlaneInstallDlg(CPlaneInstallData& data, QWidget* pParent)
    : CDialog(IDD_PLANE_INSTALL, pParent), m_data(data)
{
    MapCommand(IDC_PLANE_REMOVE, [this] { OnRemove(); });
}

bool CPlaneInstallDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_p640 = qobject_cast<QAbstractButton*>(GetDlgItem(IDC_PLANE_640));
    m_p1024 = qobject_cast<QAbstractButton*>(GetDlgItem(IDC_PLANE_1024));
    m_pList = qobject_cast<QListWidget*>(GetDlgItem(IDC_PLANE_LIST));
    SetDlgItemText(IDC_PLANE_NAME, m_data.m_strPlane);
    if (m_p640)
        m_p640->setChecked(m_data.m_nResolutions & res640);
    if (m_p1024)
        m_p1024->setChecked(m_data.m_nResolutions & res1024);
    SetDlgItemText(IDC_PLANE_FOLDER, m_data.m_planes.empty()
                                         ? QStringLiteral("No plane has a sight of its own in %1 yet.")
                                               .arg(QDir::toNativeSeparators(m_data.m_strFolder))
                                         : QStringLiteral("Planes with a sight of their own in %1:")
                                               .arg(QDir::toNativeSeparators(m_data.m_strFolder)));
    if (m_pList) {
        for (const CPlaneSight& plane : m_data.m_planes)
            m_pList->addItem(QStringLiteral("%1 (%2)").arg(plane.m_strPlane, ResolutionsText(plane.m_nResolutions)));
        // Connected after the rows are added, so filling the list cannot reach OnChoosePlane and
        // replace the caller's name.
        connect(m_pList, &QListWidget::currentRowChanged, this, [this](int nRow) { OnChoosePlane(nRow); });
    }
    if (auto* pEdit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_PLANE_NAME)))
        connect(pEdit, &QLineEdit::textChanged, this, [this] { ShowFileNames(); });
    // The name was set before the connection above existed, so the first captions need this call.
    ShowFileNames();
    return true;
}

void CPlaneInstallDlg::ShowFileNames()
{
    // Trimmed as in DoDataExchange, so the captions name the files for the name that would be
    // stored; an unusable name leaves plain 640 and 1024.
    const QString strPlane = GetDlgItemText(IDC_PLANE_NAME).trimmed();
    const bool bUsable = IsPlaneNameUsable(strPlane).Ok();
    for (auto [nID, resolution] : {std::pair{IDC_PLANE_640, res640}, std::pair{IDC_PLANE_1024, res1024}}) {
        const QString strResolution = resolution == res640 ? QStringLiteral("640") : QStringLiteral("1024");
        SetDlgItemText(nID, bUsable ? QStringLiteral("%1 (%2)").arg(strResolution, PlaneSightFile(strPlane, resolution))
                                    : strResolution);
    }
}

void CPlaneInstallDlg::OnChoosePlane(int nRow)
{
    // Qt reports row -1 when no row is current. Otherwise row k is m_planes[k], because the list
    // was filled in that order.
    if (nRow < 0 || nRow >= int(m_data.m_planes.size()))
        return;
    const CPlaneSight& plane = m_data.m_planes[std::size_t(nRow)];
    SetDlgItemText(IDC_PLANE_NAME, plane.m_strPlane);
    if (m_p640)
        m_p640->setChecked(plane.m_nResolutions & res640);
    if (m_p1024)
        m_p1024->setChecked(plane.m_nResolutions & res1024);
}

void CPlaneInstallDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // OnInitDialog does the loading, so only the saving direction has work here.
    if (!pDX->m_bSaveAndValidate)
        return;
    const QString strPlane = GetDlgItemText(IDC_PLANE_NAME).trimmed();
    pDX->PrepareEditCtrl(IDC_PLANE_NAME);
    if (const CResult<> usable = IsPlaneNameUsable(strPlane); !usable) {
        AfxMessageBox(usable.Failure().Message(), MB_OK | MB_ICONEXCLAMATION);
        // No return follows, so both checks count on Fail to leave the function before m_data is
        // written.
        pDX->Fail();
    }
    // A box missing from the template counts as not ticked.
    const unsigned nResolutions = (m_p640 && m_p640->isChecked() ? res640 : 0u) |
                                  (m_p1024 && m_p1024->isChecked() ? res1024 : 0u);
    if (nResolutions == 0) {
        AfxMessageBox(QStringLiteral("Tick 640 or 1024, or both, for the plane's sight."), MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    m_data.m_strPlane = strPlane;
    m_data.m_nResolutions = nResolutions;
}

void CPlaneInstallDlg::OnRemove()
{
    // Runs the same checks as accepting does, so removal also needs a usable name and a ticked
    // resolution. The action is set only once they pass; as the result is IDOK too, m_nAction is
    // what marks a removal.
    if (!UpdateData(true))
        return;
    m_data.m_nAction = CPlaneInstallData::remove;
    EndDialog(IDOK);
}
