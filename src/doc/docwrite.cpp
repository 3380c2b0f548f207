#include "docwrite.h"
#include "kestrovadoc.h"

#include "framework/fileexception.h"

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

CSaveFailure WriteFailureOf(const QString& strPath) { return CSafeSave::CheckTarget(strPath, kGunsightSave); }

QString WriteFailureWords(CSaveFailure failure)
{
    switch (failure) {
    case CSaveFailure::noSuchFolder:
        return QStringLiteral("No such folder");
    case CSaveFailure::notAFolder:
        return QStringLiteral("Not a folder");
    case CSaveFailure::folderHasName:
        return QStringLiteral("A folder has that name");
    case CSaveFailure::notRegular:
        return QStringLiteral("not a regular file");
    case CSaveFailure::readOnly:
    case CSaveFailure::permissionDenied:
        return QStringLiteral("Permission denied");
    case CSaveFailure::diskFull:
        return QStringLiteral("Disk full");
    case CSaveFailure::notReplaced:
    case CSaveFailure::none:
        break;
    }
    return QStringLiteral("could not be replaced");
}
