#include "framework/widgets/groupbox.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <cmath>
#include <cstring>

CGroupBox::CGroupBox(const QString& strTitle, QWidget* pParent) : QGroupBox(strTitle, pParent) {}

bool CGroupBox::CKey::operator==(const CKey& other) const
{
    const QStyleOptionGroupBox& a = option;
    const QStyleOptionGroupBox& b = other.option;
    return pStyle == other.pStyle && background == other.background && format == other.format &&
           dDevicePixelRatio == other.dDevicePixelRatio && a.rect == b.rect && a.state == b.state &&
           a.direction == b.direction && a.palette == b.palette &&
           a.palette.currentColorGroup() == b.palette.currentColorGroup() && a.fontMetrics == b.fontMetrics &&
           a.features == b.features && a.text == b.text && a.textAlignment == b.textAlignment &&
           a.textColor == b.textColor && a.lineWidth == b.lineWidth && a.midLineWidth == b.midLineWidth &&
           a.subControls == b.subControls && a.activeSubControls == b.activeSubControls;
}

QColor CGroupBox::HostBackground() const
{
    const QWidget* pHost = parentWidget();
    if (!pHost || !(pHost->autoFillBackground() || pHost->isWindow()) ||
        pHost->testAttribute(Qt::WA_NoSystemBackground) || pHost->testAttribute(Qt::WA_TranslucentBackground) ||
        pHost->testAttribute(Qt::WA_StyledBackground) || style()->inherits("QStyleSheetStyle"))
        return {};
    // At a scale of a fraction the box's edge may fall inside a pixel that the host paints too.
    const qreal dScale = devicePixelRatioF();
    if (dScale != std::floor(dScale))
        return {};
    const QBrush& brush = pHost->palette().brush(pHost->backgroundRole());
    if (brush.style() != Qt::SolidPattern || !brush.isOpaque())
        return {};
    // A control under the box would be hidden by it. The host's children are in their stacking
    // order, the lowest first.
    for (const QObject* pChild : pHost->children()) {
        if (pChild == this)
            break;
        const auto* pWidget = qobject_cast<const QWidget*>(pChild);
        if (pWidget && !pWidget->isWindow() && !pWidget->isHidden() && pWidget->geometry().intersects(geometry()))
            return {};
    }
    return brush.color();
}

void CGroupBox::UpdateOpaque()
{
    setAttribute(Qt::WA_OpaquePaintEvent, HostBackground().isValid());
}

bool CGroupBox::event(QEvent* pEvent)
{
    const bool bDone = QGroupBox::event(pEvent);
    switch (pEvent->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ParentChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::ZOrderChange:
    case QEvent::ScreenChangeInternal:
        UpdateOpaque();
        break;
    default:
        break;
    }
    return bDone;
}

void CGroupBox::paintEvent(QPaintEvent* pEvent)
{
    const QColor background = HostBackground();
    if (!background.isValid()) {
        if (testAttribute(Qt::WA_OpaquePaintEvent)) {
            // Something changed that no event told of: from now on the host paints under the
            // box again, this time too.
            setAttribute(Qt::WA_OpaquePaintEvent, false);
            if (QWidget* pHost = parentWidget())
                pHost->update(geometry());
        }
        m_kept = QRegion();
        QGroupBox::paintEvent(pEvent);
        return;
    }

    // The window's own pixels, where the box is painted straight into them (not into a grab or
    // an effect's picture) and they can be copied as they are.
    QPoint offset;
    QPaintDevice* pDevice = redirected(&offset);
    QImage* pWindow = pDevice && pDevice->devType() == QInternal::Image ? static_cast<QImage*>(pDevice) : nullptr;
    if (pWindow && (pWindow->depth() != 32 || pWindow->devicePixelRatio() != devicePixelRatioF()))
        pWindow = nullptr;

    CKey key;
    initStyleOption(&key.option);
    key.pStyle = style();
    key.background = background;
    key.format = pWindow ? pWindow->format() : QImage::Format_Invalid;
    key.dDevicePixelRatio = pWindow ? pWindow->devicePixelRatio() : 0;
    if (!(key == m_key)) {
        m_key = key;
        m_kept = QRegion();
    }
    const QRegion region = pEvent->region() & rect();
    if (pWindow && region.subtracted(m_kept).isEmpty()) {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), m_picture);
        return;
    }

    {
        QPainter painter(this);
        painter.fillRect(rect(), background);
    }
    QGroupBox::paintEvent(pEvent);
    if (!pWindow)
        return;

    // Keep what was just painted. The window's device is offset by the box's position in it.
    const int nScale = int(key.dDevicePixelRatio);
    if (m_picture.size() != size() * nScale || m_picture.format() != key.format) {
        m_picture = QImage(size() * nScale, key.format);
        m_picture.setDevicePixelRatio(key.dDevicePixelRatio);
        m_kept = QRegion();
    }
    const QRect rcWindow = pWindow->rect();
    for (const QRect& rc : region) {
        const QRect rcFrom((rc.topLeft() - offset) * nScale, rc.size() * nScale);
        if (!rcWindow.contains(rcFrom))
            continue;
        const std::size_t nBytes = std::size_t(rcFrom.width()) * 4;
        for (int y = 0; y < rcFrom.height(); ++y)
            std::memcpy(m_picture.scanLine(rc.y() * nScale + y) + std::size_t(rc.x()) * nScale * 4,
                        pWindow->constScanLine(rcFrom.y() + y) + std::size_t(rcFrom.x()) * 4, nBytes);
        m_kept += rc;
    }
}
