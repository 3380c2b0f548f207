/*
 * Builds the main window's menu, keyboard shortcuts and tool bar as plain data and stores them in
 * the resource set it is given. Small helpers make single menu entries, and their calls nest in
 * the same shape as the menu, so a submenu is simply an entry holding a list of entries. Menu,
 * keys and buttons are tied together only by command numbers: the same number in two tables means
 * the same command. Nothing here handles a command.
 */
#include "res/kestrovares.h"
#include "res/resource.h"

#include "framework/widgets/resources.h"

namespace {
using Item = CMenuItemResource;

Item Command(const char* pszText, unsigned nID, bool bGrayed = false)
{
    // The braces fill the fields by position: kind, text, command, grayed, children. fromLatin1
    // turns each byte into one character, so labels must stay plain ASCII; an accented letter
    // saved as UTF-8 takes two bytes and would show as two wrong characters.
    return {Item::Item, QString::fromLatin1(pszText), nID, bGrayed, {}};
}

// Carries command number 0 and no text, so no command handler can be meant by it.
Item Separator() { return {Item::Separator, {}, 0, false, {}}; }

Item Popup(const char* pszText, std::vector<Item> items)
{
    // A popup has number 0 because it only opens its children and sends no command itself. The
    // list is taken by value and moved into the entry, which saves copying the whole subtree once
    // more at each level of nesting.
    return {Item::Popup, QString::fromLatin1(pszText), 0, false, std::move(items)};
}

CMenuResource MainMenu()
{
    // The letter after & is the item's mnemonic, and no two items of one popup share it: in
    // Country, Green has G, so Gold uses O. Keep that when adding items, or one key press becomes
    // ambiguous. Text after \t is only a label; the key itself is bound elsewhere, so changing
    // Ctrl+N here means changing MainAccelerators too.
    return {{
        Popup("&File",
              {Command("&New\tCtrl+N", ID_FILE_NEW), Command("New from &Gallery...", ID_FILE_NEW_FROM_GALLERY),
               Command("&Open...\tCtrl+O", ID_FILE_OPEN), Command("&Save\tCtrl+S", ID_FILE_SAVE),
               Command("Save &As...", ID_FILE_SAVE_AS), Command("Save As WB &Default", ID_FILE_SAVE_WB_DEFAULT),
               Command("Res&tore WB Default", ID_FILE_RESTORE_WB_DEFAULT),
               Command("Restore Ga&me's WB Default", ID_FILE_RESTORE_WB_ORIGINAL),
               Command("Install for a P&lane...", ID_FILE_INSTALL_FOR_PLANE),
               Command("&Export Picture...", ID_FILE_EXPORT_PICTURE), Separator(),
               Command("&Print...\tCtrl+P", ID_FILE_PRINT, true),
               Command("Print Pre&view", ID_FILE_PRINT_PREVIEW, true),
               Command("P&rint Setup...", ID_FILE_PRINT_SETUP, true), Separator(),
               Command("Recent File", ID_FILE_MRU_FILE1), Separator(), Command("E&xit", ID_APP_EXIT)}),
        Popup(
            "&Edit",
            {Command("&Undo\tCtrl+Z", ID_EDIT_UNDO),
             Command("&Redo\tCtrl+Y", ID_EDIT_REDO),
             Separator(),
             Command("Cu&t\tCtrl+X", ID_EDIT_CUT),
             Command("&Copy\tCtrl+C", ID_EDIT_COPY),
             Command("&Paste\tCtrl+V", ID_EDIT_PASTE),
             Command("D&elete\tDel", ID_EDIT_DELETE),
             Command("&Modify", ID_EDIT_MODIFY),
             Separator(),
             Popup("&Select", {Command("&All\tCtrl+A", ID_EDIT_SELECT_ALL), Command("&None", ID_EDIT_SELECT_NONE),
                               Command("&Joined Segments", ID_EDIT_SELECT_JOINED)}),
             Command("Duplic&ate\tCtrl+D", ID_EDIT_DUPLICATE),
             Popup("R&otate and Scale",
                   {Command("90 Degrees &Left", ID_EDIT_ROTATE_90_LEFT),
                    Command("90 Degrees &Right", ID_EDIT_ROTATE_90_RIGHT),
                    Command("45 Degrees L&eft", ID_EDIT_ROTATE_45_LEFT),
                    Command("45 Degrees R&ight", ID_EDIT_ROTATE_45_RIGHT), Command("&By Angle...", ID_EDIT_ROTATE_BY),
                    Command("&Scale...", ID_EDIT_SCALE)}),
             Separator(),
             Command("Mirror &Left-Right", ID_EDIT_MIRROR_LEFT_RIGHT),
             Command("Mirror Up-&Down", ID_EDIT_MIRROR_UP_DOWN),
             Command("Mirror &Four Ways", ID_EDIT_MIRROR_FOUR_WAYS),
             Command("Repeat Around Ce&ntre...", ID_EDIT_REPEAT),
             Separator(),
             Command("&Insert Ring...", ID_EDIT_INSERT_RING),
             Command("Insert from &Gallery...", ID_EDIT_INSERT_FROM_GALLERY),
             Popup("Insert Mar&k", {Command("&Dot...", ID_EDIT_INSERT_DOT), Command("&Arc...", ID_EDIT_INSERT_ARC)})}),
        Popup("&View", {Command("&Toolbar", ID_VIEW_TOOLBAR), Command("&Status Bar", ID_VIEW_STATUS_BAR),
                        Popup("&GridLines", {Command("&None", ID_GRID_NONE), Command("&Coarse", ID_GRID_COARSE),
                                             Command("No&rmal", ID_GRID_NORMAL), Command("&Fine", ID_GRID_FINE),
                                             Command("&UltraFine", ID_GRID_ULTRAFINE)}),
                        Command("&Pan", ID_VIEW_PAN), Separator(), Command("&Large Preview", ID_VIEW_LARGE_PREVIEW),
                        Command("&Reference Reticle", ID_VIEW_RETICLE), Command("Symmetry A&xes", ID_VIEW_AXES)}),
        Popup("&Options", {Command("&View Source", ID_OPTIONS_VIEW_SOURCE),
                           Command("&Select WB Folder", ID_OPTIONS_SELECT_WB_FOLDER),
                           Command("&Check Gunsight", ID_OPTIONS_CHECK_GUNSIGHT),
                           Command("Gallery &Folder...", ID_OPTIONS_GALLERY_FOLDER)}),
        Popup("&Zoom", {Command("&100%", ID_ZOOM_100), Command("&200%", ID_ZOOM_200), Command("&300%", ID_ZOOM_300),
                        Command("&400%", ID_ZOOM_400), Command("&500%", ID_ZOOM_500)}),
        Popup("&Tools",
              {Command("&Line", ID_TOOLS_LINE), Command("&Circle", ID_TOOLS_CIRCLE),
               Command("&Select", ID_TOOLS_SELECT), Separator(),
               Popup("S&ymmetry",
                     {Command("&Off", ID_SYMMETRY_OFF), Command("&Left-Right", ID_SYMMETRY_LEFT_RIGHT),
                      Command("&Four Ways", ID_SYMMETRY_FOUR_WAYS), Command("&Eight Ways", ID_SYMMETRY_EIGHT_WAYS)})}),
        Popup("Cou&ntry", {Command("&Purple", ID_COUNTRY_PURPLE), Command("&Red", ID_COUNTRY_RED),
                           Command("&Green", ID_COUNTRY_GREEN), Command("G&old", ID_COUNTRY_GOLD)}),
        Popup("&Background", {Command("&White", ID_BACKGROUND_WHITE), Command("&Black", ID_BACKGROUND_BLACK),
                              Command("W&arbirds", ID_BACKGROUND_WARBIRDS)}),
        Popup("&Help",
              {Command("&Help Topics", ID_HELP_FINDER), Separator(), Command("&About Kestrova...", ID_APP_ABOUT)}),
    }};
}

std::vector<CAccelEntry> MainAccelerators()
{
    // Several keys may lead to one command, as Ctrl+C and Ctrl+Insert both copy, but each key
    // combination stands here once, since a repeated one would have two meanings. F6 has no
    // modifier to combine with, so it is wrapped by hand to give the same type as the others. The
    // two pane commands have no menu item.
    return {
        {Qt::CTRL | Qt::Key_C, ID_EDIT_COPY},        {Qt::CTRL | Qt::Key_N, ID_FILE_NEW},
        {Qt::CTRL | Qt::Key_O, ID_FILE_OPEN},        {Qt::CTRL | Qt::Key_P, ID_FILE_PRINT},
        {Qt::CTRL | Qt::Key_S, ID_FILE_SAVE},        {Qt::CTRL | Qt::Key_V, ID_EDIT_PASTE},
        {Qt::ALT | Qt::Key_Backspace, ID_EDIT_UNDO}, {Qt::SHIFT | Qt::Key_Delete, ID_EDIT_CUT},
        {QKeyCombination(Qt::Key_F6), ID_NEXT_PANE}, {Qt::SHIFT | Qt::Key_F6, ID_PREV_PANE},
        {Qt::CTRL | Qt::Key_Insert, ID_EDIT_COPY},   {Qt::SHIFT | Qt::Key_Insert, ID_EDIT_PASTE},
        {Qt::CTRL | Qt::Key_X, ID_EDIT_CUT},         {Qt::CTRL | Qt::Key_Z, ID_EDIT_UNDO},
        {Qt::CTRL | Qt::Key_Y, ID_EDIT_REDO},        {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, ID_EDIT_REDO},
    };
}

CToolBarResource MainToolBar()
{
    // The first size is the picture on a button, the second the whole button, leaving 7 pixels
    // over each way (23 - 16 and 22 - 15). The order of the 17 commands is the bar's own and
    // differs from the menu's: Red comes last of the countries here but second there.
    return {QSize(16, 15),
            QSize(23, 22),
            {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_FILE_PRINT,
             ID_COUNTRY_PURPLE, ID_COUNTRY_GREEN, ID_COUNTRY_GOLD, ID_COUNTRY_RED, ID_TOOLS_LINE, ID_TOOLS_CIRCLE,
             ID_GRID_NORMAL, ID_GRID_NONE, ID_VIEW_PAN, ID_HELP_FINDER}};
}
}  // namespace

// All three go under the same number, each in its own map, so they do not collide. Assignment
// replaces what stood there, so a second call leaves the same result, unlike AddImages, which
// appends its icons.
void AddMainFrameResources(CResourceSet& res)
{
    res.menus[IDR_MAINFRAME] = MainMenu();
    res.accelerators[IDR_MAINFRAME] = MainAccelerators();
    res.toolBars[IDR_MAINFRAME] = MainToolBar();
}
