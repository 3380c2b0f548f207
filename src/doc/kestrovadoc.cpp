/*
 * Holds the document's basic edits and ties its menu commands to their handlers. Single additions
 * and removals pass through the insert and remove helpers, which note them for Undo; the add
 * methods then set the undo marker. DeleteContents drops the kept changes first and empties the
 * segment list directly.
 */
#include "kestrovadoc.h"

#include "res/resource.h"

CKestrovaDoc::CKestrovaDoc()
{
    MapDocCommands();
    MapCommand(ID_MODIFY, [this] { OnModify(); });
    MapCommand(ID_EDIT_REDO, [this] { OnEditRedo(); });
    MapUpdate(ID_EDIT_REDO, [this](CCmdUI* pCmdUI) { OnUpdateEditRedo(pCmdUI); });
    for (unsigned nID : {ID_EDIT_MIRROR_LEFT_RIGHT, ID_EDIT_MIRROR_UP_DOWN, ID_EDIT_MIRROR_FOUR_WAYS}) {
        // Captured by value, since the handler runs after the loop variable is gone.
        MapCommand(nID, [this, nID] { OnEditMirror(nID); });
        MapUpdate(nID, [this](CCmdUI* pCmdUI) { OnUpdateEditMirror(pCmdUI); });
    }
}

CKestrovaDoc::~CKestrovaDoc() = default;

void CKestrovaDoc::AddLine(int x1, int y1, int x2, int y2)
{
    // A place equal to the count appends: with 3 segments, the new one goes in at 3.
    InsertLinesAt({GetLineCount()}, {CLine(x1, y1, x2, y2)});
    m_nLastAdd = addLine;
    SetModifiedFlag();
}

void CKestrovaDoc::AppendCircle(int nNumber, int x, int y, int r)
{
    InsertCircleAt(GetCircleCount(), std::make_unique<CCircle>(nNumber, x, y, r));
    m_nLastAdd = addCircle;
    SetModifiedFlag();
}

CLine* CKestrovaDoc::GetLine(int nIndex)
{
    // Comes before the range check, so even a call that returns null advances the revision.
    Touch();
    return nIndex >= 0 && nIndex < GetLineCount() ? &m_lines[std::size_t(nIndex)] : nullptr;
}

const CLine* CKestrovaDoc::GetLine(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetLineCount() ? &m_lines[std::size_t(nIndex)] : nullptr;
}

void CKestrovaDoc::DeleteLine(int nIndex)
{
    if (!GetLine(nIndex))
        return;
    RemoveLinesAt({nIndex});
    SetModifiedFlag();
}

CCircle* CKestrovaDoc::GetCircle(int nIndex)
{
    Touch();
    return nIndex >= 0 && nIndex < GetCircleCount() ? m_circles[std::size_t(nIndex)].get() : nullptr;
}

const CCircle* CKestrovaDoc::GetCircle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCircleCount() ? m_circles[std::size_t(nIndex)].get() : nullptr;
}

void CKestrovaDoc::DeleteCircle(int nIndex)
{
    if (!GetCircle(nIndex))
        return;
    RemoveCircleAt(nIndex);
    UpdateAllViews(nullptr, 0);
}

void CKestrovaDoc::DeleteContents()
{
    ForgetChanges();
    m_lines.clear();
    Touch();
    // Give the memory of a large gunsight back rather than keep it for the next one.
    m_lines.shrink_to_fit();
    m_nSelLine = 0;
    // From the last down, so no removal shifts a circle still to go: three go as 2, 1, 0.
    for (int i = GetCircleCount() - 1; i >= 0; --i)
        DeleteCircle(i);
    m_circles.clear();
    SetModifiedFlag(false);
    CDocument::DeleteContents();
}
