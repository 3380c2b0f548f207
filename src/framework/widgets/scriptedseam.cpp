/*
 * Stands in for the user by taking answers from the front of a queue. Each modal call fills a
 * record, asks TakeAnswer for an answer of its own kind, derives the result from it and returns
 * that to the code that raised the interaction. The order is strict: the front answer must be of
 * the kind asked for. Only a dialog is really built and shown; its script may raise further
 * interactions, which take the answers queued behind it.
 */
#include "framework/widgets/scriptedseam.h"
#include "framework/widgets/dialog.h"
#include "framework/widgets/filedialog.h"
#include "framework/widgets/stdids.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace {
const char* KindName(CScriptedModalSeam::Kind kind)
{
    switch (kind) {
    case CScriptedModalSeam::MessageBoxKind:
        return "message box";
    case CScriptedModalSeam::FileDialogKind:
        return "file dialog";
    case CScriptedModalSeam::FolderDialogKind:
        return "folder dialog";
    case CScriptedModalSeam::DialogKind:
        return "dialog";
    }
    return "?";
}
}  // namespace

// Keeps what AfxSetModalSeam returns and hands it back in the destructor, so nested seams must be
// destroyed in the reverse order of their construction.
CScriptedModalSeam::CScriptedModalSeam() : m_pPrevious(AfxSetModalSeam(this)) {}

// The comparison keeps a dying seam from installing itself again.
CScriptedModalSeam::~CScriptedModalSeam() { AfxSetModalSeam(m_pPrevious == this ? nullptr : m_pPrevious); }

void CScriptedModalSeam::AnswerDialog(DialogScript script) { m_answers.push_back({DialogKind, 0, {}, std::move(script)}); }

void CScriptedModalSeam::AnswerDialogButton(int nButtonID)
{
    AnswerDialog([nButtonID](CDialog& dlg) { Click(dlg, nButtonID); });
}

void CScriptedModalSeam::AnswerMessageBox(int nResult) { m_answers.push_back({MessageBoxKind, nResult, {}, {}}); }

void CScriptedModalSeam::AnswerFileDialog(const QString& strPath) { m_answers.push_back({FileDialogKind, 0, strPath, {}}); }

void CScriptedModalSeam::AnswerFolderDialog(const QString& strPath)
{
    m_answers.push_back({FolderDialogKind, 0, strPath, {}});
}

bool CScriptedModalSeam::TakeAnswer(Kind kind, const QString& strWhat, Answer& answer)
{
    // An answer of another kind stays at the front. With one dialog answer queued, an unexpected
    // message box is noted as a failure and the dialog that follows still finds its answer.
    if (m_answers.empty() || m_answers.front().kind != kind) {
        m_failures << QStringLiteral("unanswered %1: %2").arg(QLatin1String(KindName(kind)), strWhat);
        return false;
    }
    // Taken off the queue before the caller runs a script, so that an interaction raised inside
    // the script sees the next answer and not this one.
    answer = std::move(m_answers.front());
    m_answers.pop_front();
    return true;
}

int CScriptedModalSeam::MessageBox(QWidget*, const QString& strText, const QString& strCaption, unsigned nType)
{
    Record record;
    record.kind = MessageBoxKind;
    record.strText = strText;
    record.strCaption = strCaption;
    record.nType = nType;
    Answer answer;
    // The mask leaves the button set and drops the icon and default-button bits. Without an
    // answer, Yes/No gives No because it has no Cancel button.
    const bool bCancelable = (nType & MB_TYPEMASK) == MB_OKCANCEL || (nType & MB_TYPEMASK) == MB_YESNOCANCEL;
    record.nResult = TakeAnswer(MessageBoxKind, strText, answer) ? answer.nResult
                     : (nType & MB_TYPEMASK) == MB_YESNO ? IDNO
                     : bCancelable ? IDCANCEL
                                   : IDOK;
    m_shown.push_back(record);
    return record.nResult;
}

int CScriptedModalSeam::RunFileDialog(CFileDialog& dlg)
{
    Record record;
    record.kind = FileDialogKind;
    record.bOpen = dlg.IsOpenDialog();
    record.strFilter = dlg.GetFilter();
    record.strDefExt = dlg.GetDefExt();
    Answer answer;
    const bool bAnswered = TakeAnswer(FileDialogKind, dlg.IsOpenDialog() ? QStringLiteral("open") : QStringLiteral("save"), answer);
    // A missing answer and an empty path both cancel, but only the missing one counts as a
    // failure. The dialog's path is set only on OK.
    record.nResult = bAnswered && !answer.strPath.isEmpty() ? IDOK : IDCANCEL;
    if (record.nResult == IDOK)
        dlg.SetPathName(answer.strPath);
    record.strText = answer.strPath;
    m_shown.push_back(record);
    return record.nResult;
}

int CScriptedModalSeam::RunFolderDialog(CFolderDialog& dlg)
{
    Record record;
    record.kind = FolderDialogKind;
    // The record keeps the instruction and not the path chosen, unlike a file dialog's record.
    record.strText = dlg.GetInstruction();
    Answer answer;
    const bool bAnswered = TakeAnswer(FolderDialogKind, dlg.GetInstruction(), answer);
    record.nResult = bAnswered && !answer.strPath.isEmpty() ? IDOK : IDCANCEL;
    if (record.nResult == IDOK)
        dlg.SetFolderPath(answer.strPath);
    m_shown.push_back(record);
    return record.nResult;
}

int CScriptedModalSeam::RunDialog(CDialog& dlg)
{
    Record record;
    record.kind = DialogKind;
    record.nIDTemplate = dlg.GetTemplateID();
    // A dialog that cannot be built is recorded with -1 and takes no answer from the queue.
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
    // Covers both a script that left the dialog open and a dialog without an answer, so that the
    // caller gets a result either way.
    if (!dlg.IsEnded())
        dlg.EndDialog(IDCANCEL);
    dlg.hide();
    dlg.DestroyWindow();
    // Reached by index, because records pushed during the script may have moved the vector's
    // storage.
    m_shown[nRecord].nResult = dlg.GetModalResult();
    return dlg.GetModalResult();
}

void CScriptedModalSeam::Click(CDialog& dlg, int nButtonID)
{
    // A number without a button behind it does nothing; under AnswerDialogButton the dialog then
    // stays open and RunDialog notes the failure.
    if (auto* pButton = qobject_cast<QAbstractButton*>(dlg.GetDlgItem(nButtonID)))
        pButton->click();
}

void CScriptedModalSeam::Key(CDialog& dlg, int nKey, unsigned nModifiers)
{
    // Without a focused widget the dialog itself gets the key. sendEvent delivers at once, so the
    // key's effects are there when the script goes on.
    QWidget* pTarget = dlg.focusWidget() ? dlg.focusWidget() : &dlg;
    const auto mods = Qt::KeyboardModifiers(static_cast<int>(nModifiers));
    QKeyEvent press(QEvent::KeyPress, nKey, mods);
    QApplication::sendEvent(pTarget, &press);
    QKeyEvent release(QEvent::KeyRelease, nKey, mods);
    QApplication::sendEvent(pTarget, &release);
}
