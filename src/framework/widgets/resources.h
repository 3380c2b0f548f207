#pragma once
// The resources a program hands to the framework: strings, menus, accelerator tables, tool-bar
// layouts, dialog templates, bitmaps and icons, each under its number. The program builds one
// CResourceSet and installs it with AfxSetResources before any window is made.

#include "framework/widgets/dlgtemplate.h"

#include <QIcon>
#include <QImage>
#include <QKeyCombination>
#include <QSize>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

struct CMenuItemResource {
    enum Kind { Item, Separator, Popup };
    Kind kind = Item;
    QString strText;  // "&Save\tCtrl+S": the key text follows the tab
    unsigned nID = 0;
    bool bGrayed = false;
    std::vector<CMenuItemResource> items;  // of a popup
};

struct CMenuResource {
    std::vector<CMenuItemResource> popups;
};

struct CAccelEntry {
    QKeyCombination key;
    unsigned nID;
};

struct CToolBarResource {
    QSize imageSize;
    QSize buttonSize;
    std::vector<unsigned> buttons;  // command ids in order; 0 is a separator
};

struct CResourceSet {
    std::map<unsigned, QString> strings;
    std::map<unsigned, QString> commandNames;  // "ID_FILE_NEW": also the help topic of the command
    std::map<unsigned, CMenuResource> menus;
    std::map<unsigned, std::vector<CAccelEntry>> accelerators;
    std::map<unsigned, CToolBarResource> toolBars;
    std::map<unsigned, CDialogTemplate> dialogs;
    std::map<unsigned, QString> bitmaps;  // file or Qt resource path
    std::map<unsigned, QStringList> icons;  // one file per size
};

// The set the lookups below read; the caller keeps it alive. Null uninstalls.
void AfxSetResources(const CResourceSet* pResources);
const CResourceSet* AfxGetResources();

// The string of that number; the framework's own text for its strings; empty when missing.
QString AfxLoadString(unsigned nID, bool* pFound = nullptr);
QString AfxGetCommandName(unsigned nID);
const CMenuResource* AfxFindMenu(unsigned nID);
const std::vector<CAccelEntry>* AfxFindAccelerators(unsigned nID);
const CToolBarResource* AfxFindToolBar(unsigned nID);
const CDialogTemplate* AfxFindDialogTemplate(unsigned nID);
QImage AfxLoadBitmap(unsigned nID);  // null image when missing
QIcon AfxLoadIcon(unsigned nID);  // null icon when missing

// The prompt (before the first line feed, or the whole string) and the tool-tip (after it, at
// most 79 characters) of a command's string, which is read to at most 255 characters.
QString AfxGetCommandPrompt(unsigned nID);
QString AfxGetCommandToolTip(unsigned nID);
