/*
 * Stores one folder path between runs, judges whether a folder can be used, and joins file names
 * to it. Writing encodes the path with QFile::encodeName and reading undoes it with decodeName, so
 * the two must change together. Reading does not look at the folder itself; IsWBDirUsable gives
 * the yes or no, and WBDirProblem the words for it.
 */
#include "wbdir.h"

#include "framework/fileio.h"
#include "framework/safesave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#endif

const QString g_strWBDirIni = QStringLiteral("wbdir.ini");

CResult<QString> ReadWBDirIni()
{
    QFile file;
    if (const CResult<> opened = OpenRegularFile(file, g_strWBDirIni); !opened)
        return opened.Failure();
    QByteArray line = file.readLine();
    // readLine keeps the line end. LF goes before CR, since in CR LF the CR is last only once LF
    // is gone.
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return QFile::decodeName(line);
}

CResult<> WriteWBDirIni(const QString& strDir)
{
    // Like every save, it replaces only a regular file.
    CSafeSave file(g_strWBDirIni, CSafeSave::regularFileOnly);
    return file.Save(QFile::encodeName(strDir));
}

bool IsWBDirUsable(const QString& strDir) { return !strDir.isEmpty() && QFileInfo(strDir).isDir(); }

QString WBDirProblem(const QString& strDir)
{
    if (strDir.isEmpty())
        return QStringLiteral("does not exist");
#ifdef Q_OS_UNIX
    struct stat st;
    if (::stat(QFile::encodeName(strDir).constData(), &st) != 0)
        return errno == ENOENT ? QStringLiteral("does not exist")
                               : QStringLiteral("cannot be used: ") + QString::fromLocal8Bit(std::strerror(errno));
    return S_ISDIR(st.st_mode) ? QString() : QStringLiteral("is not a folder");
#else
    // Asked before exists, which could report such a name as merely missing.
    if (const QString strTooLong = NameTooLongReason(strDir); !strTooLong.isEmpty())
        return QStringLiteral("cannot be used: ") + strTooLong;
    const QFileInfo info(strDir);
    if (!info.exists())
        return QStringLiteral("does not exist");
    return info.isDir() ? QString() : QStringLiteral("is not a folder");
#endif
}

QString WBFilePath(const QString& strDir, const QString& strName)
{
    // In the platform's own notation, as the folder picker gives a folder: backslashes on Windows.
    const QString strNative = QDir::toNativeSeparators(strDir);
    const QChar separator = QDir::separator();
    // A root such as / already ends in the separator and gets no second one.
    return strNative.endsWith(separator) ? strNative + strName : strNative + separator + strName;
}
