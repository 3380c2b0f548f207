#include "filepath.h"

#include <QFileInfo>

bool AfxComparePath(const QString& strPath1, const QString& strPath2)
{
    const QFileInfo info1(strPath1), info2(strPath2);
    const QString strCanonical1 = info1.canonicalFilePath(), strCanonical2 = info2.canonicalFilePath();
    if (!strCanonical1.isEmpty() && !strCanonical2.isEmpty())
        return strCanonical1 == strCanonical2;
    return info1.absoluteFilePath() == info2.absoluteFilePath();
}
