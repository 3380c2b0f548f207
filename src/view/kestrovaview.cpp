#include "view/kestrovaview.h"
#include "view/largepreview.h"
#include "dialogs/gallerydlg.h"
#include "doc/gallery.h"
#include "framework/widgets/modalseam.h"

#include "render/gunsightrenderer.h"

#include "doc/gunsight/displayrule.h"
#include "doc/kestrovadoc.h"
#include "framework/widgets/framewnd.h"
#include "framework/widgets/resources.h"

#include <QLayout>
#include <QPainter>
#include <QPaintEvent>
#include <QtMath>
#include <cstring>
#include <utility>

// The widget that shows the drawing image. It lies above the group box around the drawing
// area, whose style may tint what is under it, and below the black frame control, whose outline
// stays on top as the form's own control. Mouse events go through it to the view.
class CDrawSurface : public QWidget {
public:
    CDrawSurface(CKestrovaView* pView) : QWidget(pView), m_pView(pView)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* pEvent) override { m_pView->PaintDrawSurface(this, pEvent); }

private:
    CKestrovaView* m_pView;
};

CKestrovaView::CKestrovaView() : CFormView(IDD_KESTROVA_FORM)
{
    m_pSurface = new CDrawSurface(this);
    m_pSurface->hide();
    m_bmpWarbirds = AfxLoadBitmap(IDB_WARBIRDS);
    m_nBmpHeight = m_bmpWarbirds.height();
    m_nBmpWidth = m_bmpWarbirds.width();
    setMouseTracking(true);
    // A panel button that turns itself off hands the focus to X1, never on to Delete Line,
    // where one more Space would delete a segment.
    SetFocusFallback(IDC_X1);
    ConnectLineEditKeys();
    KeepReadoutSizes();

    MapCommandRange(ID_COUNTRY_PURPLE, ID_COUNTRY_GOLD, [this](unsigned nID) { OnCountry(nID); });
    for (unsigned nID : {ID_COUNTRY_PURPLE, ID_COUNTRY_RED, ID_COUNTRY_GREEN, ID_COUNTRY_GOLD})
        MapUpdate(nID, [this](CCmdUI* pCmdUI) { OnUpdateCountry(pCmdUI); });
    for (unsigned nID : {ID_ZOOM_100, ID_ZOOM_200, ID_ZOOM_300, ID_ZOOM_400, ID_ZOOM_500}) {
        MapCommand(nID, [this, nID] { OnZoom(nID); });
        MapUpdate(nID, [this](CCmdUI* pCmdUI) { OnUpdateZoom(pCmdUI); });
    }
    for (unsigned nID : {ID_BACKGROUND_WHITE, ID_BACKGROUND_BLACK, ID_BACKGROUND_WARBIRDS}) {
        MapCommand(nID, [this, nID] { OnBackground(nID); });
        MapUpdate(nID, [this](CCmdUI* pCmdUI) { OnUpdateBackground(pCmdUI); });
    }
    for (unsigned nID : {ID_GRID_NONE, ID_GRID_COARSE, ID_GRID_NORMAL, ID_GRID_FINE, ID_GRID_ULTRAFINE}) {
        MapCommand(nID, [this, nID] { OnGrid(nID); });
        MapUpdate(nID, [this](CCmdUI* pCmdUI) { OnUpdateGrid(pCmdUI); });
    }
    for (unsigned nID : {ID_TOOLS_LINE, ID_TOOLS_CIRCLE, ID_TOOLS_SELECT}) {
        MapCommand(nID, [this, nID] { OnTool(nID); });
        MapUpdate(nID, [this](CCmdUI* pCmdUI) { OnUpdateTool(pCmdUI); });
    }
    for (unsigned nID : {ID_SYMMETRY_OFF, ID_SYMMETRY_LEFT_RIGHT, ID_SYMMETRY_FOUR_WAYS, ID_SYMMETRY_EIGHT_WAYS}) {
        MapCommand(nID, [this, nID] { OnSymmetry(nID); });
        MapUpdate(nID, [this](CCmdUI* pCmdUI) { OnUpdateSymmetry(pCmdUI); });
    }
    MapCommand(ID_EDIT_INSERT_RING, [this] { OnEditInsertRing(); });
    MapCommand(ID_FILE_EXPORT_PICTURE, [this] { OnFileExportPicture(); });
    MapCommand(ID_EDIT_INSERT_FROM_GALLERY, [this] { OnEditInsertFromGallery(); });
    MapCommand(ID_VIEW_LARGE_PREVIEW, [this] { OnViewLargePreview(); });
    MapUpdate(ID_VIEW_LARGE_PREVIEW, [this](CCmdUI* pCmdUI) { OnUpdateViewLargePreview(pCmdUI); });
    MapCommand(ID_VIEW_PAN, [this] { OnViewPan(); });
    MapUpdate(ID_VIEW_PAN, [this](CCmdUI* pCmdUI) { OnUpdateViewPan(pCmdUI); });

    MapCommand(IDC_ADD_LINE, [this] { OnAddLine(); });
    MapCommand(IDC_PREVIOUS_LINE, [this] { OnPreviousLine(); });
    MapCommand(IDC_NEXT_LINE, [this] { OnNextLine(); });
    MapCommand(IDC_DELETE_LINE, [this] { OnDeleteLine(); });
    MapCommand(IDC_MODIFY, [this] { OnModifyButton(); });
    MapCommand(IDC_RECENTER_PAN, [this] { OnRecenterPan(); });
    MapCommand(IDC_REFRESH_SCREEN, [this] { OnRefreshScreen(); });
    MapDesignCommands();
}

CKestrovaView::~CKestrovaView() = default;

CKestrovaDoc* CKestrovaView::GetDocument() const { return dynamic_cast<CKestrovaDoc*>(CFormView::GetDocument()); }

void CKestrovaView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    ResizeParentToFit();
    m_pickIndex.Clear();  // built again on the next pick, for the drawing then shown

    m_rcDraw = GetDrawAreaRect();
    m_nLeft = m_rcDraw.left;
    m_nTop = m_rcDraw.top;
    m_nRight = m_rcDraw.right;
    m_nBottom = m_rcDraw.bottom;
    m_ptCenter = DrawCenter(m_rcDraw);
    if (CKestrovaDoc* pDoc = GetDocument()) {
        pDoc->SetOriginX(m_ptCenter.x());
        pDoc->SetOriginY(m_ptCenter.y());
    }
    EnableDlgItem(IDC_PREVIOUS_LINE, false);
    EnableDlgItem(IDC_NEXT_LINE, false);
    SetDlgItemInt(IDC_CURRENT_X, 0);
    SetDlgItemInt(IDC_CURRENT_Y, 0);

    if (m_imgDraw.size() != QSize(m_rcDraw.Width(), m_rcDraw.Height())) {
        m_imgDraw = QImage(qMax(m_rcDraw.Width(), 1), qMax(m_rcDraw.Height(), 1), QImage::Format_RGB32);
        m_imgDraw.fill(Qt::white);
    }
    m_pSurface->setGeometry(m_rcDraw.ToQRect());
    m_pSurface->raise();
    if (QWidget* pArea = GetDlgItem(IDC_DRAW_AREA))
        pArea->raise();
    m_pSurface->show();
    InvalidateForm();
}

void CKestrovaView::ResizeParentToFit()
{
    CFrameWnd* pFrame = GetParentFrame();
    QWidget* pClient = pFrame ? pFrame->centralWidget() : nullptr;
    if (!pClient)
        return;
    const QSize formSize = GetFormSize();
    // Twice, as the form's own frame does it: first to any size, then only smaller, since the
    // bars may wrap differently at the new width.
    for (bool bShrinkOnly : {false, true}) {
        if (pFrame->layout())
            pFrame->layout()->activate();
        QSize delta = formSize - pClient->size();
        if (bShrinkOnly)
            delta = delta.boundedTo(QSize(0, 0));
        if (!delta.isNull())
            pFrame->resize(pFrame->size() + delta);
    }
}

CRect CKestrovaView::GetDrawAreaRect() const
{
    QWidget* pArea = GetDlgItem(IDC_DRAW_AREA);
    if (!pArea)
        return {};
    return CRect::FromQRect(QRect(pArea->mapTo(this, QPoint(0, 0)), pArea->size()));
}

void CKestrovaView::OnUpdate(CViewBase*, long lHint)
{
    // Choosing changes no record: the kept drawing stands, and the selection is drawn afresh.
    if (lHint == CKestrovaDoc::hintSelectionMany) {
        InvalidateDrawRect();
        return;
    }
    // A segment chosen elsewhere (Check Gunsight) is shown as Previous and Next show one.
    if (lHint == CKestrovaDoc::hintSelectionChosen)
        if (const CKestrovaDoc* pDoc = GetDocument())
            if (const CLine* pLine = pDoc->GetLine(pDoc->GetSelLine())) {
                ShowLine(*pLine);
                EnableDlgItem(IDC_PREVIOUS_LINE, pDoc->GetSelLine() > 0);
                EnableDlgItem(IDC_NEXT_LINE, true);
            }
    InvalidateForm();
}

void CKestrovaView::OnEditInsertFromGallery()
{
    CKestrovaDoc* pDoc = GetDocument();
    CGalleryEntry entry;
    if (!pDoc ||
        !RunGalleryDialog(CGalleryUse::insert, GetDisplayOptions(), m_bmpWarbirds, m_rcDraw.ToQRect().size(), entry))
        return;
    const CResult<QByteArray> read = ReadGalleryFile(entry);
    if (!read) {
        AfxMessageBox(read.Failure().Message(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const QByteArray& text = read.Value();
    if (!pDoc->PasteText(std::string_view(text.constData(), std::size_t(text.size())), "Insert from Gallery")) {
        AfxMessageBox(QStringLiteral("%1 has nothing to insert.").arg(entry.m_strTitle), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    pDoc->UpdateAllViews(nullptr, 0);
}

void CKestrovaView::OnViewLargePreview()
{
    if (m_pLargePreview && m_pLargePreview->isVisible()) {
        m_pLargePreview->hide();
        return;
    }
    if (!m_pLargePreview)
        m_pLargePreview = new CLargePreview(*this);
    m_pLargePreview->Open();
}

void CKestrovaView::OnUpdateViewLargePreview(CCmdUI* pCmdUI) const
{
    pCmdUI->SetCheck(m_pLargePreview && m_pLargePreview->isVisible());
}

CDisplayOptions CKestrovaView::GetDisplayOptions() const
{
    CDisplayOptions options;
    options.m_nZoom = m_nZoom;
    options.m_nPanX = m_nPanX;
    options.m_nPanY = m_nPanY;
    options.m_nBackground = m_nBackground;
    options.m_nGrid = m_nGrid;
    options.m_crLine = m_crLine;
    options.m_crSelect = m_crSelect;
    options.m_crBackground = m_crBackground;
    options.m_bReticle = m_bShowReticle;
    return options;
}

CGunsightRenderer CKestrovaView::MakeRenderer() const
{
    return CGunsightRenderer(*GetDocument(), m_rcDraw, m_ptCenter, GetDisplayOptions(), m_bmpWarbirds);
}

void CKestrovaView::OnDraw(CDC* pDC)
{
    CKestrovaDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    UpdatePaintedControls(*pDoc);
    const CGunsightRenderer renderer = MakeRenderer();
    DrawUnderSelection(renderer, *pDC);
    renderer.DrawSelection(*pDC);
}

void CKestrovaView::UpdatePaintedControls(const CKestrovaDoc& doc)
{
    const int n = doc.GetLineCount();
    const CSelection& chosen = doc.GetSelection();
    // While a selection of many stands, each counter says how many of its kind are chosen.
    const auto counter = [](const char* pszFormat, int nCount, std::size_t nChosen) {
        QString str = QString::asprintf(pszFormat, nCount);
        if (nChosen > 0)
            str += QStringLiteral(", %1 selected").arg(nChosen);
        return str;
    };
    ShowCounter(IDC_LINE_COUNT, counter("%d Lines", n, chosen.GetLines().size()));
    if (n == 0) {
        EnableDlgItem(IDC_PREVIOUS_LINE, false);
        EnableDlgItem(IDC_DELETE_LINE, false);
    } else {
        EnableDlgItem(IDC_DELETE_LINE, true);
    }
    const int s = doc.GetSelLine();
    if (s != 0)
        EnableDlgItem(IDC_PREVIOUS_LINE, true);

    const int m = doc.GetCircleCount();
    ShowCounter(IDC_CIRCLE_COUNT, counter("%d Circles", m, chosen.GetCircles().size()));
    EnableDlgItem(IDC_MODIFY, n != 0 || m != 0);
}

void CKestrovaView::DrawBackdrop(const CGunsightRenderer& renderer, CDC& dc)
{
    renderer.DrawBackground(dc);
    if (m_nGrid != ID_GRID_NONE)
        renderer.DrawGrid(dc);
    DrawSymmetryAxes(&dc);
}

void CKestrovaView::DrawUnderSelection(const CGunsightRenderer& renderer, CDC& dc)
{
    DrawBackdrop(renderer, dc);
    renderer.DrawSegments(dc);
    if (GetDocument()->GetCircleCount() != 0)
        renderer.DrawCircles(dc);
}

// The backdrop depends on the display options alone: it is drawn once for them and copied
// under every later paint of the drawing (a stretched picture costs far more than a copy).
void CKestrovaView::CopyBackdrop(const CGunsightRenderer& renderer, QImage& image)
{
    const CBackdropKey key{GetDisplayOptions(), m_rcDraw, m_nSymmetry};
    if (!(key == m_backdropKey) || m_imgBackdrop.size() != image.size()) {
        m_imgBackdrop = QImage(image.size(), QImage::Format_RGB32);
        CDC dc(m_imgBackdrop, m_rcDraw.TopLeft());
        DrawBackdrop(renderer, dc);
        m_backdropKey = key;
    }
    std::memcpy(image.bits(), m_imgBackdrop.constBits(), std::size_t(image.sizeInBytes()));
}

void CKestrovaView::DrawGrid(CDC* pDC) { MakeRenderer().DrawGrid(*pDC); }

void CKestrovaView::DrawCircles(CDC* pDC) { MakeRenderer().DrawCircles(*pDC); }

void CKestrovaView::InvalidateDrawRect()
{
    m_bDrawPending = true;
    ScheduleDraw();
}

void CKestrovaView::InvalidateForm()
{
    // A document notification. The kept drawing stays: the gunsight's revision, which every
    // change of its records moves, tells the paint whether it must follow or be drawn afresh.
    m_bDrawPending = true;
    update();
    ScheduleDraw();
}

void CKestrovaView::InvalidateDrawing()
{
    m_bDrawingValid = false;
    InvalidateDrawRect();
}

// Requests coalesce: however many arrive in one turn of the event loop (a burst of clicks read
// together), the drawing is painted once, when the loop comes round to the posted call. Not in
// the surface's paint event: a pressed button repaints its window at once, and the drawing
// would be painted again for every press.
void CKestrovaView::ScheduleDraw()
{
    if (m_bDrawScheduled)
        return;
    m_bDrawScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_bDrawScheduled = false;
            UpdateWindow();
        },
        Qt::QueuedConnection);
}

CKestrovaView::CDrawingKey CKestrovaView::MakeDrawingKey(const CKestrovaDoc& doc) const
{
    return {doc.GetRevision(), doc.GetLineCount(), doc.GetCircleCount(), GetDisplayOptions(), m_rcDraw, m_nSymmetry};
}

// The paint keeps the drawing under the selection as a picture of its own and draws it again
// only when the document or a display option has changed. A step of the selection puts back
// the picture where the old selected segment lay and draws the new one on top: the selection
// is painted last, so that gives the very pixels of a full paint.
bool CKestrovaView::DrawPending()
{
    if (!m_bDrawPending || m_imgDraw.isNull())
        return false;
    m_bDrawPending = false;
    // Whatever the drawing area shows afresh, the large preview shows too.
    if (m_pLargePreview && m_pLargePreview->isVisible())
        m_pLargePreview->update();
    CKestrovaDoc* pDoc = GetDocument();
    if (!pDoc)
        return true;
    UpdatePaintedControls(*pDoc);
    const CGunsightRenderer renderer = MakeRenderer();

    const CDrawingKey key = MakeDrawingKey(*pDoc);
    bool bRedraw = !m_bDrawingValid || !(key == m_drawingKey) || m_imgDrawing.size() != m_imgDraw.size();
    // A few segments added, removed or changed: the kept drawing follows them where they lie.
    const bool bFollowed = bRedraw && FollowLineEdits(*pDoc, key);
    if (bFollowed) {
        m_drawingKey = key;
        bRedraw = false;
    }
    if (bRedraw) {
        if (m_imgDrawing.size() != m_imgDraw.size())
            m_imgDrawing = QImage(m_imgDraw.size(), QImage::Format_RGB32);
        CopyBackdrop(renderer, m_imgDrawing);
        m_counted.Draw(renderer, m_imgDrawing, m_rcDraw.TopLeft(), m_nZoom, m_crLine);
        m_drawingKey = key;
        m_bDrawingValid = true;
    }
    const bool bManyChanged = !(m_shownSelection == pDoc->GetSelection()) || m_ptShownShift != m_ptSelShift;
    if (bRedraw || bFollowed || m_bBandsDrawn || bManyChanged) {
        std::memcpy(m_imgDraw.bits(), m_imgDrawing.constBits(), std::size_t(m_imgDraw.sizeInBytes()));
    } else if (m_nShownSel != pDoc->GetSelLine()) {
        RestoreDrawing(SegmentRect(*pDoc, m_nShownSel));
    } else {
        return true;  // the image shows this drawing and this selection already
    }
    m_bBandsDrawn = false;
    m_nShownSel = pDoc->GetSelLine();
    if (bManyChanged) {
        m_shownSelection = pDoc->GetSelection();
        m_ptShownShift = m_ptSelShift;
    }
    CDisplayOptions options = GetDisplayOptions();
    options.m_nSelShiftX = m_ptSelShift.x();
    options.m_nSelShiftY = m_ptSelShift.y();
    CDC dc(m_imgDraw, m_rcDraw.TopLeft());
    CGunsightRenderer(*pDoc, m_rcDraw, m_ptCenter, options, m_bmpWarbirds).DrawSelection(dc);
    return true;
}

// The segments drawn in the kept drawing are all of one colour, so it is the backdrop with
// every pixel that some segment or tick covers in that colour, whatever their order. It follows
// a few segments added, removed or changed in place, with the count of the strokes over each
// pixel (counteddrawing.h): an edit costs the pixels of what it changes, whatever lies under it.
bool CKestrovaView::FollowLineEdits(const CKestrovaDoc& doc, const CDrawingKey& key)
{
    if (!m_bDrawingValid || m_imgDrawing.size() != m_imgDraw.size() || m_imgBackdrop.size() != m_imgDraw.size())
        return false;
    CDrawingKey kept = m_drawingKey;
    kept.m_nRevision = key.m_nRevision;
    kept.m_nLines = key.m_nLines;
    if (!(kept == key))
        return false;
    return m_counted.Follow(doc.GetGunsight(), m_drawingKey.m_nRevision, m_imgDrawing, m_imgBackdrop);
}

QRect CKestrovaView::SegmentRect(const CKestrovaDoc& doc, int nIndex) const
{
    const CLine* pLine = std::as_const(doc).GetLine(nIndex);
    return pLine ? LineRect(*pLine) : QRect();
}

QRect CKestrovaView::LineRect(const CLine& line) const
{
    const CLine* pLine = &line;
    // The display rule in image pixels, and room for the widest pen's round ends.
    const std::int64_t ox = std::int64_t(m_ptCenter.x()) - m_nPanX - m_rcDraw.left;
    const std::int64_t oy = std::int64_t(m_ptCenter.y()) - m_nPanY - m_rcDraw.top;
    const std::int64_t x1 = DisplayCoordinate(ox, m_nZoom, pLine->m_x1, 1);
    const std::int64_t x2 = DisplayCoordinate(ox, m_nZoom, pLine->m_x2, 1);
    const std::int64_t y1 = DisplayCoordinate(oy, m_nZoom, pLine->m_y1, -1);
    const std::int64_t y2 = DisplayCoordinate(oy, m_nZoom, pLine->m_y2, -1);
    const std::int64_t nMargin = m_nZoom + 1;
    const std::int64_t l = std::max<std::int64_t>(std::min(x1, x2) - nMargin, 0);
    const std::int64_t t = std::max<std::int64_t>(std::min(y1, y2) - nMargin, 0);
    const std::int64_t r = std::min<std::int64_t>(std::max(x1, x2) + nMargin + 1, m_imgDraw.width());
    const std::int64_t b = std::min<std::int64_t>(std::max(y1, y2) + nMargin + 1, m_imgDraw.height());
    if (l >= r || t >= b)
        return {};
    return QRect(int(l), int(t), int(r - l), int(b - t));
}

void CKestrovaView::RestoreDrawing(const QRect& rc)
{
    const qsizetype nBytes = qsizetype(rc.width()) * 4;
    for (int y = rc.top(); y <= rc.bottom(); ++y)
        std::memcpy(m_imgDraw.scanLine(y) + rc.left() * 4, m_imgDrawing.constScanLine(y) + rc.left() * 4,
                    std::size_t(nBytes));
}

void CKestrovaView::UpdateWindow()
{
    if (DrawPending())
        ShowDrawImage();
}

void CKestrovaView::ShowDrawImage() { m_pSurface->update(); }

void CKestrovaView::ShowDrawImage(const QRect& rcChanged)
{
    const QRect rcImage = rcChanged.translated(-m_rcDraw.left, -m_rcDraw.top);
    qreal dRatio = 1;
    QPointF ptOrigin;
    const CBlit blit = PlaceDrawImageOnScreen(&dRatio, &ptOrigin);
    if (dRatio == 1 && blit.m_nFactor == 1 && blit.m_ptTopLeft == ptOrigin.toPoint()) {
        m_pSurface->update(rcImage & m_pSurface->rect());
        return;
    }
    const QRectF rcDevice(blit.m_ptTopLeft + rcImage.topLeft() * blit.m_nFactor, rcImage.size() * blit.m_nFactor);
    const QRectF rcLogical((rcDevice.topLeft() - ptOrigin) / dRatio, rcDevice.size() / dRatio);
    m_pSurface->update(rcLogical.toAlignedRect().adjusted(-1, -1, 1, 1) & m_pSurface->rect());
}

CKestrovaView::CBlit CKestrovaView::PlaceDrawImage(QPointF ptOrigin, QPointF ptEnd) const
{
    const int nLeft = qCeil(ptOrigin.x() - 1e-6), nTop = qCeil(ptOrigin.y() - 1e-6);
    const int nWidth = qFloor(ptEnd.x() + 1e-6) - nLeft, nHeight = qFloor(ptEnd.y() + 1e-6) - nTop;
    const int w = qMax(m_imgDraw.width(), 1), h = qMax(m_imgDraw.height(), 1);
    const qreal dRatio = (ptEnd.x() - ptOrigin.x()) / qMax(m_pSurface->width(), 1);
    CBlit blit;
    blit.m_nFactor = qMax(1, qMin(qFloor(dRatio + 1e-6), qMin(nWidth / w, nHeight / h)));
    blit.m_ptTopLeft = QPoint(nLeft + qMax(0, nWidth - w * blit.m_nFactor) / 2,
                              nTop + qMax(0, nHeight - h * blit.m_nFactor) / 2);
    return blit;
}

// The window's backing store holds the window's device pixels; the surface lies in it at its
// logical position times the ratio.
CKestrovaView::CBlit CKestrovaView::PlaceDrawImageOnScreen(qreal* pRatio, QPointF* pOrigin) const
{
    const qreal dRatio = m_pSurface->devicePixelRatioF();
    const QPointF ptOrigin = QPointF(m_pSurface->mapTo(m_pSurface->window(), QPoint())) * dRatio;
    *pRatio = dRatio;
    *pOrigin = ptOrigin;
    return PlaceDrawImage(ptOrigin, ptOrigin + QPointF(m_pSurface->width(), m_pSurface->height()) * dRatio);
}

QPoint CKestrovaView::FormPointFromMouse(QPointF point) const
{
    qreal dRatio = 1;
    QPointF ptOrigin;
    const CBlit blit = PlaceDrawImageOnScreen(&dRatio, &ptOrigin);
    const QPointF ptDevice = ptOrigin + (point - QPointF(m_rcDraw.left, m_rcDraw.top)) * dRatio;
    const QPointF ptImage = (ptDevice - QPointF(blit.m_ptTopLeft)) / blit.m_nFactor;
    return QPoint(m_rcDraw.left + qFloor(ptImage.x()), m_rcDraw.top + qFloor(ptImage.y()));
}

QPoint CKestrovaView::MouseFromFormPoint(QPoint point) const
{
    qreal dRatio = 1;
    QPointF ptOrigin;
    const CBlit blit = PlaceDrawImageOnScreen(&dRatio, &ptOrigin);
    if (dRatio == 1 && blit.m_nFactor == 1 && blit.m_ptTopLeft == ptOrigin.toPoint())
        return point;
    const QPointF ptImage(point.x() - m_rcDraw.left + 0.5, point.y() - m_rcDraw.top + 0.5);
    const QPointF ptDevice = QPointF(blit.m_ptTopLeft) + ptImage * blit.m_nFactor;
    return (QPointF(m_rcDraw.left, m_rcDraw.top) + (ptDevice - ptOrigin) / dRatio).toPoint();
}

void CKestrovaView::PaintDrawSurface(QWidget* pSurface, QPaintEvent* pEvent)
{
    // The drawing as last painted; a pending paint follows from its posted call, so the form
    // shows at once even when the drawing is large.
    if (m_imgDraw.isNull())
        return;
    QPainter painter(pSurface);
    painter.setClipRegion(pEvent->region());
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.isIdentity()) {
        painter.drawImage(0, 0, m_imgDraw);
        return;
    }
    // At a scale factor other than 1, paint in device pixels: the image at a whole factor,
    // nearest neighbour, centred, and the rest of the area in the drawing's background colour.
    const CBlit blit = PlaceDrawImage(toDevice.map(QPointF(0, 0)),
                                      toDevice.map(QPointF(pSurface->width(), pSurface->height())));
    painter.setTransform(toDevice.inverted(), true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect rcImage(blit.m_ptTopLeft, m_imgDraw.size() * blit.m_nFactor);
    QRegion rest(toDevice.mapRect(QRectF(pSurface->rect())).toAlignedRect());
    rest -= rcImage;
    for (const QRect& rc : rest)
        painter.fillRect(rc, ToQColor(m_crBackground));
    painter.drawImage(rcImage, m_imgDraw);
}
