#include "history.h"

#include <algorithm>
#include <utility>

namespace {
// Keeps the newest changes only.
void Push(std::vector<CGunsightChange>& stack, CGunsightChange&& change)
{
    stack.push_back(std::move(change));
    if (stack.size() > std::size_t(CGunsightHistory::kDepth))
        stack.erase(stack.begin(), stack.end() - CGunsightHistory::kDepth);
}

CGunsightChange Pop(std::vector<CGunsightChange>& stack)
{
    if (stack.empty())
        return {};
    CGunsightChange change = std::move(stack.back());
    stack.pop_back();
    return change;
}
}  // namespace

CGunsightHistory::CGunsightHistory(CGunsight& gunsight) : m_gunsight(gunsight) { m_gunsight.SetRecorder(this); }

CGunsightHistory::~CGunsightHistory() { m_gunsight.SetRecorder(nullptr); }

void CGunsightHistory::Note(CGunsightStep step)
{
    if (m_pRecording)
        m_pRecording->m_steps.push_back(std::move(step));
    else
        Forget();
}

void CGunsightHistory::Forget()
{
    if (m_nMarker == addChange)
        m_nMarker = addNone;
    m_undo.clear();
    m_redo.clear();
}

void CGunsightHistory::StartRecording(CGunsightChange& change, int nSel)
{
    change.m_nSelBefore = nSel;
    change.m_nCounterBefore = m_gunsight.GetCircleCounter();
    m_pRecording = &change;
}

void CGunsightHistory::Revert(CGunsightChange& change, int& nSel)
{
    for (auto it = change.m_steps.rbegin(); it != change.m_steps.rend(); ++it) {
        switch (it->m_kind) {
        case CGunsightStep::linesInserted: m_gunsight.RemoveLinesAt(std::move(it->m_indices)); break;
        case CGunsightStep::linesRemoved:
            m_gunsight.InsertLinesAt(std::move(it->m_indices), std::move(it->m_lines));
            break;
        case CGunsightStep::circleInserted: m_gunsight.RemoveCircleAt(it->m_nCircle); break;
        case CGunsightStep::circleRemoved: m_gunsight.InsertCircleAt(it->m_nCircle, std::move(it->m_circle)); break;
        case CGunsightStep::linesReplaced:
            m_gunsight.ReplaceLinesAt(std::move(it->m_indices), std::move(it->m_lines));
            break;
        }
    }
    nSel = change.m_nSelBefore;
    m_gunsight.SetCircleCounter(change.m_nCounterBefore);
    change = {};
}

void CGunsightHistory::Begin(int nSel, std::string_view name)
{
    if (m_nDepth++ > 0)
        return;
    m_pending = {};
    m_pending.m_strName = std::string(name);
    StartRecording(m_pending, nSel);
}

bool CGunsightHistory::End()
{
    if (m_nDepth == 0 || --m_nDepth > 0)
        return false;
    m_pRecording = nullptr;
    if (m_pending.IsEmpty())
        return false;
    Push(m_undo, std::move(m_pending));
    m_pending = {};
    m_nMarker = addChange;
    m_redo.clear();
    return true;
}

CGunsightHistory::Undone CGunsightHistory::Undo(int& nSel)
{
    const int nMarker = m_nMarker;
    // The kept change goes whatever the marker says: once the marker no longer names it (a step
    // of the selection), nothing will take it back.
    CGunsightChange kept = Pop(m_undo);
    CGunsightChange done;
    done.m_strName = nMarker == addLine ? "Add Line" : nMarker == addCircle ? "Add Circle" : kept.m_strName;
    StartRecording(done, nSel);
    Undone undone = undoneNothing;
    if (nMarker == addLine) {
        const int nLines = m_gunsight.GetLineCount();
        m_gunsight.RemoveLinesAt({nLines - 1});
        if (m_gunsight.GetLineCount() < nLines)
            undone = undoneLine;
        // A selection on the segment taken back, or past the end, is past the end again; one on
        // another segment stays there.
        nSel = std::min(nSel, m_gunsight.GetLineCount());
    } else if (nMarker == addCircle) {
        const int nCircles = m_gunsight.GetCircleCount();
        m_gunsight.RemoveCircleAt(nCircles - 1);
        m_gunsight.SetCircleCounter(m_gunsight.GetCircleCounter() - 1);
        if (m_gunsight.GetCircleCount() < nCircles)
            undone = undoneCircle;
    } else if (nMarker == addChange && !kept.IsEmpty()) {
        Revert(kept, nSel);
        undone = undoneChange;
    }
    m_pRecording = nullptr;
    m_nMarker = addNone;
    // An Undo that took nothing back leaves nothing for Redo.
    if (done.IsEmpty())
        m_redo.clear();
    else
        Push(m_redo, std::move(done));
    m_nRedoMarker = nMarker;
    return undone;
}

bool CGunsightHistory::Redo(int& nSel)
{
    CGunsightChange undone = Pop(m_redo);
    if (undone.IsEmpty())
        return false;
    CGunsightChange done;
    done.m_strName = undone.m_strName;
    StartRecording(done, nSel);
    Revert(undone, nSel);
    m_pRecording = nullptr;
    // Undo now takes the change back again as it did the first time.
    m_nMarker = m_nRedoMarker;
    if (m_nMarker == addChange)
        Push(m_undo, std::move(done));
    return true;
}

std::string CGunsightHistory::GetUndoName() const
{
    switch (m_nMarker) {
    case addLine: return "Add Line";
    case addCircle: return "Add Circle";
    case addChange: return m_undo.empty() ? std::string() : m_undo.back().m_strName;
    default: return {};
    }
}

std::string CGunsightHistory::GetRedoName() const { return m_redo.empty() ? std::string() : m_redo.back().m_strName; }
