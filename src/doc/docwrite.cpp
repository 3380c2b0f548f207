#include "docwrite.h"

#include "gunsight/gstformat.h"

#include "framework/fileexception.h"

// Saving replaces the target with one rename (CSafeSave): a crash at any moment leaves either the
// old file or the new one. Where the system has unnamed temporary files, a killed save leaves
// nothing behind that a later save would have to look for. A file that may be written in a
// folder that may not is written in place, as any plain write would.
CResult<> WriteGunsight(const CGunsight& gunsight, const QString& strPath)
{
    CSafeSave file(strPath, kGunsightSave);
    CResult<> saved = file.Save(FormatGunsight(gunsight));
    // A full disk is told as every file error of the editor is.
    if (!saved && saved.Failure().Kind() == EFailure::diskFull)
        return CFailure(EFailure::diskFull,
                        CFileException(CFileException::diskFull, strPath, file.ErrorString()).GetErrorMessage());
    return saved;
}

QString WriteFailureWords(EFailure kind, const QString& strSystemReason)
{
    // The system's own words when it gave any: they are what is true ("File name too long").
    if (!strSystemReason.isEmpty())
        return strSystemReason.endsWith(u'.') ? strSystemReason.chopped(1) : strSystemReason;
    switch (kind) {
    case EFailure::noSuchFolder: return QStringLiteral("No such folder");
    case EFailure::notAFolder: return QStringLiteral("Not a folder");
    case EFailure::folderHasName: return QStringLiteral("A folder has that name");
    case EFailure::notRegular: return QStringLiteral("not a regular file");
    case EFailure::readOnly:
    case EFailure::permissionDenied: return QStringLiteral("Permission denied");
    case EFailure::diskFull: return QStringLiteral("Disk full");
    default: break;
    }
    return QStringLiteral("could not be replaced");
}
