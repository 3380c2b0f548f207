/*
 * Finds gallery folders, lists their gunsights and loads a chosen one. ReadGallery joins the
 * shipped list with the designer's, and ReadGalleryFolder takes titles and notes from the scripts
 * beside the files. Listing never opens the gunsight files themselves: ReadGalleryFile does that
 * later, from the path kept in the entry, so a listed file can still fail to load.
 */
#include "gallery.h"

#include "gunsight/editor.h"

#include "framework/fileio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString ShippedGalleryFolder()
{
    // Where the program lies is known only once its application object exists.
    if (!QCoreApplication::instance())
        return {};
    const QDir programDir(QCoreApplication::applicationDirPath());
    // The order decides: a folder beside the program wins over the one under share.
    for (const QString& strRelative : {QStringLiteral("gallery"), QStringLiteral("../share/kestrova/gallery")}) {
        const QFileInfo folder(programDir.filePath(strRelative));
        if (folder.isDir())
            return QDir::cleanPath(folder.absoluteFilePath());
    }
    return {};
}

void ReadGalleryScript(const QByteArray& text, QString& strTitle, QString& strNote)
{
    strTitle.clear();
    strNote.clear();
    for (const QByteArray& rawLine : text.split('\n')) {
        // Trimming also drops the '\r' that splitting at '\n' leaves on CRLF lines.
        const QByteArray line = rawLine.trimmed();
        if (!line.startsWith('#'))
            continue;
        const QByteArray comment = line.mid(1).trimmed();
        // The first non-empty value of each key wins. An empty "# title:" leaves the title open
        // for a later line, and the space after '#' is optional.
        for (auto [pszKey, pValue] : {std::pair{"title:", &strTitle}, std::pair{"note:", &strNote}})
            if (comment.startsWith(pszKey) && pValue->isEmpty())
                *pValue = QString::fromUtf8(comment.mid(qsizetype(qstrlen(pszKey))).trimmed());
    }
}

std::vector<CGalleryEntry> ReadGalleryFolder(const QString& strFolder, bool bOwn)
{
    std::vector<CGalleryEntry> entries;
    if (strFolder.isEmpty())
        return entries;
    const QDir folder(strFolder);
    const QFileInfoList files = folder.entryInfoList({QStringLiteral("*.gst")}, QDir::Files | QDir::Readable,
                                                     QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        CGalleryEntry entry;
        // Only the last suffix goes: "a.b.gst" is named "a.b" and looks for "a.b.ops".
        entry.m_strName = file.completeBaseName();
        entry.m_strPath = file.absoluteFilePath();
        entry.m_bOwn = bOwn;
        QFile script;
        // A script that is absent or cannot be read is no error; the entry stays, with the
        // fallback title below and an empty note.
        if (OpenRegularFile(script, folder.filePath(entry.m_strName + QStringLiteral(".ops"))))
            if (const CResult<QByteArray> text = ReadOpenedFile(script))
                ReadGalleryScript(text.Value(), entry.m_strTitle, entry.m_strNote);
        if (entry.m_strTitle.isEmpty())
            entry.m_strTitle = entry.m_strName;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<CGalleryEntry> ReadGallery(const QString& strOwnFolder)
{
    std::vector<CGalleryEntry> entries = ReadGalleryFolder(ShippedGalleryFolder());
    // The folders are compared as QFileInfo, not as strings, so a relative spelling of the shipped
    // folder is still recognised.
    const QString strShipped = ShippedGalleryFolder();
    // The program's own folder named as the designer's gives its entries once.
    if (!strOwnFolder.isEmpty() && (strShipped.isEmpty() || QFileInfo(strOwnFolder) != QFileInfo(strShipped)))
        for (CGalleryEntry& entry : ReadGalleryFolder(strOwnFolder, true))
            entries.push_back(std::move(entry));
    return entries;
}

CResult<QByteArray> ReadGalleryFile(const CGalleryEntry& entry)
{
    QFile file;
    if (const CResult<> opened = OpenRegularFile(file, entry.m_strPath); !opened)
        return CFailure(opened.Failure().Kind(), OpenFailureMessage(entry.m_strPath, opened.Failure().Message()));
    CResult<QByteArray> read = ReadOpenedFile(file);
    if (!read)
        return CFailure(EFailure::cannotRead,
                        OpenFailureMessage(entry.m_strPath, QStringLiteral("it could not be read")));
    return read;
}

CResult<> ReadGalleryEntry(CGunsightEditor& editor, const CGalleryEntry& entry)
{
    // Cleared before the read, so every failure return leaves the editor empty.
    editor.ClearGunsight();
    const CResult<QByteArray> read = ReadGalleryFile(entry);
    if (!read)
        return read.Failure();
    const QByteArray& text = read.Value();
    editor.ReadAsOpened(std::string_view(text.constData(), std::size_t(text.size())));
    return {};
}
