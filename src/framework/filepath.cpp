/*
 * Compares and expands file names through QFileInfo; neither function opens a file.
 */
#include "filepath.h"

#include <QDir>
#include <QFileInfo>

bool AfxComparePath(const QString& strPath1, const QString& strPath2)
{
    const QFileInfo info1(strPath1), info2(strPath2);
    // canonicalFilePath() is empty for a name that leads to no file, so one missing file is enough
    // to send both names to the comparison of absolute paths.
    const QString strCanonical1 = info1.canonicalFilePath(), strCanonical2 = info2.canonicalFilePath();
    if (!strCanonical1.isEmpty() && !strCanonical2.isEmpty())
        return strCanonical1 == strCanonical2;
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity kCase = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity kCase = Qt::CaseSensitive;
#endif
    return info1.absoluteFilePath().compare(info2.absoluteFilePath(), kCase) == 0;
}

QString AfxFullPath(const QString& strPath) { return QDir::toNativeSeparators(QFileInfo(strPath).absoluteFilePath()); }
