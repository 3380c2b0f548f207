#pragma once
// What the subcommands share: messages, exit codes and reading a file as the editor's Open does.

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

#include "base/result.h"
#include "cli/exitcodes.h"
#include "doc/docwrite.h"

class CGunsightEditor;

// "kestrova-cli COMMAND: message" on standard error; returns kExitError.
int CliError(std::string_view command, std::string_view message);

QString PathFromArg(const std::string& arg);

// "cannot read PATH: REASON" ("not a regular file", "No such file or directory").
std::string CannotRead(const QString& strPath, const QString& strReason);
// Saves data to strPath as the editor's Save saves a gunsight; the failure's message is the short
// form of WriteFailureWords (the system's words, "A folder has that name", "No such folder",
// "not a regular file").
CResult<> SaveAsGunsightIs(const QString& strPath, const QByteArray& data);
// Saves the document to strPath as the editor's Save does; the message is "cannot write PATH:
// WORDS".
CResult<> WriteGunsightTo(const CGunsightEditor& doc, const QString& strPath);

// The whole file (only a regular file, read no further than its size), or CannotRead's message.
CResult<QByteArray> ReadWholeFile(const QString& strPath);

// Writes to standard output and flushes; false when that fails.
bool WriteStdout(std::string_view data);
