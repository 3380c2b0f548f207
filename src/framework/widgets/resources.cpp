#include "framework/widgets/resources.h"
#include "framework/stdids.h"

#include <QFile>

namespace {
const CResourceSet* g_pResources = nullptr;

// Texts of the framework's own strings, used when the program's table leaves them out.
QString FrameworkString(unsigned nID)
{
    switch (nID) {
    case AFX_IDS_UNTITLED: return QStringLiteral("Untitled");
    case AFX_IDP_FAILED_TO_CREATE_DOC: return QStringLiteral("Failed to create empty document.");
    case AFX_IDP_FAILED_TO_LAUNCH_HELP: return QStringLiteral("Failed to launch help.");
    case AFX_IDP_PARSE_INT: return QStringLiteral("Please enter an integer.");
    case AFX_IDP_PARSE_INT_RANGE: return QStringLiteral("Please enter an integer between %1 and %2.");
    default: return {};
    }
}

template <class Map>
const typename Map::mapped_type* Find(const Map CResourceSet::*member, unsigned nID)
{
    if (!g_pResources)
        return nullptr;
    const Map& map = g_pResources->*member;
    auto it = map.find(nID);
    return it == map.end() ? nullptr : &it->second;
}
}  // namespace

void AfxSetResources(const CResourceSet* pResources) { g_pResources = pResources; }

const CResourceSet* AfxGetResources() { return g_pResources; }

QString AfxLoadString(unsigned nID, bool* pFound)
{
    QString str;
    if (const QString* p = Find(&CResourceSet::strings, nID))
        str = *p;
    else
        str = FrameworkString(nID);
    // A table entry of "" still counts as found, since isNull is true only for a QString without a
    // value.
    if (pFound)
        *pFound = !str.isNull();
    return str;
}

QString AfxGetCommandName(unsigned nID)
{
    const QString* p = Find(&CResourceSet::commandNames, nID);
    return p ? *p : QString();
}

const CMenuResource* AfxFindMenu(unsigned nID) { return Find(&CResourceSet::menus, nID); }

const std::vector<CAccelEntry>* AfxFindAccelerators(unsigned nID) { return Find(&CResourceSet::accelerators, nID); }

const CToolBarResource* AfxFindToolBar(unsigned nID) { return Find(&CResourceSet::toolBars, nID); }

const CDialogTemplate* AfxFindDialogTemplate(unsigned nID) { return Find(&CResourceSet::dialogs, nID); }

QImage AfxLoadBitmap(unsigned nID)
{
    const QString* p = Find(&CResourceSet::bitmaps, nID);
    return p && QFile::exists(*p) ? QImage(*p) : QImage();
}

QIcon AfxLoadIcon(unsigned nID)
{
    QIcon icon;
    // Files that do not exist are skipped, so the icon holds just the sizes at hand.
    if (const QStringList* p = Find(&CResourceSet::icons, nID))
        for (const QString& strFile : *p)
            if (QFile::exists(strFile))
                icon.addFile(strFile);
    return icon;
}

QString AfxGetCommandPrompt(unsigned nID)
{
    const QString str = AfxLoadString(nID).left(255);
    const qsizetype nLF = str.indexOf(u'\n');
    // "Save the file\nSave" gives the prompt "Save the file" and the tool-tip "Save".
    return nLF < 0 ? str : str.left(nLF);
}

QString AfxGetCommandToolTip(unsigned nID)
{
    const QString str = AfxLoadString(nID).left(255);
    const qsizetype nLF = str.indexOf(u'\n');
    // A string without a line feed in its first 255 characters has no tool-tip.
    return nLF < 0 ? QString() : str.mid(nLF + 1).left(79);
}
