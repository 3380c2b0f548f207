#include "wbinstall.h"
#include "wbdir.h"

#include <QFile>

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
    // A rename never replaces a backup that could not be deleted: the default then stays under
    // its own name until the write below replaces it.
    QFile::rename(strDefault3, strBackup3);
    QFile::rename(strDefault1, strBackup1);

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
