#include "wbinstall.h"
#include "wbdir.h"

#include "framework/fileio.h"
#include "framework/safesave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

namespace {
namespace fs = std::filesystem;

fs::path FsPath(const QString& strPath) { return fs::path(strPath.toStdU16String()); }

const QString kNewSuffix = QStringLiteral(".kestrova-new");
const QString kOldSuffix = QStringLiteral(".kestrova-old");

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

bool Exists(const QString& strPath) { return EntryAt(strPath) != CEntry::none; }

QString Sentence(const std::error_code& ec) { return AfxSentence(QString::fromLocal8Bit(ec.message().c_str())); }

// Saves data whole under strPath, with the given permissions; the save's failure when it fails.
CResult<> WriteWhole(const QString& strPath, const QByteArray& data,
                     std::optional<QFileDevice::Permissions> permissions)
{
    CSafeSave file(strPath);
    CResult<> saved = file.Open();
    if (saved)
        saved = file.Write(data);
    if (saved) {
        if (permissions)
            file.SetPermissions(*permissions);
        saved = file.Commit();
    }
    return saved;
}

CResult<QByteArray> ReadWhole(const QString& strPath)
{
    QFile file;
    const CResult<> opened = OpenRegularFile(file, strPath);
    CResult<QByteArray> read = opened ? ReadOpenedFile(file) : CResult<QByteArray>(opened.Failure());
    if (!read)
        return CFailure(read.Failure().Kind(),
                        AfxSentence(QStringLiteral("%1 cannot be read: %2").arg(strPath, read.Failure().Message())));
    return read;
}

// A copy of the entry under a new name: a link as a link naming the same file, a file with its
// contents and permissions. bFollow copies what a link names instead, when it names a file.
CResult<> CopyEntry(const QString& strFrom, const QString& strTo, bool bFollow)
{
    if (EntryAt(strFrom) == CEntry::link && !(bFollow && QFileInfo(strFrom).isFile())) {
        std::error_code ec;
        fs::copy_symlink(FsPath(strFrom), FsPath(strTo), ec);
        if (ec)
            return CFailure(EFailure::notReplaced, Sentence(ec));
        return {};
    }
    const CResult<QByteArray> read = ReadWhole(strFrom);
    if (!read)
        return read.Failure();
    return WriteWhole(strTo, read.Value(), QFileInfo(strFrom).permissions());
}

#ifdef Q_OS_LINUX
// Whether the system refuses to change or remove the entry whatever its permissions
// (chattr +i or +a). A link cannot carry these marks.
bool IsImmutable(const QString& strPath)
{
    const int fd = ::open(QFile::encodeName(strPath).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    int nFlags = 0;
    const bool bMarked = ::ioctl(fd, FS_IOC_GETFLAGS, &nFlags) == 0 && (nFlags & (FS_IMMUTABLE_FL | FS_APPEND_FL));
    ::close(fd);
    return bMarked;
}
#endif

// Whether the name can take a new file or be removed: nothing, a file or a link under it, in a
// folder whose names may change, neither marked unchangeable.
CResult<> CanChange(const QString& strName)
{
    if (EntryAt(strName) == CEntry::other)
        return QFileInfo(strName).isDir() ? CFailure(EFailure::folderHasName, "A folder has that name.")
                                          : CFailure(EFailure::notRegular, "It is not a regular file.");
    const QString strFolder = QDir::toNativeSeparators(QFileInfo(strName).absolutePath());
#ifdef Q_OS_UNIX
    if (::access(QFile::encodeName(strFolder).constData(), W_OK | X_OK) != 0)
        return CFailure(EFailure::permissionDenied, QStringLiteral("The folder %1 may not be changed: %2.")
                                                        .arg(strFolder, QString::fromLocal8Bit(std::strerror(errno))));
#else
    if (!QFileInfo(strFolder).isWritable())
        return CFailure(EFailure::permissionDenied, QStringLiteral("The folder %1 may not be changed.").arg(strFolder));
#endif
#ifdef Q_OS_LINUX
    if (IsImmutable(strName) || IsImmutable(strFolder))
        return CFailure(EFailure::readOnly, "It is marked as one that may be neither changed nor removed.");
#endif
    return {};
}

// One name's change: what it becomes, made beside it before any name changes.
struct CStep {
    enum Kind {
        write,  // the gunsight, by the writer
        copy,  // a copy of m_strFrom, a link as a link
        copyContents,  // what m_strFrom holds, through a link
        empty,  // an empty file
        remove,  // nothing
    };
    // The order of the steps over all the files: the copies kept aside first, the targets after
    // them, and what only tidies up last.
    enum Phase { keepOriginal, keepBackup, replaceTarget, tidy };
    Kind m_kind;
    Phase m_phase;
    QString m_strName;
    QString m_strFrom;
    bool m_bHadOld = false;

    QString New() const { return m_strName + kNewSuffix; }
    QString Old() const { return m_strName + kOldSuffix; }
};

void RemoveEntry(const QString& strPath)
{
    std::error_code ec;
    fs::remove(FsPath(strPath), ec);
}

// The new entry beside the name, and the old one kept beside it (a second name for the same
// file where the system has them, else a copy) so that it can be put back.
CResult<> Prepare(CStep& step, const WBWriter& write)
{
    RemoveEntry(step.New());  // left by an install that was stopped
    RemoveEntry(step.Old());
    CResult<> made;
    switch (step.m_kind) {
    case CStep::write: made = write(step.New()); break;
    case CStep::copy: made = CopyEntry(step.m_strFrom, step.New(), false); break;
    case CStep::copyContents: made = CopyEntry(step.m_strFrom, step.New(), true); break;
    case CStep::empty: made = WriteWhole(step.New(), {}, std::nullopt); break;
    case CStep::remove: break;
    }
    if (!made)
        return made;
    CResult<> kept;
    switch (EntryAt(step.m_strName)) {
    case CEntry::none: return {};
    case CEntry::other: return CFailure(EFailure::notRegular, "It is not a regular file.");
    case CEntry::link:
        kept = CopyEntry(step.m_strName, step.Old(), false);
        step.m_bHadOld = kept.Ok();
        return kept;
    case CEntry::file: break;
    }
    std::error_code ec;
    fs::create_hard_link(FsPath(step.m_strName), FsPath(step.Old()), ec);
    if (ec)
        kept = CopyEntry(step.m_strName, step.Old(), false);
    step.m_bHadOld = kept.Ok();
    return kept;
}

CResult<> Commit(const CStep& step)
{
    std::error_code ec;
    if (step.m_kind == CStep::remove) {
        fs::remove(FsPath(step.m_strName), ec);
    } else {
#ifdef Q_OS_WIN
        // Windows replaces no read-only file; the mark goes with the file replaced.
        if (EntryAt(step.m_strName) == CEntry::file && !QFileInfo(step.m_strName).isWritable())
            QFile::setPermissions(step.m_strName, QFileInfo(step.m_strName).permissions() | QFile::WriteOwner);
#endif
        fs::rename(FsPath(step.New()), FsPath(step.m_strName), ec);
    }
    if (ec)
        return CFailure(EFailure::notReplaced, Sentence(ec));
    return {};
}

bool PutBack(const CStep& step)
{
    std::error_code ec;
    if (step.m_bHadOld)
        fs::rename(FsPath(step.Old()), FsPath(step.m_strName), ec);
    else
        fs::remove(FsPath(step.m_strName), ec);
    return !ec;
}

CWBInstallResult Run(std::vector<CStep> steps, const WBWriter& write)
{
    std::stable_sort(steps.begin(), steps.end(), [](const CStep& a, const CStep& b) { return a.m_phase < b.m_phase; });
    CWBInstallResult result;
    const auto fail = [&result](const QString& strName, const QString& strReason) {
        result.m_strFailed = strName;
        result.m_strReason = strReason;
    };
    for (const CStep& step : steps)
        if (const CResult<> changeable = CanChange(step.m_strName); !changeable) {
            fail(step.m_strName, changeable.Failure().Message());
            return result;
        }
    const auto tidy = [&steps, &result] {
        for (const CStep& step : steps) {
            RemoveEntry(step.New());
            if (!result.m_notPutBack.contains(step.m_strName))
                RemoveEntry(step.Old());
        }
    };
    for (CStep& step : steps)
        if (const CResult<> prepared = Prepare(step, write); !prepared) {
            fail(step.m_strName, prepared.Failure().Message());
            tidy();
            return result;
        }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const CResult<> committed = Commit(steps[i]);
        if (committed) {
            result.m_changed << steps[i].m_strName;
            continue;
        }
        fail(steps[i].m_strName, committed.Failure().Message());
        for (std::size_t j = i; j-- > 0;)
            if (PutBack(steps[j]))
                result.m_changed.removeOne(steps[j].m_strName);
            else
                result.m_notPutBack << steps[j].m_strName;
        break;
    }
    tidy();
    return result;
}

// The steps that keep the target as it is now and let it become what make gives.
void KeepAndReplace(std::vector<CStep>& steps, const CWBFileNames& names, CStep target, bool bKeepOriginal)
{
    const CEntry entry = EntryAt(names.m_strTarget);
    if (entry == CEntry::other) {
        steps.push_back(std::move(target));  // refused as it is looked at: nothing is kept of it
        return;
    }
    if (entry != CEntry::none) {
        if (bKeepOriginal && !Exists(names.m_strOrig) && !Exists(names.m_strOrigNone))
            steps.push_back({CStep::copyContents, CStep::keepOriginal, names.m_strOrig, names.m_strTarget});
        steps.push_back({CStep::copy, CStep::keepBackup, names.m_strBackup, names.m_strTarget});
        if (Exists(names.m_strNone))
            steps.push_back({CStep::remove, CStep::tidy, names.m_strNone, {}});
    } else {
        // The game had no such target: its original is none, and stays so.
        if (bKeepOriginal && !Exists(names.m_strOrig) && !Exists(names.m_strOrigNone))
            steps.push_back({CStep::empty, CStep::keepOriginal, names.m_strOrigNone, {}});
        // There was no target: the backup says so by its absence, and the "none" name by its
        // presence. The note comes first, so that a backup is never missing without it.
        if (!Exists(names.m_strNone))
            steps.push_back({CStep::empty, CStep::keepBackup, names.m_strNone, {}});
        if (Exists(names.m_strBackup))
            steps.push_back({CStep::remove, CStep::keepBackup, names.m_strBackup, {}});
    }
    steps.push_back(std::move(target));
}
}  // namespace

CWBFileNames WBFileNames(const QString& strDir, const QString& strName)
{
    const QString strBase = strName.left(strName.lastIndexOf(u'.'));
    const QString strSuffix = strName.mid(strBase.size());
    return {WBFilePath(strDir, strName), WBFilePath(strDir, strBase + QStringLiteral("_bak") + strSuffix),
            WBFilePath(strDir, strBase + QStringLiteral("_bak.none")),
            WBFilePath(strDir, strBase + QStringLiteral("_orig") + strSuffix),
            WBFilePath(strDir, strBase + QStringLiteral("_orig.none"))};
}

std::vector<CWBFileNames> WBDefaultFiles(const QString& strDir)
{
    return {WBFileNames(strDir, kWBDefault3), WBFileNames(strDir, kWBDefault1)};
}

QString CWBInstallResult::Report() const
{
    QStringList lines;
    for (const QString& strPath : m_changed)
        if (!m_notPutBack.contains(strPath))
            lines << QStringLiteral("Changed: %1").arg(strPath);
    if (!Succeeded()) {
        lines << QStringLiteral("Could not change %1. %2").arg(m_strFailed, m_strReason);
        for (const QString& strPath : m_notPutBack)
            lines << QStringLiteral("Not put back: %1 (its old contents are in %1%2)").arg(strPath, kOldSuffix);
        if (m_changed.isEmpty() && m_notPutBack.isEmpty())
            lines << QStringLiteral("Nothing was changed.");
    }
    return lines.join(u'\n');
}

CWBInstallResult InstallWBFiles(const std::vector<CWBFileNames>& files, const WBWriter& write)
{
    std::vector<CStep> steps;
    for (const CWBFileNames& names : files)
        KeepAndReplace(steps, names, {CStep::write, CStep::replaceTarget, names.m_strTarget, {}}, true);
    return Run(std::move(steps), write);
}

CWBInstallResult InstallWBDefaults(const QString& strDir, const WBWriter& write)
{
    return InstallWBFiles(WBDefaultFiles(strDir), write);
}

CWBRestoreResult RestoreWBFiles(const std::vector<CWBFileNames>& files, CWBRestore what)
{
    std::vector<CStep> steps;
    for (const CWBFileNames& names : files) {
        const bool bTarget = Exists(names.m_strTarget);
        if (what == CWBRestore::originals) {
            if (Exists(names.m_strOrig))
                KeepAndReplace(steps, names,
                               {CStep::copyContents, CStep::replaceTarget, names.m_strTarget, names.m_strOrig}, false);
            else if (Exists(names.m_strOrigNone) && bTarget)  // the game had none: it has none after
                KeepAndReplace(steps, names, {CStep::remove, CStep::replaceTarget, names.m_strTarget, {}}, false);
        } else if (Exists(names.m_strBackup)) {
            // The two change places; a target that was not there leaves the note that it was not.
            if (bTarget) {
                steps.push_back({CStep::copy, CStep::replaceTarget, names.m_strTarget, names.m_strBackup});
                steps.push_back({CStep::copy, CStep::replaceTarget, names.m_strBackup, names.m_strTarget});
                if (Exists(names.m_strNone))
                    steps.push_back({CStep::remove, CStep::tidy, names.m_strNone, {}});
            } else {
                if (!Exists(names.m_strNone))
                    steps.push_back({CStep::empty, CStep::keepBackup, names.m_strNone, {}});
                steps.push_back({CStep::copy, CStep::replaceTarget, names.m_strTarget, names.m_strBackup});
                steps.push_back({CStep::remove, CStep::replaceTarget, names.m_strBackup, {}});
            }
        } else if (Exists(names.m_strNone) && bTarget) {
            // There was no target before the last install: there is none after.
            steps.push_back({CStep::copy, CStep::keepBackup, names.m_strBackup, names.m_strTarget});
            steps.push_back({CStep::remove, CStep::replaceTarget, names.m_strTarget, {}});
            steps.push_back({CStep::remove, CStep::tidy, names.m_strNone, {}});
        }
    }
    if (steps.empty()) {
        CWBRestoreResult result;
        result.m_strFailed = files.empty() ? QString() : files.front().m_strTarget;
        result.m_strReason = what == CWBRestore::originals ? QStringLiteral("There is no copy of the game's own.")
                                                           : QStringLiteral("There is no backup.");
        return result;
    }
    return Run(std::move(steps), {});
}

CWBRestoreResult RestoreWBDefaults(const QString& strDir, CWBRestore what)
{
    return RestoreWBFiles(WBDefaultFiles(strDir), what);
}
