// The sight designer's tools in the view: the mirror axes shown while Symmetry is on, the
// Select tool's pick of the segment under the pointer, and the Insert Ring dialog.
#include "view/kestrovaview.h"
#include "render/viewmapping.h"

#include "dialogs/insertringdlg.h"
#include "doc/gunsight/gunsight.h"
#include "doc/kestrovadoc.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// Thin and dashed, so that it reads as a guide and not as part of the gunsight or the grid.
constexpr COLORREF kAxisColor = RGB(0, 170, 170);
constexpr int kDash = 3;

// Pixels on when their distance from the axis crossing falls in the first half of a period,
// so the dashes mirror each other about the crossing. nWide is 2 where the axis is the edge
// between two pixels, as under a pen of even width.
bool DashOn(int i, int nCrossing, int nWide)
{
    const int nDistance = i >= nCrossing ? i - nCrossing : nCrossing - (nWide - 1) - i;
    return nDistance % (2 * kDash) < kDash;
}

// From the point of the segment a-b nearest to p, to p.
QPointF OffsetFromSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double dLen2 = QPointF::dotProduct(ab, ab);
    double t = dLen2 > 0 ? QPointF::dotProduct(p - a, ab) / dLen2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return p - (a + t * ab);
}

}  // namespace

void CKestrovaView::DrawSymmetryAxes(CDC* pDC)
{
    const EMirror mode = GetSymmetry();
    if (mode == EMirror::none || !m_bShowAxes)
        return;
    const QPoint origin = m_ptCenter - QPoint(m_nPanX, m_nPanY);
    // The segments' pen at an even zoom has its middle on the edge before the pixel of unit 0,
    // so that the drawing mirrors about that edge: the axis is then the two pixels beside it.
    const int nWide = m_nZoom % 2 == 0 ? 2 : 1;
    const CPen oldPen = pDC->SelectObject(CPen(1, kAxisColor));
    // Runs of dash pixels along one axis, drawn as lines (whose end pixel is left out).
    const auto drawRuns = [&](bool bVertical) {
        const int nFrom = bVertical ? m_nTop + 1 : m_nLeft + 1;
        const int nTo = bVertical ? m_nBottom : m_nRight;  // one past the last
        const int nCrossing = bVertical ? origin.y() : origin.x();
        const int nAt = bVertical ? origin.x() : origin.y();
        int nStart = -1;
        for (int i = nFrom; i <= nTo; ++i) {
            const bool bOn = i < nTo && DashOn(i, nCrossing, nWide);
            if (bOn && nStart < 0)
                nStart = i;
            if (!bOn && nStart >= 0) {
                for (int nAcross = nAt - nWide + 1; nAcross <= nAt; ++nAcross) {
                    if (bVertical) {
                        pDC->MoveTo(nAcross, nStart);
                        pDC->LineTo(nAcross, i);
                    } else {
                        pDC->MoveTo(nStart, nAcross);
                        pDC->LineTo(i, nAcross);
                    }
                }
                nStart = -1;
            }
        }
    };
    if (origin.x() > m_nLeft && origin.x() < m_nRight)
        drawRuns(true);
    if (mode != EMirror::leftRight && origin.y() > m_nTop && origin.y() < m_nBottom)
        drawRuns(false);
    pDC->SelectObject(oldPen);
}

bool CKestrovaView::FarFromPoint(const CLine& line, double ux, double uy, double r)
{
    const double ax = double(DisplayAdjust(line.m_x1)), bx = double(DisplayAdjust(line.m_x2));
    const double ay = double(DisplayAdjust(line.m_y1)), by = double(DisplayAdjust(line.m_y2));
    return (ax < ux - r && bx < ux - r) || (ax > ux + r && bx > ux + r) || (ay < uy - r && by < uy - r) ||
           (ay > uy + r && by > uy + r);
}

double CKestrovaView::PixelDistance(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = OffsetFromSegment(p, a, b);
    return std::hypot(d.x(), d.y());
}

int CKestrovaView::NearestLineAt(QPoint point, double& dBest) const
{
    const CKestrovaDoc* pDoc = GetDocument();
    if (!pDoc)
        return -1;
    const QPoint origin = m_ptCenter - QPoint(m_nPanX, m_nPanY);
    // In doubles: far-out segments at 500 % do not fit an int's pixels.
    const auto pixel = [&](int x, int y) {
        return QPointF(double(origin.x()) + double(m_nZoom) * DisplayAdjust(x),
                       double(origin.y()) - double(m_nZoom) * DisplayAdjust(y));
    };
    // The point and the pick distance in drawn units: a segment whose drawn ends both lie
    // farther than that on one side cannot be near, and is passed over before any distance.
    const double ux = double(point.x() - origin.x()) / m_nZoom;
    const double uy = double(origin.y() - point.y()) / m_nZoom;
    const double r = dBest / m_nZoom + 0.5;
    const CGunsight& gunsight = pDoc->GetGunsight();
    m_pickIndex.Follow(gunsight);
    std::vector<CLine> near;
    m_pickIndex.Near(ux, uy, r, near);
    // The distance depends on a segment's values alone, so the nearest values are found first
    // and then the lowest place that holds one of them.
    std::vector<CLine> nearest;
    double dNearest = dBest;
    const double dReach2 = dBest * dBest * (1 + 1e-9);  // a little over, for the rounding
    for (const CLine& line : near) {
        if (FarFromPoint(line, ux, uy, r))
            continue;
        // The square first: the root (PixelDistance's) only for what may be within reach.
        const QPointF off = OffsetFromSegment(point, pixel(line.m_x1, line.m_y1), pixel(line.m_x2, line.m_y2));
        if (QPointF::dotProduct(off, off) > dReach2)
            continue;
        const double d = std::hypot(off.x(), off.y());
        if (d > dBest)
            continue;
        if (nearest.empty() || d < dNearest) {
            nearest.assign(1, line);
            dNearest = d;
        } else if (d == dNearest) {
            nearest.push_back(line);
        }
    }
    if (nearest.empty())
        return -1;
    const int nLine = m_pickIndex.FirstPlace(nearest);
    if (nLine >= 0)
        dBest = dNearest;
    return nLine;
}

bool CKestrovaView::SelectSegmentAt(QPoint point)
{
    CKestrovaDoc* pDoc = GetDocument();
    if (!pDoc)
        return false;
    double dBest = kPickDistance;
    const int nBest = NearestLineAt(point, dBest);
    if (nBest < 0)
        return false;

    // As Previous and Next leave it: shown and highlighted, with Undo and Redo as they were.
    pDoc->SetSelLine(nBest);
    ShowLine(*std::as_const(*pDoc).GetLine(nBest));
    EnableDlgItem(IDC_PREVIOUS_LINE, nBest > 0);
    EnableDlgItem(IDC_NEXT_LINE, true);
    InvalidateDrawRect();
    return true;
}

void CKestrovaView::OnEditInsertRing()
{
    CKestrovaDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    CRing ring = m_ring;
    if (RunInsertRingDialog(ring) != IDOK)
        return;
    m_ring = ring;
    pDoc->InsertRing(ring);
}
