/*
 * Paints a group box from a kept picture of the style's drawing, and paints the same group box
 * beneath controls registered with ShowUnder. Both ways in, paintEvent and the event filter's
 * PaintUnder, try PaintKept first and fall back to PaintStyle when a copy would not be exact. For
 * plain labels the event filter also keeps finished pictures by text, valid for one CLabelKey. A
 * change makes pictures lapse either through a field compared in the keys or through m_nDrops,
 * which rises when an event drops the group box's picture, so that label pictures taken over it
 * lapse too.
 */
#include "framework/widgets/groupbox.h"

#include <QEvent>
#include <QLabel>
#include <QMovie>
#include <QTextDocument>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <algorithm>
#include <cmath>
#include <utility>

CGroupBox::CGroupBox(const QString& strTitle, QWidget* pParent) : QGroupBox(strTitle, pParent) {}

// Entries whose control is already destroyed read as null and are skipped. The event filter needs
// no removal, because Qt forgets a filter object when it is destroyed.
CGroupBox::~CGroupBox()
{
    // A control that outlives the group box paints what lies under it through Qt again.
    for (const COver& over : m_over)
        if (over.m_pControl)
            over.m_pControl->setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// The filters stay installed when this is off; eventFilter tests m_bKeep and passes the paints on
// untouched.
void CGroupBox::SetKeepPicture(bool bKeep)
{
    m_bKeep = bKeep;
    m_imgKept = QImage();
    ++m_nDrops;
    for (COver& over : m_over)
        if (over.m_pControl) {
            over.m_pictures.clear();
            // Without the attribute Qt paints the host and the group box under the control again,
            // so it must follow bKeep together with the filter.
            over.m_pControl->setAttribute(Qt::WA_OpaquePaintEvent, bKeep);
            over.m_pControl->update();
        }
    update();
}

// Qt stacks siblings in the order of the children list, later ones on top, so the control must
// come after the group box. The geometry and visibility are judged once, at the time of the call.
bool CGroupBox::ShowUnder(QWidget* pControl)
{
    QColor background;
    // FlatBackground also fails for a missing host, which is why parentWidget() can be used
    // without a test below.
    if (!pControl || pControl->parentWidget() != parentWidget() || !FlatBackground(background))
        return false;
    const QObjectList& siblings = parentWidget()->children();
    const auto itThis = std::find(siblings.begin(), siblings.end(), this);
    const auto itControl = std::find(siblings.begin(), siblings.end(), pControl);
    if (itThis == siblings.end() || itControl == siblings.end() || itControl < itThis)
        return false;
    // With children {group box, edit, label}, a visible edit that touches the label refuses the
    // label, since PaintUnder would leave the edit out.
    for (auto it = itThis + 1; it != itControl; ++it) {
        const auto* pSibling = qobject_cast<const QWidget*>(*it);
        if (pSibling && !pSibling->isWindow() && pSibling->isVisible() &&
            pSibling->geometry().intersects(pControl->geometry()))
            return false;
    }
    pControl->installEventFilter(this);
    pControl->setAttribute(Qt::WA_OpaquePaintEvent, m_bKeep);
    m_over.push_back({pControl, {}, {}});
    return true;
}

// Writes color only on success. A translucent or patterned brush is refused, because one fill
// colour could not reproduce it.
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

// Needs a host; PaintKept calls it only after FlatBackground has found one. With the group box at
// (10, 20), an rc of (0, 0, 50, 30) is compared as (10, 20, 50, 30) in the host.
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
    // Size, font and palette are not in the key; resizeEvent and changeEvent clear the picture for
    // them.
    if (m_imgKept.isNull() || !(key == m_key)) {
        m_key = std::move(key);
        // Rounded up so that a partly covered last pixel has room: a width of 101 at ratio 1.5
        // gives 152.
        m_imgKept = QImage(QSize(int(std::ceil(width() * dRatio)), int(std::ceil(height() * dRatio))), m_key.m_nFormat);
        m_imgKept.setDevicePixelRatio(dRatio);
        m_imgKept.fill(background);
        {
            // The block ends this painter before the image's ratio is changed and the image is
            // drawn.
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
    // Combining the inverse cancels the whole mapping, so ptWhole and the image are both in device
    // pixels and nothing is scaled.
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
    // The control's painter starts at the control's corner; the shift lines the brush up with the
    // host's origin.
    painter.setBrushOrigin(-control.pos());
    painter.fillRect(rc, pHost->palette().brush(pHost->backgroundRole()));
    painter.setBrushOrigin(0, 0);
    // With the group box at (10, 20) and the control at (30, 45) the offset is (-20, -25), and an
    // rc of (0, 0, 80, 16) becomes (20, 25, 80, 16) in the group box. Where the control reaches
    // outside the group box, only the host's fill shows.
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

// The pointer holds only until ShowUnder adds an entry, which may move the elements of m_over.
CGroupBox::COver* CGroupBox::FindOver(const QObject* pControl)
{
    for (COver& over : m_over)
        if (over.m_pControl == pControl)
            return &over;
    return nullptr;
}

bool CGroupBox::LabelPictureKey(const QLabel& label, QPainter& painter, CLabelKey& key, QPoint& ptDevice) const
{
    // Pixmaps, movies, rich text and selectable text can change their look without a change in the
    // key.
    if (!label.pixmap().isNull() || label.movie() || label.textFormat() == Qt::RichText ||
        (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text())) ||
        (label.textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) ||
        label.text().contains(u'&'))  // a mnemonic's underline may come and go with the Alt key
        return false;
    // Copied pixel for pixel, as the group box's own picture is.
    const QTransform toDevice = painter.deviceTransform();
    const QPointF ptOrigin = toDevice.map(QPointF(0, 0));
    ptDevice = ptOrigin.toPoint();
    const qreal dRatio = toDevice.m11();
    const QPaintDevice* pTarget = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    QColor background;
    if (!pTarget || pTarget->devType() != QInternal::Image || toDevice.type() > QTransform::TxScale ||
        toDevice.m22() != dRatio || ptOrigin != QPointF(ptDevice) || !FlatBackground(background))
        return false;
    // Filled by position, so the order must follow the fields of CKey.
    key.m_under = {title(),           dRatio,   static_cast<const QImage*>(pTarget)->format(),
                   background.rgba(), isFlat(), alignment(),
                   isActiveWindow()};
    // Stands for the group box's changes that CKey does not compare, such as its size or font.
    key.m_nUnderDrops = m_nDrops;
    key.m_size = label.size();
    key.m_dRatio = dRatio;
    key.m_nFormat = key.m_under.m_nFormat;
    key.m_nPalette = label.palette().cacheKey();
    key.m_font = label.font();
    key.m_bEnabled = label.isEnabled();
    key.m_bActive = label.isActiveWindow();
    key.m_nAlignment = label.alignment();
    key.m_nMargin = label.margin();
    key.m_nIndent = label.indent();
    key.m_bWordWrap = label.wordWrap();
    key.m_nDirection = label.layoutDirection();
    return true;
}

// Returning true keeps the paint event from the control; otherwise the control paints itself over
// what PaintUnder has laid down.
bool CGroupBox::eventFilter(QObject* pObject, QEvent* pEvent)
{
    COver* pOver = pEvent->type() == QEvent::Paint && m_bKeep ? FindOver(pObject) : nullptr;
    QWidget* pControl = pOver ? pOver->m_pControl.data() : nullptr;
    if (!pControl || !pControl->testAttribute(Qt::WA_OpaquePaintEvent))
        return QGroupBox::eventFilter(pObject, pEvent);
    const auto* pPaint = static_cast<QPaintEvent*>(pEvent);
    auto* pLabel = qobject_cast<QLabel*>(pControl);
    const QImage* pTarget = nullptr;
    QRect rcDevice;
    {
        // This painter must be gone before the label paints itself below, as a widget takes one
        // active painter at a time.
        QPainter painter(pControl);
        CLabelKey key;
        QPoint ptDevice;
        if (pLabel && LabelPictureKey(*pLabel, painter, key, ptDevice)) {
            // One key serves all of a label's pictures, so any difference discards them together.
            if (!(key == pOver->m_key)) {
                pOver->m_key = std::move(key);
                pOver->m_pictures.clear();
            }
            const QString strText = pLabel->text();
            auto it = std::find_if(pOver->m_pictures.begin(), pOver->m_pictures.end(),
                                   [&](const CPicture& picture) { return picture.m_strText == strText; });
            if (it != pOver->m_pictures.end()) {
                // A text shown before: its picture stands for the whole paint.
                std::rotate(pOver->m_pictures.begin(), it, it + 1);
                painter.setTransform(painter.deviceTransform().inverted(), true);
                painter.drawImage(ptDevice, pOver->m_pictures.front().m_image);
                return true;
            }
            // A new text: painted as Qt paints it, and kept from the window's pixels when the
            // paint covers the whole label.
            const qreal dRatio = pOver->m_key.m_dRatio;
            rcDevice = QRect(
                ptDevice, QSize(int(std::ceil(pLabel->width() * dRatio)), int(std::ceil(pLabel->height() * dRatio))));
            // After a partial paint the remaining pixels could still show the previous text, so
            // nothing is kept then.
            if ((QRegion(pLabel->rect()) - pPaint->region()).isEmpty())
                pTarget = static_cast<const QImage*>(painter.paintEngine()->paintDevice());
        }
        PaintUnder(*pControl, painter, pPaint->rect());
    }
    if (!pTarget)
        return QGroupBox::eventFilter(pObject, pEvent);
    // The label's own paint now, over what lies under it, then its pixels kept.
    static_cast<QObject*>(pControl)->event(pEvent);
    // A label that runs past the edge of the image would give an incomplete picture.
    if (pTarget->rect().contains(rcDevice)) {
        constexpr std::size_t kPictures = 64;
        // The list is ordered by last use, so the text unused for longest is the one dropped.
        if (pOver->m_pictures.size() == kPictures)
            pOver->m_pictures.pop_back();
        pOver->m_pictures.insert(pOver->m_pictures.begin(), {pLabel->text(), pTarget->copy(rcDevice)});
    }
    return true;
}

// Font, palette, style and enabled changes arrive here and are not in CKey. A new title is caught
// by the key instead.
void CGroupBox::changeEvent(QEvent* pEvent)
{
    m_imgKept = QImage();
    ++m_nDrops;
    QGroupBox::changeEvent(pEvent);
}

// The kept picture has the old size, and CKey does not compare sizes.
void CGroupBox::resizeEvent(QResizeEvent* pEvent)
{
    m_imgKept = QImage();
    ++m_nDrops;
    QGroupBox::resizeEvent(pEvent);
}
