/*
 * Fills the resource set with the program's fixed texts under their identifiers, then walks the
 * command table to add a name for each command and, where the table has one, its string.
 */
#include "res/commandtable.h"
#include "res/kestrovares.h"
#include "res/resource.h"

#include "framework/widgets/resources.h"

void AddStringTable(CResourceSet& res)
{
    // The document string: window title, default document name (empty: "Untitled"), type name,
    // filter name, filter extension, shell file type and its display name.
    res.strings[IDR_MAINFRAME] = QStringLiteral(
        "Kestrova\n\nKestrova\nKestrova Files (*.gst)\n.GST\nKestrova.Document\nKestrova Document");
    res.strings[IDS_APP_TITLE] = QStringLiteral("Kestrova");
    res.strings[IDS_IDLE_MESSAGE] = QStringLiteral("For Help, press F1");
    res.strings[IDS_HELP_MODE_MESSAGE] = QStringLiteral("Select an object on which to get Help");

    res.strings[ID_INDICATOR_EXT] = QStringLiteral("EXT");
    res.strings[ID_INDICATOR_CAPS] = QStringLiteral("CAP");
    res.strings[ID_INDICATOR_NUM] = QStringLiteral("NUM");
    res.strings[ID_INDICATOR_SCRL] = QStringLiteral("SCRL");
    res.strings[ID_INDICATOR_OVR] = QStringLiteral("OVR");
    res.strings[ID_INDICATOR_REC] = QStringLiteral("REC");

    // This loop runs after the fixed strings, so a table entry that reused one of their numbers
    // would replace that text. A command with a null pszString still gets its name but no string
    // entry.
    for (const CCommandInfo& info : KestrovaCommandTable()) {
        res.commandNames[info.nID] = QString::fromLatin1(info.pszName);
        if (info.pszString)
            res.strings[info.nID] = QString::fromLatin1(info.pszString);
    }
}
