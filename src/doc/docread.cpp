#include "doc/docread.h"

#include "doc/gunsight/editor.h"

#include "framework/fileexception.h"
#include "framework/fileio.h"

bool ReadGunsightAsOpen(CGunsightEditor& editor, const QString& strPath, QString& strError)
{
    editor.ClearGunsight();
    QFile file;
    QString strReason;
    if (OpenRegularFile(file, strPath, strReason) != CReadRefusal::none) {
        strError = QStringLiteral("cannot read ") + strPath;
        if (!strReason.isEmpty())
            strError += QStringLiteral(": ") + strReason;
        return false;
    }
    QByteArray text;
    if (!ReadOpenedFile(file, text)) {
        strError = CFileException(CFileException::generic, strPath).GetErrorMessage();
        return false;
    }
    editor.ReadAsOpened(std::string_view(text.constData(), std::size_t(text.size())));
    return true;
}
