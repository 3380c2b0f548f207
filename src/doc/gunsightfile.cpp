// Reading a .gst file into the document (the text itself is read by the gunsight editor), and
// saving it.

#include "kestrovadoc.h"

#include "docpaths.h"
#include "docwrite.h"

#include "framework/fileexception.h"
#include "framework/fileio.h"

bool CKestrovaDoc::ReadGunsight(const QString& strPath, QString* pReason)
{
    QFile file;
    QString strReason;
    if (OpenRegularFile(file, strPath, strReason) != CReadRefusal::none) {
        if (pReason)
            *pReason = strReason;
        return false;
    }
    ReadGunsightFrom(file, strPath);
    return true;
}

void CKestrovaDoc::ReadGunsightFrom(QFile& file, const QString& strPath)
{
    g_strSavePath = strPath;
    QByteArray text;
    if (!ReadOpenedFile(file, text))
        throw CFileException(CFileException::generic, strPath);
    ReadGunsightText(std::string_view(text.constData(), std::size_t(text.size())));
}

bool CKestrovaDoc::WriteGunsight(const QString& strPath, QString* pReason, CSaveFailure* pFailure,
                                 QString* pSystemReason) const
{
    return ::WriteGunsight(m_gunsight, strPath, pReason, pFailure, pSystemReason);
}
