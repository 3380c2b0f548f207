#include "fileio.h"

#include <QFileInfo>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
const QString kNotRegular = QStringLiteral("not a regular file");

std::filesystem::path FsPath(const QString& strPath) { return std::filesystem::path(strPath.toStdU16String()); }
QString FromFsPath(const std::filesystem::path& path) { return QString::fromStdU16String(path.u16string()); }
}  // namespace

QString NameTooLongReason(const QString& strPath)
{
#ifdef Q_OS_WIN
    constexpr qsizetype kMaxName = 255, kMaxPath = 32767;
    const QString strAbsolute = QFileInfo(strPath).absoluteFilePath();
    bool bTooLong = strAbsolute.size() > kMaxPath;
    for (const QStringView name : QStringView(strAbsolute).split(u'/'))
        bTooLong = bTooLong || name.size() > kMaxName;
    if (bTooLong)
        return QStringLiteral("File name too long");
#else
    (void)strPath;
#endif
    return {};
}

#ifdef Q_OS_UNIX
// A FIFO would block open() until a writer comes, and a device could be read without end: both
// are refused from the type, first by name and then on the handle, which was opened without
// waiting (a new file could have taken the name in between).
CResult<> OpenRegularFile(QFile& file, const QString& strPath)
{
    const QByteArray path = QFile::encodeName(strPath);
    struct stat st;
    if (::stat(path.constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return CFailure(EFailure::notRegular, kNotRegular);
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return CFailure(EFailure::cannotOpen, QString::fromLocal8Bit(std::strerror(errno)));
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return CFailure(EFailure::notRegular, kNotRegular);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return CFailure(EFailure::cannotOpen, file.errorString());
    }
    return {};
}

void KeepOwnerAndGroup(QFileDevice& file, const QString& strOriginal)
{
    struct stat st;
    if (file.handle() < 0 || ::stat(QFile::encodeName(strOriginal).constData(), &st) != 0)
        return;
    // Only root may give a file away; anyone may keep the group when they belong to it.
    if (::fchown(file.handle(), st.st_uid, st.st_gid) != 0)
        (void)::fchown(file.handle(), uid_t(-1), st.st_gid);
}
#else
CResult<> OpenRegularFile(QFile& file, const QString& strPath)
{
    const QFileInfo info(strPath);
    if (info.exists() && !info.isFile())
        return CFailure(EFailure::notRegular, kNotRegular);
    file.setFileName(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return CFailure(EFailure::cannotOpen, file.errorString());
    if (file.isSequential()) {
        file.close();
        return CFailure(EFailure::notRegular, kNotRegular);
    }
    return {};
}

void KeepOwnerAndGroup(QFileDevice&, const QString&) {}
#endif

QString OpenFailureMessage(const QString& strPath, const QString& strReason)
{
    QString strSentence = strReason;
    if (!strSentence.isEmpty())
        strSentence[0] = strSentence[0].toUpper();
    // Windows' own reasons end with their full stop already ("File not found.").
    if (!strSentence.endsWith(u'.'))
        strSentence += u'.';
    return QStringLiteral("Cannot open %1.\n%2").arg(strPath, strSentence);
}

CResult<QByteArray> ReadOpenedFile(QFile& file)
{
    const qint64 nSize = file.size();
    QByteArray data(nSize, Qt::Uninitialized);
    qint64 nRead = 0;
    while (nRead < nSize) {
        const qint64 n = file.read(data.data() + nRead, nSize - nRead);
        if (n < 0)
            return CFailure(EFailure::cannotRead, file.errorString());
        if (n == 0)
            break;  // the file shrank since it was opened
        nRead += n;
    }
    data.resize(nRead);
    return data;
}

QString ResolveFileLinks(const QString& strPath)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path path = fs::absolute(FsPath(strPath), ec);
    if (ec)
        return strPath;
    // Each round resolves the folder as the system does and looks at the last name alone.
    for (int nDepth = 0; nDepth < 40; ++nDepth) {
        const fs::path folder = fs::canonical(path.parent_path(), ec);
        if (ec)
            return FromFsPath(path);  // no such folder: the write fails there, with that reason
        const fs::path here = folder / path.filename();
        if (!fs::is_symlink(fs::symlink_status(here, ec)))
            return FromFsPath(here);
        const fs::path target = fs::read_symlink(here, ec);
        if (ec)
            return FromFsPath(here);
        path = target.is_absolute() ? target : folder / target;
    }
    return FromFsPath(path);
}
