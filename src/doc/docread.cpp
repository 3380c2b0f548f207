#include "doc/docread.h"

#include "doc/gunsight/editor.h"

#include "framework/fileexception.h"
#include "framework/fileio.h"

bool ReadGunsightAsOpen(CGunsightEditor& editor, const QString& strPath, QString& strError)
{
    editor.ClearGunsight();
    QFile file;
    if (const CResult<> opened = OpenRegularFile(file, strPath); !opened) {
        const QString strReason = opened.Failure().Message();
        strError = QStringLiteral("cannot read ") + strPath;
        if (!strReason.isEmpty())
            strError += QStringLiteral(": ") + strReason;
        return false;
    }
    const CResult<QByteArray> read = ReadOpenedFile(file);
    if (!read) {
        strError = CFileException(CFileException::generic, strPath).GetErrorMessage();
        return false;
    }
    const QByteArray& text = read.Value();
    editor.ReadAsOpened(std::string_view(text.constData(), std::size_t(text.size())));
    return true;
}
