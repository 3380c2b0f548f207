// Undo, Redo and the changes kept whole for them, over the gunsight's history (history.h): the
// editor adds the selection, the modified flag and the repaints.

#include "editor.h"

#include <algorithm>

void CGunsightEditor::CRecorder::Note(CGunsightStep step)
{
    // Places chosen before a change may name other segments after it; the designer's commands
    // choose afresh what they made.
    if (!m_editor.m_bKeepSelection)
        m_editor.m_selection.Clear();
    m_editor.m_history.Note(std::move(step));
}

void CGunsightEditor::BeginChange(std::string_view name) { m_history.Begin(m_nSelLine, name); }

void CGunsightEditor::EndChange() { m_history.End(); }

std::string CGunsightEditor::GetUndoName() const { return m_history.GetUndoName(); }

std::string CGunsightEditor::GetRedoName() const { return m_history.GetRedoName(); }

void CGunsightEditor::AddLines(const std::vector<CLine>& lines)
{
    if (lines.empty())
        return;
    // One insertion of them all: one step however many they are.
    CChangeGroup group(*this, "Add Lines");
    std::vector<int> places(lines.size());
    for (std::size_t k = 0; k < places.size(); ++k)
        places[k] = GetLineCount() + int(k);
    m_gunsight.InsertLinesAt(std::move(places), lines);
    m_history.SetMarker(addLine);
    NoteModified(true);
}

int CGunsightEditor::DeleteLines(std::vector<int> indices)
{
    NormalisePlaces(indices, GetLineCount());
    if (indices.empty())
        return 0;
    const int nRemoved = int(indices.size());
    CChangeGroup group(*this, "Delete Lines");
    // The selection keeps its segment: it moves down by the number of segments removed before it.
    const int nBelow = int(std::lower_bound(indices.begin(), indices.end(), m_nSelLine) - indices.begin());
    if (m_nSelLine >= 0)
        m_nSelLine -= nBelow;
    m_gunsight.RemoveLinesAt(std::move(indices));
    NoteModified(true);
    NoteRepaint(0);
    return nRemoved;
}

void CGunsightEditor::Undo()
{
    const int nMarker = m_history.GetMarker();
    const CGunsightHistory::Undone undone = m_history.Undo(m_nSelLine);
    if (nMarker == addLine) {
        if (undone == CGunsightHistory::undoneLine)
            NoteModified(true);
        NoteRepaint(0);
    } else if (nMarker == addCircle) {
        if (undone == CGunsightHistory::undoneCircle)
            NoteRepaint(0);
        NoteRepaint(0);
        // Closing must ask before this change is lost, like any other.
        if (undone == CGunsightHistory::undoneCircle)
            NoteModified(true);
    } else if (undone == CGunsightHistory::undoneChange) {
        NoteModified(true);
        NoteRepaint(0);
    }
}

bool CGunsightEditor::CanUndo() const
{
    // A change kept whole can be taken back even when it left the document empty.
    const int nMarker = m_history.GetMarker();
    return nMarker == addChange || ((GetLineCount() > 0 || GetCircleCount() > 0) && nMarker != addNone);
}

void CGunsightEditor::Redo()
{
    if (!m_history.Redo(m_nSelLine))
        return;
    NoteModified(true);
    NoteRepaint(0);
}
