#pragma once
// Comparing file names the way the file system does.

#include <QString>

// True when both names lead to the same file: through links when both exist, by their absolute
// paths otherwise. Letter case counts where the file system tells it apart (not on Windows).
bool AfxComparePath(const QString& strPath1, const QString& strPath2);

// The absolute path of a name as the platform writes it: with backslashes on Windows.
QString AfxFullPath(const QString& strPath);
