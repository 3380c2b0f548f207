#include "wbinstall.h"
#include "wbdir.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <unistd.h>

namespace {
// Keeps the current default under its backup name too, leaving it where the game finds it until
// its write replaces it in one step: an install stopped at any moment leaves the game its old
// default or the new one, never none. The backup is a second name for the same file, or a copy
// where the file system has no such names (or the default is a link, whose target the write
// would change under the backup). Like a rename, it never replaces a backup that is still there.
bool BackUp(const QString& strDefault, const QString& strBackup)
{
    if (!QFileInfo(strDefault).isSymLink()) {
        if (::link(QFile::encodeName(strDefault).constData(), QFile::encodeName(strBackup).constData()) == 0)
            return true;
        if (errno == EEXIST || errno == ENOENT)
            return false;
    }
    QFile from(strDefault);
    if (!from.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = from.readAll();
    QFile to(strBackup);
    if (!to.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    if (to.write(data) != data.size() || !to.flush()) {
        to.remove();
        return false;
    }
    return true;
}
}  // namespace

QString CWBInstallResult::Report() const
{
    QStringList lines;
    for (qsizetype i = 0; i < m_failedFiles.size(); ++i)
        lines << QStringLiteral("Could not write %1. %2").arg(m_failedFiles[i], m_reasons.value(i));
    return lines.join(u'\n');
}

CWBInstallResult InstallWBDefaults(const QString& strDir, const WBWriter& write)
{
    const QString strDefault3 = WBFilePath(strDir, kWBDefault3);
    const QString strDefault1 = WBFilePath(strDir, kWBDefault1);
    const QString strBackup3 = WBFilePath(strDir, kWBBackup3);
    const QString strBackup1 = WBFilePath(strDir, kWBBackup1);

    QFile::remove(strBackup3);
    QFile::remove(strBackup1);
    BackUp(strDefault3, strBackup3);
    BackUp(strDefault1, strBackup1);

    CWBInstallResult result;
    for (const QString& strPath : {strDefault3, strDefault1}) {
        QString strReason;
        if (!write(strPath, strReason)) {
            result.m_failedFiles << strPath;
            result.m_reasons << strReason;
        }
    }
    return result;
}
