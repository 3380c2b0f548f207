#pragma once
// The Windows shell's own folder picker.

#include <QString>

// Shows the picker over the window in the foreground: strInstruction above the folder tree, the
// default caption, only file-system folders, nothing preselected, browsing from the top of the
// shell namespace. Afterwards that window is enabled and brought to the foreground again. True
// with the chosen folder's path in strPath; false when cancelled or the choice has no path.
bool AfxShellBrowseForFolder(const QString& strInstruction, QString& strPath);
