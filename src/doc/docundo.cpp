// Undo, Redo and the changes kept whole for them.
//
// Undo is one level. After a plain addition it takes back the last segment or the last circle,
// as it always has. After a change kept whole (a Modify, a segment added with its mirror images,
// segments removed together) it puts back everything as it was: the same values in the same
// places, circles with their numbers and ticks, the selection and the circle counter. Whatever
// an Undo did is itself recorded, so Redo is the same taking back, of the Undo.
//
// Every change to the two lists goes through the four primitives below. While a change is being
// recorded they note each step; outside one, the kept changes no longer describe the lists, so
// they are forgotten rather than applied to the wrong places later.

#include "kestrovadoc.h"

#include "res/resource.h"

#include <algorithm>

namespace {
// Ascending, without repeats, and only places from 0 to nCount - 1.
void NormalisePlaces(std::vector<int>& indices, int nCount)
{
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    indices.erase(std::remove_if(indices.begin(), indices.end(), [nCount](int i) { return i < 0 || i >= nCount; }),
                  indices.end());
}
}  // namespace

void CKestrovaDoc::Record(CDocChange::Step step)
{
    // Places chosen before a change may name other segments after it; the designer's commands
    // choose afresh what they made.
    if (!m_bKeepSelection)
        m_selection.Clear();
    if (m_pRecording)
        m_pRecording->m_steps.push_back(std::move(step));
    else
        ForgetChanges();
}

void CKestrovaDoc::ForgetChanges()
{
    if (m_nLastAdd == addChange)
        m_nLastAdd = addNone;
    m_lastChange = {};
    m_redo = {};
}

void CKestrovaDoc::StartRecording(CDocChange& change)
{
    change.m_nSelBefore = m_nSelLine;
    change.m_nCounterBefore = m_nCircleCount;
    m_pRecording = &change;
}

void CKestrovaDoc::InsertLinesAt(std::vector<int> indices, std::vector<CLine> lines)
{
    Touch();
    indices.resize(std::min(indices.size(), lines.size()));
    lines.resize(indices.size());
    if (indices.empty())
        return;
    if (indices.size() == 1) {
        const int i = std::clamp(indices[0], 0, GetLineCount());
        m_lines.insert(m_lines.begin() + i, lines[0]);
        indices[0] = i;
    } else {
        // One merge for many places, so that putting back thousands of removed segments costs
        // one pass over the list.
        std::vector<CLine> merged;
        merged.reserve(m_lines.size() + lines.size());
        std::size_t nOld = 0;
        std::size_t j = 0;
        while (nOld < m_lines.size() || j < lines.size()) {
            if (j < lines.size() && (nOld == m_lines.size() || std::size_t(indices[j]) <= merged.size())) {
                indices[j] = int(merged.size());
                merged.push_back(lines[j++]);
            } else {
                merged.push_back(m_lines[nOld++]);
            }
        }
        m_lines.swap(merged);
    }
    CDocChange::Step step;
    step.m_kind = CDocChange::Step::linesInserted;
    step.m_indices = std::move(indices);
    Record(std::move(step));
}

void CKestrovaDoc::RemoveLinesAt(std::vector<int> indices)
{
    Touch();
    NormalisePlaces(indices, GetLineCount());
    if (indices.empty())
        return;
    CDocChange::Step step;
    step.m_kind = CDocChange::Step::linesRemoved;
    step.m_lines.reserve(indices.size());
    if (indices.size() == 1) {
        step.m_lines.push_back(m_lines[std::size_t(indices[0])]);
        m_lines.erase(m_lines.begin() + indices[0]);
    } else {
        std::size_t nKept = 0;
        std::size_t j = 0;
        for (std::size_t i = 0; i < m_lines.size(); ++i) {
            if (j < indices.size() && std::size_t(indices[j]) == i) {
                step.m_lines.push_back(m_lines[i]);
                ++j;
            } else {
                m_lines[nKept++] = m_lines[i];
            }
        }
        m_lines.resize(nKept);
    }
    step.m_indices = std::move(indices);
    Record(std::move(step));
}

void CKestrovaDoc::ReplaceLinesAt(std::vector<int> indices, std::vector<CLine> lines)
{
    Touch();
    indices.resize(std::min(indices.size(), lines.size()));
    lines.resize(indices.size());
    if (indices.empty())
        return;
    // In place, keeping what was there: the step holds the old values, the list the new.
    const std::size_t nCount = m_lines.size();
    std::size_t nKept = 0;
    for (std::size_t k = 0; k < indices.size(); ++k) {
        const int i = indices[k];
        if (i < 0 || std::size_t(i) >= nCount)
            continue;
        std::swap(m_lines[std::size_t(i)], lines[k]);
        indices[nKept] = i;
        lines[nKept] = lines[k];
        ++nKept;
    }
    indices.resize(nKept);
    lines.resize(nKept);
    CDocChange::Step step;
    step.m_kind = CDocChange::Step::linesReplaced;
    step.m_indices = std::move(indices);
    step.m_lines = std::move(lines);
    Record(std::move(step));
}

void CKestrovaDoc::InsertCircleAt(int nIndex, std::unique_ptr<CCircle> pCircle)
{
    Touch();
    if (!pCircle)
        return;
    nIndex = std::clamp(nIndex, 0, GetCircleCount());
    m_circles.insert(m_circles.begin() + nIndex, std::move(pCircle));
    CDocChange::Step step;
    step.m_kind = CDocChange::Step::circleInserted;
    step.m_nCircle = nIndex;
    Record(std::move(step));
}

void CKestrovaDoc::RemoveCircleAt(int nIndex)
{
    Touch();
    if (!GetCircle(nIndex))
        return;
    CDocChange::Step step;
    step.m_kind = CDocChange::Step::circleRemoved;
    step.m_nCircle = nIndex;
    step.m_pCircle = std::move(m_circles[std::size_t(nIndex)]);
    m_circles.erase(m_circles.begin() + nIndex);
    // Kept only while a change is recorded; otherwise freed with the step.
    Record(std::move(step));
}

void CKestrovaDoc::Revert(CDocChange& change)
{
    if (change.IsEmpty())
        return;
    for (auto it = change.m_steps.rbegin(); it != change.m_steps.rend(); ++it) {
        switch (it->m_kind) {
        case CDocChange::Step::linesInserted: RemoveLinesAt(std::move(it->m_indices)); break;
        case CDocChange::Step::linesRemoved: InsertLinesAt(std::move(it->m_indices), std::move(it->m_lines)); break;
        case CDocChange::Step::circleInserted: RemoveCircleAt(it->m_nCircle); break;
        case CDocChange::Step::circleRemoved: InsertCircleAt(it->m_nCircle, std::move(it->m_pCircle)); break;
        case CDocChange::Step::linesReplaced: ReplaceLinesAt(std::move(it->m_indices), std::move(it->m_lines)); break;
        }
    }
    m_nSelLine = change.m_nSelBefore;
    m_nCircleCount = change.m_nCounterBefore;
    change = {};
    SetModifiedFlag();
    UpdateAllViews(nullptr, 0);
}

void CKestrovaDoc::BeginChange(std::string_view name)
{
    if (m_nChangeDepth++ > 0)
        return;
    m_pending = {};
    m_pending.m_strName = std::string(name);
    StartRecording(m_pending);
}

void CKestrovaDoc::EndChange()
{
    if (m_nChangeDepth == 0 || --m_nChangeDepth > 0)
        return;
    m_pRecording = nullptr;
    if (m_pending.IsEmpty())
        return;
    m_lastChange = std::move(m_pending);
    m_pending = {};
    m_nLastAdd = addChange;
    m_redo = {};
}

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
    RemoveLinesAt(std::move(indices));
    SetModifiedFlag();
    UpdateAllViews(nullptr, 0);
    return nRemoved;
}

void CKestrovaDoc::OnEditUndo()
{
    const int nMarker = m_nLastAdd;
    CDocChange kept = std::move(m_lastChange);
    m_lastChange = {};
    CDocChange done;
    done.m_strName = nMarker == addLine ? "Add Line" : nMarker == addCircle ? "Add Circle" : kept.m_strName;
    StartRecording(done);
    if (nMarker == addLine) {
        --m_nSelLine;
        DeleteLine(GetLineCount() - 1);
        UpdateAllViews(nullptr, 0);
    } else if (nMarker == addCircle) {
        const int nCircles = GetCircleCount();
        DeleteCircle(nCircles - 1);
        --m_nCircleCount;
        UpdateAllViews(nullptr, 0);
        // Closing must ask before this change is lost, like any other.
        if (GetCircleCount() < nCircles)
            SetModifiedFlag();
    } else if (nMarker == addChange) {
        Revert(kept);
    }
    m_pRecording = nullptr;
    m_nLastAdd = addNone;
    m_redo = std::move(done);
    m_nRedoMarker = nMarker;
}

void CKestrovaDoc::OnUpdateEditUndo(CCmdUI* pCmdUI) const { pCmdUI->Enable(CanUndo()); }

bool CKestrovaDoc::CanUndo() const
{
    // A change kept whole can be taken back even when it left the document empty.
    return m_nLastAdd == addChange || ((GetLineCount() > 0 || GetCircleCount() > 0) && m_nLastAdd != addNone);
}

void CKestrovaDoc::OnEditRedo()
{
    if (m_redo.IsEmpty())
        return;
    CDocChange undone = std::move(m_redo);
    m_redo = {};
    CDocChange done;
    done.m_strName = undone.m_strName;
    StartRecording(done);
    Revert(undone);
    m_pRecording = nullptr;
    // Undo now takes the change back again as it did the first time.
    m_nLastAdd = m_nRedoMarker;
    if (m_nLastAdd == addChange)
        m_lastChange = std::move(done);
}

void CKestrovaDoc::OnUpdateEditRedo(CCmdUI* pCmdUI) const { pCmdUI->Enable(CanRedo()); }

std::string CKestrovaDoc::GetUndoName() const
{
    switch (m_nLastAdd) {
    case addLine: return "Add Line";
    case addCircle: return "Add Circle";
    case addChange: return m_lastChange.GetName();
    default: return {};
    }
}

std::string CKestrovaDoc::GetRedoName() const { return m_redo.GetName(); }
