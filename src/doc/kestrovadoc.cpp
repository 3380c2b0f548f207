// The document's message map: every command it answers, with the handlers of the editing
// commands; the file, Warbirds, Modify and Check commands are in their own files.

#include "kestrovadoc.h"

#include "res/resource.h"

// Ties each command ID to its handler and, where a menu item's state or text can change, to an
// update handler. The lambdas capture this, so they are valid only while the document lives.
CKestrovaDoc::CKestrovaDoc()
{
    MapCommand(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    MapCommand(ID_FILE_SAVE, [this] { OnFileSave(); });
    MapCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    MapCommand(ID_FILE_SAVE_WB_DEFAULT, [this] { OnFileSaveWbDefault(); });
    MapCommand(ID_OPTIONS_VIEW_SOURCE, [this] { OnOptionsViewSource(); });
    MapUpdate(ID_OPTIONS_VIEW_SOURCE, [this](CCmdUI* pCmdUI) { OnUpdateOptionsViewSource(pCmdUI); });
    MapCommand(ID_OPTIONS_SELECT_WB_FOLDER, [this] { OnOptionsSelectWbFolder(); });
    MapCommand(ID_FILE_RESTORE_WB_DEFAULT, [this] { OnFileRestoreWbDefault(); });
    MapCommand(ID_FILE_RESTORE_WB_ORIGINAL, [this] { OnFileRestoreWbOriginal(); });
    MapCommand(ID_FILE_INSTALL_FOR_PLANE, [this] { OnFileInstallForPlane(); });
    MapCommand(ID_OPTIONS_CHECK_GUNSIGHT, [this] { OnOptionsCheckGunsight(); });
    MapCommand(ID_EDIT_UNDO, [this] { OnEditUndo(); });
    MapUpdate(ID_EDIT_UNDO, [this](CCmdUI* pCmdUI) { OnUpdateEditUndo(pCmdUI); });
    MapCommand(ID_MODIFY, [this] { OnModify(); });
    MapCommand(ID_EDIT_REDO, [this] { OnEditRedo(); });
    MapUpdate(ID_EDIT_REDO, [this](CCmdUI* pCmdUI) { OnUpdateEditRedo(pCmdUI); });
    // The three mirror commands share one handler, so each lambda keeps its own copy of nID to
    // tell it which was chosen. The update handler needs no ID, as all three are enabled by the
    // same condition.
    for (unsigned nID : {ID_EDIT_MIRROR_LEFT_RIGHT, ID_EDIT_MIRROR_UP_DOWN, ID_EDIT_MIRROR_FOUR_WAYS}) {
        MapCommand(nID, [this, nID] { OnEditMirror(nID); });
        MapUpdate(nID, [this](CCmdUI* pCmdUI) { OnUpdateEditMirror(pCmdUI); });
    }
}

CKestrovaDoc::~CKestrovaDoc() = default;

void CKestrovaDoc::OnEditUndo() { Undo(); }

void CKestrovaDoc::OnUpdateEditUndo(CCmdUI* pCmdUI) const
{
    pCmdUI->Enable(CanUndo());
    // The name is asked for only when there is a step to undo. An empty one gives the plain label;
    // a name such as "Move" gives "&Undo Move", with the shortcut after the tab in both cases.
    const std::string name = CanUndo() ? GetUndoName() : std::string();
    pCmdUI->SetText(name.empty() ? QStringLiteral("&Undo\tCtrl+Z")
                                 : QStringLiteral("&Undo %1\tCtrl+Z").arg(QString::fromStdString(name)));
}

void CKestrovaDoc::OnEditRedo() { Redo(); }

void CKestrovaDoc::OnUpdateEditRedo(CCmdUI* pCmdUI) const
{
    pCmdUI->Enable(CanRedo());
    // Built as for Undo, but from the step that Redo would put back, so the two labels can name
    // different changes.
    const std::string name = CanRedo() ? GetRedoName() : std::string();
    pCmdUI->SetText(name.empty() ? QStringLiteral("&Redo\tCtrl+Y")
                                 : QStringLiteral("&Redo %1\tCtrl+Y").arg(QString::fromStdString(name)));
}

void CKestrovaDoc::OnEditMirror(unsigned nID)
{
    // An ID that is neither left-right nor up-down falls through to four ways, so a further mirror
    // command mapped to this handler needs its own case here.
    MirrorSelected(nID == ID_EDIT_MIRROR_LEFT_RIGHT ? EMirror::leftRight
                   : nID == ID_EDIT_MIRROR_UP_DOWN  ? EMirror::upDown
                                                    : EMirror::fourWays);
}

void CKestrovaDoc::OnUpdateEditMirror(CCmdUI* pCmdUI) { pCmdUI->Enable(CanMirror()); }
