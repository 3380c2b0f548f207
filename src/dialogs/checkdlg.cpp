/*
 * Shows the session's findings in a list and acts on the row chosen. Fill copies the findings into
 * m_findings and adds one row for each in the same order, so a row number is also an index into
 * that vector. The dialog can be built in two stages: Prepare makes the window while the findings
 * are unknown, MeasureSettled may then run repeatedly to size lines as they become certain, and
 * DoModal fills the list before showing it. Without Prepare, OnInitDialog does the filling.
 */
#include "dialogs/checkdlg.h"
#include "res/resource.h"

#include <QAbstractButton>
#include <QListWidget>

CCheckDlg::CCheckDlg(CCheckSession& session, QWidget* pParent) : CDialog(IDD_CHECK, pParent), m_session(session) {}

QStringList CCheckDlg::Lines() const
{
    QStringList lines;
    // The null test sits in the loop condition, so before the list exists the result is simply
    // empty.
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
    // In the Prepare path m_bFilled stays false here, which is what tells DoModal to fill the list
    // later.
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
    ensurePolished();
    winId();
}

int CCheckDlg::DoModal()
{
    if (m_bPrepared && !m_bFilled)
        Fill();
    return CDialog::DoModal();
}

namespace {
QString LineText(const CCheckSession::Finding& finding)
{
    return finding.m_bWarning ? QStringLiteral("Warning: ") + finding.m_strText : finding.m_strText;
}
}  // namespace

// RunCheck calls this while the check still runs on a pool thread, so it takes its lines through
// TakeSettledFindings and leaves m_findings alone.
void CCheckDlg::MeasureSettled()
{
    if (!m_pList)
        return;
    const std::vector<CCheckSession::Finding> settled = m_session.TakeSettledFindings();
    if (settled.empty())
        return;
    // Measured as rows of the list itself, still hidden, by the list's own delegate and view
    // options: the sizes the list would work out when shown. Fill clears these rows.
    const QSignalBlocker blocker(m_pList);
    const int nFirst = m_pList->count();
    for (const CCheckSession::Finding& finding : settled)
        m_pList->addItem(LineText(finding));
    // Rows from earlier calls are still in the list, so measuring starts at nFirst: with 3 rows
    // present and 2 added, rows 3 and 4 are measured.
    for (int i = nFirst; i < m_pList->count(); ++i) {
        const QModelIndex index = m_pList->model()->index(i, 0);
        m_lineSizes.insert(m_pList->item(i)->text(), m_pList->sizeHintForIndex(index));
    }
}

void CCheckDlg::Fill()
{
    m_bFilled = true;
    m_findings = m_session.Findings();
    // What was found since the last look is measured as the others were, so every line
    // certain beforehand is taken the same way, however soon the check ended.
    MeasureSettled();
    int nProblems = 0;
    int nWarnings = 0;
    if (m_pList) {
        const QSignalBlocker blocker(m_pList);
        m_pList->clear();
        for (const CCheckSession::Finding& finding : m_findings) {
            auto* pItem = new QListWidgetItem(LineText(finding));
            // A line that was not measured beforehand gets no size hint, and the list works its
            // size out itself.
            const auto size = m_lineSizes.constFind(pItem->text());
            if (size != m_lineSizes.constEnd())
                pItem->setSizeHint(*size);
            m_pList->addItem(pItem);
        }
    }
    // The conditional picks the counter to raise: three findings with one warning among them give
    // 2 problems and 1 warning.
    for (const CCheckSession::Finding& finding : m_findings)
        (finding.m_bWarning ? nWarnings : nProblems) += 1;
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
    // Row -1 means no current row, and a negative m_nSegment marks a finding about no particular
    // segment; both leave the selection as it is.
    if (nRow >= 0 && nRow < int(m_findings.size()) && m_findings[std::size_t(nRow)].m_nSegment >= 0)
        m_session.Choose(m_findings[std::size_t(nRow)].m_nSegment);
}

void CCheckDlg::OnRemove()
{
    m_session.Remove();
    Fill();
}
