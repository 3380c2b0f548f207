#include "docwrite.h"
#include "kestrovadoc.h"

#include "framework/fileexception.h"

// Saving replaces the target with one rename (CSafeSave): a crash at any moment leaves either the
// old file or the new one. Where the system has unnamed temporary files, a killed save leaves
// nothing behind that a later save would have to look for. A file that may be written in a
// folder that may not is written in place, as any plain write would.
bool CKestrovaDoc::WriteGunsight(const QString& strPath, QString* pReason, CSaveFailure* pFailure) const
{
    const QByteArray text = FormatGunsight();
    CSafeSave file(strPath, kGunsightSave);
    if (file.Open() && file.Write(text) && file.Commit())
        return true;
    // On a throw, the temporary is discarded.
    if (file.Failure() == CSaveFailure::diskFull)
        throw CFileException(CFileException::diskFull, strPath);
    if (pReason)
        *pReason = file.Reason();
    if (pFailure)
        *pFailure = file.Failure();
    return false;
}

bool WriteGunsightFile(const CKestrovaDoc& doc, const QString& strPath, QString& strReason, CSaveFailure* pFailure)
{
    CSaveFailure failure = CSaveFailure::none;
    try {
        if (doc.WriteGunsight(strPath, &strReason, &failure))
            return true;
    } catch (const CFileException& e) {
        failure = CSaveFailure::diskFull;
        strReason = e.GetErrorMessage();
    }
    if (pFailure)
        *pFailure = failure;
    return false;
}

QString WriteFailureWords(CSaveFailure failure)
{
    switch (failure) {
    case CSaveFailure::noSuchFolder: return QStringLiteral("No such folder");
    case CSaveFailure::notAFolder: return QStringLiteral("Not a folder");
    case CSaveFailure::folderHasName: return QStringLiteral("A folder has that name");
    case CSaveFailure::notRegular: return QStringLiteral("not a regular file");
    case CSaveFailure::readOnly:
    case CSaveFailure::permissionDenied: return QStringLiteral("Permission denied");
    case CSaveFailure::diskFull: return QStringLiteral("Disk full");
    case CSaveFailure::notReplaced:
    case CSaveFailure::none: break;
    }
    return QStringLiteral("could not be replaced");
}
