#include "docwrite.h"
#include "kestrovadoc.h"

#include "framework/fileexception.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

bool WriteGunsightFile(const CKestrovaDoc& doc, const QString& strPath, QString& strReason)
{
    try {
        if (doc.WriteGunsight(strPath))
            return true;
        strReason = WriteFailureReason(strPath);
    } catch (const CFileException& e) {
        strReason = e.GetErrorMessage();
    }
    return false;
}

QString WriteFailureReason(const QString& strPath)
{
    const QFileInfo target(strPath);
    const QString strFolder = QDir::toNativeSeparators(target.absolutePath());
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists())
        return QStringLiteral("The folder %1 does not exist.").arg(strFolder);
    if (!folder.isDir())
        return QStringLiteral("%1 is not a folder.").arg(strFolder);
    if (target.isDir())
        return QStringLiteral("A folder has that name.");
    if (target.exists() && !target.isWritable())
        return QStringLiteral("The file is read-only.");
    // The save goes through a new file beside the target: whatever stops that one stops the save.
    QTemporaryFile probe(QDir(target.absolutePath()).filePath(QStringLiteral(".kestrova-probe-XXXXXX")));
    if (!probe.open())
        return probe.errorString().isEmpty() ? QStringLiteral("The folder %1 may not be written.").arg(strFolder)
                                             : probe.errorString() + u'.';
    return QStringLiteral("The file could not be replaced.");
}
