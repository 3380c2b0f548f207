#include "safesave.h"
#include "fileio.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {
// What a look at the target finds before anything is written: the folder, and what is there
// under the name already.
std::optional<EFailure> LookAtTarget(const QString& strTarget, CSafeSave::Options options, QString& strError)
{
    if (!(options & CSafeSave::regularFileOnly))
        return std::nullopt;
    const QFileInfo target(strTarget);
    const QFileInfo folder(target.absolutePath());
#ifdef Q_OS_UNIX
    // A name the system will not even look at (too long, too many links, a folder that may not
    // be entered) is refused with the system's own reason, not taken for a missing folder.
    for (const QString& strName : {folder.filePath(), target.filePath()}) {
        struct stat st;
        if (::stat(QFile::encodeName(strName).constData(), &st) != 0 && errno != ENOENT && errno != ENOTDIR) {
            strError = QString::fromLocal8Bit(std::strerror(errno));
            return EFailure::refused;
        }
    }
#else
    if (strError = NameTooLongReason(target.filePath()); !strError.isEmpty())
        return EFailure::refused;
#endif
    if (!folder.exists())
        return EFailure::noSuchFolder;
    if (!folder.isDir())
        return EFailure::notAFolder;
    if (target.isDir())
        return EFailure::folderHasName;
    if (target.exists() && !target.isFile())
        return EFailure::notRegular;
    if ((options & CSafeSave::writableFileOnly) == CSafeSave::writableFileOnly && target.exists() &&
        !target.isWritable())
        return EFailure::readOnly;
    return std::nullopt;
}

QString TargetOf(const QString& strPath, CSafeSave::Options options)
{
    // Resolved once, so the checks, the write and the message all speak of the same file even if a
    // link changes meanwhile.
    return options & CSafeSave::regularFileOnly ? ResolveFileLinks(strPath) : strPath;
}
}  // namespace

QString AfxSentence(const QString& strReason) { return strReason.endsWith(u'.') ? strReason : strReason + u'.'; }

CSafeSave::CSafeSave(const QString& strPath, Options options)
    : m_strPath(strPath), m_options(options), m_strTarget(TargetOf(strPath, options))
{}

CResult<> CSafeSave::Open()
{
    if (const std::optional<EFailure> refusal = LookAtTarget(m_strTarget, m_options, m_strError))
        return Fail(*refusal);
    m_file.setFileName(m_strTarget);
    m_file.setDirectWriteFallback(m_options.testFlag(writeInPlaceIfNeeded));
    if (!m_file.open(QIODevice::WriteOnly)) {
        m_strError = m_file.errorString();
        return Fail(EFailure::permissionDenied);
    }
    if (m_options & keepOwnerAndGroup)
        KeepOwnerAndGroup(m_file, m_strTarget);
    return {};
}

CResult<> CSafeSave::Write(const QByteArray& data)
{
    errno = 0;
    if (data.isEmpty() || m_file.write(data) == data.size())
        return {};
    // As after a failed flush, Qt's own words are "Unknown error".
    m_strError = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : m_file.errorString();
    return Fail(EFailure::diskFull);
}

CResult<> CSafeSave::Commit()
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
        return Fail(EFailure::diskFull);
    }
    if (m_file.commit())
        return {};
    m_strError = m_file.errorString();
    return Fail(m_file.error() == QFileDevice::WriteError ? EFailure::diskFull : EFailure::notReplaced);
}

CResult<> CSafeSave::Save(const QByteArray& data)
{
    if (CResult<> opened = Open(); !opened)
        return opened;
    if (CResult<> written = Write(data); !written)
        return written;
    return Commit();
}

QString CSafeSave::Reason(EFailure kind) const
{
    const QFileInfo target(m_strTarget);
    const QString strFolder = QDir::toNativeSeparators(target.absolutePath());
    switch (kind) {
    case EFailure::cannotOpen:
    case EFailure::cannotRead:
    case EFailure::badInput: break;
    case EFailure::noSuchFolder: return QStringLiteral("The folder %1 does not exist.").arg(strFolder);
    case EFailure::notAFolder: return QStringLiteral("%1 is not a folder.").arg(strFolder);
    case EFailure::folderHasName: return QStringLiteral("A folder has that name.");
    case EFailure::notRegular:
        return QStringLiteral("%1 is not a regular file.").arg(QDir::toNativeSeparators(target.absoluteFilePath()));
    case EFailure::readOnly: return QStringLiteral("The file is read-only.");
    case EFailure::refused: return AfxSentence(m_strError);
    case EFailure::permissionDenied:
        return m_strError.isEmpty() ? QStringLiteral("The folder %1 may not be written.").arg(strFolder)
                                    : AfxSentence(m_strError);
    case EFailure::diskFull:
        return m_strError.isEmpty() ? QStringLiteral("Disk full while accessing %1.").arg(m_strPath)
                                    : AfxSentence(m_strError);
    case EFailure::notReplaced:
        return m_strError.isEmpty() ? QStringLiteral("The file could not be replaced.") : AfxSentence(m_strError);
    }
    return {};
}
