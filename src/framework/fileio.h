#pragma once
// Files as the system has them. Reading takes only regular files, and never waits: a pipe, a
// device, a socket or a folder under the name is refused before anything is read from it.
// Saving resolves links as the system does and keeps a replaced file's owner and group.

#include "base/result.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// Opens strPath for reading when it is a regular file (through links). The type is looked at
// before opening, the file is opened without waiting for a writer, and the open handle is looked
// at again. On refusal (EFailure::notRegular for a pipe, a device, a socket or a folder, else
// cannotOpen) the message is a short reason ("not a regular file", "No such file or directory")
// and the file is left closed.
CResult<> OpenRegularFile(QFile& file, const QString& strPath);

// "File name too long" when a name in strPath is longer than the file system takes (255
// characters) or the whole path longer than the system does (32,767), on a system that does not
// say so itself: Windows answers such a name with "File not found" or "The filename, directory
// name, or volume label syntax is incorrect". Empty otherwise, and always where the system's
// own reason is the true one.
QString NameTooLongReason(const QString& strPath);

// "Cannot open PATH.\nREASON." with the reason's first letter raised, for the editor's messages.
QString OpenFailureMessage(const QString& strPath, const QString& strReason);

// The contents of a file opened by OpenRegularFile, at most as many bytes as its size when it
// was opened; when reading failed, EFailure::cannotRead with the system's words.
CResult<QByteArray> ReadOpenedFile(QFile& file);

// The path a write to strPath reaches: every link followed as the system follows it, so a
// relative link holding ".." climbs out of the folder the link really lies in, even when that
// folder was reached through another link. A name that does not lead anywhere yet (a new file,
// a link to one) gives where it would be created. Absolute.
QString ResolveFileLinks(const QString& strPath);

// Gives the file open on file (a file being saved) the owner and group of strOriginal, as far as
// the system lets this process; nothing where there is no such file or no such notion.
void KeepOwnerAndGroup(QFileDevice& file, const QString& strOriginal);
