// The Warbirds commands: the game's folder, remembered in wbdir.ini, and the gunsight installed
// there as the game's two default files after the confirmation.

#include "kestrovadoc.h"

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
    QString strReason;
    if (ReadWBDirIni(m_strWBDir, &strReason) && IsWBDirUsable(m_strWBDir))
        return true;
    // A pipe or a device under the name is neither read nor replaced; the player is told.
    const QFileInfo ini(g_strWBDirIni);
    if (ini.exists() && !ini.isFile())
        DocPrompts().Error(OpenFailureMessage(ini.absoluteFilePath(), strReason));
    if (!BrowseForWBDir())
        return false;
    WriteWBDirIni();
    return true;
}

void CKestrovaDoc::OnFileSaveWbDefault()
{
    if (!FindWBDir())
        return;
    if (!DocPrompts().Warning(kInstallWarning))
        return;

    const CWBInstallResult result = InstallWBDefaults(m_strWBDir, [this](const QString& strPath, QString& strReason) {
        return WriteGunsightFile(*this, strPath, strReason);
    });
    if (!result.Succeeded()) {
        DocPrompts().Error(result.Message());
        return;
    }
    SetModifiedFlag(false);
    DocPrompts().ShowStatus(QStringLiteral("The gunsight was installed as the Warbirds default in %1.")
                                .arg(QDir::toNativeSeparators(m_strWBDir)));
}

void CKestrovaDoc::OnFileRestoreWbDefault()
{
    if (!FindWBDir())
        return;
    const QString strFolder = QDir::toNativeSeparators(m_strWBDir);
    if (!DocPrompts().Warning(
            QStringLiteral("The backups in %1 will become the Warbirds default gunsight again, and the "
                           "current default its backup. Are you sure you want to restore them?")
                .arg(strFolder)))
        return;
    const CWBRestoreResult result = RestoreWBDefaults(m_strWBDir);
    if (!result.Succeeded()) {
        DocPrompts().Error((result.m_swapped.isEmpty()
                                ? QStringLiteral("The Warbirds default was not restored.\n")
                                : QStringLiteral("The Warbirds default was restored only in part.\n")) +
                           result.Report());
        return;
    }
    DocPrompts().ShowStatus(QStringLiteral("The backups in %1 are the Warbirds default again.").arg(strFolder));
}

void CKestrovaDoc::OnOptionsSelectWbFolder()
{
    if (BrowseForWBDir())
        WriteWBDirIni();
}
