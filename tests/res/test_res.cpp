// The program's resources: menu 128 item by item, the accelerator table, the tool-bar layout,
// the command strings split into prompts and tool-tips, and the dialog templates.

#include "res/kestrovares.h"
#include "res/resource.h"

#include "framework/widgets/dlgbuilder.h"
#include "framework/widgets/resources.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <functional>
#include <map>
#include <set>

namespace {
// One line per item: the text, "-" for a separator, "> " before a popup's items, "(grayed)".
void Flatten(const std::vector<CMenuItemResource>& items, const QString& strIndent, QStringList& lines)
{
    // Walks the items depth first, so the lines come out in the order in which the menu reads from
    // top to bottom.
    for (const CMenuItemResource& item : items) {
        switch (item.kind) {
        case CMenuItemResource::Separator: lines << strIndent + QStringLiteral("-"); break;
        case CMenuItemResource::Popup:
            // The popup's own line ends in " >", and its items follow two spaces deeper. "R&otate
            // and Scale" inside Edit thus stands at two spaces and its items at four.
            lines << strIndent + item.strText + QStringLiteral(" >");
            Flatten(item.items, strIndent + QStringLiteral("  "), lines);
            break;
        case CMenuItemResource::Item:
            // The id is part of the line, so an item with the right text but the wrong command
            // also counts as a difference.
            lines << strIndent + item.strText + QStringLiteral(" = %1").arg(item.nID) +
                         (item.bGrayed ? QStringLiteral(" (grayed)") : QString());
            break;
        }
    }
}
}  // namespace

// Most slots read the installed resources through the Afx lookup functions. The help cases also
// read the HTML page and its pictures from the Qt resources.
class TestRes : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before all the other slots, and before their _data functions too.
    // That matters because one of those builds its rows from the installed menu.
    void initTestCase() { InitKestrovaResources(); }

    void mainMenu();
    void everyMenuItemHasItsOwnLetter();
    void accelerators();
    void toolBar();
    void commandStrings_data();
    void commandStrings();
    void frameworkStrings();
    void everyCommandHasAName();
    void menuCommandsHaveHelpAndPrompt_data();
    void menuCommandsHaveHelpAndPrompt();
    void toolCommandsHaveAHelpSection_data();
    void toolCommandsHaveAHelpSection();
    void toolCommandsHavePromptAndTip_data();
    void toolCommandsHavePromptAndTip();
    void dialogTemplates_data();
    void dialogTemplates();
    void formDrawingArea();
    void images();
    void helpSaysWhatTheProgramDoes_data();
    void helpSaysWhatTheProgramDoes();
};

void TestRes::mainMenu()
{
    // The lookup gives a pointer that may be null, so it is checked before use; QVERIFY leaves the
    // function when it fails.
    const CMenuResource* pMenu = AfxFindMenu(IDR_MAINFRAME);
    QVERIFY(pMenu);
    std::vector<CMenuItemResource> top;
    for (const CMenuItemResource& popup : pMenu->popups)
        top.push_back(popup);
    QStringList lines;
    Flatten(top, QString(), lines);
    // The ids are written as numbers and not as constants, so a constant whose value changes is
    // caught as well. In "  &New\tCtrl+N = 57600" the two spaces are the depth, the tab parts the
    // label from its key, and the number is the command.
    const QStringList expected = {
        "&File >",
        "  &New\tCtrl+N = 57600",
        "  New from &Gallery... = 32960",
        "  &Open...\tCtrl+O = 57601",
        "  &Save\tCtrl+S = 57603",
        "  Save &As... = 57604",
        "  Save As WB &Default = 32786",
        "  Res&tore WB Default = 32920",
        "  Restore Ga&me's WB Default = 32923",
        "  Install for a P&lane... = 32963",
        "  &Export Picture... = 32922",
        "  -",
        "  &Print...\tCtrl+P = 57607 (grayed)",
        "  Print Pre&view = 57609 (grayed)",
        "  P&rint Setup... = 57606 (grayed)",
        "  -",
        "  Recent File = 57616",
        "  -",
        "  E&xit = 57665",
        "&Edit >",
        "  &Undo\tCtrl+Z = 57643",
        "  &Redo\tCtrl+Y = 57644",
        "  -",
        "  Cu&t\tCtrl+X = 57635",
        "  &Copy\tCtrl+C = 57634",
        "  &Paste\tCtrl+V = 57637",
        "  D&elete\tDel = 32930",
        "  &Modify = 32810",
        "  -",
        "  &Select >",
        "    &All\tCtrl+A = 32931",
        "    &None = 32932",
        "    &Joined Segments = 32933",
        "  Duplic&ate\tCtrl+D = 32934",
        "  R&otate and Scale >",
        "    90 Degrees &Left = 32935",
        "    90 Degrees &Right = 32936",
        "    45 Degrees L&eft = 32937",
        "    45 Degrees R&ight = 32938",
        "    &By Angle... = 32939",
        "    &Scale... = 32940",
        "  -",
        "  Mirror &Left-Right = 32840",
        "  Mirror Up-&Down = 32841",
        "  Mirror &Four Ways = 32842",
        "  Repeat Around Ce&ntre... = 32941",
        "  -",
        "  &Insert Ring... = 32843",
        "  Insert from &Gallery... = 32964",
        "  Insert Mar&k >",
        "    &Dot... = 32942",
        "    &Arc... = 32943",
        "&View >",
        "  &Toolbar = 59392",
        "  &Status Bar = 59393",
        "  &GridLines >",
        "    &None = 32794",
        "    &Coarse = 32790",
        "    No&rmal = 32791",
        "    &Fine = 32792",
        "    &UltraFine = 32815",
        "  &Pan = 32811",
        "  -",
        "  &Large Preview = 32962",
        "  &Reference Reticle = 32944",
        "  Symmetry A&xes = 32945",
        "&Options >",
        "  &View Source = 32813",
        "  &Select WB Folder = 32814",
        "  &Check Gunsight = 32921",
        "  Gallery &Folder... = 32961",
        "&Zoom >",
        "  &100% = 32778",
        "  &200% = 32779",
        "  &300% = 32780",
        "  &400% = 32782",
        "  &500% = 32783",
        "&Tools >",
        "  &Line = 32803",
        "  &Circle = 32804",
        "  &Select = 32844",
        "  -",
        "  S&ymmetry >",
        "    &Off = 32845",
        "    &Left-Right = 32846",
        "    &Four Ways = 32847",
        "    &Eight Ways = 32848",
        "Cou&ntry >",
        "  &Purple = 32771",
        "  &Red = 32772",
        "  &Green = 32773",
        "  G&old = 32774",
        "&Background >",
        "  &White = 32784",
        "  &Black = 32785",
        "  W&arbirds = 32787",
        "&Help >",
        "  &Help Topics = 57667",
        "  -",
        "  &About Kestrova... = 57664",
    };
    // Line by line, so that a failure names the menu line that differs.
    for (qsizetype i = 0; i < std::max(lines.size(), expected.size()); ++i) {
        // value() gives "(none)" past the end of a list. With the loop running to the longer of
        // the two, a missing or an extra line is reported like any other difference.
        const QString strGot = lines.value(i, QStringLiteral("(none)"));
        const QString strWant = expected.value(i, QStringLiteral("(none)"));
        // Leaves at the first difference, because one inserted line would shift all the lines
        // after it. The two texts are filled in by a single arg call, so a '%' in the first, as in
        // "&100%", cannot be taken for a marker of the second.
        QVERIFY2(strGot == strWant,
                 qPrintable(QStringLiteral("menu line %1: '%2', expected '%3'").arg(i + 1).arg(strGot, strWant)));
    }
}

namespace {
// The letter after a single '&', in lower case; none when the text has no such mark.
QChar Mnemonic(const QString& strText)
{
    // The key label after the tab is cut off first; only the item's own words can carry the
    // letter.
    const QString strShown = strText.section(u'\t', 0, 0);
    // Stops one short of the end, so the character after an '&' can be read, and a lone '&' at the
    // very end marks nothing.
    for (qsizetype i = 0; i + 1 < strShown.size(); ++i) {
        if (strShown[i] != u'&')
            continue;
        // A doubled '&' is shown as a plain ampersand and marks no letter. Skipping both halves
        // keeps the second from being read as a mark: in "A && &B" the result is 'b', not a space.
        if (strShown[i + 1] == u'&') {
            ++i;
            continue;
        }
        return strShown[i + 1].toLower();
    }
    // A null QChar stands for "no letter"; CheckMnemonics tests for it with isNull().
    return {};
}

// Every item of a menu reachable by its own letter, at every level.
void CheckMnemonics(const std::vector<CMenuItemResource>& items, const QString& strPath, QStringList& faults)
{
    // Made anew for each call, so letters need to differ only among the items of one menu. "Mirror
    // &Left-Right" in Edit and "90 Degrees &Left" in its submenu may both use 'l'.
    std::map<QChar, QString> seen;
    // Claims one letter for one item and notes a fault if that fails. It goes on after a fault, so
    // a single run lists them all.
    const auto take = [&](QChar c, const QString& strText) {
        if (c.isNull()) {
            faults << strPath + strText + ": no letter";
            return;
        }
        // emplace leaves an existing entry alone. On a clash the iterator therefore points at the
        // item that took the letter first, which the message names.
        const auto [it, bNew] = seen.emplace(c, strText);
        if (!bNew)
            faults << strPath + strText + ": '" + c + "' is also " + it->second;
    };
    for (const CMenuItemResource& item : items) {
        if (item.kind == CMenuItemResource::Separator)
            continue;
        // This item's text has no '&' and would be reported as having no letter. It claims the
        // digits 1 to 4 instead, so another item of the File menu marked with one of those digits
        // would clash.
        if (item.kind == CMenuItemResource::Item && item.nID == ID_FILE_MRU_FILE1) {
            // Stands for the recent files, numbered &1 to &4 when the menu is shown.
            for (char c = '1'; c <= '4'; ++c)
                take(QChar(c), item.strText);
            continue;
        }
        // A popup claims its letter among its neighbours here, before its own items are checked
        // against a new map.
        take(Mnemonic(item.strText), item.strText);
        if (item.kind == CMenuItemResource::Popup)
            CheckMnemonics(item.items, strPath + item.strText + " > ", faults);
    }
}
}  // namespace

void TestRes::everyMenuItemHasItsOwnLetter()
{
    const CMenuResource* pMenu = AfxFindMenu(IDR_MAINFRAME);
    QVERIFY(pMenu);
    QStringList faults;
    // The menu bar itself is the first level, so the popups' letters must differ from each other
    // too.
    CheckMnemonics(pMenu->popups, QString(), faults);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestRes::accelerators()
{
    const std::vector<CAccelEntry>* pTable = AfxFindAccelerators(IDR_MAINFRAME);
    QVERIFY(pTable);
    QStringList entries;
    // toString() gives the portable form unless told otherwise, so the expected texts do not
    // depend on the system's language or on its key symbols.
    for (const CAccelEntry& entry : *pTable)
        entries << QKeySequence(entry.key).toString() + QStringLiteral(" = %1").arg(entry.nID);
    // One command may have several keys: 57643 is reached by both Ctrl+Z and Alt+Backspace. The
    // order counts as well, since the lists are compared as they stand.
    const QStringList expected = {
        "Ctrl+C = 57634",
        "Ctrl+N = 57600",
        "Ctrl+O = 57601",
        "Ctrl+P = 57607",
        "Ctrl+S = 57603",
        "Ctrl+V = 57637",
        "Alt+Backspace = 57643",
        "Shift+Del = 57635",
        "F6 = 57680",
        "Shift+F6 = 57681",
        "Ctrl+Ins = 57634",
        "Shift+Ins = 57637",
        "Ctrl+X = 57635",
        "Ctrl+Z = 57643",
        // Beyond the original table: Redo on both of its usual keys.
        "Ctrl+Y = 57644",
        "Ctrl+Shift+Z = 57644",
    };
    QCOMPARE(entries, expected);
}

void TestRes::toolBar()
{
    const CToolBarResource* pBar = AfxFindToolBar(IDR_MAINFRAME);
    QVERIFY(pBar);
    // Size of one picture in the strip and of the button around it, in pixels. The picture size is
    // tied to the bitmap checked in images().
    QCOMPARE(pBar->imageSize, QSize(16, 15));
    QCOMPARE(pBar->buttonSize, QSize(23, 22));
    // Left to right as on the bar. There are 17 buttons of 16 pixels each, which gives the
    // 272-pixel strip that images() expects; adding a button means widening the bitmap and
    // changing both tests.
    const std::vector<unsigned> expected = {
        ID_FILE_NEW,     ID_FILE_OPEN,      ID_FILE_SAVE,     ID_EDIT_CUT,     ID_EDIT_COPY,   ID_EDIT_PASTE,
        ID_FILE_PRINT,   ID_COUNTRY_PURPLE, ID_COUNTRY_GREEN, ID_COUNTRY_GOLD, ID_COUNTRY_RED, ID_TOOLS_LINE,
        ID_TOOLS_CIRCLE, ID_GRID_NORMAL,    ID_GRID_NONE,     ID_VIEW_PAN,     ID_HELP_FINDER,
    };
    QCOMPARE(pBar->buttons, expected);
}

void TestRes::commandStrings_data()
{
    // An empty prompt or tip in a row means that the lookup must give an empty string for that id,
    // not that the column is left unchecked.
    QTest::addColumn<unsigned>("id");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("tip");
    QTest::newRow("New") << ID_FILE_NEW << "Create a new document"
                         << "New";
    QTest::newRow("Save as WB Default") << ID_FILE_SAVE_WB_DEFAULT << "Save the gunsight as the Warbirds default"
                                        << "Save as WB Default";
    QTest::newRow("recent file: prompt only") << ID_FILE_MRU_FILE3 << "Open this document"
                                              << "";
    QTest::newRow("Exit") << ID_APP_EXIT << "Quit the application; prompts to save documents"
                          << "Exit";
    // The Edit menu's Modify and the panel's Modify further down are separate ids, and both must
    // come back without a prompt or a tip.
    QTest::newRow("Modify on the Edit menu: no string") << ID_EDIT_MODIFY << ""
                                                        << "";
    QTest::newRow("Toolbar") << ID_VIEW_TOOLBAR << "Show or hide the toolbar"
                             << "Toggle ToolBar";
    QTest::newRow("Coarse: prompt only") << ID_GRID_COARSE << "Coarse spaced gridlines will be displayed."
                                         << "";
    // The tips are compared exactly, full stops included: this one ends with a stop, while "New"
    // and "Exit" do not.
    QTest::newRow("Normal") << ID_GRID_NORMAL << "Normally spaced gridlines will be displayed."
                            << "Normal Gridlines.";
    QTest::newRow("UltraFine: no string") << ID_GRID_ULTRAFINE << ""
                                          << "";
#ifdef Q_OS_WIN
    // Only the prompt depends on the platform, as it names the program that opens the source; the
    // tip is the same in both branches.
    QTest::newRow("View Source") << ID_OPTIONS_VIEW_SOURCE << "View the Source of the gunsight in Notepad"
                                 << "View source.";
#else
    QTest::newRow("View Source") << ID_OPTIONS_VIEW_SOURCE << "View the Source of the gunsight in the text editor"
                                 << "View source.";
#endif
    QTest::newRow("Zoom 400") << ID_ZOOM_400 << "Display the gunsight as four times its original size"
                              << "";
    QTest::newRow("Line") << ID_TOOLS_LINE << "Draw a line."
                          << "Line.";
    QTest::newRow("Purple, button 8") << ID_COUNTRY_PURPLE << "Choosing this will make your gunsight Purple"
                                      << "Fly Purple";
    QTest::newRow("Gold") << ID_COUNTRY_GOLD << "Choosing this will make your gunsight Gold"
                          << "Fly Gold";
    QTest::newRow("Background White: no string") << ID_BACKGROUND_WHITE << ""
                                                 << "";
    QTest::newRow("Background Warbirds: no string") << ID_BACKGROUND_WARBIRDS << ""
                                                    << "";
    QTest::newRow("Help Topics") << ID_HELP_FINDER << "List Help topics"
                                 << "Help Topics";
    QTest::newRow("About") << ID_APP_ABOUT << "Display program information, version number and copyright"
                           << "About";
    QTest::newRow("Previous Pane") << ID_PREV_PANE << "Switch back to the previous window pane"
                                   << "Previous Pane";
    QTest::newRow("context help") << ID_CONTEXT_HELP << "Display help for clicked on buttons, menus and windows"
                                  << "Help";
    QTest::newRow("Modify of the panel: none shown") << ID_MODIFY << ""
                                                     << "";
}

void TestRes::commandStrings()
{
    QFETCH(unsigned, id);
    QFETCH(QString, prompt);
    QFETCH(QString, tip);
    // An id without any string has to give two empty results, and one without a tip an empty
    // second result, so callers can show either without asking first whether it exists.
    QCOMPARE(AfxGetCommandPrompt(id), prompt);
    QCOMPARE(AfxGetCommandToolTip(id), tip);
}

void TestRes::frameworkStrings()
{
    // Seven fields parted by line breaks and told apart by position alone. The second is empty and
    // still has to be there: without it the filter text, the ".GST" extension and the names after
    // them would each move up one place.
    QCOMPARE(
        AfxLoadString(IDR_MAINFRAME),
        QStringLiteral("Kestrova\n\nKestrova\nKestrova Files (*.gst)\n.GST\nKestrova.Document\nKestrova Document"));
    QCOMPARE(AfxLoadString(IDS_APP_TITLE), QStringLiteral("Kestrova"));
    QCOMPARE(AfxLoadString(IDS_IDLE_MESSAGE), QStringLiteral("For Help, press F1"));
    QCOMPARE(AfxLoadString(IDS_HELP_MODE_MESSAGE), QStringLiteral("Select an object on which to get Help"));
    // Gathered into one list, so that a failure shows which indicator differs and the order is
    // written down once.
    const QStringList indicators = {AfxLoadString(ID_INDICATOR_EXT), AfxLoadString(ID_INDICATOR_CAPS),
                                    AfxLoadString(ID_INDICATOR_NUM), AfxLoadString(ID_INDICATOR_SCRL),
                                    AfxLoadString(ID_INDICATOR_OVR), AfxLoadString(ID_INDICATOR_REC)};
    QCOMPARE(indicators, (QStringList{"EXT", "CAP", "NUM", "SCRL", "OVR", "REC"}));
    QCOMPARE(AfxLoadString(AFX_IDS_UNTITLED), QStringLiteral("Untitled"));
}

void TestRes::toolCommandsHaveAHelpSection_data()
{
    QTest::addColumn<unsigned>("id");
    QTest::addColumn<QString>("picture");  // of the section that the id's anchor is in
    // An empty picture means that only the anchor is looked for; the section may or may not
    // contain an image.
    QTest::newRow("Redo") << ID_EDIT_REDO << "";
    // Commands explained together share a picture. Each still needs its own anchor, and the
    // picture must come before the next heading after that anchor.
    QTest::newRow("Mirror Left-Right") << ID_EDIT_MIRROR_LEFT_RIGHT << "help-mirror.png";
    QTest::newRow("Mirror Up-Down") << ID_EDIT_MIRROR_UP_DOWN << "help-mirror.png";
    QTest::newRow("Mirror Four Ways") << ID_EDIT_MIRROR_FOUR_WAYS << "help-mirror.png";
    QTest::newRow("Insert Ring") << ID_EDIT_INSERT_RING << "help-ring.png";
    QTest::newRow("Select") << ID_TOOLS_SELECT << "help-select.png";
    QTest::newRow("Symmetry Off") << ID_SYMMETRY_OFF << "help-symmetry.png";
    QTest::newRow("Symmetry Left-Right") << ID_SYMMETRY_LEFT_RIGHT << "help-symmetry.png";
    QTest::newRow("Symmetry Four Ways") << ID_SYMMETRY_FOUR_WAYS << "help-symmetry.png";
    QTest::newRow("Symmetry Eight Ways") << ID_SYMMETRY_EIGHT_WAYS << "help-symmetry.png";
    QTest::newRow("Check Gunsight") << ID_OPTIONS_CHECK_GUNSIGHT << "";
    QTest::newRow("Restore WB Default") << ID_FILE_RESTORE_WB_DEFAULT << "";
    QTest::newRow("Restore Game's WB Default") << ID_FILE_RESTORE_WB_ORIGINAL << "";
    QTest::newRow("Export Picture") << ID_FILE_EXPORT_PICTURE << "";
}

void TestRes::toolCommandsHaveAHelpSection()
{
    // F1 on the menu item opens the topic named after the command; its picture is one of the
    // program's resources.
    QFETCH(unsigned, id);
    QFETCH(QString, picture);
    QFile file(QStringLiteral(":/help/kestrova.html"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString strHtml = QString::fromUtf8(file.readAll());
    // The quotes are part of the search, so only the full name matches: looking for ID_FILE_SAVE
    // would not stop at ID_FILE_SAVE_AS.
    const qsizetype nAt = strHtml.indexOf(QStringLiteral("id=\"%1\"").arg(AfxGetCommandName(id)));
    QVERIFY2(nAt >= 0, qPrintable(AfxGetCommandName(id)));
    // The section runs to the next heading of level 1 to 3. The search starts inside the tag that
    // holds the anchor, so if that tag is itself a heading it is not taken for the end. The
    // character after the digit must be a blank or '>'.
    const qsizetype nEnd = strHtml.indexOf(QRegularExpression(QStringLiteral("<h[1-3][ >]")), nAt);
    // The last section has no heading after it, so nEnd is -1; mid() with a length of -1 then
    // takes everything to the end of the page.
    const QString strSection = strHtml.mid(nAt, nEnd < 0 ? -1 : nEnd - nAt);
    if (picture.isEmpty())
        return;
    QVERIFY2(strSection.contains(QStringLiteral("<img src=\"%1\"").arg(picture)), qPrintable(picture));
    const QImage image(QStringLiteral(":/help/") + picture);
    // An image that cannot be loaded is null and has a width of 0, so this also fails when the
    // page names a picture that is not in the resources.
    QVERIFY(image.width() > 100 && image.height() > 100);
}

void TestRes::toolCommandsHavePromptAndTip_data()
{
    QTest::addColumn<unsigned>("id");
    // A command added to this list has its string checked for both halves. Each row is named after
    // its command, so a failure says which one it is.
    for (unsigned nID :
         {ID_EDIT_REDO, ID_EDIT_MIRROR_LEFT_RIGHT, ID_EDIT_MIRROR_UP_DOWN, ID_EDIT_MIRROR_FOUR_WAYS,
          ID_EDIT_INSERT_RING, ID_TOOLS_SELECT, ID_SYMMETRY_OFF, ID_SYMMETRY_LEFT_RIGHT, ID_SYMMETRY_FOUR_WAYS,
          ID_SYMMETRY_EIGHT_WAYS, ID_OPTIONS_CHECK_GUNSIGHT, ID_FILE_RESTORE_WB_DEFAULT, ID_FILE_RESTORE_WB_ORIGINAL,
          ID_FILE_EXPORT_PICTURE, ID_FILE_NEW_FROM_GALLERY, ID_EDIT_INSERT_FROM_GALLERY, ID_OPTIONS_GALLERY_FOLDER,
          ID_VIEW_LARGE_PREVIEW, ID_FILE_INSTALL_FOR_PLANE})
        QTest::newRow(qPrintable(AfxGetCommandName(nID))) << nID;
}

void TestRes::toolCommandsHavePromptAndTip()
{
    // Whole as the status bar and the tool-tips show them: the string within the 255 characters
    // read, the tip within 79.
    QFETCH(unsigned, id);
    const QString strString = AfxLoadString(id);
    QVERIFY(!AfxGetCommandPrompt(id).isEmpty());
    QVERIFY(!AfxGetCommandToolTip(id).isEmpty());
    QVERIFY(strString.size() <= 255);
    // Putting the halves together again must give the whole string. That fails if either was cut
    // short, or if text after the tip was dropped.
    QCOMPARE(AfxGetCommandPrompt(id) + u'\n' + AfxGetCommandToolTip(id), strString);
}

void TestRes::everyCommandHasAName()
{
    // The help has one section per command, found by the command's name.
    for (const auto& [nID, items] : std::map<unsigned, int>{
             {ID_FILE_NEW, 0}, {ID_EDIT_MODIFY, 0}, {ID_MODIFY, 0}, {ID_HELP, 0}, {ID_VIEW_STATUS_BAR, 0}})
        QVERIFY(!AfxGetCommandName(nID).isEmpty());
    // The name is the constant's own spelling. The help page uses the same spelling for its
    // anchors, so renaming a constant means renaming its anchor.
    QCOMPARE(AfxGetCommandName(ID_FILE_SAVE_WB_DEFAULT), QStringLiteral("ID_FILE_SAVE_WB_DEFAULT"));
    const CMenuResource* pMenu = AfxFindMenu(IDR_MAINFRAME);
    // A lambda cannot call itself by name through auto, so it is held in a std::function, which it
    // captures by reference.
    std::function<void(const std::vector<CMenuItemResource>&)> check = [&](const auto& items) {
        for (const CMenuItemResource& item : items) {
            // Inside the lambda a failed check returns from this call only. The test is still
            // marked as failed, while the walk goes on with whatever the callers have left.
            if (item.kind == CMenuItemResource::Item)
                QVERIFY2(!AfxGetCommandName(item.nID).isEmpty(), qPrintable(item.strText));
            // Done for every kind of item. Those without children have an empty list, which ends
            // the recursion.
            check(item.items);
        }
    };
    // Starts with the popups' contents, as the entries of the menu bar are not commands and need
    // no name.
    for (const CMenuItemResource& popup : pMenu->popups)
        check(popup.items);
}

void TestRes::menuCommandsHaveHelpAndPrompt_data()
{
    QTest::addColumn<unsigned>("id");
    QTest::addColumn<QString>("text");
    // The rows come from the installed menu and not from a list, so a new menu item is tested
    // without any change here. It then needs both a help anchor and a prompt to pass.
    const CMenuResource* pMenu = AfxFindMenu(IDR_MAINFRAME);
    QVERIFY(pMenu);
    std::function<void(const std::vector<CMenuItemResource>&)> add = [&](const auto& items) {
        for (const CMenuItemResource& item : items) {
            // Popups and separators give no row. The menu text goes along only to make the failure
            // messages readable.
            if (item.kind == CMenuItemResource::Item)
                QTest::newRow(qPrintable(AfxGetCommandName(item.nID))) << item.nID << item.strText;
            add(item.items);
        }
    };
    for (const CMenuItemResource& popup : pMenu->popups)
        add(popup.items);
}

void TestRes::menuCommandsHaveHelpAndPrompt()
{
    // F1 on any menu item finds its section: an anchor named after the command. Every item has
    // a prompt for the status bar but those the program has always shown without one.
    static const std::set<unsigned> kWithoutPrompt = {ID_EDIT_MODIFY, ID_GRID_ULTRAFINE, ID_BACKGROUND_WHITE,
                                                      ID_BACKGROUND_BLACK, ID_BACKGROUND_WARBIRDS};
    QFETCH(unsigned, id);
    QFETCH(QString, text);
    QFile file(QStringLiteral(":/help/kestrova.html"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString strHtml = QString::fromUtf8(file.readAll());
    const QString strName = AfxGetCommandName(id);
    // Anchors are compared as whole quoted names, so an anchor for a longer command name does not
    // count for a shorter one.
    QVERIFY2(strHtml.contains(QStringLiteral("id=\"%1\"").arg(strName)),
             qPrintable(QStringLiteral("%1 (%2, '%3') has no help section").arg(strName).arg(id).arg(text)));
    // Compares two yes-or-no answers: is the prompt empty, and is the command listed as having
    // none. An unlisted command without a prompt fails, and so does a listed one that has gained a
    // prompt.
    QVERIFY2(AfxGetCommandPrompt(id).isEmpty() == (kWithoutPrompt.count(id) > 0),
             qPrintable(
                 QStringLiteral("%1 (%2, '%3'): prompt '%4'").arg(strName).arg(id).arg(text, AfxGetCommandPrompt(id))));
}

void TestRes::dialogTemplates_data()
{
    QTest::addColumn<unsigned>("id");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<QList<int>>("tabOrderIds");  // the controls with ids, in template order
    // Only the OK button has an id of its own in this dialog; the controls numbered IDC_STATIC are
    // left out when the lists are compared.
    QTest::newRow("About") << IDD_ABOUT << "About Kestrova" << QSize(235, 193) << true << QList<int>{IDOK};
    // The form has neither a caption nor a close box. Its ids are listed in template order, so
    // moving a control within the template fails the test even if it stays in the same place on
    // screen.
    QTest::newRow("form") << IDD_KESTROVA_FORM << "" << QSize(333, 203) << false
                          << QList<int>{IDC_X1,
                                        IDC_Y1,
                                        IDC_X2,
                                        IDC_Y2,
                                        IDC_ADD_LINE,
                                        IDC_PREVIOUS_LINE,
                                        IDC_DELETE_LINE,
                                        IDC_NEXT_LINE,
                                        IDC_DEVELOPED_GUNSIGHT,
                                        IDC_LINE_COUNT,
                                        IDC_X_LABEL,
                                        IDC_Y_LABEL,
                                        IDC_CURRENT_Y,
                                        IDC_CURRENT_X,
                                        IDC_DRAW_AREA,
                                        IDC_CIRCLE_COUNT,
                                        IDC_MODIFY,
                                        IDC_RECENTER_PAN,
                                        IDC_REFRESH_SCREEN};
    // IDC_X1 to IDC_Y2 appear here as well as in the form: a control id has to be unique within
    // its own template only.
    QTest::newRow("Modify") << IDD_MODIFY << "Modify Line/Circle" << QSize(257, 194) << true
                            << QList<int>{IDC_X1,       IDC_Y1,       IDC_X2,       IDC_Y2,   IDOK,
                                          IDC_CIRCLE_X, IDC_CIRCLE_Y, IDC_CIRCLE_R, IDCANCEL, IDC_CIRCLE_LIST};
    QTest::newRow("Notice") << IDD_NOTICE << "Notice:" << QSize(213, 74) << true << QList<int>{IDOK, IDC_NOTICE_TEXT};
    // The one dialog in the table with a caption but no close box; it offers OK and Cancel as
    // buttons.
    QTest::newRow("Warning") << IDD_WARNING << "Warning!" << QSize(216, 73) << false
                             << QList<int>{IDOK, IDCANCEL, IDC_WARNING_TEXT};
}

void TestRes::dialogTemplates()
{
    QFETCH(unsigned, id);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(bool, closeBox);
    QFETCH(QList<int>, tabOrderIds);
    const CDialogTemplate* pTmpl = AfxFindDialogTemplate(id);
    QVERIFY(pTmpl);
    QCOMPARE(pTmpl->strCaption, caption);
    // The size is in dialog units, not pixels. How large it becomes on screen depends on the font
    // checked below, which is why the font belongs to the layout.
    QCOMPARE(QSize(pTmpl->cx, pTmpl->cy), size);
    // The mask gives a number, while QCOMPARE needs the same type on both sides, hence the bool.
    QCOMPARE(bool(pTmpl->nStyle & DlgStyle::SysMenu), closeBox);
    QCOMPARE(pTmpl->strFontName, QStringLiteral("MS Sans Serif"));
    QCOMPARE(pTmpl->nPointSize, 8);
    QList<int> ids;
    for (const CDlgItemTemplate& item : pTmpl->items)
        if (item.nID != IDC_STATIC)
            ids << item.nID;
    QCOMPARE(ids, tabOrderIds);
}

void TestRes::formDrawingArea()
{
    // Checks real pixels, where dialogTemplates() checks only units.
    const CDialogBuilder builder(*AfxFindDialogTemplate(IDD_KESTROVA_FORM));
    // The pixel values below hold only for base units of 6 by 13. With another font the builder
    // scales differently, so the case is reported as skipped and not as failed.
    if (builder.GetBaseUnits() != QSize(6, 13))
        QSKIP("the dialog font is not DejaVu Sans 8 here");
    // Parent for the controls that Build makes. It is declared before the result and so outlives
    // it.
    QWidget host;
    const auto items = builder.Build(&host);
    const QRect rcArea = items.at(IDC_DRAW_AREA)->geometry();
    // Across, a dialog unit is a quarter of the base width, so a position is multiplied by 6 and
    // divided by 4: 297 pixels is 198 units, and the width of 147 is 98 units.
    QCOMPARE(rcArea.left(), 297);
    // QRect::right() is the last pixel inside, one less than left plus width. Adding 1 gives the
    // edge itself: 297 + 147 = 444.
    QCOMPARE(rcArea.right() + 1, 444);
    QCOMPARE(rcArea.size(), QSize(147, 154));
}

void TestRes::images()
{
    // The tool-bar strip: 17 pictures, each 16 wide and 15 high, side by side. The bitmap and the
    // main icon below are found under the same id, as are the menu and the accelerators.
    QCOMPARE(AfxLoadBitmap(IDR_MAINFRAME).size(), QSize(272, 15));
    QCOMPARE(AfxLoadBitmap(IDB_ABOUT_SIGHT).size(), QSize(66, 59));
    QCOMPARE(AfxLoadBitmap(IDB_WARBIRDS).size(), QSize(145, 152));
    // Icons may hold several sizes, so only their presence is checked.
    QVERIFY(!AfxLoadIcon(IDR_MAINFRAME).isNull());
    QVERIFY(!AfxLoadIcon(IDI_DOCUMENT).isNull());
}

void TestRes::helpSaysWhatTheProgramDoes_data()
{
    // A phrase of the help, looked for in one section (from its anchor to the next heading) or
    // in the whole page, with the markup taken out and the blanks made single.
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<bool>("present");
    // Phrases have to be written as plain running text with single blanks, as they are compared
    // after the markup is gone. Rewording the help means changing the phrase here too.
    QTest::newRow("Open asks to save first") << "ID_FILE_OPEN"
                                             << "first asks whether to save them" << true;
    // Rows with false guard against a statement coming back. They leave the section empty, so the
    // phrase may stand nowhere on the page, not just outside one section.
    QTest::newRow("Open does not replace without asking") << ""
                                                          << "without asking about unsaved changes" << false;
    QTest::newRow("a file Open cannot read leaves the gunsight") << "ID_FILE_OPEN"
                                                                 << "stays as it was" << true;
    // Sections are not only commands: "messages", "panel", "keys" and others are anchors of the
    // page's general chapters.
    QTest::newRow("Open among the save questions") << "messages"
                                                   << "you chose New, Open, a recent file" << true;
    QTest::newRow("no Seek failed message") << ""
                                            << "Seek failed" << false;
    QTest::newRow("install failures are reported") << "warbirds-default"
                                                   << "The message names each file that" << true;
    QTest::newRow("no silent install") << ""
                                       << "reports no error" << false;
    QTest::newRow("the install message") << "messages"
                                         << "The gunsight was not installed as the Warbirds default." << true;
    QTest::newRow("Undo puts back what Modify replaced")
        << "ID_EDIT_UNDO"
        << "Undo puts back the line or circle that Modify replaced" << true;
    QTest::newRow("no lost original after Modify") << ""
                                                   << "the original does not come back" << false;
    QTest::newRow("a mouse point lands where the readout shows") << "coordinates"
                                                                 << "is what Kestrova stores" << true;
    QTest::newRow("no point stored a step nearer") << ""
                                                   << "one step nearer the centre" << false;
    QTest::newRow("the panel reads numbers as Modify does") << "panel"
                                                            << "Please enter an integer." << true;
    QTest::newRow("no text counting as 0") << ""
                                           << "counts as 0" << false;
    QTest::newRow("the panel's fields undo their typing") << "panel"
                                                          << "Ctrl+Z undoes your typing" << true;
    QTest::newRow("choosing keeps the history") << "panel"
                                                << "Undo and Redo stay as they were" << true;
    QTest::newRow("F10 opens the menus") << "keys"
                                         << "F10, or Alt pressed and let go alone" << true;
}

void TestRes::helpSaysWhatTheProgramDoes()
{
    QFETCH(QString, section);
    QFETCH(QString, phrase);
    QFETCH(bool, present);
    QFile file(QStringLiteral(":/help/kestrova.html"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString strHtml = QString::fromUtf8(file.readAll());
    // An empty section leaves the whole page to be searched.
    if (!section.isEmpty()) {
        const qsizetype nStart = strHtml.indexOf(QStringLiteral("id=\"%1\"").arg(section));
        // A missing anchor must fail here. Otherwise the start would be -1, and a row expecting a
        // phrase to be absent could pass on the wrong text.
        QVERIFY2(nStart >= 0, qPrintable(section));
        const qsizetype nEnd = strHtml.indexOf(QRegularExpression(QStringLiteral("<h[1-3][ >]")), nStart);
        // The cut begins in the middle of the anchor's tag, so the rest of that tag stays in the
        // text as a few extra characters. They stand before the section's words and do not break
        // up a phrase.
        strHtml = strHtml.mid(nStart, nEnd < 0 ? -1 : nEnd - nStart);
    }
    // Tags go first and blanks second. A phrase that runs across bold text or a line break in the
    // source then still matches, as simplified() turns each run of blanks and line breaks into one
    // blank. Entities are not decoded, so a phrase should avoid characters that the page writes as
    // entities.
    const QString strText = strHtml.remove(QRegularExpression(QStringLiteral("<[^>]*>"))).simplified();
    // One comparison serves both kinds of row: it fails when a wanted phrase is missing and when
    // an unwanted one is found.
    QVERIFY2(strText.contains(phrase) == present, qPrintable(phrase));
}

// Bitmaps, icons and the widgets of formDrawingArea() need a running GUI application, which this
// main() creates before the first slot.
QTEST_MAIN(TestRes)
#include "test_res.moc"
