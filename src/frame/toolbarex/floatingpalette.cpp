#include "floatingpalette.h"

#include "flatdraw.h"
#include "toolbarex.h"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusTipEvent>
#include <QStyleOptionToolBar>
#include <QWidgetItem>

bool SetToolBarLayoutExpanded(QToolBar& bar, bool bExpanded)
{
    return QMetaObject::invokeMethod(bar.layout(), "setExpanded", Qt::DirectConnection, Q_ARG(bool, bExpanded));
}

CFloatingPalette::CFloatingPalette(CToolBarEx& bar) : m_bar(bar)
{
    m_fontTitle = QApplication::font();
    m_fontTitle.setBold(true);
    m_fontTitle.setPixelSize(kCaptionHeight - 5);
}

int CFloatingPalette::CaptionHeight() const { return m_bar.isFloating() ? kCaptionHeight : 0; }

QRect CFloatingPalette::CaptionRect() const
{
    return m_bar.isFloating() ? QRect(0, 0, m_bar.width(), kCaptionHeight) : QRect();
}

QRect CFloatingPalette::CloseBoxRect() const
{
    if (!m_bar.isFloating())
        return {};
    const int nSide = kCaptionHeight - 4;
    return QRect(m_bar.width() - kResizeEdge - 1 - nSide, 2, nSide, nSide);
}

QRect CFloatingPalette::CaptionDragRect() const
{
    if (!m_bar.isFloating())
        return {};
    return QRect(QPoint(0, kResizeEdge), QPoint(CloseBoxRect().left() - 2, kCaptionHeight - 1));
}

void CFloatingPalette::PaintCaption(QPainter& dc, const QColor& crFace, const QColor& crHighlight,
                                    const QColor& crShadow) const
{
    const QPalette& pal = m_bar.palette();
    const QRect rc = CaptionRect();
    dc.fillRect(rc, pal.color(QPalette::Active, QPalette::Highlight));
    const QRect rcClose = CloseBoxRect();
    dc.setFont(m_fontTitle);
    dc.setPen(pal.color(QPalette::Active, QPalette::HighlightedText));
    const QRect rcText(QPoint(rc.left() + 4, rc.top()), QPoint(rcClose.left() - 3, rc.bottom()));
    dc.drawText(rcText, Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(m_fontTitle).elidedText(m_bar.windowTitle(), Qt::ElideRight, rcText.width()));

    // The close box: a small button with a cross, sunken while it is held down.
    dc.fillRect(rcClose, crFace);
    if (m_bCloseDown)
        Draw3dRect(dc, rcClose, crShadow, crHighlight);
    else
        Draw3dRect(dc, rcClose, crHighlight, crShadow);
    const int s = m_bCloseDown ? 1 : 0;
    const QRect rcCross = rcClose.adjusted(3 + s, 3 + s, -4 + s, -4 + s);
    dc.setPen(QPen(pal.color(QPalette::Active, QPalette::ButtonText), 1.6, Qt::SolidLine, Qt::FlatCap));
    dc.setRenderHint(QPainter::Antialiasing);
    dc.drawLine(QPointF(rcCross.topLeft()) + QPointF(0.5, 0.5), QPointF(rcCross.bottomRight()) + QPointF(0.5, 0.5));
    dc.drawLine(QPointF(rcCross.bottomLeft()) + QPointF(0.5, 0.5), QPointF(rcCross.topRight()) + QPointF(0.5, 0.5));
    dc.setRenderHint(QPainter::Antialiasing, false);
}

void CFloatingPalette::PlaceBelowCaption()
{
    const int nCaption = CaptionHeight();
    if (nCaption == 0)
        return;
    // Qt's layout knows nothing of the caption and puts the first row at the top border; after
    // each of its passes every button moves down by the caption's height, once.
    QList<QWidget*> widgets;
    int nTop = QWIDGETSIZE_MAX;
    for (QAction* pAction : m_bar.actions())
        if (QWidget* pWidget = m_bar.widgetForAction(pAction); pWidget != nullptr && !pWidget->isHidden()) {
            widgets.append(pWidget);
            nTop = qMin(nTop, pWidget->y());
        }
    if (widgets.isEmpty() || nTop >= nCaption)
        return;
    for (QWidget* pWidget : widgets)
        pWidget->move(pWidget->x(), pWidget->y() + nCaption);
}

bool CFloatingPalette::OnCloseBoxMouse(QMouseEvent* pEvent)
{
    const QPoint point = pEvent->position().toPoint();
    switch (pEvent->type()) {
    case QEvent::MouseButtonPress:
        if (pEvent->button() != Qt::LeftButton || !CloseBoxRect().contains(point))
            return false;
        m_bCloseTracking = m_bCloseDown = true;
        m_bar.update(CloseBoxRect());
        return true;
    case QEvent::MouseMove:
        if (!m_bCloseTracking)
            return false;
        if (CloseBoxRect().contains(point) != m_bCloseDown) {
            m_bCloseDown = !m_bCloseDown;
            m_bar.update(CloseBoxRect());
        }
        return true;
    case QEvent::MouseButtonRelease: {
        if (!m_bCloseTracking || pEvent->button() != Qt::LeftButton)
            return m_bCloseTracking;
        const bool bClicked = CloseBoxRect().contains(point);
        m_bCloseTracking = m_bCloseDown = false;
        m_bar.update(CloseBoxRect());
        if (bClicked)
            m_bar.OnCloseBoxClicked();
        return true;
    }
    default: return false;
    }
}

std::optional<bool> CFloatingPalette::Event(QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        if (OnCloseBoxMouse(static_cast<QMouseEvent*>(pEvent)) || OnResizeMouse(static_cast<QMouseEvent*>(pEvent)))
            return true;
        return std::nullopt;
    case QEvent::HoverMove: {
        // Qt's tool bar sets the move pointer over the grip and clears it elsewhere.
        const bool bResult = m_bar.ToolBarEvent(pEvent);
        UpdateResizeCursor(static_cast<QHoverEvent*>(pEvent)->position().toPoint());
        return bResult;
    }
    case QEvent::StatusTip:
        // Qt hands a prompt up only as far as the window; a floating bar is one, and the
        // prompts belong in its frame's status bar.
        if (m_bar.isWindow() && m_bar.parentWidget() != nullptr) {
            QStatusTipEvent tip(static_cast<QStatusTipEvent*>(pEvent)->tip());
            QApplication::sendEvent(m_bar.parentWidget(), &tip);
            return true;
        }
        return std::nullopt;
    case QEvent::Show: {
        // Shown, the bar has had its buttons laid out without an event of its own.
        const bool bResult = m_bar.ToolBarEvent(pEvent);
        PlaceBelowCaption();
        return bResult;
    }
    case QEvent::Leave:
        // Qt's tool bar folds its rows back into one when the pointer leaves it, which is
        // right for its extension popup and wrong for a palette.
        if (m_bWrapped)
            return m_bar.WidgetEvent(pEvent);
        return std::nullopt;
    case QEvent::Resize:
    case QEvent::LayoutRequest: {
        const bool bResult = m_bar.ToolBarEvent(pEvent);
        if (m_bWrapped && !m_bar.isFloating()) {
            // Docked by the program rather than by a drag, the bar gets no topLevelChanged;
            // the rows are folded once Qt is done docking it.
            QMetaObject::invokeMethod(
                &m_bar,
                [this] {
                    if (!m_bar.isFloating())
                        SetWrapped(false);
                },
                Qt::QueuedConnection);
        } else {
            // While the bar is dragged, Qt gives it the shape of the dock under the pointer,
            // and one row away from the docks; buttons shown or hidden change the rows too.
            KeepShape();
        }
        PlaceBelowCaption();
        return bResult;
    }
    default: return std::nullopt;
    }
}

void CFloatingPalette::OnTopLevelChanged(bool bFloating)
{
    if (!bFloating) {
        SetWrapped(false);
        return;
    }
    // Qt turns the rows off itself once it has made the bar a window while dragging it off, so
    // they are turned on after that, from the event loop.
    QMetaObject::invokeMethod(
        &m_bar,
        [this] {
            if (!m_bar.isFloating())
                return;
            SetWrapped(true);
            KeepShape();
        },
        Qt::QueuedConnection);
}

void CFloatingPalette::KeepShape()
{
    // Over a dock at a side, Qt shows the bar upright as it would dock there; that shape stays.
    if (!m_bWrapped || !m_bar.isFloating() || m_bar.orientation() != Qt::Horizontal || m_resizeEdges != Qt::Edges())
        return;
    const QSize size = SizeForWidth(m_nFloatingWidth > 0 ? m_nFloatingWidth : QWIDGETSIZE_MAX);
    if (size != m_bar.size())
        m_bar.resize(size);
}

void CFloatingPalette::SetWrapped(bool bWrapped)
{
    if (bWrapped == m_bWrapped)
        return;
    // Folded in a frame that animates its docks, the layout slides the bar and leaves the
    // extension button showing after the slide; the frame holds still meanwhile.
    auto* pFrame = qobject_cast<QMainWindow*>(m_bar.parentWidget());
    const bool bHoldStill = !bWrapped && !m_bar.isWindow() && pFrame != nullptr && pFrame->isAnimated();
    if (bHoldStill)
        pFrame->setAnimated(false);
    const bool bSwitched = SetToolBarLayoutExpanded(m_bar, bWrapped);
    if (bHoldStill)
        pFrame->setAnimated(true);
    if (!bSwitched)
        return;
    m_bWrapped = bWrapped;
    m_bar.layout()->invalidate();
    m_bar.layout()->activate();
    PlaceBelowCaption();
}

int CFloatingPalette::FlowExtra() const
{
    // Room around the rows: the layout's margins along both axes, and the grip's room before
    // the first column (kept floating too, so that the buttons stay where they were).
    const QStyleOptionToolBar opt = m_bar.StyleOption();
    const QMargins margins = m_bar.layout()->contentsMargins();
    const bool bGrip = m_bar.isMovable() && qobject_cast<QMainWindow*>(m_bar.parentWidget()) != nullptr;
    return margins.left() + margins.right() +
           (bGrip ? m_bar.style()->pixelMetric(QStyle::PM_ToolBarHandleExtent, &opt, &m_bar) : 0);
}

QSize CFloatingPalette::FlowSize(int nSpace) const
{
    // The rows as Qt's layout makes them: a button goes on when it fits in nSpace, and each row
    // holds at least one.
    const QMargins margins = m_bar.layout()->contentsMargins();
    const int nSpacing = qMax(0, m_bar.layout()->spacing());
    int nRowWidth = 0, nRowHeight = 0, nCount = 0;
    int nWidest = 0, nHeight = 0, nRows = 0;
    for (QAction* pAction : m_bar.actions()) {
        QWidget* pWidget = m_bar.widgetForAction(pAction);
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

QSize CFloatingPalette::SizeForWidth(int nWidth) const { return FlowSize(nWidth - FlowExtra()); }

QSize CFloatingPalette::SizeForHeight(int nHeight) const
{
    // Each width a prefix of the buttons takes is a shape; the nearest height wins.
    QSize best = FlowSize(QWIDGETSIZE_MAX);
    int nPrefix = 0, nCount = 0;
    const int nSpacing = qMax(0, m_bar.layout()->spacing());
    for (QAction* pAction : m_bar.actions()) {
        QWidget* pWidget = m_bar.widgetForAction(pAction);
        if (pWidget == nullptr || !pAction->isVisible())
            continue;
        nPrefix += (nCount++ == 0 ? 0 : nSpacing) + QWidgetItem(pWidget).minimumSize().width();
        const QSize size = FlowSize(nPrefix);
        if (qAbs(size.height() - nHeight) < qAbs(best.height() - nHeight))
            best = size;
    }
    return best;
}

bool CFloatingPalette::EndsRow(const QWidget* pWidget) const
{
    for (QAction* pAction : m_bar.actions()) {
        const QWidget* pOther = m_bar.widgetForAction(pAction);
        if (pOther != nullptr && pOther != pWidget && !pOther->isHidden() && pOther->y() == pWidget->y() &&
            pOther->x() > pWidget->x())
            return false;
    }
    return true;
}

Qt::Edges CFloatingPalette::ResizeEdgesAt(const QPoint& point) const
{
    if (!m_bWrapped || !m_bar.rect().contains(point))
        return {};
    // The caption moves the window: it is the handle Qt drags the bar by.
    const QStyleOptionToolBar opt = m_bar.StyleOption();
    if (m_bar.style()->subElementRect(QStyle::SE_ToolBarHandle, &opt, &m_bar).contains(point))
        return {};
    Qt::Edges edges;
    if (point.x() >= m_bar.width() - kResizeEdge)
        edges |= Qt::RightEdge;
    if (point.y() >= m_bar.height() - kResizeEdge)
        edges |= Qt::BottomEdge;
    else if (point.y() < kResizeEdge)
        edges |= Qt::TopEdge;
    return edges;
}

void CFloatingPalette::UpdateResizeCursor(const QPoint& point)
{
    if (m_resizeEdges != Qt::Edges())
        return;
    const Qt::Edges edges = ResizeEdgesAt(point);
    if (edges == (Qt::RightEdge | Qt::BottomEdge))
        m_bar.setCursor(Qt::SizeFDiagCursor);
    else if (edges == (Qt::RightEdge | Qt::TopEdge))
        m_bar.setCursor(Qt::SizeBDiagCursor);
    else if (edges == Qt::RightEdge)
        m_bar.setCursor(Qt::SizeHorCursor);
    else if (edges != Qt::Edges())
        m_bar.setCursor(Qt::SizeVerCursor);
}

bool CFloatingPalette::OnResizeMouse(QMouseEvent* pEvent)
{
    const QPoint ptGlobal = pEvent->globalPosition().toPoint();
    switch (pEvent->type()) {
    case QEvent::MouseButtonPress:
        if (pEvent->button() != Qt::LeftButton)
            return false;
        m_resizeEdges = ResizeEdgesAt(pEvent->position().toPoint());
        m_ptResizeStart = ptGlobal;
        m_rcResizeStart = m_bar.geometry();
        return m_resizeEdges != Qt::Edges();
    case QEvent::MouseMove: {
        if (m_resizeEdges == Qt::Edges())
            return false;
        if (!m_bar.isFloating()) {
            m_resizeEdges = {};
            return false;
        }
        // The width decides when the right edge moves, else the height; the opposite edge
        // stays where it was.
        const QPoint delta = ptGlobal - m_ptResizeStart;
        QSize size;
        if (m_resizeEdges & Qt::RightEdge) {
            size = SizeForWidth(m_rcResizeStart.width() + delta.x());
        } else {
            const int nHeight = m_rcResizeStart.height() + (m_resizeEdges & Qt::TopEdge ? -delta.y() : delta.y());
            size = SizeForHeight(nHeight);
        }
        QRect rc(m_rcResizeStart.topLeft(), size);
        if (m_resizeEdges & Qt::TopEdge)
            rc.moveBottom(m_rcResizeStart.bottom());
        if (rc != m_bar.geometry())
            m_bar.setGeometry(rc);
        m_nFloatingWidth = size.width();
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (m_resizeEdges == Qt::Edges())
            return false;
        m_resizeEdges = {};
        UpdateResizeCursor(pEvent->position().toPoint());
        return true;
    default: return false;
    }
}
