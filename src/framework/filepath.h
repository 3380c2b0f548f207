#pragma once
// Comparing file names the way the file system does.

#include <QString>

// True when both names lead to the same file: through links when both exist, by their absolute
// paths otherwise. Letter case counts, as it does on this file system.
bool AfxComparePath(const QString& strPath1, const QString& strPath2);
