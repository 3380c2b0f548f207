#include "fileexception.h"

QString CFileException::GetErrorMessage() const
{
    switch (m_cause) {
    case diskFull: return QStringLiteral("Disk full while accessing %1.").arg(m_strFileName);
    case generic: break;
    }
    return QStringLiteral("An unexpected error occurred while accessing %1.").arg(m_strFileName);
}
