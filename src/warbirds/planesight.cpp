/*
 * Turns a plane's name and a set of resolution bits into sight file names, lists the planes that
 * have such files in a folder, and installs or removes them. PlaneSightNames is the common path:
 * both changes take their targets, backups and notes from it, installing through InstallWBFiles
 * and removing by renames done here. Neither change checks the name, so IsPlaneNameUsable must
 * have passed first; the folder listing applies that same check to what it finds.
 */
#include "planesight.h"
#include "wbdir.h"

#include "framework/fileio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

namespace {
constexpr int kMaxPlaneName = 32;
const QString kDefaultStem = QStringLiteral("defgst");

// Compares against ASCII ranges because QChar's own letter test takes letters of other scripts
// too. With no dot or separator let through, the name cannot point outside the folder or disturb
// the suffix added later.
bool IsPlainStem(const QString& strName)
{
    if (strName.isEmpty() || strName.size() > kMaxPlaneName)
        return false;
    return std::all_of(strName.begin(), strName.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    });
}
}  // namespace

CResult<> IsPlaneNameUsable(const QString& strPlane)
{
    if (strPlane.isEmpty())
        return CFailure(EFailure::badInput, QStringLiteral("Please enter the plane's art-file name, such as p38."));
    if (!IsPlainStem(strPlane))
        return CFailure(EFailure::badInput,
                        QStringLiteral("\"%1\" is not a plane's art-file name: use letters and digits only (at most "
                                       "%2), such as p38.")
                            .arg(strPlane)
                            .arg(kMaxPlaneName));
    // Letter case is ignored because DEFGST3.gst and defgst3.gst are one file where the file
    // system ignores case.
    if (strPlane.compare(kDefaultStem, Qt::CaseInsensitive) == 0)
        return CFailure(
            EFailure::badInput,
            QStringLiteral("defgst names the default sight of every plane: use Save As WB Default for it."));
    return {};
}

QString PlaneSightFile(const QString& strPlane, EPlaneResolution resolution)
{
    return strPlane + (resolution == res1024 ? u'3' : u'1') + QStringLiteral(".gst");
}

QStringList PlaneSightFiles(const QString& strPlane, unsigned nResolutions)
{
    QStringList files;
    if (nResolutions & res1024)
        files << PlaneSightFile(strPlane, res1024);
    if (nResolutions & res640)
        files << PlaneSightFile(strPlane, res640);
    return files;
}

std::vector<CPlaneSight> PlanesWithSights(const QString& strDir)
{
    std::map<QString, CPlaneSight> planes;  // by the name in lower case
    // QDir takes an empty path as the current directory, which would be listed instead.
    if (strDir.isEmpty())
        return {};
    // The greedy first group leaves just the last digit to the second: p3833.gst is plane p383 at
    // 1024. Backups such as p381_bak.gst fail on the underscore; defgst3.gst matches and is
    // dropped by IsPlaneNameUsable.
    static const QRegularExpression sightFile(QStringLiteral("^([A-Za-z0-9]+)([13])\\.gst$"),
                                              QRegularExpression::CaseInsensitiveOption);
    for (const QString& strFile : QDir(strDir).entryList(QDir::Files)) {
        const QRegularExpressionMatch match = sightFile.match(strFile);
        if (!match.hasMatch() || !IsPlaneNameUsable(match.captured(1)))
            continue;
        // P381.gst and p383.gst share the key p38, so they become one plane with both bits; the
        // spelling shown is that of the file met first.
        CPlaneSight& plane = planes[match.captured(1).toLower()];
        if (plane.m_strPlane.isEmpty())
            plane.m_strPlane = match.captured(1);
        plane.m_nResolutions |= match.captured(2) == u"3" ? res1024 : res640;
    }
    std::vector<CPlaneSight> result;
    for (auto& [strKey, plane] : planes)
        result.push_back(std::move(plane));
    return result;
}

std::vector<CWBFileNames> PlaneSightNames(const QString& strDir, const QString& strPlane, unsigned nResolutions)
{
    std::vector<CWBFileNames> names;
    for (const QString& strFile : PlaneSightFiles(strPlane, nResolutions))
        names.push_back(WBFileNames(strDir, strFile));
    return names;
}

CWBInstallResult InstallPlaneSight(const QString& strDir, const QString& strPlane, unsigned nResolutions,
                                   const WBWriter& write)
{
    return InstallWBFiles(PlaneSightNames(strDir, strPlane, nResolutions), write);
}

namespace {
bool IsLinkOrFile(const QString& strPath)
{
    const QFileInfo info(strPath);
    return info.isSymLink() || info.isFile();
}

// Whether the backup's name can take the plane's file: nothing there, or a file or a link.
CResult<> BackupNameFree(const QString& strBackup)
{
    // The link test comes first: exists and isDir follow links, and a link to a folder would be
    // refused although rename replaces the link itself.
    const QFileInfo info(strBackup);
    if (info.isSymLink() || !info.exists() || info.isFile())
        return {};
    return info.isDir()
               ? CFailure(EFailure::folderHasName, QStringLiteral("A folder has the backup's name %1.").arg(strBackup))
               : CFailure(EFailure::notRegular,
                          QStringLiteral("The backup's name %1 is not a regular file.").arg(strBackup));
}
}  // namespace

CWBInstallResult RemovePlaneSight(const QString& strDir, const QString& strPlane, unsigned nResolutions)
{
    CWBInstallResult result;
    const std::vector<CWBFileNames> names = PlaneSightNames(strDir, strPlane, nResolutions);
    // Checks the backup names of all files to be moved before the loop below renames anything: a
    // folder named p381_bak.gst also keeps p383.gst in place.
    for (const CWBFileNames& name : names) {
        if (!IsLinkOrFile(name.m_strTarget))
            continue;
        if (const CResult<> backupFree = BackupNameFree(name.m_strBackup); !backupFree) {
            result.m_strFailed = name.m_strTarget;
            result.m_strReason = backupFree.Failure().Message();
            return result;
        }
    }
    for (const CWBFileNames& name : names) {
        if (!IsLinkOrFile(name.m_strTarget))
            continue;
        // One rename: the file is the plane's sight or its backup at every moment.
        std::error_code ec;
        // Replaces an older backup and moves a link as a link. After a failure the loop stops,
        // with the files moved before it still listed in m_changed.
        std::filesystem::rename(std::filesystem::path(name.m_strTarget.toStdU16String()),
                                std::filesystem::path(name.m_strBackup.toStdU16String()), ec);
        if (ec) {
            result.m_strFailed = name.m_strTarget;
            result.m_strReason = QString::fromStdString(ec.message()) + u'.';
            return result;
        }
        result.m_changed << name.m_strTarget << name.m_strBackup;
        // There is a backup now, so the note that there was no file before the install goes.
        if (QFile::exists(name.m_strNone) && QFile::remove(name.m_strNone))
            result.m_changed << name.m_strNone;
    }
    return result;
}
