#pragma once
// Saving a file whole or not at all, with the reason when it fails, caught where it fails.
// Every writer of the program goes through this class: the gunsight, the Warbirds defaults and
// their backups, wbdir.ini, the settings file, the exported picture and the documents of the
// framework.
//
// The text goes to a temporary beside the target (QSaveFile), reaches the disk, and only then
// takes the target's name, so a crash at any moment leaves either the old file or the new one.

#include "base/result.h"

#include <QFileDevice>
#include <QSaveFile>
#include <QString>

class CSafeSave {
public:
    enum Option {
        plain = 0,
        // The target is the file the name leads to through links, as the system resolves them
        // (ResolveFileLinks), and only a regular file is replaced: a folder, a device or a pipe
        // under the name is refused before anything is written, and so is a missing folder.
        regularFileOnly = 1,
        // ... and a file that may not be written is refused too (it stays as it is).
        writableFileOnly = 2 | regularFileOnly,
        // A file that may be written in a folder that may not is written in place, as any plain
        // write would (QSaveFile's direct-write fallback).
        writeInPlaceIfNeeded = 4,
        // The replaced file's owner and group stay, as far as the system lets this process.
        keepOwnerAndGroup = 8,
    };
    Q_DECLARE_FLAGS(Options, Option)

    explicit CSafeSave(const QString& strPath, Options options = plain);
    CSafeSave(const CSafeSave&) = delete;
    CSafeSave& operator=(const CSafeSave&) = delete;

    // Looks at the target and opens the temporary; the failure when it cannot be saved. A
    // failure's message is a sentence for the user: "The folder /x does not exist.", "A folder
    // has that name.", "The file is read-only." or the system's words with a full stop.
    CResult<> Open();
    // Writes all of data to the open file; diskFull when the system takes less.
    CResult<> Write(const QByteArray& data);
    // The permissions the saved file gets.
    void SetPermissions(QFileDevice::Permissions permissions) { m_file.setPermissions(permissions); }
    // Flushes the file to disk and gives it the target's name; without a commit (a failure, a
    // throw) the temporary is discarded and the target stays as it was.
    CResult<> Commit();
    // Open, Write and Commit.
    CResult<> Save(const QByteArray& data);

    // The open file, for a writer that streams (an archive).
    QIODevice* Device() { return &m_file; }
    // The file replaced: the path given, or with regularFileOnly the file its links lead to.
    const QString& Target() const { return m_strTarget; }

    // The system's own words for the failure (QSaveFile::errorString(), or the reason a look at
    // the name failed); empty when a look at the target refused the save on its own.
    const QString& ErrorString() const { return m_strError; }

private:
    CFailure Fail(EFailure kind) const { return CFailure(kind, Reason(kind)); }
    QString Reason(EFailure kind) const;

    QString m_strPath;
    Options m_options;
    QString m_strTarget;
    QSaveFile m_file;
    QString m_strError;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CSafeSave::Options)

// strReason as a sentence: its own full stop kept (Windows' reasons end with one), else one added.
QString AfxSentence(const QString& strReason);
