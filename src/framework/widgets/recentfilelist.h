#pragma once
// The recent-file list: a few full paths, most recent first, kept in the settings file as
// "File1", "File2", ... of one section, and shown in the File menu as numbered entries.

#include <QString>
#include <QStringList>

class CProfile;

class CRecentFileList {
public:
    CRecentFileList(const QString& strSection, const QString& strEntryFormat, int nSize, int nMaxDisplayLength);

    int GetSize() const { return m_nSize; }
    int GetCount() const { return int(m_files.size()); }
    bool IsEmpty() const { return m_files.isEmpty(); }
    // The full path of entry nIndex (0 is the most recent), or empty.
    QString operator[](int nIndex) const { return m_files.value(nIndex); }

    // Moves the path to the top: an entry naming the same file leaves its old place, otherwise
    // the last entry falls off when the list is full.
    void Add(const QString& strPathName);
    void Remove(int nIndex);

    // The menu text of an entry: its number from 1 and the file's name, shortened in the middle
    // when longer than the display limit; "&" is doubled so that it shows.
    QString GetMenuText(int nIndex) const;
    // The file's name shortened to the display limit.
    QString GetDisplayName(int nIndex) const;

    // Reads the keys numbered 1 to the list's size; missing or empty keys are left out.
    void ReadList(const CProfile& profile);
    // Replaces the section with one key per entry, numbered from 1.
    void WriteList(CProfile& profile) const;

private:
    QString m_strSection;
    QString m_strEntryFormat;  // "File%1"
    int m_nSize;
    int m_nMaxDisplayLength;
    QStringList m_files;
};
