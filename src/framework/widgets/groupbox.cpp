#include "framework/widgets/groupbox.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QPaintEngine>
#include <cmath>
#include <utility>

CGroupBox::CGroupBox(const QString& strTitle, QWidget* pParent) : QGroupBox(strTitle, pParent) {}

void CGroupBox::SetKeepPicture(bool bKeep)
{
    m_bKeep = bKeep;
    m_imgKept = QImage();
    update();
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

void CGroupBox::paintEvent(QPaintEvent* pEvent)
{
    QPainter painter(this);
    // The kept picture is copied pixel for pixel: only onto an image, at a whole device pixel,
    // with the host's background flat and nothing else under the part repainted.
    const QTransform toDevice = painter.deviceTransform();
    const QPointF ptDevice = toDevice.map(QPointF(0, 0));
    const QPoint ptWhole = ptDevice.toPoint();
    const qreal dRatio = toDevice.m11();
    // The device the paint lands on, past any redirection to the window's backing store.
    const QPaintDevice* pTarget = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    QColor background;
    const bool bCopy = m_bKeep && !isCheckable() && pTarget && pTarget->devType() == QInternal::Image &&
                       toDevice.type() <= QTransform::TxScale && toDevice.m22() == dRatio &&
                       ptDevice == QPointF(ptWhole) && FlatBackground(background) && !SiblingUnder(pEvent->rect());
    if (!bCopy) {
        PaintStyle(painter);
        return;
    }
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
    painter.setTransform(toDevice.inverted(), true);
    painter.drawImage(ptWhole, m_imgKept);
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
