/*
 * Empties the editor before the file is opened, so a failed open or read leaves an empty gunsight,
 * not the former one. Each step returns early with its own failure.
 */
#include "doc/docread.h"

#include "doc/gunsight/editor.h"

#include "framework/fileexception.h"
#include "framework/fileio.h"

CResult<> ReadGunsightAsOpen(CGunsightEditor& editor, const QString& strPath)
{
    editor.ClearGunsight();
    QFile file;
    if (const CResult<> opened = OpenRegularFile(file, strPath); !opened) {
        const QString strReason = opened.Failure().Message();
        return CFailure(opened.Failure().Kind(),
                        QStringLiteral("cannot read ") + strPath +
                            (strReason.isEmpty() ? QString() : QStringLiteral(": ") + strReason));
    }
    const CResult<QByteArray> read = ReadOpenedFile(file);
    if (!read)
        return CFailure(EFailure::cannotRead, CFileException(CFileException::generic, strPath).GetErrorMessage());
    // The view points into bytes that read owns, so read must outlive the ReadAsOpened call.
    const QByteArray& text = read.Value();
    editor.ReadAsOpened(std::string_view(text.constData(), std::size_t(text.size())));
    return {};
}
