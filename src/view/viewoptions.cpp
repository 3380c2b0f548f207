// The display option commands: country colour, zoom, background, grid, tool and pan mode. They
// only set the view's fields and ask for a repaint of the drawing area; the document is never
// touched. Each update handler checks its item exactly when the field holds its command.
#include "view/kestrovaview.h"

#include "dialogs/noticedlg.h"

namespace {
int ZoomOf(unsigned nID)
{
    switch (nID) {
    case ID_ZOOM_200: return 2;
    case ID_ZOOM_300: return 3;
    case ID_ZOOM_400: return 4;
    case ID_ZOOM_500: return 5;
    default: return 1;
    }
}
}  // namespace

void CKestrovaView::OnCountry(unsigned nID)
{
    m_nCountry = nID;
    m_crLine = CountryColor(nID);
    InvalidateDrawRect();
}

void CKestrovaView::OnUpdateCountry(CCmdUI* pCmdUI) const { pCmdUI->SetCheck(m_nCountry == pCmdUI->m_nID); }

void CKestrovaView::OnZoom(unsigned nID)
{
    m_nZoom = ZoomOf(nID);
    if (m_nZoom == 1) {
        // The only zoom that resets: at 100 % the view is never panned nor in pan mode.
        m_bPan = false;
        m_nPanX = 0;
        m_nPanY = 0;
    }
    InvalidateDrawRect();
}

void CKestrovaView::OnUpdateZoom(CCmdUI* pCmdUI) const { pCmdUI->SetCheck(m_nZoom == ZoomOf(pCmdUI->m_nID)); }

void CKestrovaView::OnBackground(unsigned nID)
{
    m_nBackground = nID;
    m_crBackground = BackgroundColor(nID);
    InvalidateDrawRect();
}

void CKestrovaView::OnUpdateBackground(CCmdUI* pCmdUI) const { pCmdUI->SetCheck(m_nBackground == pCmdUI->m_nID); }

void CKestrovaView::OnGrid(unsigned nID)
{
    m_nGrid = nID;
    InvalidateDrawRect();
}

void CKestrovaView::OnUpdateGrid(CCmdUI* pCmdUI) const { pCmdUI->SetCheck(m_nGrid == pCmdUI->m_nID); }

void CKestrovaView::OnTool(unsigned nID)
{
    m_nTool = nID;  // only the next drag changes; nothing to repaint
}

void CKestrovaView::OnUpdateTool(CCmdUI* pCmdUI) const { pCmdUI->SetCheck(m_nTool == pCmdUI->m_nID); }

void CKestrovaView::OnViewPan()
{
    m_bPan = !m_bPan;
    if (m_bPan && m_nBackground == ID_BACKGROUND_WARBIRDS) {
        // The picture's source rectangle grows with the pan, so its scale drifts while the
        // segments keep theirs. The notice only advises; pan mode stays on.
        CNoticeDlg dlg;
        dlg.m_strMessage = QStringLiteral(
            "This background does not perform well with panning. Please switch to a Black or White "
            "background for proper pan viewing.");
        dlg.DoModal();
    }
}

void CKestrovaView::OnUpdateViewPan(CCmdUI* pCmdUI) const
{
    if (m_nZoom == 1)
        pCmdUI->Enable(false);
    pCmdUI->SetCheck(m_bPan);
}

void CKestrovaView::OnSymmetry(unsigned nID)
{
    m_nSymmetry = nID;
    InvalidateDrawRect();  // the axes come or go
}

void CKestrovaView::OnUpdateSymmetry(CCmdUI* pCmdUI) const { pCmdUI->SetCheck(m_nSymmetry == pCmdUI->m_nID); }

EMirror CKestrovaView::GetSymmetry() const
{
    switch (m_nSymmetry) {
    case ID_SYMMETRY_LEFT_RIGHT: return EMirror::leftRight;
    case ID_SYMMETRY_FOUR_WAYS: return EMirror::fourWays;
    case ID_SYMMETRY_EIGHT_WAYS: return EMirror::eightWays;
    default: return EMirror::none;
    }
}
