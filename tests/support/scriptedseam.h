#pragma once
// A modal seam for tests and benchmarks. It installs itself while it lives and answers every modal
// interaction from a queue of answers, in order, instead of running a modal loop. Everything
// shown is recorded; an interaction without a matching answer is a failure: it is recorded, fails
// the running QtTest function at once, and is given the cancelling answer.
//
//   CScriptedModalSeam seam;
//   seam.AnswerDialog([](CDialog& dlg) { dlg.SetDlgItemText(IDC_X1, "100"); CScriptedModalSeam::Click(dlg, IDOK); ... });
//   seam.AnswerMessageBox(IDOK);       // the range message the first OK brings
//   ... run the command ...
//   QVERIFY2(seam.Failures().isEmpty(), qPrintable(seam.Failures().join('\n')));

#include "framework/widgets/dialog.h"
#include "framework/widgets/filedialog.h"
#include "framework/widgets/modalseam.h"
#include "framework/stdids.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QString>
#include <QStringList>
#include <deque>
#ifdef KESTROVA_QTEST
#include <QTest>
#endif
#include <functional>
#include <vector>

class CScriptedModalSeam : public CModalSeam {
public:
    enum Kind { MessageBoxKind, FileDialogKind, FolderDialogKind, DialogKind };

    struct Record {
        Kind kind = MessageBoxKind;
        QString strText;  // message text, folder instruction
        QString strCaption;  // message caption, dialog caption
        unsigned nType = 0;  // message-box style
        bool bOpen = false;  // file dialog: open or save
        QString strFilter;  // file dialog
        QString strDefExt;  // file dialog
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

    // Helpers for scripts: a real click on a dialog's button, a key typed into the dialog's
    // focused control, and an item of a drop-down list chosen with the arrow keys, which is how
    // the list reports a user's choice.
    static void Click(CDialog& dlg, int nButtonID);
    static void Key(CDialog& dlg, int nKey, unsigned nModifiers = 0);
    static void Choose(CDialog& dlg, int nListID, int nIndex);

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

namespace ScriptedSeamDetail {
inline const char* KindName(CScriptedModalSeam::Kind kind)
{
    switch (kind) {
    case CScriptedModalSeam::MessageBoxKind: return "message box";
    case CScriptedModalSeam::FileDialogKind: return "file dialog";
    case CScriptedModalSeam::FolderDialogKind: return "folder dialog";
    case CScriptedModalSeam::DialogKind: return "dialog";
    }
    return "?";
}
}  // namespace ScriptedSeamDetail

inline CScriptedModalSeam::CScriptedModalSeam() : m_pPrevious(AfxSetModalSeam(this)) {}

inline CScriptedModalSeam::~CScriptedModalSeam() { AfxSetModalSeam(m_pPrevious == this ? nullptr : m_pPrevious); }

inline void CScriptedModalSeam::AnswerDialog(DialogScript script)
{
    m_answers.push_back({DialogKind, 0, {}, std::move(script)});
}

inline void CScriptedModalSeam::AnswerDialogButton(int nButtonID)
{
    AnswerDialog([nButtonID](CDialog& dlg) { Click(dlg, nButtonID); });
}

inline void CScriptedModalSeam::AnswerMessageBox(int nResult)
{
    m_answers.push_back({MessageBoxKind, nResult, {}, {}});
}

inline void CScriptedModalSeam::AnswerFileDialog(const QString& strPath)
{
    m_answers.push_back({FileDialogKind, 0, strPath, {}});
}

inline void CScriptedModalSeam::AnswerFolderDialog(const QString& strPath)
{
    m_answers.push_back({FolderDialogKind, 0, strPath, {}});
}

inline bool CScriptedModalSeam::TakeAnswer(Kind kind, const QString& strWhat, Answer& answer)
{
    if (m_answers.empty() || m_answers.front().kind != kind) {
        m_failures
            << QStringLiteral("unanswered %1: %2").arg(QLatin1String(ScriptedSeamDetail::KindName(kind)), strWhat);
#ifdef KESTROVA_QTEST
        if (QTest::currentTestFunction())
            QTest::qFail(qPrintable(m_failures.constLast()), __FILE__, __LINE__);
#endif
        return false;
    }
    answer = std::move(m_answers.front());
    m_answers.pop_front();
    return true;
}

inline int CScriptedModalSeam::MessageBox(QWidget*, const QString& strText, const QString& strCaption, unsigned nType)
{
    Record record;
    record.kind = MessageBoxKind;
    record.strText = strText;
    record.strCaption = strCaption;
    record.nType = nType;
    Answer answer;
    const bool bCancelable = (nType & MB_TYPEMASK) == MB_OKCANCEL || (nType & MB_TYPEMASK) == MB_YESNOCANCEL;
    record.nResult = TakeAnswer(MessageBoxKind, strText, answer) ? answer.nResult
                     : (nType & MB_TYPEMASK) == MB_YESNO         ? IDNO
                     : bCancelable                               ? IDCANCEL
                                                                 : IDOK;
    m_shown.push_back(record);
    return record.nResult;
}

inline int CScriptedModalSeam::RunFileDialog(CFileDialog& dlg)
{
    Record record;
    record.kind = FileDialogKind;
    record.bOpen = dlg.IsOpenDialog();
    record.strFilter = dlg.GetFilter();
    record.strDefExt = dlg.GetDefExt();
    Answer answer;
    const bool bAnswered = TakeAnswer(FileDialogKind,
                                      dlg.IsOpenDialog() ? QStringLiteral("open") : QStringLiteral("save"), answer);
    record.nResult = bAnswered && !answer.strPath.isEmpty() ? IDOK : IDCANCEL;
    if (record.nResult == IDOK)
        dlg.SetPathName(answer.strPath);
    record.strText = answer.strPath;
    m_shown.push_back(record);
    return record.nResult;
}

inline int CScriptedModalSeam::RunFolderDialog(CFolderDialog& dlg)
{
    Record record;
    record.kind = FolderDialogKind;
    record.strText = dlg.GetInstruction();
    Answer answer;
    const bool bAnswered = TakeAnswer(FolderDialogKind, dlg.GetInstruction(), answer);
    record.nResult = bAnswered && !answer.strPath.isEmpty() ? IDOK : IDCANCEL;
    if (record.nResult == IDOK)
        dlg.SetFolderPath(answer.strPath);
    m_shown.push_back(record);
    return record.nResult;
}

inline int CScriptedModalSeam::RunDialog(CDialog& dlg)
{
    Record record;
    record.kind = DialogKind;
    record.nIDTemplate = dlg.GetTemplateID();
    if (!dlg.Create()) {
        record.nResult = -1;
        m_shown.push_back(record);
        return -1;
    }
    record.strCaption = dlg.windowTitle();
    // Recorded before the script runs, so that message boxes the dialog raises come after it.
    const size_t nRecord = m_shown.size();
    m_shown.push_back(record);
    Answer answer;
    if (TakeAnswer(DialogKind, QStringLiteral("template %1").arg(dlg.GetTemplateID()), answer)) {
        // Shown, so that Enter finds the default button and the focus behaves as on screen.
        dlg.CenterWindow();
        dlg.show();
        answer.script(dlg);
        if (!dlg.IsEnded())
            m_failures << QStringLiteral("dialog %1 left open by its script").arg(dlg.GetTemplateID());
    }
    if (!dlg.IsEnded())
        dlg.EndDialog(IDCANCEL);
    dlg.hide();
    dlg.DestroyWindow();
    m_shown[nRecord].nResult = dlg.GetModalResult();
    return dlg.GetModalResult();
}

inline void CScriptedModalSeam::Click(CDialog& dlg, int nButtonID)
{
    if (auto* pButton = qobject_cast<QAbstractButton*>(dlg.GetDlgItem(nButtonID)))
        pButton->click();
}

inline void CScriptedModalSeam::Key(CDialog& dlg, int nKey, unsigned nModifiers)
{
    QWidget* pTarget = dlg.focusWidget() ? dlg.focusWidget() : &dlg;
    const auto mods = Qt::KeyboardModifiers(static_cast<int>(nModifiers));
    QKeyEvent press(QEvent::KeyPress, nKey, mods);
    QApplication::sendEvent(pTarget, &press);
    QKeyEvent release(QEvent::KeyRelease, nKey, mods);
    QApplication::sendEvent(pTarget, &release);
}

inline void CScriptedModalSeam::Choose(CDialog& dlg, int nListID, int nIndex)
{
    auto* pList = qobject_cast<QComboBox*>(dlg.GetDlgItem(nListID));
    if (!pList)
        return;
    pList->setFocus();
    const auto press = [pList](int nKey) {
        QKeyEvent down(QEvent::KeyPress, nKey, Qt::NoModifier);
        QApplication::sendEvent(pList, &down);
        QKeyEvent up(QEvent::KeyRelease, nKey, Qt::NoModifier);
        QApplication::sendEvent(pList, &up);
    };
    // Each step moves one item; an index outside the list stops at its end.
    for (int n = pList->count(); n > 0 && pList->currentIndex() < nIndex; --n)
        press(Qt::Key_Down);
    for (int n = pList->count(); n > 0 && pList->currentIndex() > nIndex; --n)
        press(Qt::Key_Up);
}
