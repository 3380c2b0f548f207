#include "framework/widgets/recentfilelist.h"
#include "framework/widgets/profile.h"
#include "framework/filepath.h"

#include <QFileInfo>

namespace {
// The file an entry names: links and "." resolved where the file exists. Names differing only
// in letter case are different files here.
QString FileIdentity(const QString& strPath)
{
    const QFileInfo info(strPath);
    const QString strCanonical = info.canonicalFilePath();
    return strCanonical.isEmpty() ? info.absoluteFilePath() : strCanonical;
}

// A name holding a line break cannot be one line of the settings file; such a file is simply
// not remembered.
bool Storable(const QString& strPath)
{
    return !strPath.isEmpty() && !strPath.contains(u'\n') && !strPath.contains(u'\r');
}
}  // namespace

CRecentFileList::CRecentFileList(const QString& strSection, const QString& strEntryFormat, int nSize,
                                 int nMaxDisplayLength)
    : m_strSection(strSection), m_strEntryFormat(strEntryFormat), m_nSize(nSize), m_nMaxDisplayLength(nMaxDisplayLength)
{}

void CRecentFileList::Add(const QString& strPathName)
{
    const QString strPath = AfxFullPath(strPathName);
    if (!Storable(strPath))
        return;
    const QString strIdentity = FileIdentity(strPath);
    for (qsizetype i = 0; i < m_files.size(); ++i)
        if (FileIdentity(m_files[i]) == strIdentity) {
            m_files.removeAt(i);
            break;
        }
    m_files.prepend(strPath);
    while (m_files.size() > m_nSize)
        m_files.removeLast();
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < m_files.size())
        m_files.removeAt(nIndex);
}

QString CRecentFileList::GetDisplayName(int nIndex) const
{
    const QString strName = QFileInfo(m_files.value(nIndex)).fileName();
    if (strName.size() <= m_nMaxDisplayLength)
        return strName;
    // Keep the end, where the extension and usually the distinguishing part are.
    const QString strEllipsis = QStringLiteral("...");
    const qsizetype nKeep = m_nMaxDisplayLength - strEllipsis.size();
    const qsizetype nHead = nKeep / 3;
    return strName.left(nHead) + strEllipsis + strName.right(nKeep - nHead);
}

QString CRecentFileList::GetMenuText(int nIndex) const
{
    QString strName = GetDisplayName(nIndex);
    strName.replace(u'&', QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(nIndex + 1).arg(strName);
}

void CRecentFileList::ReadList(const CProfile& profile)
{
    m_files.clear();
    for (int i = 1; i <= m_nSize; ++i) {
        const QString strPath = profile.GetString(m_strSection, m_strEntryFormat.arg(i));
        if (Storable(strPath) && m_files.size() < m_nSize)
            m_files.append(strPath);
    }
}

void CRecentFileList::WriteList(CProfile& profile) const
{
    profile.RemoveSection(m_strSection);
    int nNumber = 1;
    for (const QString& strPath : m_files)
        if (Storable(strPath))
            profile.WriteString(m_strSection, m_strEntryFormat.arg(nNumber++), strPath);
}
