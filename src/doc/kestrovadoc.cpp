#include "kestrovadoc.h"

#include "res/resource.h"

CKestrovaDoc::CKestrovaDoc()
{
    m_gunsight.SetRecorder(&m_recorder);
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

void CKestrovaDoc::AddLine(int x1, int y1, int x2, int y2)
{
    m_gunsight.AddLine(CLine(x1, y1, x2, y2));
    m_history.SetMarker(addLine);
    SetModifiedFlag();
}

void CKestrovaDoc::AppendCircle(int nNumber, int x, int y, int r)
{
    m_gunsight.AppendCircle(nNumber, x, y, r);
    m_history.SetMarker(addCircle);
    SetModifiedFlag();
}

void CKestrovaDoc::AddCircle(int px, int py, int nRadius, int nZoom)
{
    m_gunsight.AddCircle(px, py, nRadius, nZoom, m_nOriginX, m_nOriginY);
    m_history.SetMarker(addCircle);
    SetModifiedFlag();
}

void CKestrovaDoc::DeleteLine(int nIndex)
{
    if (!GetLine(nIndex))
        return;
    m_gunsight.RemoveLinesAt({nIndex});
    SetModifiedFlag();
}

void CKestrovaDoc::DeleteCircle(int nIndex)
{
    if (!GetCircle(nIndex))
        return;
    m_gunsight.RemoveCircleAt(nIndex);
    UpdateAllViews(nullptr, 0);
}

void CKestrovaDoc::DeleteContents()
{
    m_history.Forget();
    m_gunsight.ClearLines();
    m_nSelLine = 0;
    for (int i = GetCircleCount() - 1; i >= 0; --i)
        DeleteCircle(i);
    SetModifiedFlag(false);
    CDocument::DeleteContents();
}
