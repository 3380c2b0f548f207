/*
 * Builds the user's message for a file error: a sentence chosen by the cause, then the system's
 * reason, if given, on its own line.
 */
#include "fileexception.h"
#include "safesave.h"

QString CFileException::GetErrorMessage() const
{
    QString strMessage = m_cause == diskFull
                             ? QStringLiteral("Disk full while accessing %1.").arg(m_strFileName)
                             : QStringLiteral("An unexpected error occurred while accessing %1.").arg(m_strFileName);
    if (!m_strSystemReason.isEmpty())
        strMessage += u'\n' + AfxSentence(m_strSystemReason);
    return strMessage;
}
