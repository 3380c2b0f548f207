/*
 * Brings the two ways a read can fail, a false return and a thrown CFileException, down to one:
 * false with a message.
 */
#include "doc/docread.h"

#include "doc/kestrovadoc.h"
#include "framework/fileexception.h"

bool ReadGunsightAsOpen(CKestrovaDoc& doc, const QString& strPath, QString& strError)
{
    doc.DeleteContents();
    try {
        QString strReason;
        if (!doc.ReadGunsight(strPath, &strReason)) {
            strError = QStringLiteral("cannot read ") + strPath;
            if (!strReason.isEmpty())
                strError += QStringLiteral(": ") + strReason;
            return false;
        }
    } catch (const CFileException& e) {
        strError = e.GetErrorMessage();
        return false;
    }
    // One past the last segment is how the document records that none is selected.
    doc.SetSelLine(doc.GetLineCount());
    doc.SetModifiedFlag(false);
    return true;
}
