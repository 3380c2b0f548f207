/*
 * Shows the view's gunsight in a window of its own, unpanned, at a zoom that is either chosen or
 * fitted to the window. A paint compares a key of everything the picture depends on with the last
 * one and, when they differ, rebuilds it in three layers: the backdrop, the drawing over it, and a
 * copy that receives the selection. The fitted zoom comes from a cached measure of how far the
 * drawing extends, which follows line edits where it can. Position and size are read from the
 * settings on the first opening and written back whenever the window is hidden.
 */
#include "view/largepreview.h"
#include "view/kestrovaview.h"

#include "doc/kestrovadoc.h"
#include "render/gunsightrenderer.h"

#include "framework/widgets/framewnd.h"
#include "framework/widgets/winapp.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
const QString kSection = QStringLiteral("Large Preview");
constexpr int kMargin = 8;  // pixels kept free round a fitted drawing

// How far from the aiming point a unit coordinate is drawn, in pixels at zoom 1, plus one for
// the pen: units above 0 are drawn one pixel nearer.
std::int64_t UnitReach(int nUnit) { return std::abs(std::int64_t(nUnit)) + 1; }
}  // namespace

CLargePreview::CLargePreview(CKestrovaView& view) : QWidget(&view, Qt::Window), m_view(view)
{
    // Qt no longer clears the window before a paint, so paintEvent has to cover the whole area
    // itself, with the picture or with white.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(100, 100);
    UpdateTitle();
}

CLargePreview::~CLargePreview() = default;

void CLargePreview::Open()
{
    // Only the first opening places the window; later ones leave it where it was last put.
    if (!m_bPlaced) {
        m_bPlaced = true;
        CWinApp* pApp = AfxGetApp();
        const int nWidth = pApp ? pApp->GetProfileInt(kSection, QStringLiteral("Width"), 0) : 0;
        const int nHeight = pApp ? pApp->GetProfileInt(kSection, QStringLiteral("Height"), 0) : 0;
        // A missing entry reads as 0, and so does everything without an application, so pApp is
        // used below only when it is not null.
        if (nWidth > 0 && nHeight > 0) {
            resize(nWidth, nHeight);
            move(pApp->GetProfileInt(kSection, QStringLiteral("X"), 0),
                 pApp->GetProfileInt(kSection, QStringLiteral("Y"), 0));
        } else {
            // Beside the main window, as tall as it: to its right, or to its left when only there
            // is room; over it when there is room on neither side.
            const QWidget* pMain = m_view.window();
            const QRect rcFrame = pMain->frameGeometry();
            // This window has no frame to measure before it is shown, so the main window's frame
            // stands in for it; resize() sets the inside only.
            const QSize margins = rcFrame.size() - pMain->geometry().size();  // the frame's own
            const int nHeight = pMain->geometry().height();
            QRect rcScreen(rcFrame.right() + 1, rcFrame.top(), 2 * nHeight + margins.width(), rcFrame.height());
            if (const QScreen* pScreen = pMain->screen())
                rcScreen = pScreen->availableGeometry();
            constexpr int kLeast = 300;
            const int nRight = rcScreen.right() - rcFrame.right();
            const int nLeft = rcFrame.left() - rcScreen.left();
            QRect rc(rcFrame.right() + 1, rcFrame.top(), nHeight, nHeight);
            if (nRight >= kLeast) {
                // With 500 pixels free, margins 16 wide and nHeight 900, the inside becomes 484
                // wide; the height stays 900.
                rc.setWidth(std::min(nHeight, nRight - margins.width()));
            } else if (nLeft >= kLeast) {
                rc.setWidth(std::min(nHeight, nLeft - margins.width()));
                // Leaves room for this window's own frame, so that its right edge meets the main
                // window's left edge.
                rc.moveLeft(rcFrame.left() - rc.width() - margins.width());
            } else {
                rc.setSize(rc.size().boundedTo(rcScreen.size() - margins));
                rc.moveLeft(std::max(rcScreen.left(), rcScreen.right() - rc.width() - margins.width()));
            }
            resize(rc.size());
            move(rc.topLeft());
        }
    }
    show();
    raise();
    activateWindow();
}

void CLargePreview::SetChosenZoom(int nZoom)
{
    // 0 means fitting the zoom to the window; a positive value stays fixed when the window or the
    // drawing changes.
    m_nChosenZoom = std::clamp(nZoom, 0, kMaxZoom);
    UpdateTitle();
    update();
}

// Returns the cached m_reach, which a later call may overwrite. Revision and both counts must
// match for it to be reused as it is; otherwise line edits are applied to it, or everything is
// measured again.
const CLargePreview::CReach& CLargePreview::Reach() const
{
    const CKestrovaDoc* pDoc = m_view.GetDocument();
    if (!pDoc) {
        m_reach = {};
        return m_reach;
    }
    const CGunsight& gunsight = pDoc->GetGunsight();
    const std::uint64_t nRevision = gunsight.GetRevision();
    const int nLines = pDoc->GetLineCount(), nCircles = pDoc->GetCircleCount();
    if (m_reach.m_nLines == nLines && m_reach.m_nCircles == nCircles && m_reach.m_nRevision == nRevision)
        return m_reach;
    // A few segments added or removed since: the reach follows them, unless one that went lay
    // as far out as the drawing reaches.
    if (m_reach.m_nLines >= 0 && m_reach.m_nCircles == nCircles) {
        // Works on a copy, so a follow given up halfway leaves no partial result in m_reach.
        CReach reach = m_reach;
        std::vector<const CGunsight::CLineEdit*> edits;
        bool bFollowed = gunsight.LineEditsSince(reach.m_nRevision, edits);
        for (const CGunsight::CLineEdit* pEdit : edits) {
            // The comparison is strict because a segment at the edge may be the only one there.
            // With a reach of 41, removing a segment that ends at unit 40 (reach 41) forces a full
            // measure, while one ending at 39 (reach 40) does not.
            for (const CLine& line : pEdit->m_removed)
                bFollowed = bFollowed && std::max(UnitReach(line.m_x1), UnitReach(line.m_x2)) < reach.m_nX &&
                            std::max(UnitReach(line.m_y1), UnitReach(line.m_y2)) < reach.m_nY;
            if (!bFollowed)
                break;
            for (const CLine& line : pEdit->m_added) {
                reach.m_nX = std::max({reach.m_nX, UnitReach(line.m_x1), UnitReach(line.m_x2)});
                reach.m_nY = std::max({reach.m_nY, UnitReach(line.m_y1), UnitReach(line.m_y2)});
            }
        }
        if (bFollowed) {
            reach.m_nRevision = nRevision;
            reach.m_nLines = nLines;
            m_reach = reach;
            return m_reach;
        }
    }
    CReach reach;
    const auto take = [&](const CLine& line) {
        reach.m_nX = std::max({reach.m_nX, UnitReach(line.m_x1), UnitReach(line.m_x2)});
        reach.m_nY = std::max({reach.m_nY, UnitReach(line.m_y1), UnitReach(line.m_y2)});
    };
    for (const CLine& line : gunsight.Lines())
        take(line);
    for (const CCircle& circle : gunsight.Circles())
        for (const CLine& tick : circle.m_ticks)
            take(tick);
    reach.m_nRevision = nRevision;
    reach.m_nLines = nLines;
    reach.m_nCircles = nCircles;
    m_reach = reach;
    return m_reach;
}

int CLargePreview::FitZoom() const
{
    std::int64_t nReachX = Reach().m_nX, nReachY = Reach().m_nY;
    // Any segment or tick reaches at least 1, since UnitReach adds one, so two zeros mean an empty
    // drawing or no document.
    if (nReachX == 0 && nReachY == 0) {
        // Nothing drawn: as much as the editor's drawing area shows.
        nReachX = std::max(1, m_view.m_rcDraw.Width() / 2);
        nReachY = std::max(1, m_view.m_rcDraw.Height() / 2);
    }
    // The aiming point sits in the middle, so each side has half the window less the margin: a
    // width of 600 leaves 292, and a reach of 41 then allows zoom 7. The smaller axis decides, and
    // a drawing too large even for zoom 1 is cut off.
    const std::int64_t nRoomX = std::max(1, width() / 2 - kMargin);
    const std::int64_t nRoomY = std::max(1, height() / 2 - kMargin);
    const std::int64_t nZoom = std::min(nRoomX / std::max<std::int64_t>(nReachX, 1),
                                        nRoomY / std::max<std::int64_t>(nReachY, 1));
    return int(std::clamp<std::int64_t>(nZoom, 1, kMaxZoom));
}

int CLargePreview::Zoom() const { return m_nChosenZoom > 0 ? m_nChosenZoom : FitZoom(); }

// Takes over the view's options except zoom and pan, so zooming or panning in the editor leaves
// the picture key unchanged.
CDisplayOptions CLargePreview::Options() const
{
    CDisplayOptions options = m_view.GetDisplayOptions();
    options.m_nZoom = Zoom();
    options.m_nPanX = 0;
    options.m_nPanY = 0;
    return options;
}

// Draws the whole picture anew without touching the kept layers; the image is null when there is
// no document or no area.
QImage CLargePreview::Render() const
{
    const CKestrovaDoc* pDoc = m_view.GetDocument();
    if (!pDoc || width() <= 0 || height() <= 0)
        return {};
    return RenderDrawing(*pDoc, CRect(0, 0, width(), height()), Options(), m_view.m_bmpWarbirds);
}

void CLargePreview::paintEvent(QPaintEvent*)
{
    // An edit can change the fitted zoom without any resize, so the title is brought up to date
    // here too.
    UpdateTitle();
    QPainter painter(this);
    const CKestrovaDoc* pDoc = m_view.GetDocument();
    if (pDoc) {
        // The selection is part of this key but not of CDrawingKey, so a change of selection alone
        // repeats only the copy and the selection drawn over it.
        CPictureKey key{pDoc->GetRevision(),
                        pDoc->GetLineCount(),
                        pDoc->GetCircleCount(),
                        pDoc->GetSelLine(),
                        pDoc->GetSelection(),
                        Options(),
                        size()};
        if (m_picture.isNull() || !(key == m_key)) {
            UpdatePicture(*pDoc, key.m_options);
            m_key = std::move(key);
        }
    }
    const QImage& image = m_picture;
    if (!pDoc || image.isNull())
        painter.fillRect(rect(), Qt::white);
    else
        painter.drawImage(0, 0, image);
}

// As the view keeps its drawing: the picture under the selection follows a few segments' edits
// in place or is drawn afresh over the kept backdrop, and the selection is drawn over a copy.
// The pixels are those of Render().
void CLargePreview::UpdatePicture(const CKestrovaDoc& doc, const CDisplayOptions& options)
{
    if (width() <= 0 || height() <= 0) {
        m_picture = QImage();
        return;
    }
    const CRect rc(0, 0, width(), height());
    const CGunsightRenderer renderer(doc, rc, DrawCenter(rc), options, m_view.m_bmpWarbirds);
    const CDrawingKey key{doc.GetRevision(), doc.GetLineCount(), doc.GetCircleCount(), options, size()};
    bool bDrawn = m_bDrawingValid && key == m_drawingKey;
    // Revision and line count are levelled before comparing, so only a difference in circle count,
    // options or size rules out following. Follow needs the old revision, which is why
    // m_drawingKey is replaced only further down.
    if (!bDrawn && m_bDrawingValid) {
        CDrawingKey kept = m_drawingKey;
        kept.m_nRevision = key.m_nRevision;
        kept.m_nLines = key.m_nLines;
        bDrawn = kept == key &&
                 m_counted.Follow(doc.GetGunsight(), m_drawingKey.m_nRevision, m_imgDrawing, m_imgBackdrop);
    }
    if (!bDrawn) {
        // The backdrop depends on size and options alone, so edits that force a fresh drawing
        // still reuse it.
        if (m_imgBackdrop.size() != size() || !(m_backdropOptions == options)) {
            m_imgBackdrop = QImage(size(), QImage::Format_RGB32);
            m_imgBackdrop.fill(Qt::white);
            CDC dc(m_imgBackdrop);
            renderer.DrawBackground(dc);
            if (options.m_nGrid != ID_GRID_NONE)
                renderer.DrawGrid(dc);
            m_backdropOptions = options;
        }
        // The drawing gets pixels of its own, keeping the backdrop free of strokes for later use.
        m_imgDrawing = m_imgBackdrop.copy();
        m_counted.Draw(renderer, m_imgDrawing, QPoint(0, 0), options.m_nZoom, options.m_crLine);
        m_bDrawingValid = true;
    }
    m_drawingKey = key;
    // Equal size and format give both images the same number of bytes, which the memcpy below
    // relies on. The copy also wipes out the selection drawn last time.
    if (m_picture.size() != m_imgDrawing.size() || m_picture.format() != m_imgDrawing.format())
        m_picture = QImage(m_imgDrawing.size(), m_imgDrawing.format());
    std::memcpy(m_picture.bits(), m_imgDrawing.constBits(), std::size_t(m_picture.sizeInBytes()));
    CDC dc(m_picture);
    renderer.DrawSelection(dc);
}

void CLargePreview::wheelEvent(QWheelEvent* pEvent)
{
    // A usual wheel notch is 120, so 240 gives two steps; smaller turns round to 0 and change
    // nothing. Stepping starts from the zoom in effect, so one notch up from a fitted 7 fixes it
    // at 8.
    const int nSteps = pEvent->angleDelta().y() / 120;
    if (nSteps != 0)
        SetChosenZoom(std::clamp(Zoom() + nSteps, 1, kMaxZoom));
    pEvent->accept();
}

void CLargePreview::keyPressEvent(QKeyEvent* pEvent)
{
    switch (pEvent->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: SetChosenZoom(std::min(Zoom() + 1, kMaxZoom)); break;
    // Stops at 1, because 0 would switch to fitting.
    case Qt::Key_Minus: SetChosenZoom(std::max(Zoom() - 1, 1)); break;
    case Qt::Key_0:
    case Qt::Key_F: SetChosenZoom(0); break;
    case Qt::Key_Escape: close(); break;
    // Returns before accept(), leaving the key's fate to QWidget.
    default: QWidget::keyPressEvent(pEvent); return;
    }
    pEvent->accept();
}

void CLargePreview::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    // A fitted zoom depends on the window's size, and the title shows it.
    UpdateTitle();
}

void CLargePreview::hideEvent(QHideEvent* pEvent)
{
    QWidget::hideEvent(pEvent);
    SaveGeometry();
}

void CLargePreview::UpdateTitle()
{
    const QString strTitle = m_nChosenZoom > 0 ? QStringLiteral("Large Preview - %1%").arg(100 * m_nChosenZoom)
                                               : QStringLiteral("Large Preview - %1% (fit)").arg(100 * Zoom());
    // Runs on every paint, so an unchanged title is not set again.
    if (windowTitle() != strTitle)
        setWindowTitle(strTitle);
}

void CLargePreview::SaveGeometry() const
{
    CWinApp* pApp = AfxGetApp();
    // Before Open has placed the window, its geometry is not worth keeping: stored, it would
    // replace the placement beside the main window.
    if (!pApp || !m_bPlaced)
        return;
    // The frame's corner, as move() takes it, and the inside's size, as resize() takes it.
    pApp->WriteProfileInt(kSection, QStringLiteral("X"), pos().x());
    pApp->WriteProfileInt(kSection, QStringLiteral("Y"), pos().y());
    pApp->WriteProfileInt(kSection, QStringLiteral("Width"), width());
    pApp->WriteProfileInt(kSection, QStringLiteral("Height"), height());
}
