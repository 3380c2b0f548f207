#include "wbdir.h"

#include "framework/fileio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

const QString g_strWBDirIni = QStringLiteral("wbdir.ini");

bool ReadWBDirIni(QString& strDir, QString* pReason)
{
    strDir.clear();
    QFile file;
    QString strReason;
    if (OpenRegularFile(file, g_strWBDirIni, strReason) != CReadRefusal::none) {
        if (pReason)
            *pReason = strReason;
        return false;
    }
    QByteArray line = file.readLine();
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    strDir = QFile::decodeName(line);
    return true;
}

bool WriteWBDirIni(const QString& strDir)
{
    // Like every save, it replaces only a regular file.
    const QFileInfo target(ResolveFileLinks(g_strWBDirIni));
    if (target.exists() && !target.isFile())
        return false;
    QSaveFile file(target.absoluteFilePath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QFile::encodeName(strDir));
    return file.commit();
}

bool IsWBDirUsable(const QString& strDir) { return !strDir.isEmpty() && QFileInfo(strDir).isDir(); }

QString WBFilePath(const QString& strDir, const QString& strName)
{
    // In the platform's own notation, as the folder picker gives a folder: backslashes on Windows.
    const QString strNative = QDir::toNativeSeparators(strDir);
    const QChar separator = QDir::separator();
    return strNative.endsWith(separator) ? strNative + strName : strNative + separator + strName;
}
