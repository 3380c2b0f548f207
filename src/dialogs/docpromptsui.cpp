#include "docpromptsui.h"

#include "desktopentry.h"
#include "checkdlg.h"
#include "modifydlg.h"
#include "noticedlg.h"
#include "planeinstalldlg.h"
#include "warningdlg.h"

#include "framework/widgets/filedialog.h"
#include "framework/widgets/framewnd.h"
#include "framework/widgets/winapp.h"
#include "framework/widgets/modalseam.h"
#include "framework/stdids.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QEventLoop>
#include <QProcess>
#include <QProgressDialog>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <future>

namespace {
const QString kFilter = QStringLiteral("Kestrova File (*.gst)|*.gst||");
const QString kDefExt = QStringLiteral("gst");

bool ChooseFile(bool bOpen, QString& strPath)
{
    CFileDialog dlg(bOpen, kDefExt, QString(), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFilter);
    if (dlg.DoModal() != IDOK)
        return false;
    strPath = dlg.GetPathName();
    return true;
}
}  // namespace

bool CDocPromptsUi::ChooseOpenPath(QString& strPath) { return ChooseFile(true, strPath); }

bool CDocPromptsUi::ChooseSavePath(QString& strPath) { return ChooseFile(false, strPath); }

bool CDocPromptsUi::ChooseFolder(const QString& strInstruction, QString& strPath)
{
    CFolderDialog dlg(strInstruction);
    if (dlg.DoModal() != IDOK || dlg.GetFolderPath().isEmpty())
        return false;
    strPath = dlg.GetFolderPath();
    return true;
}

void CDocPromptsUi::Notice(const QString& strMessage)
{
    CNoticeDlg dlg;
    dlg.m_strMessage = strMessage;
    dlg.DoModal();
}

bool CDocPromptsUi::Warning(const QString& strMessage)
{
    CWarningDlg dlg;
    dlg.m_strMessage = strMessage;
    return dlg.DoModal() == IDOK;
}

void CDocPromptsUi::Error(const QString& strMessage) { AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION); }

int CDocPromptsUi::RunModify(CModifyData& data) { return RunModifyDialog(data); }

void CDocPromptsUi::StartTextViewer(const QString& strPath)
{
#ifdef Q_OS_WIN
    // Notepad, found along the search path, gets the file as its one argument; no shell.
    (void)QProcess::startDetached(QStringLiteral("notepad.exe"),
                                  {QDir::toNativeSeparators(QFileInfo(strPath).absoluteFilePath())});
#else
    // The editor is handed the file itself, not xdg-open's choice for it: .gst files open in
    // Kestrova once its file type is installed.
    const QString strFile = QFileInfo(strPath).absoluteFilePath();
    QStringList command = TextEditorCommand(strFile);
    if (command.isEmpty()) {
        AfxMessageBox(QStringLiteral("No text editor was found to show %1. Looked for %2 along the search path.")
                          .arg(strFile, TextEditorsLookedFor().join(QStringLiteral(", "))),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const QString strProgram = command.takeFirst();
    if (!QProcess::startDetached(strProgram, command))
        AfxMessageBox(QStringLiteral("%1 could not be started to show %2.").arg(strProgram, strFile),
                      MB_OK | MB_ICONEXCLAMATION);
#endif
}

void CDocPromptsUi::ShowStatus(const QString& strMessage)
{
    CFrameWnd* pFrame = AfxGetMainWnd();
    // Without the application object (a test's editor), the one frame window there is.
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        if (!pFrame)
            pFrame = qobject_cast<CFrameWnd*>(pWidget);
    if (pFrame)
        pFrame->SetStatusNote(strMessage);
}

void CDocPromptsUi::RunCheck(CCheckSession& session)
{
    // The check runs on a thread of the application's pool, kept from one check to the next.
    // Most finish at once; a long one shows its progress in a window that keeps the others from
    // input (so the document stays as it is) and whose Cancel ends it, and the editor's windows
    // keep painting meanwhile.
    std::atomic<bool> bCancel = false;
    std::atomic<int> nPerMille = 0;
    std::packaged_task<bool()> task([&] {
        return session.Compute([&](double dDone) {
            nPerMille = int(dDone * 1000);
            return bCancel.load();
        });
    });
    std::future<bool> checked = task.get_future();
    const auto started = std::chrono::steady_clock::now();
    QThreadPool::globalInstance()->start([&task] { task(); });
    // Meanwhile the dialog's controls and window are made; it is filled once the check is done.
    CCheckDlg dlg(session);
    dlg.Prepare();
    const auto progressAt = started + std::chrono::milliseconds(50);
    // Until the progress window is due, the lines already certain are made ready as they come.
    while (std::chrono::steady_clock::now() < progressAt &&
           checked.wait_for(std::chrono::microseconds(200)) != std::future_status::ready)
        dlg.MeasureSettled();
    if (checked.wait_until(progressAt) != std::future_status::ready) {
        QWidget* pParent = QApplication::activeWindow();
        QProgressDialog progress(QStringLiteral("Checking the gunsight..."), QStringLiteral("Cancel"), 0, 1000,
                                 pParent);
        progress.setWindowTitle(QStringLiteral("Check Gunsight"));
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(0);
        progress.setAutoReset(false);
        progress.setAutoClose(false);
        QEventLoop loop;
        QTimer timer;
        QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] { bCancel = true; });
        QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
            if (checked.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
                loop.quit();
            else if (!progress.wasCanceled())
                progress.setValue(nPerMille);
        });
        progress.show();
        timer.start(30);
        loop.exec();
    }
    if (!checked.get())
        return;  // cancelled: nothing to show
    dlg.DoModal();
}

bool CDocPromptsUi::RunPlaneInstall(CPlaneInstallData& data)
{
    CPlaneInstallData edited = data;
    edited.m_nAction = CPlaneInstallData::install;
    CPlaneInstallDlg dlg(edited);
    if (dlg.DoModal() != IDOK)
        return false;
    data = edited;
    return true;
}
