// Reading a .gst file into the document (the text itself is read by the gunsight editor), and
// saving it.

#include "kestrovadoc.h"

#include "docpaths.h"
#include "docwrite.h"
#include "gunsight/gstcheck.h"

#include "framework/fileexception.h"
#include "framework/fileio.h"

CResult<> CKestrovaDoc::ReadGunsight(const QString& strPath)
{
    QFile file;
    if (CResult<> opened = OpenRegularFile(file, strPath); !opened)
        return opened;
    ReadGunsightFrom(file, strPath);
    return {};
}

void CKestrovaDoc::ReadGunsightFrom(QFile& file, const QString& strPath)
{
    g_strSavePath = strPath;
    const CResult<QByteArray> read = ReadOpenedFile(file);
    if (!read)
        throw CFileException(CFileException::generic, strPath);
    const QByteArray& text = read.Value();
    const std::string_view view(text.constData(), std::size_t(text.size()));
    ReadGunsightText(view);
    // The file's own problems are looked at every time: a loss that Save would make permanent
    // is told at Open.
    m_openFindings.clear();
    for (const CGstFinding& finding : OpenFindings(view, GetGunsight()))
        m_openFindings << QString::fromStdString(finding.m_strText);
    m_strReadAsNothing = !text.isEmpty() && GetLineCount() == 0 && GetCircleCount() == 0 ? strPath : QString();
}

CResult<> CKestrovaDoc::WriteGunsight(const QString& strPath) const { return ::WriteGunsight(m_gunsight, strPath); }
