/*
 * Keeps the undo and redo stacks of one gunsight by listening to the primitive steps it reports.
 * While a change is being recorded, each step goes into the change m_pRecording points to. Outside
 * one, a step is either kept as a plain addition or makes the stacks forget. Undo and Redo run the
 * gunsight's own primitives under a fresh recording, so the opposite change is gathered as a
 * by-product and pushed on the other stack. The marker picks what Undo does, and after an Undo it
 * is taken again from the top of the undo stack.
 */
#include "history.h"

#include <algorithm>
#include <utility>

void CGunsightChangeStack::Push(CGunsightChange&& change, std::size_t nMaxSteps, std::size_t nMaxBytes)
{
    // Weighed once, before the move. The same stored figure is subtracted when the change leaves
    // at either end, so the total stays exact without a walk.
    change.m_nBytes = change.Bytes();
    m_nBytes += change.m_nBytes;
    m_changes.push_back(std::move(change));
    while (m_changes.size() > 1 && (m_changes.size() > nMaxSteps || m_nBytes > nMaxBytes)) {
        m_nBytes -= m_changes.front().m_nBytes;
        m_changes.pop_front();
    }
}

CGunsightChange CGunsightChangeStack::Pop()
{
    if (m_changes.empty())
        return {};
    CGunsightChange change = std::move(m_changes.back());
    m_changes.pop_back();
    m_nBytes -= change.m_nBytes;
    return change;
}

void CGunsightChangeStack::clear()
{
    m_changes.clear();
    m_nBytes = 0;
}

namespace {
constexpr std::size_t kMaxSteps = std::size_t(CGunsightHistory::kMaxSteps);
constexpr std::size_t kMaxBytes = CGunsightHistory::kMaxBytes;
}  // namespace

// The gunsight is held by reference and also called by the destructor, so it must outlive the
// history.
CGunsightHistory::CGunsightHistory(CGunsight& gunsight) : m_gunsight(gunsight) { m_gunsight.SetRecorder(this); }

CGunsightHistory::~CGunsightHistory() { m_gunsight.SetRecorder(nullptr); }

std::size_t CGunsightChange::Bytes() const
{
    // Capacities rather than sizes are counted, since that is the memory really held.
    std::size_t n = sizeof(CGunsightChange) + m_strName.capacity();
    for (const CGunsightStep& step : m_steps)
        n += sizeof(CGunsightStep) + step.m_indices.capacity() * sizeof(int) + step.m_lines.capacity() * sizeof(CLine) +
             step.m_circle.m_ticks.capacity() * sizeof(CLine);
    return n;
}

std::size_t CGunsightHistory::GetBytes() const { return m_undo.Bytes() + m_redo.Bytes(); }

void CGunsightHistory::Note(CGunsightStep step)
{
    // Also the way steps made by Undo and Redo themselves are caught, so they never reach the
    // tests below.
    if (m_pRecording) {
        m_pRecording->m_steps.push_back(std::move(step));
        return;
    }
    // A plain addition at the end (AddLine, AppendCircle and AddCircle outside a change) is kept
    // as a change of its own; any other change made outside one leaves the kept ones not fitting.
    const bool bLine = step.m_kind == CGunsightStep::linesInserted && step.m_indices.size() == 1 &&
                       step.m_indices[0] == m_gunsight.GetLineCount() - 1;
    // The step is compared with the list as it is after the insertion: place 7 in a list now 8
    // long is an addition at the end.
    const bool bCircle = step.m_kind == CGunsightStep::circleInserted &&
                         step.m_nCircle == m_gunsight.GetCircleCount() - 1;
    if (!bLine && !bCircle) {
        Forget();
        return;
    }
    CGunsightChange change;
    change.m_nMarker = bLine ? addLine : addCircle;
    change.m_strName = bLine ? "Add Line" : "Add Circle";
    change.m_nCounterBefore = m_gunsight.GetCircleCounter();
    change.m_steps.push_back(std::move(step));
    m_undo.Push(std::move(change), kMaxSteps, kMaxBytes);
    // What Redo held was recorded against the list before this addition, and its places may no
    // longer fit.
    m_redo.clear();
}

// Only addChange is reset, because it can't be undone without its kept steps. addLine and
// addCircle still work from the end of the list.
void CGunsightHistory::Forget()
{
    if (m_nMarker == addChange)
        m_nMarker = addNone;
    m_undo.clear();
    m_redo.clear();
}

// The gunsight's steps go straight into the caller's object, so m_pRecording must be cleared
// before that object is moved or goes out of scope.
void CGunsightHistory::StartRecording(CGunsightChange& change, int nSel)
{
    change.m_nSelBefore = nSel;
    change.m_nCounterBefore = m_gunsight.GetCircleCounter();
    m_pRecording = &change;
}

void CGunsightHistory::Revert(CGunsightChange& change, int& nSel)
{
    // Newest first, because each step's places hold only for the list as that step left it. With
    // an insertion at 5 and then one at 2, place 2 has to go first for 5 to be right again.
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
    // The steps were moved from, so the change is emptied and can't be applied twice.
    change = {};
}

void CGunsightHistory::Begin(int nSel, std::string_view name)
{
    // Only the outermost Begin sets the name and the selection; those of nested ones are ignored.
    if (m_nDepth++ > 0)
        return;
    m_pending = {};
    m_pending.m_strName = std::string(name);
    StartRecording(m_pending, nSel);
}

bool CGunsightHistory::End()
{
    // An End without a Begin does nothing, and an inner End only lowers the depth.
    if (m_nDepth == 0 || --m_nDepth > 0)
        return false;
    m_pRecording = nullptr;
    // A group without steps leaves the marker and Redo as they were.
    if (m_pending.IsEmpty())
        return false;
    m_pending.m_nMarker = addChange;
    m_undo.Push(std::move(m_pending), kMaxSteps, kMaxBytes);
    m_pending = {};
    m_nMarker = addChange;
    m_redo.clear();
    return true;
}

CGunsightHistory::Undone CGunsightHistory::Undo(int& nSel)
{
    const int nMarker = m_nMarker;
    // The newest kept change, when it is what the marker names; a plain addition may also be
    // known by the marker alone (the last segment of a file read).
    CGunsightChange kept;
    // When the top of the stack is of another kind than the marker, it stays there and kept
    // remains empty.
    if (nMarker != addNone && !m_undo.empty() && m_undo.back().m_nMarker == nMarker)
        kept = m_undo.Pop();
    CGunsightChange done;
    done.m_strName = nMarker == addLine ? "Add Line" : nMarker == addCircle ? "Add Circle" : kept.m_strName;
    StartRecording(done, nSel);
    Undone undone = undoneNothing;
    if (nMarker == addLine) {
        const int nLines = m_gunsight.GetLineCount();
        // In an empty list this asks for place -1, which is left out; the count then stays the
        // same and undoneNothing is returned.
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
    // The next Undo takes back the change before.
    m_nMarker = m_undo.empty() ? addNone : m_undo.back().m_nMarker;
    // An Undo that took nothing back leaves nothing for Redo.
    if (done.IsEmpty()) {
        m_redo.clear();
    } else {
        // Carried along so that Redo can restore the marker this Undo started from.
        done.m_nMarker = nMarker;
        m_redo.Push(std::move(done), kMaxSteps, kMaxBytes);
    }
    return undone;
}

bool CGunsightHistory::Redo(int& nSel)
{
    CGunsightChange undone = m_redo.Pop();
    if (undone.IsEmpty())
        return false;
    CGunsightChange done;
    done.m_strName = undone.m_strName;
    done.m_nMarker = undone.m_nMarker;
    StartRecording(done, nSel);
    // Brings back the selection and counter as they were when Undo was called.
    Revert(undone, nSel);
    m_pRecording = nullptr;
    // Undo now takes the change back again as it did the first time.
    m_nMarker = done.m_nMarker;
    // Redo's stack isn't cleared here, so further Redos can follow.
    m_undo.Push(std::move(done), kMaxSteps, kMaxBytes);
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
