#include "res/kestrovares.h"
#include "res/resource.h"

#include "framework/widgets/resources.h"

// The pictures live in the program's Qt resources under images/; a file that is not there is
// simply not found by the framework's lookups.
void AddImages(CResourceSet& res)
{
    res.bitmaps[IDR_MAINFRAME] = QStringLiteral(":/images/toolbar.bmp");
    res.bitmaps[IDB_ABOUT_SIGHT] = QStringLiteral(":/images/about.bmp");
    res.bitmaps[IDB_WARBIRDS] = QStringLiteral(":/images/warbirds.bmp");
    for (int nSize : {16, 32, 48, 128}) {
        res.icons[IDR_MAINFRAME] << QStringLiteral(":/images/kestrova-%1.png").arg(nSize);
        res.icons[IDI_DOCUMENT] << QStringLiteral(":/images/kestrova-document-%1.png").arg(nSize);
    }
}
