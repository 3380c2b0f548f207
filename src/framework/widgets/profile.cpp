#include "framework/widgets/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
}  // namespace

bool CProfile::Load(const QString& strPath)
{
    m_sections.clear();
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    Section* pSection = nullptr;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (QByteArray raw : lines) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        const QString strLine = QString::fromUtf8(raw);
        const QString strTrimmed = strLine.trimmed();
        if (strTrimmed.isEmpty() || strTrimmed.startsWith(u';'))
            continue;
        if (strTrimmed.startsWith(u'[') && strTrimmed.endsWith(u']')) {
            pSection = &GetSection(strTrimmed.mid(1, strTrimmed.size() - 2).trimmed());
            continue;
        }
        const qsizetype nEq = strLine.indexOf(u'=');
        if (!pSection || nEq < 0)
            continue;
        // The value is kept as written: a file name may begin or end with blanks.
        pSection->entries.push_back({strLine.left(nEq).trimmed(), strLine.mid(nEq + 1)});
    }
    return true;
}

bool CProfile::Save(const QString& strPath) const
{
    QDir().mkpath(QFileInfo(strPath).absolutePath());
    QByteArray text;
    for (const Section& section : m_sections) {
        if (!text.isEmpty())
            text += '\n';
        text += '[' + section.strName.toUtf8() + "]\n";
        for (const Entry& entry : section.entries)
            text += entry.strKey.toUtf8() + '=' + entry.strValue.toUtf8() + '\n';
    }
    QSaveFile file(strPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text);
    return file.commit();
}

const CProfile::Section* CProfile::FindSection(const QString& strSection) const
{
    for (const Section& section : m_sections)
        if (SameName(section.strName, strSection))
            return &section;
    return nullptr;
}

CProfile::Section& CProfile::GetSection(const QString& strSection)
{
    for (Section& section : m_sections)
        if (SameName(section.strName, strSection))
            return section;
    m_sections.push_back({strSection, {}});
    return m_sections.back();
}

QString CProfile::GetString(const QString& strSection, const QString& strKey, const QString& strDefault) const
{
    if (const Section* pSection = FindSection(strSection))
        for (const Entry& entry : pSection->entries)
            if (SameName(entry.strKey, strKey))
                return entry.strValue;
    return strDefault;
}

int CProfile::GetInt(const QString& strSection, const QString& strKey, int nDefault) const
{
    bool bOk = false;
    const int nValue = GetString(strSection, strKey).trimmed().toInt(&bOk);
    return bOk ? nValue : nDefault;
}

void CProfile::WriteString(const QString& strSection, const QString& strKey, const QString& strValue)
{
    Section& section = GetSection(strSection);
    for (Entry& entry : section.entries)
        if (SameName(entry.strKey, strKey)) {
            entry.strValue = strValue;
            return;
        }
    section.entries.push_back({strKey, strValue});
}

void CProfile::WriteInt(const QString& strSection, const QString& strKey, int nValue)
{
    WriteString(strSection, strKey, QString::number(nValue));
}

void CProfile::RemoveSection(const QString& strSection)
{
    std::erase_if(m_sections, [&](const Section& section) { return SameName(section.strName, strSection); });
}
