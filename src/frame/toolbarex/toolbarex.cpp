#include "toolbarex.h"

#include "flatdraw.h"
#include "toolbarexstyle.h"

#include <QActionEvent>
#include <QApplication>
#include <QCursor>
#include <QLayout>
#include <QMetaMethod>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusTipEvent>
#include <QStyleOptionToolBar>
#include <QToolButton>
#include <QWidgetItem>

namespace {

// Bits of a button's style word, as the command-state refresh compares them.
constexpr unsigned kStateChecked = 0x10000;
constexpr unsigned kStateEnabled = 0x40000;
constexpr unsigned kStateHidden = 0x80000;

// Where the image sits when the buttons carry captions: the bar's top border.
constexpr int kCaptionImageTop = 3;

// A frame around the image: the image is centred in a button this much larger.
constexpr int kButtonExtra = 7;

}  // namespace

CToolBarEx::CToolBarEx(QWidget* pParent)
    : QToolBar(pParent), m_sizeButton(16 + kButtonExtra, 15 + kButtonExtra), m_sizeImage(16, 15)
{
    m_pStyle = new CToolBarExStyle;
    m_pStyle->setParent(this);
    setStyle(m_pStyle);
    setIconSize(m_sizeImage);
    // Mouse moves over the grip and between buttons end the hot state at once.
    setMouseTracking(true);

    connect(this, &QToolBar::iconSizeChanged, this, [this](const QSize& size) {
        m_sizeImage = size;
        m_bImageListDirty = true;
        update();
    });
    connect(this, &QToolBar::toolButtonStyleChanged, this, qOverload<>(&QWidget::update));
    // The grip comes and goes with floating and turns with the orientation.
    connect(this, &QToolBar::topLevelChanged, this, qOverload<>(&QWidget::update));
    connect(this, &QToolBar::orientationChanged, this, qOverload<>(&QWidget::update));
    connect(this, &QToolBar::topLevelChanged, this, &CToolBarEx::OnTopLevelChanged);

    ReadColours();

    m_fontCaption = QApplication::font();
    m_fontCaption.setPixelSize(6);
    m_fontTitle = QApplication::font();
    m_fontTitle.setBold(true);
    m_fontTitle.setPixelSize(kCaptionHeight - 5);
}

CToolBarEx::~CToolBarEx() = default;

void CToolBarEx::SetSizes(QSize sizeButton, QSize sizeImage)
{
    m_sizeButton = sizeButton;
    setIconSize(sizeImage);
    for (QAction* pAction : actions()) {
        if (auto* pButton = qobject_cast<QToolButton*>(widgetForAction(pAction)))
            pButton->setFixedSize(m_sizeButton);
    }
    update();
}

void CToolBarEx::SetButtonImages(const QImage& strip, QSize sizeImage)
{
    m_imgStrip = strip;
    m_bImageListDirty = true;
    if (sizeImage.isValid())
        setIconSize(sizeImage);
    update();
}

void CToolBarEx::ReadColours()
{
    const QPalette& pal = palette();
    m_crFace = pal.color(QPalette::Active, QPalette::Button);
    m_crHighlight = pal.color(QPalette::Active, QPalette::Light);
    m_crShadow = pal.color(QPalette::Active, QPalette::Dark);
    m_crLight = pal.color(QPalette::Active, QPalette::Midlight);
    // A scheme without a separate light colour would show checked buttons on the face colour.
    if (m_crLight.rgb() == m_crFace.rgb())
        m_crLight = m_crHighlight;
    // The strip's face pixels are the transparent ones.
    m_bImageListDirty = true;
}

QPoint CToolBarEx::ImageOffset(QSize sizeButton) const
{
    const int dx = (sizeButton.width() - m_sizeImage.width()) / 2;
    const int dy = HasCaptions() ? kCaptionImageTop : (sizeButton.height() - m_sizeImage.height()) / 2;
    return {dx, dy};
}

bool CToolBarEx::HasCaptions() const
{
    const Qt::ToolButtonStyle style = toolButtonStyle();
    if (style == Qt::ToolButtonIconOnly || style == Qt::ToolButtonFollowStyle)
        return false;
    for (const QAction* pAction : actions()) {
        if (!pAction->isSeparator() && !pAction->iconText().isEmpty())
            return true;
    }
    return false;
}

bool CToolBarEx::HasImages() const
{
    if (!m_imgStrip.isNull())
        return true;
    for (const QAction* pAction : actions()) {
        if (!pAction->icon().isNull())
            return true;
    }
    return false;
}

void CToolBarEx::BuildImageList() const
{
    if (!m_bImageListDirty)
        return;
    m_bImageListDirty = false;
    m_imageList.clear();
    const int cx = m_sizeImage.width(), cy = m_sizeImage.height();
    if (m_imgStrip.isNull() || cx <= 0 || cy <= 0)
        return;
    const QRgb face = m_crFace.rgb() & RGB_MASK;
    for (int x = 0; x + cx <= m_imgStrip.width(); x += cx) {
        QImage cell = m_imgStrip.copy(x, 0, cx, cy).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < cell.height(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(cell.scanLine(y));
            for (int i = 0; i < cell.width(); ++i) {
                if ((line[i] & RGB_MASK) == face)
                    line[i] = 0;
            }
        }
        m_imageList.push_back(cell);
    }
}

QImage CToolBarEx::ButtonImage(QAction* pAction) const
{
    const QIcon icon = pAction->icon();
    if (!icon.isNull())
        return icon.pixmap(m_sizeImage, 1.0, QIcon::Normal, QIcon::Off).toImage();

    // Separators take no cell of the strip.
    std::size_t nImage = 0;
    for (const QAction* pOther : actions()) {
        if (pOther == pAction)
            break;
        if (!pOther->isSeparator())
            ++nImage;
    }
    BuildImageList();
    return nImage < m_imageList.size() ? m_imageList[nImage] : QImage();
}

QPoint CToolBarEx::PointerPos() const
{
    return mapFromGlobal(QCursor::pos());
}

QImage CToolBarEx::RenderButton(QToolButton* pButton) const
{
    QAction* pAction = pButton->defaultAction();
    QImage image(pButton->size(), QImage::Format_RGB32);
    const QRect rc = image.rect();

    const bool bChecked = pButton->isChecked() || pButton->isDown();
    // The look follows where the pointer is now, not the remembered hot button.
    const bool bOver = pButton->geometry().contains(PointerPos());
    const bool bEnabled = pButton->isEnabled();

    QPainter dc(&image);
    dc.fillRect(rc, bChecked && !bOver ? m_crLight : m_crFace);
    if (bChecked) {
        Draw3dRect(dc, rc, m_crShadow, m_crHighlight);
        if (!bOver)
            Draw3dRect(dc, rc.adjusted(1, 1, -1, -1), m_crFace, m_crFace);
    } else if (bEnabled) {
        if (bOver)
            Draw3dRect(dc, rc, m_crHighlight, m_crShadow);
        else
            Draw3dRect(dc, rc, m_crFace, m_crFace);
    }

    if (pAction != nullptr) {
        // Checked and pressed images move one pixel right and down.
        const int s = bChecked ? 1 : 0;
        const QPoint offset = ImageOffset(rc.size());
        const QImage glyph = ButtonImage(pAction);
        if (!glyph.isNull())
            dc.drawImage(offset + QPoint(s, s), glyph);
        if (HasCaptions() && !pAction->iconText().isEmpty()) {
            const QRect rcText(QPoint(s + 3, s + offset.y() + m_sizeImage.height() + 1),
                               QPoint(rc.width() + s - 3 - 1, rc.height() + s - 3 - 1));
            dc.setFont(m_fontCaption);
            dc.setPen(Qt::black);
            dc.drawText(rcText, Qt::AlignCenter, pAction->iconText());
        }
    }
    dc.end();

    if (!bEnabled)
        EmbossImage(image, m_crFace, m_crHighlight, m_crShadow);
    return image;
}

void CToolBarEx::PaintEtchedSeparator(QPainter& dc, const QRect& rc) const
{
    // A wide separator is room kept free for something else, not a line.
    if (orientation() == Qt::Horizontal) {
        if (rc.width() > CToolBarExStyle::kSeparatorWidth)
            return;
        const int m = (rc.left() + rc.left() + rc.width()) / 2;
        Draw3dRect(dc, QRect(m - 1, rc.top(), 2, rc.height()), m_crShadow, m_crHighlight);
    } else {
        if (rc.height() > CToolBarExStyle::kSeparatorWidth)
            return;
        const int mid = (rc.top() + rc.top() + rc.height()) / 2;
        Draw3dRect(dc, QRect(rc.left(), mid - 1, rc.width(), 2), m_crShadow, m_crHighlight);
    }
}

bool CToolBarEx::ShowsGrip() const
{
    // The grip is where Qt lets the user drag the bar: only a movable bar of a main window
    // has one, and a floating bar shows none.
    return isMovable() && !isFloating() && qobject_cast<QMainWindow*>(parentWidget()) != nullptr;
}

void CToolBarEx::PaintGrip(QPainter& dc) const
{
    const QRect rc = rect().adjusted(4, 4, -4, -4);
    if (orientation() == Qt::Horizontal) {
        QRect rcRidge(rc.left(), rc.top(), 3, rc.height());
        Draw3dRect(dc, rcRidge, m_crHighlight, m_crShadow);
        Draw3dRect(dc, rcRidge.translated(3, 0), m_crHighlight, m_crShadow);
    } else {
        QRect rcRidge(rc.left(), rc.top(), rc.width(), 3);
        Draw3dRect(dc, rcRidge, m_crHighlight, m_crShadow);
        Draw3dRect(dc, rcRidge.translated(0, 3), m_crHighlight, m_crShadow);
    }
}

void CToolBarEx::paintEvent(QPaintEvent*)
{
    // Qt's panel and handle are replaced, not painted over.
    QPainter dc(this);
    dc.fillRect(rect(), m_crFace);
    if (ShowsGrip())
        PaintGrip(dc);
    if (isFloating())
        PaintCaption(dc);
}

QRect CToolBarEx::CaptionRect() const
{
    return isFloating() ? QRect(0, 0, width(), kCaptionHeight) : QRect();
}

QRect CToolBarEx::CloseBoxRect() const
{
    if (!isFloating())
        return {};
    const int nSide = kCaptionHeight - 4;
    return QRect(width() - kResizeEdge - 1 - nSide, 2, nSide, nSide);
}

QRect CToolBarEx::CaptionDragRect() const
{
    if (!isFloating())
        return {};
    return QRect(QPoint(0, kResizeEdge), QPoint(CloseBoxRect().left() - 2, kCaptionHeight - 1));
}

void CToolBarEx::PaintCaption(QPainter& dc) const
{
    const QRect rc = CaptionRect();
    dc.fillRect(rc, palette().color(QPalette::Active, QPalette::Highlight));
    const QRect rcClose = CloseBoxRect();
    dc.setFont(m_fontTitle);
    dc.setPen(palette().color(QPalette::Active, QPalette::HighlightedText));
    const QRect rcText(QPoint(rc.left() + 4, rc.top()), QPoint(rcClose.left() - 3, rc.bottom()));
    dc.drawText(rcText, Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(m_fontTitle).elidedText(windowTitle(), Qt::ElideRight, rcText.width()));

    // The close box: a small button with a cross, sunken while it is held down.
    dc.fillRect(rcClose, m_crFace);
    if (m_bCloseDown)
        Draw3dRect(dc, rcClose, m_crShadow, m_crHighlight);
    else
        Draw3dRect(dc, rcClose, m_crHighlight, m_crShadow);
    const int s = m_bCloseDown ? 1 : 0;
    const QRect rcCross = rcClose.adjusted(3 + s, 3 + s, -4 + s, -4 + s);
    dc.setPen(QPen(palette().color(QPalette::Active, QPalette::ButtonText), 1.6, Qt::SolidLine, Qt::FlatCap));
    dc.setRenderHint(QPainter::Antialiasing);
    dc.drawLine(QPointF(rcCross.topLeft()) + QPointF(0.5, 0.5), QPointF(rcCross.bottomRight()) + QPointF(0.5, 0.5));
    dc.drawLine(QPointF(rcCross.bottomLeft()) + QPointF(0.5, 0.5), QPointF(rcCross.topRight()) + QPointF(0.5, 0.5));
    dc.setRenderHint(QPainter::Antialiasing, false);
}

void CToolBarEx::PlaceBelowCaption()
{
    const int nCaption = CaptionHeight();
    if (nCaption == 0)
        return;
    // Qt's layout knows nothing of the caption and puts the first row at the top border; after
    // each of its passes every button moves down by the caption's height, once.
    QList<QWidget*> widgets;
    int nTop = QWIDGETSIZE_MAX;
    for (QAction* pAction : actions())
        if (QWidget* pWidget = widgetForAction(pAction); pWidget != nullptr && !pWidget->isHidden()) {
            widgets.append(pWidget);
            nTop = qMin(nTop, pWidget->y());
        }
    if (widgets.isEmpty() || nTop >= nCaption)
        return;
    for (QWidget* pWidget : widgets)
        pWidget->move(pWidget->x(), pWidget->y() + nCaption);
}

bool CToolBarEx::OnCloseBoxMouse(QMouseEvent* pEvent)
{
    const QPoint point = pEvent->position().toPoint();
    switch (pEvent->type()) {
    case QEvent::MouseButtonPress:
        if (pEvent->button() != Qt::LeftButton || !CloseBoxRect().contains(point))
            return false;
        m_bCloseTracking = m_bCloseDown = true;
        update(CloseBoxRect());
        return true;
    case QEvent::MouseMove:
        if (!m_bCloseTracking)
            return false;
        if (CloseBoxRect().contains(point) != m_bCloseDown) {
            m_bCloseDown = !m_bCloseDown;
            update(CloseBoxRect());
        }
        return true;
    case QEvent::MouseButtonRelease: {
        if (!m_bCloseTracking || pEvent->button() != Qt::LeftButton)
            return m_bCloseTracking;
        const bool bClicked = CloseBoxRect().contains(point);
        m_bCloseTracking = m_bCloseDown = false;
        update(CloseBoxRect());
        if (bClicked) {
            if (isSignalConnected(QMetaMethod::fromSignal(&CToolBarEx::closeClicked)))
                emit closeClicked();
            else
                hide();
        }
        return true;
    }
    default:
        return false;
    }
}

void CToolBarEx::AdoptWidget(QAction* pAction)
{
    QWidget* pWidget = widgetForAction(pAction);
    if (auto* pButton = qobject_cast<QToolButton*>(pWidget)) {
        // The flat look is drawn here; Qt's own hover repaints would only fight it.
        pButton->setAutoRaise(false);
        pButton->setFixedSize(m_sizeButton);
        pButton->setMouseTracking(true);
        pButton->setAttribute(Qt::WA_OpaquePaintEvent);
        pButton->installEventFilter(this);
    } else if (pWidget != nullptr && pAction->isSeparator()) {
        pWidget->setStyle(m_pStyle);
        pWidget->installEventFilter(this);
    }
    m_oldStyles.insert(pAction, StyleWord(pAction));
}

void CToolBarEx::actionEvent(QActionEvent* pEvent)
{
    QToolBar::actionEvent(pEvent);
    QAction* pAction = pEvent->action();
    switch (pEvent->type()) {
    case QEvent::ActionAdded:
        AdoptWidget(pAction);
        // Indices after it have moved.
        m_nHotIndex = -1;
        break;
    case QEvent::ActionRemoved:
        m_oldStyles.remove(pAction);
        m_nHotIndex = -1;
        break;
    case QEvent::ActionChanged:
        OnUpdateCmdUI(pAction);
        break;
    default:
        break;
    }
}

unsigned CToolBarEx::StyleWord(const QAction* pAction)
{
    unsigned nStyle = 0;
    if (pAction->isChecked())
        nStyle |= kStateChecked;
    if (pAction->isEnabled())
        nStyle |= kStateEnabled;
    if (!pAction->isVisible())
        nStyle |= kStateHidden;
    return nStyle;
}

void CToolBarEx::OnUpdateCmdUI(QAction* pAction)
{
    const unsigned nStyle = StyleWord(pAction);
    const auto it = m_oldStyles.find(pAction);
    if (it != m_oldStyles.end() && *it == nStyle)
        return;
    m_oldStyles.insert(pAction, nStyle);
    if (QWidget* pWidget = widgetForAction(pAction))
        pWidget->update();
}

void CToolBarEx::OnMouseMove(const QPoint& point)
{
    const int nOldHot = m_nHotIndex;
    m_nHotIndex = -1;
    const QList<QAction*> listActions = actions();
    for (int i = 0; i < listActions.size(); ++i) {
        QAction* pAction = listActions[i];
        auto* pButton = qobject_cast<QToolButton*>(widgetForAction(pAction));
        if (pButton == nullptr || pAction->isSeparator() || !pAction->isEnabled())
            continue;
        if (!pButton->isHidden() && pButton->geometry().contains(point)) {
            if (i != nOldHot)
                pButton->update();
            m_nHotIndex = i;
        } else if (i == nOldHot) {
            pButton->update();
        }
    }

    // The pointer can leave faster than a mouse move lands outside the buttons; the timer
    // notices.
    if (m_nHotTimer != 0)
        killTimer(m_nHotTimer);
    m_nHotTimer = startTimer(kHotTimerPeriod);
}

void CToolBarEx::timerEvent(QTimerEvent* pEvent)
{
    if (m_nHotTimer == 0 || pEvent->timerId() != m_nHotTimer) {
        QToolBar::timerEvent(pEvent);
        return;
    }
    if (m_nHotIndex >= 0) {
        if (rect().contains(PointerPos()))
            return;
        if (QWidget* pWidget = widgetForAction(actions().value(m_nHotIndex)))
            pWidget->update();
        m_nHotIndex = -1;
    }
    // With no hot button the ticks have nothing left to do.
    killTimer(m_nHotTimer);
    m_nHotTimer = 0;
}

bool CToolBarEx::event(QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        if (OnCloseBoxMouse(static_cast<QMouseEvent*>(pEvent)) || OnResizeMouse(static_cast<QMouseEvent*>(pEvent)))
            return true;
        break;
    case QEvent::MouseMove:
        if (OnCloseBoxMouse(static_cast<QMouseEvent*>(pEvent)) || OnResizeMouse(static_cast<QMouseEvent*>(pEvent)))
            return true;
        OnMouseMove(static_cast<QMouseEvent*>(pEvent)->position().toPoint());
        break;
    case QEvent::HoverMove: {
        // Qt's tool bar sets the move pointer over the grip and clears it elsewhere.
        const bool bResult = QToolBar::event(pEvent);
        UpdateResizeCursor(static_cast<QHoverEvent*>(pEvent)->position().toPoint());
        return bResult;
    }
    case QEvent::StatusTip:
        // Qt hands a prompt up only as far as the window; a floating bar is one, and the
        // prompts belong in its frame's status bar.
        if (isWindow() && parentWidget() != nullptr) {
            QStatusTipEvent tip(static_cast<QStatusTipEvent*>(pEvent)->tip());
            QApplication::sendEvent(parentWidget(), &tip);
            return true;
        }
        break;
    case QEvent::Show: {
        // Shown, the bar has had its buttons laid out without an event of its own.
        const bool bResult = QToolBar::event(pEvent);
        PlaceBelowCaption();
        return bResult;
    }
    case QEvent::Leave:
        // Qt's tool bar folds its rows back into one when the pointer leaves it, which is
        // right for its extension popup and wrong for a palette.
        if (m_bWrapped)
            return QWidget::event(pEvent);
        break;
    case QEvent::Resize:
    case QEvent::LayoutRequest: {
        const bool bResult = QToolBar::event(pEvent);
        if (m_bWrapped && !isFloating()) {
            // Docked by the program rather than by a drag, the bar gets no topLevelChanged;
            // the rows are folded once Qt is done docking it.
            QMetaObject::invokeMethod(this, [this] {
                if (!isFloating())
                    SetWrapped(false);
            }, Qt::QueuedConnection);
        } else {
            // While the bar is dragged, Qt gives it the shape of the dock under the pointer,
            // and one row away from the docks; buttons shown or hidden change the rows too.
            KeepPaletteShape();
        }
        PlaceBelowCaption();
        return bResult;
    }
    default:
        break;
    }
    return QToolBar::event(pEvent);
}

void CToolBarEx::OnTopLevelChanged(bool bFloating)
{
    if (!bFloating) {
        SetWrapped(false);
        return;
    }
    // Qt turns the rows off itself once it has made the bar a window while dragging it off, so
    // they are turned on after that, from the event loop.
    QMetaObject::invokeMethod(this, [this] {
        if (!isFloating())
            return;
        SetWrapped(true);
        KeepPaletteShape();
    }, Qt::QueuedConnection);
}

void CToolBarEx::KeepPaletteShape()
{
    // Over a dock at a side, Qt shows the bar upright as it would dock there; that shape stays.
    if (!m_bWrapped || !isFloating() || orientation() != Qt::Horizontal || m_resizeEdges != Qt::Edges())
        return;
    const QSize size = FloatingSizeForWidth(m_nFloatingWidth > 0 ? m_nFloatingWidth : QWIDGETSIZE_MAX);
    if (size != this->size())
        resize(size);
}

void CToolBarEx::SetWrapped(bool bWrapped)
{
    if (bWrapped == m_bWrapped)
        return;
    // Qt's tool bar layout already wraps its buttons into rows in the mode it shows its
    // extension popup in; that mode is switched by a slot of the layout, reached by name since
    // the layout class is not public. A Qt without it leaves the floating bar one row.
    // Folded in a frame that animates its docks, the layout slides the bar and leaves the
    // extension button showing after the slide; the frame holds still meanwhile.
    auto* pFrame = qobject_cast<QMainWindow*>(parentWidget());
    const bool bHoldStill = !bWrapped && !isWindow() && pFrame != nullptr && pFrame->isAnimated();
    if (bHoldStill)
        pFrame->setAnimated(false);
    const bool bSwitched =
        QMetaObject::invokeMethod(layout(), "setExpanded", Qt::DirectConnection, Q_ARG(bool, bWrapped));
    if (bHoldStill)
        pFrame->setAnimated(true);
    if (!bSwitched)
        return;
    m_bWrapped = bWrapped;
    layout()->invalidate();
    layout()->activate();
    PlaceBelowCaption();
}

int CToolBarEx::FlowExtra() const
{
    // Room around the rows: the layout's margins along both axes, and the grip's room before
    // the first column (kept floating too, so that the buttons stay where they were).
    QStyleOptionToolBar opt;
    initStyleOption(&opt);
    const QMargins margins = layout()->contentsMargins();
    const bool bGrip = isMovable() && qobject_cast<QMainWindow*>(parentWidget()) != nullptr;
    return margins.left() + margins.right() +
           (bGrip ? style()->pixelMetric(QStyle::PM_ToolBarHandleExtent, &opt, this) : 0);
}

QSize CToolBarEx::FlowSize(int nSpace) const
{
    // The rows as Qt's layout makes them: a button goes on when it fits in nSpace, and each row
    // holds at least one.
    const QMargins margins = layout()->contentsMargins();
    const int nSpacing = qMax(0, layout()->spacing());
    int nRowWidth = 0, nRowHeight = 0, nCount = 0;
    int nWidest = 0, nHeight = 0, nRows = 0;
    for (QAction* pAction : actions()) {
        QWidget* pWidget = widgetForAction(pAction);
        if (pWidget == nullptr || !pAction->isVisible())
            continue;
        const QWidgetItem item(pWidget);
        const int nNext = nRowWidth + (nCount == 0 ? 0 : nSpacing) + item.minimumSize().width();
        if (nCount > 0 && nNext > nSpace) {
            nWidest = qMax(nWidest, nRowWidth);
            nHeight += nRowHeight + (nRows == 0 ? 0 : nSpacing);
            ++nRows;
            nRowWidth = item.minimumSize().width();
            nRowHeight = item.sizeHint().height();
            nCount = 1;
            continue;
        }
        nRowWidth = nNext;
        nRowHeight = qMax(nRowHeight, item.sizeHint().height());
        ++nCount;
    }
    if (nCount > 0) {
        nWidest = qMax(nWidest, nRowWidth);
        nHeight += nRowHeight + (nRows == 0 ? 0 : nSpacing);
    }
    return {nWidest + FlowExtra(), CaptionHeight() + nHeight + margins.top() + margins.bottom()};
}

QSize CToolBarEx::FloatingSizeForWidth(int nWidth) const
{
    return FlowSize(nWidth - FlowExtra());
}

QSize CToolBarEx::FloatingSizeForHeight(int nHeight) const
{
    // Each width a prefix of the buttons takes is a shape; the nearest height wins.
    QSize best = FlowSize(QWIDGETSIZE_MAX);
    int nPrefix = 0, nCount = 0;
    const int nSpacing = qMax(0, layout()->spacing());
    for (QAction* pAction : actions()) {
        QWidget* pWidget = widgetForAction(pAction);
        if (pWidget == nullptr || !pAction->isVisible())
            continue;
        nPrefix += (nCount++ == 0 ? 0 : nSpacing) + QWidgetItem(pWidget).minimumSize().width();
        const QSize size = FlowSize(nPrefix);
        if (qAbs(size.height() - nHeight) < qAbs(best.height() - nHeight))
            best = size;
    }
    return best;
}

bool CToolBarEx::IsRowEnd(const QWidget* pWidget) const
{
    for (QAction* pAction : actions()) {
        const QWidget* pOther = widgetForAction(pAction);
        if (pOther != nullptr && pOther != pWidget && !pOther->isHidden() &&
            pOther->y() == pWidget->y() && pOther->x() > pWidget->x())
            return false;
    }
    return true;
}

Qt::Edges CToolBarEx::ResizeEdgesAt(const QPoint& point) const
{
    if (!m_bWrapped || !rect().contains(point))
        return {};
    // The caption moves the window: it is the handle Qt drags the bar by.
    QStyleOptionToolBar opt;
    initStyleOption(&opt);
    if (style()->subElementRect(QStyle::SE_ToolBarHandle, &opt, this).contains(point))
        return {};
    Qt::Edges edges;
    if (point.x() >= width() - kResizeEdge)
        edges |= Qt::RightEdge;
    if (point.y() >= height() - kResizeEdge)
        edges |= Qt::BottomEdge;
    else if (point.y() < kResizeEdge)
        edges |= Qt::TopEdge;
    return edges;
}

void CToolBarEx::UpdateResizeCursor(const QPoint& point)
{
    if (m_resizeEdges != Qt::Edges())
        return;
    const Qt::Edges edges = ResizeEdgesAt(point);
    if (edges == (Qt::RightEdge | Qt::BottomEdge))
        setCursor(Qt::SizeFDiagCursor);
    else if (edges == (Qt::RightEdge | Qt::TopEdge))
        setCursor(Qt::SizeBDiagCursor);
    else if (edges == Qt::RightEdge)
        setCursor(Qt::SizeHorCursor);
    else if (edges != Qt::Edges())
        setCursor(Qt::SizeVerCursor);
}

bool CToolBarEx::OnResizeMouse(QMouseEvent* pEvent)
{
    const QPoint ptGlobal = pEvent->globalPosition().toPoint();
    switch (pEvent->type()) {
    case QEvent::MouseButtonPress:
        if (pEvent->button() != Qt::LeftButton)
            return false;
        m_resizeEdges = ResizeEdgesAt(pEvent->position().toPoint());
        m_ptResizeStart = ptGlobal;
        m_rcResizeStart = geometry();
        return m_resizeEdges != Qt::Edges();
    case QEvent::MouseMove: {
        if (m_resizeEdges == Qt::Edges())
            return false;
        if (!isFloating()) {
            m_resizeEdges = {};
            return false;
        }
        // The width decides when the right edge moves, else the height; the opposite edge
        // stays where it was.
        const QPoint delta = ptGlobal - m_ptResizeStart;
        QSize size;
        if (m_resizeEdges & Qt::RightEdge) {
            size = FloatingSizeForWidth(m_rcResizeStart.width() + delta.x());
        } else {
            const int nHeight = m_rcResizeStart.height() + (m_resizeEdges & Qt::TopEdge ? -delta.y() : delta.y());
            size = FloatingSizeForHeight(nHeight);
        }
        QRect rc(m_rcResizeStart.topLeft(), size);
        if (m_resizeEdges & Qt::TopEdge)
            rc.moveBottom(m_rcResizeStart.bottom());
        if (rc != geometry())
            setGeometry(rc);
        m_nFloatingWidth = size.width();
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (m_resizeEdges == Qt::Edges())
            return false;
        m_resizeEdges = {};
        UpdateResizeCursor(pEvent->position().toPoint());
        return true;
    default:
        return false;
    }
}

void CToolBarEx::changeEvent(QEvent* pEvent)
{
    QToolBar::changeEvent(pEvent);
    if (pEvent->type() == QEvent::PaletteChange || pEvent->type() == QEvent::StyleChange) {
        ReadColours();
        update();
    }
}

bool CToolBarEx::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    auto* pWidget = qobject_cast<QWidget*>(pWatched);
    if (pWidget == nullptr || pWidget->parentWidget() != this)
        return QToolBar::eventFilter(pWatched, pEvent);
    auto* pButton = qobject_cast<QToolButton*>(pWidget);

    switch (pEvent->type()) {
    case QEvent::Paint: {
        QPainter dc(pWidget);
        if (pButton == nullptr) {
            dc.fillRect(pWidget->rect(), m_crFace);
            // Where a floating bar's row ends, the separator is the break itself.
            if (!(isFloating() && IsRowEnd(pWidget)))
                PaintEtchedSeparator(dc, pWidget->rect());
            return true;
        }
        if (!HasImages()) {
            // Without images the button paints itself in Qt's way, over the bar's face.
            dc.fillRect(pWidget->rect(), m_crFace);
            return false;
        }
        dc.drawImage(0, 0, RenderButton(pButton));
        return true;
    }
    case QEvent::Show:
    case QEvent::StyleChange:
        // Every pixel of a button is drawn here, so the bar need not be painted under it. Styles
        // clear the attribute when they polish a widget, which happens before either event.
        if (pButton != nullptr)
            pButton->setAttribute(Qt::WA_OpaquePaintEvent);
        return false;
    case QEvent::MouseMove:
        OnMouseMove(pWidget->mapToParent(static_cast<QMouseEvent*>(pEvent)->position().toPoint()));
        return false;
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        // Hover only drives the style's own hover look, which is not used here.
        return pButton != nullptr;
    default:
        return false;
    }
}
