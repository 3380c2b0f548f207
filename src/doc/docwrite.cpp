#include "docwrite.h"

#include "gunsight/gstformat.h"

#include "framework/fileexception.h"

// Saving replaces the target with one rename (CSafeSave): a crash at any moment leaves either the
// old file or the new one. Where the system has unnamed temporary files, a killed save leaves
// nothing behind that a later save would have to look for. A file that may be written in a
// folder that may not is written in place, as any plain write would.
bool WriteGunsight(const CGunsight& gunsight, const QString& strPath, QString* pReason, CSaveFailure* pFailure,
                   QString* pSystemReason)
{
    const QByteArray text = FormatGunsight(gunsight);
    CSafeSave file(strPath, kGunsightSave);
    if (file.Open() && file.Write(text) && file.Commit())
        return true;
    // On a throw, the temporary is discarded.
    if (file.Failure() == CSaveFailure::diskFull)
        throw CFileException(CFileException::diskFull, strPath, file.ErrorString());
    if (pReason)
        *pReason = file.Reason();
    if (pFailure)
        *pFailure = file.Failure();
    if (pSystemReason)
        *pSystemReason = file.ErrorString();
    return false;
}

bool WriteGunsightFile(const CGunsight& gunsight, const QString& strPath, QString& strReason, CSaveFailure* pFailure,
                       QString* pSystemReason)
{
    CSaveFailure failure = CSaveFailure::none;
    QString strSystem;
    try {
        if (WriteGunsight(gunsight, strPath, &strReason, &failure, &strSystem))
            return true;
    } catch (const CFileException& e) {
        failure = CSaveFailure::diskFull;
        strReason = e.GetErrorMessage();
        strSystem = e.m_strSystemReason;
    }
    if (pFailure)
        *pFailure = failure;
    if (pSystemReason)
        *pSystemReason = strSystem;
    return false;
}

QString WriteFailureWords(CSaveFailure failure, const QString& strSystemReason)
{
    // The system's own words when it gave any: they are what is true ("File name too long").
    if (!strSystemReason.isEmpty())
        return strSystemReason.endsWith(u'.') ? strSystemReason.chopped(1) : strSystemReason;
    switch (failure) {
    case CSaveFailure::noSuchFolder: return QStringLiteral("No such folder");
    case CSaveFailure::notAFolder: return QStringLiteral("Not a folder");
    case CSaveFailure::folderHasName: return QStringLiteral("A folder has that name");
    case CSaveFailure::notRegular: return QStringLiteral("not a regular file");
    case CSaveFailure::readOnly:
    case CSaveFailure::permissionDenied: return QStringLiteral("Permission denied");
    case CSaveFailure::diskFull: return QStringLiteral("Disk full");
    case CSaveFailure::refused:
    case CSaveFailure::notReplaced:
    case CSaveFailure::none: break;
    }
    return QStringLiteral("could not be replaced");
}
