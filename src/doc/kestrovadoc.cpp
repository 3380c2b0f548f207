#include "kestrovadoc.h"

#include "res/resource.h"

CKestrovaDoc::CKestrovaDoc()
{
    MapDocCommands();
    MapCommand(ID_MODIFY, [this] { OnModify(); });
    MapCommand(ID_EDIT_REDO, [this] { OnEditRedo(); });
    MapUpdate(ID_EDIT_REDO, [this](CCmdUI* pCmdUI) { OnUpdateEditRedo(pCmdUI); });
    for (unsigned nID : {ID_EDIT_MIRROR_LEFT_RIGHT, ID_EDIT_MIRROR_UP_DOWN, ID_EDIT_MIRROR_FOUR_WAYS}) {
        MapCommand(nID, [this, nID] { OnEditMirror(nID); });
        MapUpdate(nID, [this](CCmdUI* pCmdUI) { OnUpdateEditMirror(pCmdUI); });
    }
}

CKestrovaDoc::~CKestrovaDoc() = default;

void CKestrovaDoc::NoteModified(bool bModified) { SetModifiedFlag(bModified); }

void CKestrovaDoc::NoteRepaint(int nHint) { UpdateAllViews(nullptr, nHint); }

void CKestrovaDoc::DeleteContents()
{
    ClearGunsight();
    CDocument::DeleteContents();
}

void CKestrovaDoc::OnEditUndo() { Undo(); }

void CKestrovaDoc::OnUpdateEditUndo(CCmdUI* pCmdUI) const { pCmdUI->Enable(CanUndo()); }

void CKestrovaDoc::OnEditRedo() { Redo(); }

void CKestrovaDoc::OnUpdateEditRedo(CCmdUI* pCmdUI) const { pCmdUI->Enable(CanRedo()); }

void CKestrovaDoc::OnEditMirror(unsigned nID)
{
    MirrorSelected(nID == ID_EDIT_MIRROR_LEFT_RIGHT ? EMirror::leftRight
                   : nID == ID_EDIT_MIRROR_UP_DOWN  ? EMirror::upDown
                                                    : EMirror::fourWays);
}

void CKestrovaDoc::OnUpdateEditMirror(CCmdUI* pCmdUI) { pCmdUI->Enable(CanMirror()); }
