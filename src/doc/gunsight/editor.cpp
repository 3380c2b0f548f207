/*
 * Carries out the basic edits of a gunsight: each adding method changes m_gunsight, then sets the
 * undo marker to what was added, then reports through NoteModified. Reading goes through the free
 * functions of the same names, and NoteRead brings history, marker and modified flag in line with
 * what they added.
 */
#include "editor.h"

CGunsightEditor::CGunsightEditor() { m_gunsight.SetRecorder(&m_recorder); }

CGunsightEditor::~CGunsightEditor() = default;

void CGunsightEditor::NoteModified(bool) {}

void CGunsightEditor::NoteRepaint(int) {}

void CGunsightEditor::AddLine(int x1, int y1, int x2, int y2)
{
    m_gunsight.AddLine(CLine(x1, y1, x2, y2));
    m_history.SetMarker(addLine);
    NoteModified(true);
}

void CGunsightEditor::AppendCircle(int nNumber, int x, int y, int r)
{
    m_gunsight.AppendCircle(nNumber, x, y, r);
    m_history.SetMarker(addCircle);
    NoteModified(true);
}

void CGunsightEditor::AddCircle(int px, int py, int nRadius, int nZoom)
{
    m_gunsight.AddCircle(px, py, nRadius, nZoom, m_nOriginX, m_nOriginY);
    m_history.SetMarker(addCircle);
    NoteModified(true);
}

void CGunsightEditor::DeleteLine(int nIndex)
{
    if (!std::as_const(*this).GetLine(nIndex))
        return;
    m_gunsight.RemoveLinesAt({nIndex});
    NoteModified(true);
}

void CGunsightEditor::DeleteCircle(int nIndex)
{
    if (!GetCircle(nIndex))
        return;
    m_gunsight.RemoveCircleAt(nIndex);
    NoteRepaint(0);
}

void CGunsightEditor::ClearGunsight()
{
    m_history.Forget();
    m_selection.Clear();
    m_gunsight.ClearLines();
    // With the list empty, 0 equals GetLineCount(), which stands for no selection.
    m_nSelLine = 0;
    // From the last to the first, so that the places still to be deleted do not shift.
    for (int i = GetCircleCount() - 1; i >= 0; --i)
        DeleteCircle(i);
    NoteModified(false);
}

QByteArray CGunsightEditor::FormatGunsight() const { return ::FormatGunsight(m_gunsight); }

void CGunsightEditor::NoteRead(const CGstRead& read)
{
    // What was read is no change to take back one by one: the history starts here.
    m_history.Forget();
    // As AppendCircle and AddLine leave them: the circles are read first, then the segments.
    if (read.m_bAddedCircles)
        m_history.SetMarker(addCircle);
    // Set after the circles' marker, so a text with both leaves addLine.
    if (read.m_bAddedLines)
        m_history.SetMarker(addLine);
    if (read.m_bAddedCircles || read.m_bAddedLines)
        NoteModified(true);
}

void CGunsightEditor::ReadGunsightText(std::string_view text) { NoteRead(::ReadGunsightText(text, m_gunsight)); }

void CGunsightEditor::ReadAsOpened(std::string_view text)
{
    ReadGunsightText(text);
    m_nSelLine = GetLineCount();
    // Must come last: NoteRead has set the flag to true if the text added anything.
    NoteModified(false);
}

void CGunsightEditor::ParseCircleLine(std::string_view line)
{
    ::ParseCircleLine(line, m_gunsight);
    m_history.SetMarker(addCircle);
    NoteModified(true);
}
