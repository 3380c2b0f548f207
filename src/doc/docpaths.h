#pragma once
// The two files the document commands keep track of. They differ after Save As to another name:
// Save writes the save target, while the title after a read and View Source use the file read.

#include <QString>

// Full path of the file last chosen for reading.
extern QString g_strOpenPath;
// The file Save writes to; set by a read as soon as its file opens.
extern QString g_strSavePath;
// The next Open reads g_strOpenPath without showing the file dialog.
extern bool g_bSkipOpenDialog;
