#pragma once
// Writing the gunsight where the user will be told whether it worked: Save, Save As, the
// Warbirds default and kestrova-cli all go through this.

#include <QString>

class CKestrovaDoc;

// Why a gunsight was not written.
enum class CWriteFailure {
    none,
    noSuchFolder,      // the folder the file goes into is not there
    notAFolder,        // ... or is a file
    folderHasName,     // the name is a folder's
    notRegular,        // the name is a device's, a pipe's or a socket's
    readOnly,          // the file may not be written
    permissionDenied,  // the folder may not be written, and there is no file to write in place
    diskFull,          // the write itself failed
    notReplaced,       // anything else
};

// WriteGunsight with the reason when it fails: a sentence for the user in strReason, such as
// "The folder /x does not exist." or the file error's own message. pFailure, when given, gets
// the reason's kind.
bool WriteGunsightFile(const CKestrovaDoc& doc, const QString& strPath, QString& strReason,
                       CWriteFailure* pFailure = nullptr);

// Why a file that WriteGunsight refused could not be written, found by looking at the target
// (through links, as the save goes).
CWriteFailure WriteFailureOf(const QString& strPath);
// The editor's sentence for it.
QString WriteFailureReason(const QString& strPath);
// The short form kestrova-cli prints after "cannot write PATH: ": "Permission denied",
// "A folder has that name", "No such folder", "Disk full", "not a regular file".
QString WriteFailureWords(CWriteFailure failure);
