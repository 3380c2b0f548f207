#include "toolbarex.h"

#include "flatdraw.h"
#include "toolbarexstyle.h"

#include <QActionEvent>
#include <QApplication>
#include <QCursor>
#include <QMetaMethod>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>
#include <QStyleOptionToolBar>
#include <QToolButton>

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
    : QToolBar(pParent), m_palette(*this), m_sizeButton(16 + kButtonExtra, 15 + kButtonExtra), m_sizeImage(16, 15)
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
    connect(this, &QToolBar::topLevelChanged, this, [this](bool bFloating) { m_palette.OnTopLevelChanged(bFloating); });

    ReadColours();

    m_fontCaption = QApplication::font();
    m_fontCaption.setPixelSize(6);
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
    if (m_crLight.rgb() == m_crFace.rgb()) {
        m_crLight = m_crHighlight;
    } else if (m_crLight.lightness() < m_crFace.lightness()) {
        // Some styles' light colour is darker than the face (Fusion's, for one); a checked
        // button is shown lighter than the face, halfway to the highlight.
        m_crLight = QColor((m_crFace.red() + m_crHighlight.red()) / 2, (m_crFace.green() + m_crHighlight.green()) / 2,
                           (m_crFace.blue() + m_crHighlight.blue()) / 2);
    }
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

QPoint CToolBarEx::PointerPos() const { return mapFromGlobal(QCursor::pos()); }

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

// At a device pixel ratio other than 1 the button's image is painted in device pixels at a
// whole factor (the ratio rounded down), nearest neighbour, centred on the button with the face
// around it, so that every stroke of the image and of its edges is equally thick.
void CToolBarEx::PaintButtonImage(QPainter& dc, const QRect& rc, const QImage& image) const
{
    const QTransform toDevice = dc.deviceTransform();
    if (toDevice.isIdentity()) {
        dc.drawImage(rc.topLeft(), image);
        return;
    }
    const QRectF rcDevice = toDevice.mapRect(QRectF(rc));
    const QRect rcWhole(QPoint(qCeil(rcDevice.left() - 1e-6), qCeil(rcDevice.top() - 1e-6)),
                        QPoint(qFloor(rcDevice.right() + 1e-6) - 1, qFloor(rcDevice.bottom() + 1e-6) - 1));
    const qreal dRatio = rcDevice.width() / qMax(rc.width(), 1);
    const int w = qMax(image.width(), 1), h = qMax(image.height(), 1);
    const int nFactor = qMax(1, qMin(qFloor(dRatio + 1e-6), qMin(rcWhole.width() / w, rcWhole.height() / h)));
    const QSize size = image.size() * nFactor;
    const QRect rcImage(rcWhole.topLeft() + QPoint(qMax(0, rcWhole.width() - size.width()) / 2,
                                                   qMax(0, rcWhole.height() - size.height()) / 2),
                        size);
    dc.save();
    dc.setTransform(toDevice.inverted(), true);
    dc.setRenderHint(QPainter::SmoothPixmapTransform, false);
    QRegion rest(rcDevice.toAlignedRect());
    rest -= rcImage;
    for (const QRect& r : rest)
        dc.fillRect(r, m_crFace);
    dc.drawImage(rcImage, image);
    dc.restore();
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
        m_palette.PaintCaption(dc, m_crFace, m_crHighlight, m_crShadow);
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
    case QEvent::ActionChanged: OnUpdateCmdUI(pAction); break;
    default: break;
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
    // The floating palette's caption, close box and edges take the mouse before the buttons do.
    if (const std::optional<bool> bResult = m_palette.Event(pEvent))
        return *bResult;
    if (pEvent->type() == QEvent::MouseMove)
        OnMouseMove(static_cast<QMouseEvent*>(pEvent)->position().toPoint());
    return QToolBar::event(pEvent);
}

bool CToolBarEx::ToolBarEvent(QEvent* pEvent) { return QToolBar::event(pEvent); }

bool CToolBarEx::WidgetEvent(QEvent* pEvent) { return QWidget::event(pEvent); }

QStyleOptionToolBar CToolBarEx::StyleOption() const
{
    QStyleOptionToolBar opt;
    initStyleOption(&opt);
    return opt;
}

void CToolBarEx::OnCloseBoxClicked()
{
    if (isSignalConnected(QMetaMethod::fromSignal(&CToolBarEx::closeClicked)))
        emit closeClicked();
    else
        hide();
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
            if (!(isFloating() && m_palette.EndsRow(pWidget)))
                PaintEtchedSeparator(dc, pWidget->rect());
            return true;
        }
        if (!HasImages()) {
            // Without images the button paints itself in Qt's way, over the bar's face.
            dc.fillRect(pWidget->rect(), m_crFace);
            return false;
        }
        PaintButtonImage(dc, pWidget->rect(), RenderButton(pButton));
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
    default: return false;
    }
}
