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
    if (!m_bPreparing)
        Fill();
    // Connected only now, so that filling the list chooses nothing.
    if (m_pList)
        connect(m_pList, &QListWidget::currentRowChanged, this, [this](int nRow) { OnChoose(nRow); });
    return true;
}

void CCheckDlg::Prepare()
{
    m_bPreparing = true;
    Create();
    m_bPreparing = false;
    m_bPrepared = true;
    winId();
}

int CCheckDlg::DoModal()
{
    if (m_bPrepared && !m_bFilled)
        Fill();
    return CDialog::DoModal();
}

void CCheckDlg::Fill()
{
    m_bFilled = true;
    m_findings = m_session.Findings();
    int nProblems = 0;
    int nWarnings = 0;
    QStringList lines;
    lines.reserve(qsizetype(m_findings.size()));
    for (const CCheckSession::Finding& finding : m_findings) {
        lines << (finding.m_bWarning ? QStringLiteral("Warning: ") + finding.m_strText : finding.m_strText);
        (finding.m_bWarning ? nWarnings : nProblems) += 1;
    }
    if (m_pList) {
        const QSignalBlocker blocker(m_pList);
        m_pList->clear();
        // In one insertion: the list is told of its rows once.
        m_pList->addItems(lines);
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
