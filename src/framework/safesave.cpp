#include "safesave.h"
#include "fileio.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {
// What a look at the target finds before anything is written: the folder, and what is there
// under the name already.
CSaveFailure LookAtTarget(const QString& strTarget, CSafeSave::Options options, QString& strError)
{
    if (!(options & CSafeSave::regularFileOnly))
        return CSaveFailure::none;
    const QFileInfo target(strTarget);
    const QFileInfo folder(target.absolutePath());
#ifdef Q_OS_UNIX
    // A name the system will not even look at (too long, too many links, a folder that may not
    // be entered) is refused with the system's own reason, not taken for a missing folder.
    for (const QString& strName : {folder.filePath(), target.filePath()}) {
        struct stat st;
        if (::stat(QFile::encodeName(strName).constData(), &st) != 0 && errno != ENOENT && errno != ENOTDIR) {
            strError = QString::fromLocal8Bit(std::strerror(errno));
            return CSaveFailure::refused;
        }
    }
#else
    if (strError = NameTooLongReason(target.filePath()); !strError.isEmpty())
        return CSaveFailure::refused;
#endif
    if (!folder.exists())
        return CSaveFailure::noSuchFolder;
    if (!folder.isDir())
        return CSaveFailure::notAFolder;
    if (target.isDir())
        return CSaveFailure::folderHasName;
    if (target.exists() && !target.isFile())
        return CSaveFailure::notRegular;
    if ((options & CSafeSave::writableFileOnly) == CSafeSave::writableFileOnly && target.exists() &&
        !target.isWritable())
        return CSaveFailure::readOnly;
    return CSaveFailure::none;
}

QString TargetOf(const QString& strPath, CSafeSave::Options options)
{
    return options & CSafeSave::regularFileOnly ? ResolveFileLinks(strPath) : strPath;
}
}  // namespace

QString AfxSentence(const QString& strReason) { return strReason.endsWith(u'.') ? strReason : strReason + u'.'; }

CSafeSave::CSafeSave(const QString& strPath, Options options)
    : m_strPath(strPath), m_options(options), m_strTarget(TargetOf(strPath, options))
{}

bool CSafeSave::Fail(CSaveFailure failure)
{
    m_failure = failure;
    return false;
}

bool CSafeSave::Open()
{
    if (const CSaveFailure failure = LookAtTarget(m_strTarget, m_options, m_strError); failure != CSaveFailure::none)
        return Fail(failure);
    m_file.setFileName(m_strTarget);
    m_file.setDirectWriteFallback(m_options.testFlag(writeInPlaceIfNeeded));
    if (!m_file.open(QIODevice::WriteOnly)) {
        m_strError = m_file.errorString();
        return Fail(CSaveFailure::permissionDenied);
    }
    if (m_options & keepOwnerAndGroup)
        KeepOwnerAndGroup(m_file, m_strTarget);
    return true;
}

bool CSafeSave::Write(const QByteArray& data)
{
    errno = 0;
    if (data.isEmpty() || m_file.write(data) == data.size())
        return true;
    // As after a failed flush, Qt's own words are "Unknown error".
    m_strError = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : m_file.errorString();
    return Fail(CSaveFailure::diskFull);
}

bool CSafeSave::Commit()
{
    // A write smaller than the file's buffer returns in full, and the system is asked only when
    // the buffer is flushed; QSaveFile's commit puts a short file in place even when that flush
    // failed. The flush is checked here, and a failure cancels the save. (The commit's own sync
    // to disk follows; a second one here would cost a third of a small save.)
    errno = 0;
    if (!m_file.flush()) {
        // Qt 6.4 words a failed flush "Unknown error"; the system's errno is still the reason.
        m_strError = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : m_file.errorString();
        m_file.cancelWriting();
        (void)m_file.commit();  // discards the temporary
        return Fail(CSaveFailure::diskFull);
    }
    if (m_file.commit())
        return true;
    m_strError = m_file.errorString();
    return Fail(m_file.error() == QFileDevice::WriteError ? CSaveFailure::diskFull : CSaveFailure::notReplaced);
}

bool CSafeSave::Save(const QByteArray& data) { return Open() && Write(data) && Commit(); }

QString CSafeSave::Reason() const
{
    const QFileInfo target(m_strTarget);
    const QString strFolder = QDir::toNativeSeparators(target.absolutePath());
    switch (m_failure) {
    case CSaveFailure::none: break;
    case CSaveFailure::noSuchFolder: return QStringLiteral("The folder %1 does not exist.").arg(strFolder);
    case CSaveFailure::notAFolder: return QStringLiteral("%1 is not a folder.").arg(strFolder);
    case CSaveFailure::folderHasName: return QStringLiteral("A folder has that name.");
    case CSaveFailure::notRegular:
        return QStringLiteral("%1 is not a regular file.").arg(QDir::toNativeSeparators(target.absoluteFilePath()));
    case CSaveFailure::readOnly: return QStringLiteral("The file is read-only.");
    case CSaveFailure::refused: return AfxSentence(m_strError);
    case CSaveFailure::permissionDenied:
        return m_strError.isEmpty() ? QStringLiteral("The folder %1 may not be written.").arg(strFolder)
                                    : AfxSentence(m_strError);
    case CSaveFailure::diskFull:
        return m_strError.isEmpty() ? QStringLiteral("Disk full while accessing %1.").arg(m_strPath)
                                    : AfxSentence(m_strError);
    case CSaveFailure::notReplaced:
        return m_strError.isEmpty() ? QStringLiteral("The file could not be replaced.") : AfxSentence(m_strError);
    }
    return {};
}
