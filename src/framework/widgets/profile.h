#pragma once
// The application's settings file: an INI text of [sections] holding key=value lines, read at
// start-up and written back at exit. The file is edited in place, line by line, as the user
// may have written it: a write changes the one line of its key (or adds one), removing a
// section takes out its header and keys, and every other line -- comments, blank lines, other
// sections, spacing around "=" -- is written back byte for byte. Section and key names are
// compared without regard to letter case, as the format has always been read; a section name
// keeps its blanks ("Recent File List").

#include "base/result.h"

#include <QByteArray>
#include <QString>
#include <vector>

class CProfile {
public:
    // Reads the file; a missing or unreadable file gives an empty profile. Only a regular file of
    // at most kMaxBytes is read: a pipe is not waited on, a device not read without end. Such a
    // file, or a larger one, is not the program's to replace, and Save leaves it alone.
    bool Load(const QString& strPath);
    static constexpr qint64 kMaxBytes = 1 << 20;
    // Writes the text back, replacing the file only once it is complete; creates the folder.
    // A text that did not change is not written at all. False when it could not be written,
    // with the save's reason in *pReason.
    CResult<> Save(const QString& strPath) const;
    // The file's text as Save would write it.
    QByteArray GetText() const;

    QString GetString(const QString& strSection, const QString& strKey, const QString& strDefault = {}) const;
    int GetInt(const QString& strSection, const QString& strKey, int nDefault) const;
    // Changes the value of the key's line, keeping what stands before the "=", or adds a line
    // after the section's last key; a new section goes at the end of the file.
    void WriteString(const QString& strSection, const QString& strKey, const QString& strValue);
    void WriteInt(const QString& strSection, const QString& strKey, int nValue);
    // Takes out the section's keys. Its header stays in place for keys written to it next and
    // goes when none are, so a section written anew keeps its place in the file.
    void RemoveSection(const QString& strSection);

private:
    struct Line {
        enum Kind { Other, Header, Key };
        Kind kind = Other;
        QByteArray text;  // without its line end
        QByteArray eol;  // its own line end: "\n", "\r\n", or none on a last line
        QString strName;  // the section's name for a header, the key for a key line
        bool bRemovedHeader = false;  // a header whose section was removed
    };
    // Index of the first header of the section, or -1.
    qsizetype FindHeader(const QString& strSection) const;
    // Index of the key's line in the section, or -1.
    qsizetype FindKey(const QString& strSection, const QString& strKey) const;
    // One past the last header-or-key line of the section that begins at nHeader.
    qsizetype SectionKeysEnd(qsizetype nHeader) const;
    static Line ParseLine(const QByteArray& text, const QByteArray& eol);
    void InsertLine(qsizetype nAt, const QByteArray& text);

    std::vector<Line> m_lines;
    QByteArray m_eol = "\n";  // for lines added: the file's first line end
    QByteArray m_original;  // the text as read
    QString m_strRefusal;  // why the file under the name was neither read nor may be replaced
};
