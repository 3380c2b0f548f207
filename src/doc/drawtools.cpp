// The sight designer's tools on the document: segments added with their mirror images, and the
// Mirror commands on the selected segment. Each addition is one change for Undo.

#include "kestrovadoc.h"

#include "res/resource.h"

int CKestrovaDoc::AddLineMirrored(int x1, int y1, int x2, int y2, EMirror mode)
{
    const CLine line(x1, y1, x2, y2);
    std::vector<CLine> lines = MirrorImages(line, mode);
    if (lines.empty()) {
        AddLine(x1, y1, x2, y2);
        return 1;
    }
    // MirrorImages leaves out the segment itself, so it goes in front and AddLines adds them all
    // as one change.
    lines.insert(lines.begin(), line);
    AddLines(lines);
    return int(lines.size());
}

void CKestrovaDoc::OnEditMirror(unsigned nID)
{
    const CLine* pLine = GetLine(m_nSelLine);
    if (!pLine)
        return;
    const EMirror mode = nID == ID_EDIT_MIRROR_LEFT_RIGHT ? EMirror::leftRight
                         : nID == ID_EDIT_MIRROR_UP_DOWN  ? EMirror::upDown
                                                          : EMirror::fourWays;
    // Worked out before AddLines, which can move the segments in memory while pLine still refers
    // to one.
    const std::vector<CLine> images = MirrorImages(*pLine, mode);
    if (images.empty())
        return;  // the segment is its own image: nothing to add
    AddLines(images);
    UpdateAllViews(nullptr, 0);
}

void CKestrovaDoc::OnUpdateEditMirror(CCmdUI* pCmdUI) { pCmdUI->Enable(GetLine(m_nSelLine) != nullptr); }
