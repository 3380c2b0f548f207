#pragma once
// Reading a gunsight file as the editor's Open leaves it, for every reader that is not the Open
// command itself: kestrova-cli's dump, install and render, and the build operation "read".

#include "base/result.h"

#include <QString>

class CGunsightEditor;

// Empties the gunsight and reads strPath into it, then leaves it as Open does: nothing
// selected, not modified. When the file cannot be read, the message is "cannot read PATH:
// REASON" ("No such file or directory", "not a regular file") when it does not open, the file
// error's own message when a read fails on the open file.
CResult<> ReadGunsightAsOpen(CGunsightEditor& editor, const QString& strPath);
