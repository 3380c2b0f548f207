// Undo, Redo and the changes kept whole for them, over the gunsight's history
// (gunsight/history.h): the document adds the selection, the modified flag and the views.

#include "kestrovadoc.h"

#include "res/resource.h"

#include <algorithm>

void CKestrovaDoc::CDocRecorder::Note(CGunsightStep step)
{
    // Places chosen before a change may name other segments after it; the designer's commands
    // choose afresh what they made.
    if (!m_doc.m_bKeepSelection)
        m_doc.m_selection.Clear();
    m_doc.m_history.Note(std::move(step));
}

void CKestrovaDoc::BeginChange(std::string_view name) { m_history.Begin(m_nSelLine, name); }

void CKestrovaDoc::EndChange() { m_history.End(); }

std::string CKestrovaDoc::GetUndoName() const { return m_history.GetUndoName(); }

std::string CKestrovaDoc::GetRedoName() const { return m_history.GetRedoName(); }

void CKestrovaDoc::AddLines(const std::vector<CLine>& lines)
{
    CDocChangeGroup group(*this, "Add Lines");
    for (const CLine& line : lines)
        AddLine(line.m_x1, line.m_y1, line.m_x2, line.m_y2);
}

int CKestrovaDoc::DeleteLines(std::vector<int> indices)
{
    NormalisePlaces(indices, GetLineCount());
    if (indices.empty())
        return 0;
    const int nRemoved = int(indices.size());
    CDocChangeGroup group(*this, "Delete Lines");
    // The selection keeps its segment: it moves down by the number of segments removed before it.
    const int nBelow = int(std::lower_bound(indices.begin(), indices.end(), m_nSelLine) - indices.begin());
    if (m_nSelLine >= 0)
        m_nSelLine -= nBelow;
    m_gunsight.RemoveLinesAt(std::move(indices));
    SetModifiedFlag();
    UpdateAllViews(nullptr, 0);
    return nRemoved;
}

void CKestrovaDoc::OnEditUndo()
{
    const int nMarker = m_history.GetMarker();
    const CGunsightHistory::Undone undone = m_history.Undo(m_nSelLine);
    if (nMarker == addLine) {
        if (undone == CGunsightHistory::undoneLine)
            SetModifiedFlag();
        UpdateAllViews(nullptr, 0);
    } else if (nMarker == addCircle) {
        if (undone == CGunsightHistory::undoneCircle)
            UpdateAllViews(nullptr, 0);
        UpdateAllViews(nullptr, 0);
        // Closing must ask before this change is lost, like any other.
        if (undone == CGunsightHistory::undoneCircle)
            SetModifiedFlag();
    } else if (undone == CGunsightHistory::undoneChange) {
        SetModifiedFlag();
        UpdateAllViews(nullptr, 0);
    }
}

void CKestrovaDoc::OnUpdateEditUndo(CCmdUI* pCmdUI) const { pCmdUI->Enable(CanUndo()); }

bool CKestrovaDoc::CanUndo() const
{
    // A change kept whole can be taken back even when it left the document empty.
    const int nMarker = m_history.GetMarker();
    return nMarker == addChange || ((GetLineCount() > 0 || GetCircleCount() > 0) && nMarker != addNone);
}

void CKestrovaDoc::OnEditRedo()
{
    if (!m_history.Redo(m_nSelLine))
        return;
    SetModifiedFlag();
    UpdateAllViews(nullptr, 0);
}

void CKestrovaDoc::OnUpdateEditRedo(CCmdUI* pCmdUI) const { pCmdUI->Enable(CanRedo()); }
