#include "framework/widgets/groupbox.h"

#include <QEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <algorithm>
#include <cmath>
#include <utility>

CGroupBox::CGroupBox(const QString& strTitle, QWidget* pParent) : QGroupBox(strTitle, pParent) {}

CGroupBox::~CGroupBox()
{
    // A control that outlives the group box paints what lies under it through Qt again.
    for (QWidget* pControl : m_over)
        if (pControl)
            pControl->setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void CGroupBox::SetKeepPicture(bool bKeep)
{
    m_bKeep = bKeep;
    m_imgKept = QImage();
    for (QWidget* pControl : m_over)
        if (pControl) {
            pControl->setAttribute(Qt::WA_OpaquePaintEvent, bKeep);
            pControl->update();
        }
    update();
}

bool CGroupBox::ShowUnder(QWidget* pControl)
{
    QColor background;
    if (!pControl || pControl->parentWidget() != parentWidget() || !FlatBackground(background))
        return false;
    const QObjectList& siblings = parentWidget()->children();
    const auto itThis = std::find(siblings.begin(), siblings.end(), this);
    const auto itControl = std::find(siblings.begin(), siblings.end(), pControl);
    if (itThis == siblings.end() || itControl == siblings.end() || itControl < itThis)
        return false;
    for (auto it = itThis + 1; it != itControl; ++it) {
        const auto* pSibling = qobject_cast<const QWidget*>(*it);
        if (pSibling && !pSibling->isWindow() && pSibling->isVisible() &&
            pSibling->geometry().intersects(pControl->geometry()))
            return false;
    }
    pControl->installEventFilter(this);
    pControl->setAttribute(Qt::WA_OpaquePaintEvent, m_bKeep);
    m_over.emplace_back(pControl);
    return true;
}

bool CGroupBox::FlatBackground(QColor& color) const
{
    const QWidget* pHost = parentWidget();
    if (!pHost || !pHost->autoFillBackground())
        return false;
    const QBrush brush = pHost->palette().brush(pHost->backgroundRole());
    if (brush.style() != Qt::SolidPattern || brush.color().alpha() != 255)
        return false;
    color = brush.color();
    return true;
}

bool CGroupBox::SiblingUnder(const QRect& rc) const
{
    const QRect rcHost = rc.translated(pos());
    for (const QObject* pObject : parentWidget()->children()) {
        if (pObject == this)
            return false;  // the rest lie above
        const auto* pSibling = qobject_cast<const QWidget*>(pObject);
        if (pSibling && !pSibling->isWindow() && pSibling->isVisible() && pSibling->geometry().intersects(rcHost))
            return true;
    }
    return false;
}

void CGroupBox::PaintStyle(QPainter& painter)
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
}

bool CGroupBox::PaintKept(QPainter& painter, const QRect& rc)
{
    // The kept picture is copied pixel for pixel: only onto an image, at a whole device pixel,
    // with the host's background flat and nothing else under the part repainted.
    const QTransform toDevice = painter.deviceTransform();
    const QPointF ptDevice = toDevice.map(QPointF(0, 0));
    const QPoint ptWhole = ptDevice.toPoint();
    const qreal dRatio = toDevice.m11();
    // The device the paint lands on, past any redirection to the window's backing store.
    const QPaintDevice* pTarget = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    QColor background;
    if (!m_bKeep || isCheckable() || !pTarget || pTarget->devType() != QInternal::Image ||
        toDevice.type() > QTransform::TxScale || toDevice.m22() != dRatio || ptDevice != QPointF(ptWhole) ||
        !FlatBackground(background) || SiblingUnder(rc))
        return false;
    CKey key;
    key.m_strTitle = title();
    key.m_dRatio = dRatio;
    key.m_nFormat = static_cast<const QImage*>(pTarget)->format();
    key.m_nBackground = background.rgba();
    key.m_bFlat = isFlat();
    key.m_nAlignment = alignment();
    key.m_bActive = isActiveWindow();
    if (m_imgKept.isNull() || !(key == m_key)) {
        m_key = std::move(key);
        m_imgKept = QImage(QSize(int(std::ceil(width() * dRatio)), int(std::ceil(height() * dRatio))), m_key.m_nFormat);
        m_imgKept.setDevicePixelRatio(dRatio);
        m_imgKept.fill(background);
        {
            QPainter kept(&m_imgKept);
            // The start a paint event's painter on this widget has.
            kept.setPen(palette().color(foregroundRole()));
            kept.setBrush(palette().brush(backgroundRole()));
            kept.setFont(font());
            kept.setLayoutDirection(layoutDirection());
            PaintStyle(kept);
        }
        m_imgKept.setDevicePixelRatio(1);  // copied in device pixels
    }
    painter.save();
    painter.setTransform(toDevice.inverted(), true);
    painter.drawImage(ptWhole, m_imgKept);
    painter.restore();
    return true;
}

void CGroupBox::paintEvent(QPaintEvent* pEvent)
{
    QPainter painter(this);
    if (!PaintKept(painter, pEvent->rect()))
        PaintStyle(painter);
}

void CGroupBox::PaintUnder(QWidget& control, QPainter& painter, const QRect& rc)
{
    // As Qt paints them: the host's background, then the group box with its painter's start.
    const QWidget* pHost = parentWidget();
    painter.save();
    painter.setBrushOrigin(-control.pos());
    painter.fillRect(rc, pHost->palette().brush(pHost->backgroundRole()));
    painter.setBrushOrigin(0, 0);
    const QPoint ptOffset = pos() - control.pos();  // the group box's corner in the control's pixels
    painter.translate(ptOffset);
    const QRect rcHere = rc.translated(-ptOffset) & rect();
    if (!rcHere.isEmpty() && !PaintKept(painter, rcHere)) {
        painter.setPen(palette().color(foregroundRole()));
        painter.setBrush(palette().brush(backgroundRole()));
        painter.setFont(font());
        painter.setLayoutDirection(layoutDirection());
        PaintStyle(painter);
    }
    painter.restore();
}

bool CGroupBox::eventFilter(QObject* pObject, QEvent* pEvent)
{
    // Before the control's own paint, which then paints over what lies under it.
    if (pEvent->type() == QEvent::Paint && m_bKeep)
        if (auto* pControl = qobject_cast<QWidget*>(pObject);
            pControl && pControl->testAttribute(Qt::WA_OpaquePaintEvent)) {
            QPainter painter(pControl);
            PaintUnder(*pControl, painter, static_cast<QPaintEvent*>(pEvent)->rect());
        }
    return QGroupBox::eventFilter(pObject, pEvent);
}

void CGroupBox::changeEvent(QEvent* pEvent)
{
    m_imgKept = QImage();
    QGroupBox::changeEvent(pEvent);
}

void CGroupBox::resizeEvent(QResizeEvent* pEvent)
{
    m_imgKept = QImage();
    QGroupBox::resizeEvent(pEvent);
}
