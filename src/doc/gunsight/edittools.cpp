// The sight designer's tools on the gunsight: segments added with their mirror images, the
// Mirror commands on the selected segment, and rings. Each addition is one change for Undo.

#include "editor.h"

int CGunsightEditor::AddLineMirrored(int x1, int y1, int x2, int y2, EMirror mode)
{
    const CLine line(x1, y1, x2, y2);
    std::vector<CLine> lines = MirrorImages(line, mode);
    if (lines.empty()) {
        AddLine(x1, y1, x2, y2);
        return 1;
    }
    lines.insert(lines.begin(), line);
    CChangeGroup group(*this, "Add Line");
    AddLines(lines);
    return int(lines.size());
}

void CGunsightEditor::MirrorSelected(EMirror mode)
{
    if (!m_selection.IsEmpty()) {
        MirrorSelection(mode);
        return;
    }
    const CLine* pLine = std::as_const(*this).GetLine(m_nSelLine);
    if (!pLine)
        return;
    const std::vector<CLine> images = MirrorImages(*pLine, mode);
    if (images.empty())
        return;  // the segment is its own image: nothing to add
    CChangeGroup group(*this, "Mirror");
    AddLines(images);
    NoteRepaint(0);
}

void CGunsightEditor::InsertRing(const CRing& ring)
{
    if (ring.m_nStyle == CRing::ticks) {
        m_gunsight.AddRing(ring, m_nOriginX, m_nOriginY);
        m_history.SetMarker(addCircle);
        NoteModified(true);
    } else {
        const std::vector<CLine> lines = SolidRingSegments(ring.m_x, ring.m_y, ring.m_r);
        if (lines.empty())
            return;
        const bool bNoneSelected = m_nSelLine == GetLineCount();
        CChangeGroup group(*this, "Insert Ring");
        AddLines(lines);
        if (bNoneSelected)
            m_nSelLine = GetLineCount();
    }
    NoteRepaint(0);
}
