// The Modify command: the selected segment and one circle corrected by typing their numbers.
// The document is changed only after the dialog was applied; a changed segment goes to the end
// of the list, a changed circle is removed and made again as if drawn at 100 % about its new
// centre. Undo right after it puts back exactly what it replaced or removed.

#include "kestrovadoc.h"

#include "docprompts.h"

#include "res/resource.h"

void CKestrovaDoc::OnModify()
{
    const CLine* pLine = std::as_const(*this).GetLine(m_nSelLine);
    const int n = GetCircleCount();
    if (!pLine && n == 0) {
        DocPrompts().Notice(QStringLiteral("No Line Selected! You must first select a line."));
        return;
    }

    CModifyData data;
    data.m_nMode = !pLine ? CModifyData::modeCircles : n == 0 ? CModifyData::modeLine : CModifyData::modeBoth;
    if (pLine) {
        data.m_nX1 = pLine->m_x1;
        data.m_nY1 = pLine->m_y1;
        data.m_nX2 = pLine->m_x2;
        data.m_nY2 = pLine->m_y2;
    }
    data.m_circles.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const CCircle* pCircle = GetCircle(i);
        data.m_circles.push_back({pCircle->GetX(), pCircle->GetY(), pCircle->GetR()});
    }

    if (DocPrompts().RunModify(data) == IDOK) {
        // One change for Undo: it puts back what was replaced or removed, where it was.
        CChangeGroup group(*this, "Modify");
        if (pLine && (data.m_nX1 != pLine->m_x1 || data.m_nY1 != pLine->m_y1 || data.m_nX2 != pLine->m_x2 ||
                      data.m_nY2 != pLine->m_y2)) {
            // The selection index stays: it now names the segment that followed the old one.
            DeleteLine(m_nSelLine);
            AddLine(data.m_nX1, data.m_nY1, data.m_nX2, data.m_nY2);
        }
        if (n > 0 && data.m_bCircleChanged) {
            DeleteCircle(data.m_nSelCircle);
            m_gunsight.SetCircleCounter(m_gunsight.GetCircleCounter() - 1);
            // A circle taken away is a change to save even when none replaces it (radius 0).
            SetModifiedFlag();
            if (data.m_nCircleR != 0)
                AddCircle(m_nOriginX + data.m_nCircleX, m_nOriginY - data.m_nCircleY, data.m_nCircleR, 1);
        }
    }
    UpdateAllViews(nullptr, 0);
}
