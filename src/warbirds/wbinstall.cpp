#include "wbinstall.h"
#include "wbdir.h"

#include "framework/fileio.h"
#include "framework/safesave.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace {
std::filesystem::path FsPath(const QString& strPath) { return std::filesystem::path(strPath.toStdU16String()); }

// What lies under a name, links not followed.
enum class CEntry { none, link, file, other };

CEntry EntryAt(const QString& strPath)
{
    const QFileInfo info(strPath);
    if (info.isSymLink())
        return CEntry::link;
    if (!info.exists())
        return CEntry::none;
    return info.isFile() ? CEntry::file : CEntry::other;
}

// Saves data whole under strPath with the given permissions; false with the save's reason.
bool WriteWhole(const QString& strPath, const QByteArray& data, QFileDevice::Permissions permissions,
                QString& strReason)
{
    CSafeSave file(strPath);
    if (file.Open() && file.Write(data)) {
        file.SetPermissions(permissions);
        if (file.Commit())
            return true;
    }
    strReason = file.Reason();
    return false;
}

// Whether the backup name can be freed for a new backup; a reason when not.
bool CanReplaceBackup(const QString& strBackup, QString& strReason)
{
    switch (EntryAt(strBackup)) {
    case CEntry::none: return true;
    case CEntry::other:
        strReason = QFileInfo(strBackup).isDir() ? QStringLiteral("A folder has that name.")
                                                 : QStringLiteral("It is not a regular file.");
        return false;
    case CEntry::link:
    case CEntry::file:
        if (QFileInfo(QFileInfo(strBackup).absolutePath()).isWritable())
            return true;
        strReason = QStringLiteral("It cannot be removed.");
        return false;
    }
    return true;
}

// Keeps the current default under its backup name. A regular default is copied and stays where
// the game finds it until its write replaces it in one step, so an install stopped at any moment
// leaves the game its old default or the new one. A link is moved aside as a rename would move
// it, so that the new default is a file of the folder and nothing the link names is written.
bool BackUp(const QString& strDefault, const QString& strBackup, QString& strReason)
{
    const CEntry entry = EntryAt(strDefault);
    if (entry != CEntry::file && entry != CEntry::link)
        return true;  // nothing to keep: the backup stays what it was
    if (EntryAt(strBackup) != CEntry::none && !QFile::remove(strBackup)) {
        strReason = QStringLiteral("It cannot be removed.");
        return false;
    }
    if (entry == CEntry::link) {
        std::error_code ec;
        std::filesystem::rename(FsPath(strDefault), FsPath(strBackup), ec);
        if (ec)
            strReason = QString::fromStdString(ec.message()) + u'.';
        return !ec;
    }
    QFile from;
    QByteArray data;
    if (OpenRegularFile(from, strDefault, strReason) != CReadRefusal::none || !ReadOpenedFile(from, data)) {
        strReason = QStringLiteral("%1 cannot be read.").arg(strDefault);
        return false;
    }
    return WriteWhole(strBackup, data, QFileInfo(strDefault).permissions(), strReason);
}
}  // namespace

QString CWBInstallResult::Report() const
{
    QStringList lines;
    for (const QString& strPath : m_writtenFiles)
        lines << QStringLiteral("Written: %1").arg(strPath);
    if (!m_strBackupFailed.isEmpty())
        lines << QStringLiteral("Could not make the backup %1: %2").arg(m_strBackupFailed, m_strBackupReason);
    for (qsizetype i = 0; i < m_failedFiles.size(); ++i)
        lines << (m_reasons.value(i).isEmpty()
                      ? QStringLiteral("%1 was left as it was.").arg(m_failedFiles[i])
                      : QStringLiteral("Could not write %1. %2").arg(m_failedFiles[i], m_reasons[i]));
    return lines.join(u'\n');
}

QString CWBInstallResult::Message() const
{
    const QString strHead = m_writtenFiles.isEmpty()
                                ? QStringLiteral("The gunsight was not installed as the Warbirds default.")
                                : QStringLiteral("The gunsight was installed as the Warbirds default only in part.");
    return strHead + u'\n' + Report();
}

CWBInstallResult InstallWBDefaults(const QString& strDir, const WBWriter& write)
{
    const QString strDefaults[] = {WBFilePath(strDir, kWBDefault3), WBFilePath(strDir, kWBDefault1)};
    const QString strBackups[] = {WBFilePath(strDir, kWBBackup3), WBFilePath(strDir, kWBBackup1)};

    CWBInstallResult result;
    // Every backup is made before any default is written, and none is begun unless all can be.
    for (int i = 0; i < 2 && result.m_strBackupFailed.isEmpty(); ++i) {
        QString strReason;
        const CEntry entry = EntryAt(strDefaults[i]);
        if ((entry == CEntry::file || entry == CEntry::link) && !CanReplaceBackup(strBackups[i], strReason)) {
            result.m_strBackupFailed = strBackups[i];
            result.m_strBackupReason = strReason;
        }
    }
    for (int i = 0; i < 2 && result.m_strBackupFailed.isEmpty(); ++i) {
        QString strReason;
        if (!BackUp(strDefaults[i], strBackups[i], strReason)) {
            result.m_strBackupFailed = strBackups[i];
            result.m_strBackupReason = strReason;
        }
    }
    if (!result.m_strBackupFailed.isEmpty()) {
        // Nothing written: each default is left as it was.
        for (const QString& strDefault : strDefaults) {
            result.m_failedFiles << strDefault;
            result.m_reasons << QString();
        }
        return result;
    }

    for (const QString& strPath : strDefaults) {
        QString strReason;
        if (write(strPath, strReason)) {
            result.m_writtenFiles << strPath;
        } else {
            result.m_failedFiles << strPath;
            result.m_reasons << strReason;
        }
    }
    return result;
}

namespace {
bool ReadWhole(const QString& strPath, QByteArray& data)
{
    QFile file;
    QString strReason;
    return OpenRegularFile(file, strPath, strReason) == CReadRefusal::none && ReadOpenedFile(file, data);
}

// Swaps the default and its backup; false with a reason when they stay as they were.
bool Swap(const QString& strDefault, const QString& strBackup, QString& strReason)
{
    const CEntry nDefault = EntryAt(strDefault);
    const CEntry nBackup = EntryAt(strBackup);
    if (nDefault == CEntry::other || nBackup == CEntry::other) {
        strReason = QStringLiteral("It is not a regular file.");
        return false;
    }
    if (nDefault == CEntry::file && nBackup == CEntry::file) {
        QByteArray current, backup;
        if (!ReadWhole(strDefault, current) || !ReadWhole(strBackup, backup)) {
            strReason = QStringLiteral("It cannot be read.");
            return false;
        }
        const QFileDevice::Permissions defaultPermissions = QFileInfo(strDefault).permissions();
        const QFileDevice::Permissions backupPermissions = QFileInfo(strBackup).permissions();
        // The default first: from here on the game finds the restored one, and the backup
        // written next keeps what was the default.
        if (!WriteWhole(strDefault, backup, backupPermissions, strReason))
            return false;
        if (!WriteWhole(strBackup, current, defaultPermissions, strReason)) {
            QString strIgnored;
            (void)WriteWhole(strDefault, current, defaultPermissions, strIgnored);
            return false;
        }
        return true;
    }
    // A link or a missing file: the two change places by name.
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path pathDefault = FsPath(strDefault), pathBackup = FsPath(strBackup);
    if (nDefault == CEntry::none) {
        fs::rename(pathBackup, pathDefault, ec);
    } else {
        const fs::path pathAside = FsPath(strDefault + QStringLiteral(".kestrova-swap"));
        fs::rename(pathDefault, pathAside, ec);
        if (!ec) {
            fs::rename(pathBackup, pathDefault, ec);
            if (ec) {
                std::error_code ignored;
                fs::rename(pathAside, pathDefault, ignored);
            } else {
                fs::rename(pathAside, pathBackup, ec);
            }
        }
    }
    if (ec)
        strReason = QString::fromStdString(ec.message()) + u'.';
    return !ec;
}
}  // namespace

QString CWBRestoreResult::Report() const
{
    QStringList lines;
    for (const QString& strPath : m_swapped)
        lines << QStringLiteral("Restored: %1").arg(strPath);
    for (qsizetype i = 0; i < m_notSwapped.size(); ++i)
        lines << QStringLiteral("Not restored: %1. %2").arg(m_notSwapped[i], m_reasons.value(i));
    return lines.join(u'\n');
}

CWBRestoreResult RestoreWBDefaults(const QString& strDir)
{
    const QString strDefaults[] = {WBFilePath(strDir, kWBDefault3), WBFilePath(strDir, kWBDefault1)};
    const QString strBackups[] = {WBFilePath(strDir, kWBBackup3), WBFilePath(strDir, kWBBackup1)};
    CWBRestoreResult result;
    for (int i = 0; i < 2; ++i) {
        QString strReason;
        // Without a backup there is nothing to put back, and the game keeps its default.
        if (EntryAt(strBackups[i]) == CEntry::none) {
            result.m_notSwapped << strDefaults[i];
            result.m_reasons << QStringLiteral("There is no backup.");
        } else if (Swap(strDefaults[i], strBackups[i], strReason)) {
            result.m_swapped << strDefaults[i];
        } else {
            result.m_notSwapped << strDefaults[i];
            result.m_reasons << strReason;
        }
    }
    return result;
}
