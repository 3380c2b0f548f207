#pragma once
// A modal seam for tests. It installs itself while it lives and answers every modal
// interaction from a queue of answers, in order, instead of running a modal loop. Everything
// shown is recorded; an interaction without a matching answer is a failure: it is recorded and
// given the cancelling answer.
//
//   CScriptedModalSeam seam;
//   seam.AnswerDialog([](CDialog& dlg) { dlg.SetDlgItemText(IDC_X1, "100"); CScriptedModalSeam::Click(dlg, IDOK); ... });
//   seam.AnswerMessageBox(IDOK);       // the range message the first OK brings
//   ... run the command ...
//   QVERIFY2(seam.Failures().isEmpty(), qPrintable(seam.Failures().join('\n')));

#include "framework/widgets/modalseam.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class CScriptedModalSeam : public CModalSeam {
public:
    enum Kind { MessageBoxKind, FileDialogKind, FolderDialogKind, DialogKind };

    struct Record {
        Kind kind = MessageBoxKind;
        QString strText;     // message text, folder instruction
        QString strCaption;  // message caption, dialog caption
        unsigned nType = 0;  // message-box style
        bool bOpen = false;  // file dialog: open or save
        QString strFilter;   // file dialog
        QString strDefExt;   // file dialog
        unsigned nIDTemplate = 0;  // dialog
        int nResult = 0;
    };

    using DialogScript = std::function<void(CDialog&)>;

    CScriptedModalSeam();
    ~CScriptedModalSeam() override;

    // The script acts on the live dialog (created, initialised and shown, not modal) and must
    // end it, typically by clicking a button or typing Enter or Escape.
    void AnswerDialog(DialogScript script);
    // Ends the next dialog with a click on the button nButtonID.
    void AnswerDialogButton(int nButtonID);
    void AnswerMessageBox(int nResult);
    // An empty path cancels.
    void AnswerFileDialog(const QString& strPath);
    void AnswerFolderDialog(const QString& strPath);

    const std::vector<Record>& Shown() const { return m_shown; }
    const QStringList& Failures() const { return m_failures; }
    int PendingAnswers() const { return static_cast<int>(m_answers.size()); }

    // Helpers for scripts: a real click on a dialog's button, and a key typed into the dialog's
    // focused control.
    static void Click(CDialog& dlg, int nButtonID);
    static void Key(CDialog& dlg, int nKey, unsigned nModifiers = 0);

    int MessageBox(QWidget* pOwner, const QString& strText, const QString& strCaption, unsigned nType) override;
    int RunFileDialog(CFileDialog& dlg) override;
    int RunFolderDialog(CFolderDialog& dlg) override;
    int RunDialog(CDialog& dlg) override;

private:
    struct Answer {
        Kind kind;
        int nResult = 0;
        QString strPath;
        DialogScript script;
    };
    bool TakeAnswer(Kind kind, const QString& strWhat, Answer& answer);

    std::deque<Answer> m_answers;
    std::vector<Record> m_shown;
    QStringList m_failures;
    CModalSeam* m_pPrevious;
};
