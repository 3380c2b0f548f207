#pragma once
// The Warbirds folder, remembered between runs in wbdir.ini: a one-line text file in the current
// directory holding the folder's path and nothing else, not even a line end.

#include "base/result.h"

#include <QString>

// "wbdir.ini", opened relative to the current directory at the moment of use.
extern const QString g_strWBDirIni;

// The file's first line (its line end, LF or CR LF, left out). Fails when the file cannot be
// opened or is not a regular file (a pipe is never waited on), with a short reason.
CResult<QString> ReadWBDirIni();
// Creates or replaces the file with strDir; false when it cannot be written, with the save's
// reason in *pReason.
CResult<> WriteWBDirIni(const QString& strDir);

// A folder the gunsight can be installed into: named, and there. An empty name would put the
// files at the root of the file system.
bool IsWBDirUsable(const QString& strDir);
// Why the folder cannot be used, to follow its name: empty when it can, "does not exist", "is not
// a folder", or "cannot be used: " and the system's own reason ("File name too long").
QString WBDirProblem(const QString& strDir);
// strName in the folder, joined with the platform's separator.
QString WBFilePath(const QString& strDir, const QString& strName);
