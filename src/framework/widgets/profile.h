#pragma once
// The application's settings file: an INI text of [sections] holding key=value lines, read
// once at start-up and written back whole at exit. Sections and keys keep their order and their
// exact names ("Recent File List" stays one section name with its blanks); keys are compared
// without regard to letter case, as the format has always been read.

#include <QString>
#include <vector>

class CProfile {
public:
    // Reads the file; a missing or unreadable file gives an empty profile.
    bool Load(const QString& strPath);
    // Writes every section, replacing the file only once it is complete; creates the folder.
    bool Save(const QString& strPath) const;

    QString GetString(const QString& strSection, const QString& strKey, const QString& strDefault = {}) const;
    int GetInt(const QString& strSection, const QString& strKey, int nDefault) const;
    void WriteString(const QString& strSection, const QString& strKey, const QString& strValue);
    void WriteInt(const QString& strSection, const QString& strKey, int nValue);
    void RemoveSection(const QString& strSection);

private:
    struct Entry {
        QString strKey;
        QString strValue;
    };
    struct Section {
        QString strName;
        std::vector<Entry> entries;
    };
    const Section* FindSection(const QString& strSection) const;
    Section& GetSection(const QString& strSection);

    std::vector<Section> m_sections;
};
