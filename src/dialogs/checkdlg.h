#pragma once
// Check Gunsight: what the checks find, one a line, problems first. Choosing a line about a
// segment selects that segment in the editor; Remove takes away every zero-length segment and
// exact duplicate in one change that one Undo takes back. Close (Enter, Escape) ends it.

#include "doc/docprompts.h"

#include "framework/widgets/dialog.h"

#include <QHash>
#include <QSize>
#include <QString>

class QListWidget;

class CCheckDlg : public CDialog {
    Q_OBJECT
public:
    explicit CCheckDlg(CCheckSession& session, QWidget* pParent = nullptr);

    // The list's lines as shown, for the summary and for tests.
    QStringList Lines() const;

    // Builds the controls and the window before the session has its findings, while it works
    // them out; DoModal then fills them in and shows the dialog.
    void Prepare();
    // While the findings are being worked out: makes ready the lines of those already certain
    // (CCheckSession::TakeSettledFindings), their sizes measured as the list would measure them.
    void MeasureSettled();
    int DoModal() override;

protected:
    bool OnInitDialog() override;

private:
    void Fill();
    void OnChoose(int nRow);
    void OnRemove();

    CCheckSession& m_session;
    std::vector<CCheckSession::Finding> m_findings;
    QHash<QString, QSize> m_lineSizes;  // lines measured beforehand, by their text
    QListWidget* m_pList = nullptr;
    bool m_bPreparing = false;  // the controls are being built before the findings are known
    bool m_bPrepared = false;
    bool m_bFilled = false;
};
