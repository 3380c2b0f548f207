#include "docwrite.h"
#include "kestrovadoc.h"

#include "framework/fileexception.h"
#include "framework/fileio.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

bool WriteGunsightFile(const CKestrovaDoc& doc, const QString& strPath, QString& strReason, CWriteFailure* pFailure)
{
    CWriteFailure failure = CWriteFailure::none;
    try {
        if (doc.WriteGunsight(strPath))
            return true;
        failure = WriteFailureOf(strPath);
        strReason = WriteFailureReason(strPath);
    } catch (const CFileException& e) {
        failure = CWriteFailure::diskFull;
        strReason = e.GetErrorMessage();
    }
    if (pFailure)
        *pFailure = failure;
    return false;
}

namespace {
// The folder refuses new files: nothing can be saved there but over a file already present.
bool FolderRefusesNewFiles(const QString& strFolder, QString* pReason = nullptr)
{
    QTemporaryFile probe(QDir(strFolder).filePath(QStringLiteral(".kestrova-probe-XXXXXX")));
    if (probe.open())
        return false;
    if (pReason)
        *pReason = probe.errorString();
    return true;
}
}  // namespace

CWriteFailure WriteFailureOf(const QString& strPath)
{
    const QFileInfo target(ResolveFileLinks(strPath));
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists())
        return CWriteFailure::noSuchFolder;
    if (!folder.isDir())
        return CWriteFailure::notAFolder;
    if (target.isDir())
        return CWriteFailure::folderHasName;
    if (target.exists() && !target.isFile())
        return CWriteFailure::notRegular;
    if (target.exists() && !target.isWritable())
        return CWriteFailure::readOnly;
    if (FolderRefusesNewFiles(target.absolutePath()))
        return CWriteFailure::permissionDenied;
    return CWriteFailure::notReplaced;
}

QString WriteFailureReason(const QString& strPath)
{
    const QFileInfo target(ResolveFileLinks(strPath));
    const QString strFolder = QDir::toNativeSeparators(target.absolutePath());
    switch (WriteFailureOf(strPath)) {
    case CWriteFailure::noSuchFolder:
        return QStringLiteral("The folder %1 does not exist.").arg(strFolder);
    case CWriteFailure::notAFolder:
        return QStringLiteral("%1 is not a folder.").arg(strFolder);
    case CWriteFailure::folderHasName:
        return QStringLiteral("A folder has that name.");
    case CWriteFailure::notRegular:
        return QStringLiteral("%1 is not a regular file.").arg(QDir::toNativeSeparators(target.absoluteFilePath()));
    case CWriteFailure::readOnly:
        return QStringLiteral("The file is read-only.");
    case CWriteFailure::permissionDenied: {
        QString strReason;
        FolderRefusesNewFiles(target.absolutePath(), &strReason);
        return strReason.isEmpty() ? QStringLiteral("The folder %1 may not be written.").arg(strFolder) : strReason + u'.';
    }
    case CWriteFailure::diskFull:
    case CWriteFailure::notReplaced:
    case CWriteFailure::none:
        break;
    }
    return QStringLiteral("The file could not be replaced.");
}

QString WriteFailureWords(CWriteFailure failure)
{
    switch (failure) {
    case CWriteFailure::noSuchFolder:
        return QStringLiteral("No such folder");
    case CWriteFailure::notAFolder:
        return QStringLiteral("Not a folder");
    case CWriteFailure::folderHasName:
        return QStringLiteral("A folder has that name");
    case CWriteFailure::notRegular:
        return QStringLiteral("not a regular file");
    case CWriteFailure::readOnly:
    case CWriteFailure::permissionDenied:
        return QStringLiteral("Permission denied");
    case CWriteFailure::diskFull:
        return QStringLiteral("Disk full");
    case CWriteFailure::notReplaced:
    case CWriteFailure::none:
        break;
    }
    return QStringLiteral("could not be replaced");
}
