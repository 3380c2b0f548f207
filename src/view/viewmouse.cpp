// Mouse drawing and panning in the drawing area. A drag records its start on the press, shows
// a rubber band in inversion mode while moving (each band erased by drawing it once more), and
// changes the document once, on the release.
#include "view/kestrovaview.h"
#include "render/viewmapping.h"

#include "doc/kestrovadoc.h"

#include <QMouseEvent>
#include <algorithm>
#include <cstdlib>

bool CKestrovaView::IsInside(QPoint point) const
{
    return m_nLeft < point.x() && point.x() < m_nRight && m_nTop < point.y() && point.y() < m_nBottom;
}

QPoint CKestrovaView::Confine(QPoint point) const
{
    return {std::clamp(point.x(), m_rcClip.left, m_rcClip.right - 1),
            std::clamp(point.y(), m_rcClip.top, m_rcClip.bottom - 1)};
}

// While a drag lasts the pointer stays on the frame control, as if it could not leave it: a
// position beyond it is taken at the nearest pixel of the frame and the pointer is put there.
void CKestrovaView::ConfinePointer(QPoint& point)
{
    if (m_rcClip.Width() <= 0 || m_rcClip.Height() <= 0)
        return;
    const QPoint confined = Confine(point);
    if (confined == point)
        return;
    point = confined;
    QCursor::setPos(mapToGlobal(MouseFromFormPoint(confined)));
}

void CKestrovaView::OnMouseMove(QPoint point)
{
    if (IsInside(point)) {
        const QPoint units = ReadoutUnits(point, m_ptCenter, m_nPanX, m_nPanY, m_nZoom);
        SetDlgItemInt(IDC_CURRENT_X, units.x());
        SetDlgItemInt(IDC_CURRENT_Y, units.y());
    } else {
        setCursor(m_hArrowCursor);
    }
    if (m_bPicking) {
        OnPickMove(point);
        return;
    }
    if (!m_bDragging)
        return;

    // A band must go onto the drawing as it now stands, or erasing it later would invert the
    // wrong pixels.
    const bool bRedrawn = DrawPending();
    m_bBandsDrawn = true;
    QRect rcBand;
    {
        CDC dc(m_imgDraw, m_rcDraw.TopLeft());
        dc.SetROP2(R2_NOT);
        if (m_bPan) {
            dc.MoveTo(m_ptStart);
            dc.LineTo(m_ptLast);
            dc.MoveTo(m_ptStart);
            dc.LineTo(point);
            rcBand = QRect(m_ptStart, m_ptLast).normalized() | QRect(m_ptStart, point).normalized();
        } else {
            const CPen oldPen = dc.SelectObject(CPen(m_nZoom, m_crLine));
            if (m_nTool == ID_TOOLS_LINE) {
                rcBand = DrawLineBand(dc, m_ptLast) | DrawLineBand(dc, point);
            } else if (m_nTool == ID_TOOLS_CIRCLE) {
                rcBand = DrawCircleBand(dc, m_ptLast) | DrawCircleBand(dc, point);
                m_nRadius = point.x() - m_ptStart.x();
            }
            dc.SelectObject(oldPen);
        }
    }
    m_ptLast = point;
    if (bRedrawn)
        ShowDrawImage();
    else
        ShowDrawImage(rcBand.adjusted(-m_nZoom - 1, -m_nZoom - 1, m_nZoom + 1, m_nZoom + 1));
}

void CKestrovaView::OnLButtonDown(QPoint point)
{
    if (!IsInside(point))
        return;
    // The Select tool only picks, on a click; a drag in pan mode still pans.
    if (m_nTool == ID_TOOLS_SELECT && !(m_nZoom > 1 && m_bPan)) {
        m_ptStart = point;
        m_ptLast = point;
        m_bPicking = true;
        // A press on what is chosen moves it; anywhere else it picks, or drags a box.
        const CPick pick = PickAt(point);
        const CKestrovaDoc* pDoc = GetDocument();
        const bool bOnChosen = pDoc && !(m_nPressModifiers & Qt::ShiftModifier) &&
                               ((pick.m_nLine >= 0 && pDoc->GetSelection().HasLine(pick.m_nLine)) ||
                                (pick.m_nCircle >= 0 && pDoc->GetSelection().HasCircle(pick.m_nCircle)));
        m_nPickDrag = bOnChosen ? EPickDrag::move : EPickDrag::click;
        m_rcClip = GetDrawAreaRect();
        return;
    }
    m_ptStart = point;
    m_ptLast = point;
    // The capture is the press's own: until the release every mouse event comes to this view,
    // wherever the pointer is.
    m_bDragging = true;
    m_rcClip = GetDrawAreaRect();

    // The point goes in as the readout shows it here.
    const QPoint units = UnitsAt(point);
    SetDlgItemInt(IDC_X1, units.x());
    SetDlgItemInt(IDC_Y1, units.y());
}

void CKestrovaView::OnLButtonUp(QPoint point)
{
    if (m_bPicking) {
        OnPickRelease(point);
        return;
    }
    if (!m_bDragging)
        return;
    m_bDragging = false;
    m_rcClip = CRect();

    CKestrovaDoc* pDoc = GetDocument();
    const int sx = m_ptStart.x();
    const int sy = m_ptStart.y();
    DrawPending();
    m_bBandsDrawn = true;
    CDC dc(m_imgDraw, m_rcDraw.TopLeft());
    dc.SetROP2(R2_NOT);

    if (m_nZoom > 1 && m_bPan) {
        // The last band is left for the repaint to replace.
        m_nPanX += sx - point.x();
        m_nPanY += sy - point.y();
        InvalidateDrawRect();
        return;
    }
    if (m_nTool == ID_TOOLS_LINE) {
        {
            const CPen oldPen = dc.SelectObject(CPen(m_nZoom, m_crLine));
            DrawLineBand(dc, m_ptLast);
            dc.SelectObject(oldPen);
        }
        const QPoint start = UnitsAt(m_ptStart);
        const QPoint end = UnitsAt(point);
        SetDlgItemInt(IDC_X2, end.x());
        SetDlgItemInt(IDC_Y2, end.y());
        if (pDoc) {
            pDoc->AddLineMirrored(start.x(), start.y(), end.x(), end.y(), GetSymmetry());
            // Ready for the next segment: nothing is highlighted.
            pDoc->SetSelLine(pDoc->GetLineCount());
        }
        InvalidateDrawRect();
        for (int nID : {IDC_X1, IDC_Y1, IDC_X2, IDC_Y2})
            SetDlgItemText(nID, QString());
    } else if (m_nTool == ID_TOOLS_CIRCLE) {
        {
            const CPen oldPen = dc.SelectObject(CPen(m_nZoom, m_crLine));
            DrawCircleBand(dc, m_ptLast);
            dc.SelectObject(oldPen);
        }
        if (pDoc) {
            // The centre is the press's readout: handed over as the pixel that is exactly those
            // units from the document's origin at this zoom.
            const QPoint centre = UnitsAt(m_ptStart);
            pDoc->AddCircle(pDoc->GetOriginX() + centre.x() * m_nZoom, pDoc->GetOriginY() - centre.y() * m_nZoom,
                            m_nRadius, m_nZoom);
        }
        InvalidateDrawRect();
    }
    ShowDrawImage();
}

QPoint CKestrovaView::UnitsAt(QPoint point) const { return ReadoutUnits(point, m_ptCenter, m_nPanX, m_nPanY, m_nZoom); }

QPoint CKestrovaView::PixelOf(QPoint units) const { return DisplayPixel(units, m_ptCenter, m_nPanX, m_nPanY, m_nZoom); }

std::vector<CLine> CKestrovaView::BandSegments(QPoint point) const
{
    const QPoint a = UnitsAt(m_ptStart);
    const QPoint b = UnitsAt(point);
    std::vector<CLine> lines = {CLine(a.x(), a.y(), b.x(), b.y())};
    for (const CLine& image : MirrorImages(lines.front(), GetSymmetry()))
        lines.push_back(image);
    return lines;
}

QRect CKestrovaView::DrawLineBand(CDC& dc, QPoint point) const
{
    QRect rc;
    for (const CLine& line : BandSegments(point)) {
        const QPoint a = PixelOf({line.m_x1, line.m_y1});
        const QPoint b = PixelOf({line.m_x2, line.m_y2});
        dc.MoveTo(a);
        dc.LineTo(b);
        rc |= QRect(a, b).normalized();
    }
    return rc;
}

QRect CKestrovaView::DrawCircleBand(CDC& dc, QPoint point) const
{
    // Round the centre and the radius as the stored circle will be.
    const QPoint c = PixelOf(UnitsAt(m_ptStart));
    const int r = (point.x() - m_ptStart.x()) / m_nZoom * m_nZoom;
    dc.SetBkMode(TRANSPARENT);
    const CBrush oldBrush = dc.SelectObject(CBrush::Hollow());
    dc.Ellipse(c.x() - r, c.y() - r, c.x() + r, c.y() + r);
    dc.SelectObject(oldBrush);
    const int nR = std::abs(r);
    return QRect(c - QPoint(nR, nR), c + QPoint(nR, nR));
}

void CKestrovaView::OnPickMove(QPoint point)
{
    const bool bFar = (point - m_ptStart).manhattanLength() > 2;
    if (m_nPickDrag == EPickDrag::move) {
        // Whole zoom steps: the selection is drawn where it would land.
        const QPoint shift(RoundSteps(point.x() - m_ptStart.x()), -RoundSteps(point.y() - m_ptStart.y()));
        if (shift != m_ptSelShift) {
            m_ptSelShift = shift;
            InvalidateDrawRect();
        }
        return;
    }
    if (m_nPickDrag == EPickDrag::click && !bFar)
        return;
    // The box: its outline inverted, the old one first, each corner once.
    const bool bRedrawn = DrawPending();
    m_bBandsDrawn = true;
    {
        CDC dc(m_imgDraw, m_rcDraw.TopLeft());
        dc.SetROP2(R2_NOT);
        const auto outline = [&dc](QPoint a, QPoint b) {
            if (a == b)
                return;
            dc.MoveTo(a.x(), a.y());
            dc.LineTo(b.x(), a.y());
            dc.LineTo(b.x(), b.y());
            dc.LineTo(a.x(), b.y());
            dc.LineTo(a.x(), a.y());
        };
        if (m_nPickDrag == EPickDrag::box)
            outline(m_ptStart, m_ptLast);
        outline(m_ptStart, point);
    }
    m_nPickDrag = EPickDrag::box;
    const QRect rcBand = QRect(m_ptStart, m_ptLast).normalized() | QRect(m_ptStart, point).normalized();
    m_ptLast = point;
    if (bRedrawn)
        ShowDrawImage();
    else
        ShowDrawImage(rcBand.adjusted(-2, -2, 2, 2));
}

int CKestrovaView::RoundSteps(int nPixels) const
{
    return nPixels >= 0 ? (nPixels + m_nZoom / 2) / m_nZoom : -((-nPixels + m_nZoom / 2) / m_nZoom);
}

void CKestrovaView::OnPickRelease(QPoint point)
{
    m_bPicking = false;
    m_rcClip = CRect();
    CKestrovaDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    const bool bShift = m_nPressModifiers & Qt::ShiftModifier;
    if (m_nPickDrag == EPickDrag::box) {
        InvalidateDrawRect();  // the outline goes with the repaint
        bool bEmpty = false;
        const CUnitBox box = UnitBoxOf(m_ptStart, point, bEmpty);
        if (!bEmpty)
            pDoc->SelectBox(box, bShift);
        else if (!bShift)
            pDoc->SelectNone();
        return;
    }
    if (m_nPickDrag == EPickDrag::move) {
        const QPoint shift = m_ptSelShift;
        m_ptSelShift = {};
        InvalidateDrawRect();
        if (!shift.isNull()) {
            pDoc->MoveSelection(shift.x(), shift.y());
            return;
        }
    }
    // A click, give or take a pixel of a shaking hand.
    const CPick pick = PickAt(m_ptStart);
    if (bShift) {
        if (pick.m_nLine >= 0)
            pDoc->SelectToggleLine(pick.m_nLine);
        else if (pick.m_nCircle >= 0)
            pDoc->SelectToggleCircle(pick.m_nCircle);
        return;
    }
    CSelection chosen;
    if (pick.m_nLine >= 0) {
        chosen.SetLines({pick.m_nLine});
        SelectSegmentAt(m_ptStart);
    } else if (pick.m_nCircle >= 0) {
        chosen.SetCircles({pick.m_nCircle});
    }
    pDoc->SetSelection(std::move(chosen));
}

void CKestrovaView::mousePressEvent(QMouseEvent* pEvent)
{
    m_nPressModifiers = pEvent->modifiers();
    // A press of any button in the drawing area takes the keys there: the arrow keys, Delete,
    // Ctrl+A and Ctrl+D then act on the drawing, not on a panel field's text.
    if (IsInside(FormPointFromMouse(pEvent->position())))
        setFocus(Qt::MouseFocusReason);
    if (pEvent->button() == Qt::LeftButton)
        OnLButtonDown(FormPointFromMouse(pEvent->position()));
    pEvent->accept();
}

void CKestrovaView::mouseMoveEvent(QMouseEvent* pEvent)
{
    QPoint point = FormPointFromMouse(pEvent->position());
    if (m_bDragging)
        ConfinePointer(point);
    OnMouseMove(point);
    pEvent->accept();
}

void CKestrovaView::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) {
        QPoint point = FormPointFromMouse(pEvent->position());
        if (m_bDragging)
            ConfinePointer(point);
        OnLButtonUp(point);
    }
    pEvent->accept();
}

// The second press of a double click starts nothing, as on the desktop the editor comes from,
// where it arrives as a message of its own that the view does not answer. Its release then
// finds no drag.
// With the Select tool a double click chooses the segment under it and all joined to it.
void CKestrovaView::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    pEvent->accept();
    if (pEvent->button() != Qt::LeftButton || m_nTool != ID_TOOLS_SELECT || (m_nZoom > 1 && m_bPan))
        return;
    const QPoint point = FormPointFromMouse(pEvent->position());
    CKestrovaDoc* pDoc = GetDocument();
    if (!pDoc || !IsInside(point))
        return;
    const CPick pick = PickAt(point);
    if (pick.m_nLine >= 0)
        pDoc->SelectConnected(pick.m_nLine, pEvent->modifiers() & Qt::ShiftModifier);
}
