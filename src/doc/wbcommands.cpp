// The Warbirds commands: the game's folder, remembered in wbdir.ini, and the gunsight installed
// there as the game's two default files after the confirmation.

#include "kestrovadoc.h"

#include "docpaths.h"
#include "docprompts.h"
#include "docwrite.h"

#include "warbirds/wbdir.h"
#include "warbirds/wbinstall.h"

#include "framework/fileio.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kPickerInstruction = QStringLiteral(
    "Please select the Warbirds Directory. You will only have to do this once.");
const QString kInstallWarning = QStringLiteral(
    "Your current default custom gunsight will be backed up once. Are you sure you want to save this new one?");
}  // namespace

bool CKestrovaDoc::BrowseForWBDir()
{
    QString strDir;
    if (!DocPrompts().ChooseFolder(kPickerInstruction, strDir))
        return false;
    m_strWBDir = strDir;
    return true;
}

void CKestrovaDoc::WriteWBDirIni() { (void)::WriteWBDirIni(m_strWBDir); }

// An empty wbdir.ini or a folder that is not there is no folder at all: the files would otherwise
// land at the root of the file system or nowhere.
bool CKestrovaDoc::FindWBDir()
{
    const CResult<QString> read = ReadWBDirIni();
    m_strWBDir = read ? read.Value() : QString();
    if (read && IsWBDirUsable(m_strWBDir))
        return true;
    // A pipe or a device under the name is neither read nor replaced; the player is told.
    const QFileInfo ini(g_strWBDirIni);
    if (ini.exists() && !ini.isFile())
        DocPrompts().Error(OpenFailureMessage(ini.absoluteFilePath(), read ? QString() : read.Failure().Message()));
    if (!BrowseForWBDir())
        return false;
    WriteWBDirIni();
    return true;
}

namespace {
// The names of the files that changed, for the status bar: "defgst3_bak.gst, defgst3.gst".
QString ChangedNames(const CWBInstallResult& result)
{
    QStringList names;
    for (const QString& strPath : result.m_changed)
        names << QFileInfo(strPath).fileName();
    return names.join(QStringLiteral(", "));
}

// strFailed ("The gunsight was not installed as the Warbirds default.") for a failure that put
// everything back, else that not all of it could be, then the report of each file.
QString FailureMessage(const CWBInstallResult& result, const QString& strFailed)
{
    return (result.m_notPutBack.isEmpty() ? strFailed
                                          : strFailed.chopped(1) + QStringLiteral(", and not all could be put back.")) +
           u'\n' + result.Report();
}
}  // namespace

void CKestrovaDoc::OnFileSaveWbDefault()
{
    // Only a gunsight is installed: a drawing read from a file that does not read as one is
    // installed once it has been saved, as it is shown.
    if (!m_openFindings.isEmpty()) {
        DocPrompts().Error(QStringLiteral("%1 does not read as a gunsight, so nothing was installed:\n- %2\nSave the "
                                          "drawing first to install it as it is shown.")
                               .arg(g_strOpenPath, m_openFindings.join(QStringLiteral("\n- "))));
        return;
    }
    if (!FindWBDir())
        return;
    if (!DocPrompts().Warning(kInstallWarning))
        return;

    const CWBInstallResult result = InstallWBDefaults(
        m_strWBDir, [this](const QString& strPath) { return WriteGunsight(strPath); });
    if (!result.Succeeded()) {
        DocPrompts().Error(
            FailureMessage(result, QStringLiteral("The gunsight was not installed as the Warbirds default.")));
        return;
    }
    // Not a save: the drawing's own file has not been written, so the modified flag, the title
    // and the question before New stay as they were.
    DocPrompts().ShowStatus(QStringLiteral("The gunsight was installed as the Warbirds default in %1 (changed: %2).")
                                .arg(QDir::toNativeSeparators(m_strWBDir), ChangedNames(result)));
}

void CKestrovaDoc::RestoreWbDefault(CWBRestore what)
{
    if (!FindWBDir())
        return;
    const QString strFolder = QDir::toNativeSeparators(m_strWBDir);
    const bool bOriginals = what == CWBRestore::originals;
    if (!DocPrompts().Warning(
            (bOriginals ? QStringLiteral("The game's own default gunsight, kept in %1 when it was first replaced, will "
                                         "become the Warbirds default again, and the current default its backup. Are "
                                         "you sure you want to restore it?")
                        : QStringLiteral("The backups in %1 will become the Warbirds default gunsight again, and the "
                                         "current default its backup. Are you sure you want to restore them?"))
                .arg(strFolder)))
        return;
    const CWBRestoreResult result = RestoreWBDefaults(m_strWBDir, what);
    if (!result.Succeeded()) {
        DocPrompts().Error(FailureMessage(result, QStringLiteral("The Warbirds default was not restored.")));
        return;
    }
    DocPrompts().ShowStatus(
        (bOriginals ? QStringLiteral("The game's own gunsight in %1 is the Warbirds default again (changed: %2).")
                    : QStringLiteral("The backups in %1 are the Warbirds default again (changed: %2)."))
            .arg(strFolder, ChangedNames(result)));
}

void CKestrovaDoc::OnFileRestoreWbDefault() { RestoreWbDefault(CWBRestore::previous); }

void CKestrovaDoc::OnFileRestoreWbOriginal() { RestoreWbDefault(CWBRestore::originals); }

void CKestrovaDoc::OnOptionsSelectWbFolder()
{
    if (BrowseForWBDir())
        WriteWBDirIni();
}
