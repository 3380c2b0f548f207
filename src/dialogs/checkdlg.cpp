#include "dialogs/checkdlg.h"
#include "res/resource.h"

#include <QAbstractButton>
#include <QListWidget>

CCheckDlg::CCheckDlg(CCheckSession& session, QWidget* pParent) : CDialog(IDD_CHECK, pParent), m_session(session) {}

QStringList CCheckDlg::Lines() const
{
    QStringList lines;
    for (int i = 0; m_pList && i < m_pList->count(); ++i)
        lines << m_pList->item(i)->text();
    return lines;
}

bool CCheckDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pList = qobject_cast<QListWidget*>(GetDlgItem(IDC_CHECK_LIST));
    if (auto* pRemove = qobject_cast<QAbstractButton*>(GetDlgItem(IDC_CHECK_REMOVE)))
        connect(pRemove, &QAbstractButton::clicked, this, [this] { OnRemove(); });
    Fill();
    // Connected only now, so that filling the list chooses nothing.
    if (m_pList)
        connect(m_pList, &QListWidget::currentRowChanged, this, [this](int nRow) { OnChoose(nRow); });
    return true;
}

void CCheckDlg::Fill()
{
    m_findings = m_session.Findings();
    int nProblems = 0;
    int nWarnings = 0;
    if (m_pList) {
        const QSignalBlocker blocker(m_pList);
        m_pList->clear();
        for (const CCheckSession::Finding& finding : m_findings) {
            m_pList->addItem(finding.m_bWarning ? QStringLiteral("Warning: ") + finding.m_strText : finding.m_strText);
            (finding.m_bWarning ? nWarnings : nProblems) += 1;
        }
    }
    QString strSummary;
    if (m_findings.empty())
        strSummary = QStringLiteral("Nothing to report: the gunsight reads as it was drawn.");
    else
        strSummary = QStringLiteral("%1 problem(s), %2 warning(s). Choose a segment's line to select it.")
                         .arg(nProblems)
                         .arg(nWarnings);
    SetDlgItemText(IDC_CHECK_SUMMARY, strSummary);
    const int nRemovable = m_session.RemovableCount();
    SetDlgItemText(IDC_CHECK_REMOVE,
                   nRemovable > 0 ? QStringLiteral("Remove (%1)").arg(nRemovable) : QStringLiteral("Remove"));
    EnableDlgItem(IDC_CHECK_REMOVE, nRemovable > 0);
}

void CCheckDlg::OnChoose(int nRow)
{
    if (nRow >= 0 && nRow < int(m_findings.size()) && m_findings[std::size_t(nRow)].m_nSegment >= 0)
        m_session.Choose(m_findings[std::size_t(nRow)].m_nSegment);
}

void CCheckDlg::OnRemove()
{
    m_session.Remove();
    Fill();
}
