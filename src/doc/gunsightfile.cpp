// The document's side of the .gst file: reading a file into the document, and the text of its
// gunsight (gunsight/gstformat.h holds the format itself).

#include "kestrovadoc.h"

#include "docpaths.h"

#include "gunsight/gstformat.h"

#include "framework/fileexception.h"
#include "framework/fileio.h"

QByteArray CKestrovaDoc::FormatGunsight() const { return ::FormatGunsight(m_gunsight); }

bool CKestrovaDoc::ReadGunsight(const QString& strPath, QString* pReason)
{
    QFile file;
    QString strReason;
    if (OpenRegularFile(file, strPath, strReason) != CReadRefusal::none) {
        if (pReason)
            *pReason = strReason;
        return false;
    }
    g_strSavePath = strPath;
    QByteArray text;
    if (!ReadOpenedFile(file, text))
        throw CFileException(CFileException::generic, strPath);
    file.close();
    ReadGunsightText(std::string_view(text.constData(), std::size_t(text.size())));
    return true;
}

void CKestrovaDoc::NoteRead(const CGstRead& read)
{
    // As AppendCircle and AddLine leave them: the circles are read first, then the segments.
    if (read.m_bAddedCircles)
        m_history.SetMarker(addCircle);
    if (read.m_bAddedLines)
        m_history.SetMarker(addLine);
    if (read.m_bAddedCircles || read.m_bAddedLines)
        SetModifiedFlag();
}

void CKestrovaDoc::ReadGunsightText(std::string_view text) { NoteRead(::ReadGunsightText(text, m_gunsight)); }

void CKestrovaDoc::ParseCircleLine(std::string_view line)
{
    ::ParseCircleLine(line, m_gunsight);
    m_history.SetMarker(addCircle);
    SetModifiedFlag();
}
