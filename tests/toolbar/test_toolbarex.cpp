// The flat tool bar's own rendering, checked pixel by pixel with colours the test sets, its
// hot tracking with the real pointer of the offscreen platform, and its floating palette
// reshaped and docked again with the mouse.

#include "frame/toolbarex/toolbarex.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QWindow>

namespace {

const QColor kFace(200, 196, 188);
const QColor kHighlight(252, 250, 246);
const QColor kShadow(110, 104, 96);
const QColor kLight(226, 222, 214);
const QColor kInk(0, 0, 0);
const QColor kIconRed(230, 20, 20);

enum Colour { Face, Highlight, Shadow, Light, Ink };

QColor ColourOf(Colour colour)
{
    switch (colour) {
    case Face: return kFace;
    case Highlight: return kHighlight;
    case Shadow: return kShadow;
    case Light: return kLight;
    case Ink: return kInk;
    }
    return {};
}

// One row of the button-state table: the button, its state and the colours expected where.
struct ButtonStateRow {
    int nButton = 0;  // 0 plain, 1 checkable, 2 disabled
    bool bChecked = false;
    bool bOver = false;  // the pointer is over the button
    bool bPressed = false;
    QSize buttonSize{23, 22};
    bool bCaptions = false;
    Colour topLeft = Face;  // (0, 0): top and left edge colour
    Colour bottomRight = Face;  // also the top-right corner
    Colour inner = Face;  // (1, 1)
    Colour back = Face;  // (2, 2)
    QPoint image{3, 3};  // where the image's top-left corner lands
    Colour ink = Ink;  // the image's ink square
};

QPalette TestPalette(const QColor& crLight = kLight)
{
    QPalette pal = QApplication::palette();
    pal.setColor(QPalette::Button, kFace);
    pal.setColor(QPalette::Light, kHighlight);
    pal.setColor(QPalette::Dark, kShadow);
    pal.setColor(QPalette::Midlight, crLight);
    return pal;
}

// Cells of 16 x 15 in the mapped colours: a 4 x 4 ink square at (6, 6), one shadow pixel at
// (12, 2), one highlight pixel at (2, 12), and a shadow marker at (n, 0) in cell n.
QImage MakeStrip(int nCells)
{
    QImage strip(16 * nCells, 15, QImage::Format_RGB32);
    strip.fill(kFace);
    for (int n = 0; n < nCells; ++n) {
        QPainter dc(&strip);
        dc.fillRect(16 * n + 6, 6, 4, 4, kInk);
        strip.setPixelColor(16 * n + 12, 2, kShadow);
        strip.setPixelColor(16 * n + 2, 12, kHighlight);
        strip.setPixelColor(16 * n + n, 0, kShadow);
    }
    return strip;
}

// A mouse event as the window system delivers it, at a point on the screen.
void SendMouse(QWidget* pWidget, QEvent::Type type, QPoint ptGlobal)
{
    const QPointF ptLocal = pWidget->mapFromGlobal(ptGlobal);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, ptLocal, ptLocal, ptGlobal, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &event);
    QCoreApplication::processEvents();
}

// Presses at a point of the bar, moves in steps to a point on the screen and lets go there.
void DragBar(QWidget* pBar, QPoint ptFrom, QPoint ptToGlobal)
{
    const QPoint ptStart = pBar->mapToGlobal(ptFrom);
    SendMouse(pBar, QEvent::MouseButtonPress, ptStart);
    for (int i = 1; i <= 4; ++i)
        SendMouse(pBar, QEvent::MouseMove, ptStart + (ptToGlobal - ptStart) * i / 4);
    SendMouse(pBar, QEvent::MouseButtonRelease, ptToGlobal);
}

class CPaintCounter : public QObject {
public:
    int m_nPaints = 0;
    int m_nMoves = 0;
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint)
            ++m_nPaints;
        if (pEvent->type() == QEvent::MouseMove)
            ++m_nMoves;
        return false;
    }
};

}  // namespace

Q_DECLARE_METATYPE(ButtonStateRow)

class CToolBarExTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void buttonStates_data();
    void buttonStates();
    void disabledGlyphIsEmbossed_data();
    void disabledGlyphIsEmbossed();
    void imagesComeFromIconOrStrip();
    void dockedSides_data();
    void dockedSides();
    void hotTracking();
    void stateChangeRepaintsOnlyThatButton();
    void checkedButtonIsLighterThanTheFace_data();
    void checkedButtonIsLighterThanTheFace();
    void lightEqualsFaceFallsBackToHighlight_data();
    void lightEqualsFaceFallsBackToHighlight();
    void floatingBarReshapesIntoRows_data();
    void floatingBarReshapesIntoRows();
    void dockedAgainGivesOneRowOrColumn_data();
    void dockedAgainGivesOneRowOrColumn();
    void qtLayoutSwitchesRows();
    void floatingBarHasCaptionAndCloseBox();
    void captionDragMovesTheWindow();
    void closeBox();

private:
    QToolButton* Button(int nIndex) const;
    void ParkPointer();
    void PointAt(QWidget* pWidget);
    QColor OnScreen(QWidget* pWidget, QPoint point) const;
    void Dock(Qt::ToolBarArea area);
    void FloatPalette();
    QList<QRect> PaletteButtons() const;

    // A bar of 17 buttons, a tool palette while it floats; button 12 is checked.
    QMainWindow* m_pPaletteFrame = nullptr;
    CToolBarEx* m_pPalette = nullptr;

    QMainWindow* m_pFrame = nullptr;
    CToolBarEx* m_pBar = nullptr;
    QAction* m_pPlain = nullptr;
    QAction* m_pCheck = nullptr;
    QAction* m_pOff = nullptr;
    QAction* m_pSeparator = nullptr;
    QAction* m_pIcon = nullptr;
    QAction* m_pAfter = nullptr;
};

// Indices in the bar: 0 plain, 1 checkable, 2 disabled, 3 separator, 4 with an icon, 5 after.
void CToolBarExTest::initTestCase()
{
    QApplication::setPalette(TestPalette());

    m_pFrame = new QMainWindow;
    m_pFrame->setCentralWidget(new QWidget);
    m_pBar = new CToolBarEx(m_pFrame);
    m_pFrame->addToolBar(m_pBar);

    m_pPlain = m_pBar->addAction("Plain");
    m_pCheck = m_pBar->addAction("Check");
    m_pCheck->setCheckable(true);
    m_pOff = m_pBar->addAction("Off");
    m_pOff->setEnabled(false);
    m_pSeparator = m_pBar->addSeparator();
    QPixmap red(16, 15);
    red.fill(kIconRed);
    m_pIcon = m_pBar->addAction(QIcon(red), "Icon");
    m_pAfter = m_pBar->addAction("After");
    m_pBar->SetButtonImages(MakeStrip(5), QSize(16, 15));

    m_pFrame->setGeometry(100, 100, 400, 300);
    m_pFrame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pFrame));

    m_pPaletteFrame = new QMainWindow;
    m_pPaletteFrame->setCentralWidget(new QWidget);
    m_pPalette = new CToolBarEx(m_pPaletteFrame);
    m_pPaletteFrame->addToolBar(m_pPalette);
    for (int i = 0; i < 17; ++i)
        m_pPalette->addAction(QString::number(i))->setStatusTip(QString("Prompt %1").arg(i));
    m_pPalette->actions().at(12)->setCheckable(true);
    m_pPalette->actions().at(12)->setChecked(true);
    m_pPalette->SetButtonImages(MakeStrip(17), QSize(16, 15));
    // Tall enough for the palette docked at a side as one column.
    m_pPaletteFrame->setGeometry(40, 60, 460, 440);
    m_pPaletteFrame->statusBar();
}

void CToolBarExTest::cleanupTestCase()
{
    delete m_pFrame;
    delete m_pPaletteFrame;
}

void CToolBarExTest::init()
{
    Dock(Qt::TopToolBarArea);
    m_pBar->SetSizes(QSize(23, 22), QSize(16, 15));
    m_pBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_pCheck->setChecked(false);
    m_pCheck->setEnabled(true);
    ParkPointer();
    QTRY_COMPARE(m_pBar->HotIndex(), -1);
}

void CToolBarExTest::cleanup()
{
    QApplication::setPalette(TestPalette());
    m_pBar->setPalette(QPalette());
}

QToolButton* CToolBarExTest::Button(int nIndex) const
{
    return qobject_cast<QToolButton*>(m_pBar->widgetForAction(m_pBar->actions().at(nIndex)));
}

void CToolBarExTest::ParkPointer()
{
    // Above and left of the window.
    QCursor::setPos(20, 20);
    QCoreApplication::processEvents();
}

void CToolBarExTest::PointAt(QWidget* pWidget)
{
    QCursor::setPos(pWidget->mapToGlobal(pWidget->rect().center()));
    QCoreApplication::processEvents();
}

// What the window shows, as opposed to a fresh rendering.
QColor CToolBarExTest::OnScreen(QWidget* pWidget, QPoint point) const
{
    const QPoint at = pWidget->mapTo(m_pFrame, point);
    const QImage shot = m_pFrame->screen()->grabWindow(m_pFrame->winId()).toImage();
    return shot.pixelColor(at);
}

void CToolBarExTest::Dock(Qt::ToolBarArea area)
{
    if (m_pBar->isFloating() || m_pFrame->toolBarArea(m_pBar) != area) {
        m_pFrame->addToolBar(area, m_pBar);
        m_pBar->show();
    }
    m_pFrame->layout()->activate();
    QCoreApplication::processEvents();
}

void CToolBarExTest::buttonStates_data()
{
    QTest::addColumn<ButtonStateRow>("row");
    // Each row names only what differs from a plain button, flat and untouched.
    QTest::newRow("enabled, pointer elsewhere: flat") << ButtonStateRow{};
    QTest::newRow("enabled, pointer over: raised")
        << ButtonStateRow{.bOver = true, .topLeft = Highlight, .bottomRight = Shadow};
    QTest::newRow("checked, pointer elsewhere: sunken on light with a face frame inside") << ButtonStateRow{
        .nButton = 1, .bChecked = true, .topLeft = Shadow, .bottomRight = Highlight, .back = Light, .image = {4, 4}};
    QTest::newRow("checked, pointer over: sunken on face") << ButtonStateRow{
        .nButton = 1, .bChecked = true, .bOver = true, .topLeft = Shadow, .bottomRight = Highlight, .image = {4, 4}};
    QTest::newRow("pressed: sunken on face, image moved") << ButtonStateRow{
        .bOver = true, .bPressed = true, .topLeft = Shadow, .bottomRight = Highlight, .image = {4, 4}};
    QTest::newRow("disabled, pointer elsewhere: no frame") << ButtonStateRow{.nButton = 2, .ink = Shadow};
    QTest::newRow("disabled, pointer over: never rises") << ButtonStateRow{.nButton = 2, .bOver = true, .ink = Shadow};
    QTest::newRow("offsets follow the button size, remainder dropped")
        << ButtonStateRow{.buttonSize = {28, 26}, .image = {6, 5}};
    QTest::newRow("captions: image at the top border, caption below it")
        << ButtonStateRow{.buttonSize = {40, 36}, .bCaptions = true, .image = {12, 3}};
}

void CToolBarExTest::buttonStates()
{
    QFETCH(ButtonStateRow, row);
    const auto& [nButton, bChecked, bOver, bPressed, buttonSize, bCaptions, topLeft, bottomRight, inner, back, image,
                 ink] = row;

    m_pBar->SetSizes(buttonSize, QSize(16, 15));
    m_pBar->setToolButtonStyle(bCaptions ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    m_pFrame->layout()->activate();
    m_pCheck->setChecked(bChecked);
    QToolButton* pButton = Button(nButton);
    if (bOver)
        PointAt(pButton);
    if (bPressed)
        QTest::mousePress(pButton, Qt::LeftButton, {}, pButton->rect().center());

    const QImage shot = pButton->grab().toImage();
    if (bPressed)
        QTest::mouseRelease(pButton, Qt::LeftButton, {}, pButton->rect().center());

    QCOMPARE(shot.size(), buttonSize);
    const int r = shot.width() - 1, b = shot.height() - 1;
    QCOMPARE(shot.pixelColor(0, 0), ColourOf(topLeft));
    QCOMPARE(shot.pixelColor(r - 1, 0), ColourOf(topLeft));
    QCOMPARE(shot.pixelColor(0, b - 1), ColourOf(topLeft));
    QCOMPARE(shot.pixelColor(r, 0), ColourOf(bottomRight));
    QCOMPARE(shot.pixelColor(r, b), ColourOf(bottomRight));
    QCOMPARE(shot.pixelColor(0, b), ColourOf(bottomRight));
    QCOMPARE(shot.pixelColor(1, 1), ColourOf(inner));
    QCOMPARE(shot.pixelColor(r - 1, b - 1), ColourOf(inner));
    QCOMPARE(shot.pixelColor(2, 2), ColourOf(back));
    // The ink square spans (6, 6) to (9, 9) of the image.
    QCOMPARE(shot.pixelColor(image + QPoint(6, 6)), ColourOf(ink));
    QCOMPARE(shot.pixelColor(image + QPoint(9, 9)), ColourOf(ink));
    QCOMPARE(shot.pixelColor(image + QPoint(5, 6)), ColourOf(back));
    QCOMPARE(shot.pixelColor(image + QPoint(6, 5)), ColourOf(back));

    // Captions are drawn in black between the image and the bottom border.
    int nCaptionInk = 0;
    for (int y = image.y() + 16; y < shot.height() - 3; ++y)
        for (int x = 3; x < shot.width() - 3; ++x)
            nCaptionInk += shot.pixelColor(x, y) != kFace;
    QCOMPARE(nCaptionInk > 0, bCaptions);
}

void CToolBarExTest::disabledGlyphIsEmbossed_data()
{
    QTest::addColumn<QPoint>("point");  // in the button; the image starts at (3, 3)
    QTest::addColumn<int>("colour");

    QTest::newRow("ink in shadow") << QPoint(9, 9) << +Shadow;
    QTest::newRow("ink's far corner in shadow over its highlight copy") << QPoint(12, 12) << +Shadow;
    QTest::newRow("highlight copy one pixel right") << QPoint(13, 10) << +Highlight;
    QTest::newRow("highlight copy one pixel down") << QPoint(10, 13) << +Highlight;
    QTest::newRow("highlight copy's far corner") << QPoint(13, 13) << +Highlight;
    QTest::newRow("nothing above the copy") << QPoint(13, 9) << +Face;
    QTest::newRow("shadow pixel stays shadow") << QPoint(15, 5) << +Shadow;
    QTest::newRow("shadow pixel's highlight copy") << QPoint(16, 6) << +Highlight;
    QTest::newRow("highlight pixel vanishes") << QPoint(5, 15) << +Face;
    QTest::newRow("highlight pixel casts no copy") << QPoint(6, 16) << +Face;
    QTest::newRow("face pixel of the image") << QPoint(4, 4) << +Face;
}

void CToolBarExTest::disabledGlyphIsEmbossed()
{
    QFETCH(QPoint, point);
    QFETCH(int, colour);
    const QImage shot = Button(2)->grab().toImage();
    QCOMPARE(shot.pixelColor(point), ColourOf(Colour(colour)));
}

void CToolBarExTest::imagesComeFromIconOrStrip()
{
    // The icon is shown instead of a strip cell.
    QCOMPARE(Button(4)->grab().toImage().pixelColor(3, 3), kIconRed);

    // Cell n of the strip has its marker at (n, 0): the separator takes no cell, so the
    // button after the icon shows cell 4.
    const QImage after = Button(5)->grab().toImage();
    QCOMPARE(after.pixelColor(3 + 4, 3), kShadow);
    QCOMPARE(after.pixelColor(3 + 5, 3), kFace);
    const QImage plain = Button(0)->grab().toImage();
    QCOMPARE(plain.pixelColor(3, 3), kShadow);
    QCOMPARE(plain.pixelColor(3 + 4, 3), kFace);
}

void CToolBarExTest::dockedSides_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<bool>("floating");
    QTest::addColumn<bool>("horizontal");

    QTest::newRow("top: vertical ridges") << int(Qt::TopToolBarArea) << false << true;
    QTest::newRow("bottom: vertical ridges") << int(Qt::BottomToolBarArea) << false << true;
    QTest::newRow("left: horizontal ridges") << int(Qt::LeftToolBarArea) << false << false;
    QTest::newRow("right: horizontal ridges") << int(Qt::RightToolBarArea) << false << false;
    QTest::newRow("floating: no grip") << int(Qt::TopToolBarArea) << true << true;
}

void CToolBarExTest::dockedSides()
{
    QFETCH(int, area);
    QFETCH(bool, floating);
    QFETCH(bool, horizontal);

    Dock(Qt::ToolBarArea(area));
    if (floating) {
        // What Qt does when the bar is dragged off: it becomes a window of its own.
        m_pBar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        m_pBar->move(500, 400);  // away from the parked pointer
        m_pBar->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pBar));
        QVERIFY(m_pBar->isFloating());
    }
    QCOMPARE(m_pBar->orientation() == Qt::Horizontal, horizontal);

    // Grip ridges are read along the bar (a) and across it (c); floating, below the caption.
    const QImage shot = m_pBar->grab().toImage().copy(0, m_pBar->CaptionHeight(), m_pBar->width(),
                                                      m_pBar->height() - m_pBar->CaptionHeight());
    const auto px = [&](int a, int c) { return horizontal ? shot.pixelColor(a, c) : shot.pixelColor(c, a); };
    const int cEnd = (horizontal ? shot.height() : shot.width()) - 5;  // last pixel of a ridge
    const int cMid = 10;
    const QColor crHighlight = floating ? kFace : kHighlight;
    const QColor crShadow = floating ? kFace : kShadow;
    QCOMPARE(px(3, cMid), kFace);
    QCOMPARE(px(4, cMid), crHighlight);
    QCOMPARE(px(5, 4), crHighlight);
    QCOMPARE(px(5, cMid), kFace);
    QCOMPARE(px(5, cEnd), crShadow);
    QCOMPARE(px(5, cEnd + 1), kFace);
    QCOMPARE(px(6, cMid), crShadow);
    QCOMPARE(px(7, cMid), crHighlight);
    QCOMPARE(px(8, cMid), kFace);
    QCOMPARE(px(9, cMid), crShadow);
    QCOMPARE(px(10, cMid), kFace);

    // The buttons make room for the grip, docked and floating alike.
    const QPoint first = Button(0)->pos() - QPoint(0, m_pBar->CaptionHeight());
    QCOMPARE(first, horizontal ? QPoint(10, 3) : QPoint(3, 12));

    // The etched separator: two lines in the middle of its 8 pixels.
    QWidget* pSeparator = m_pBar->widgetForAction(m_pSeparator);
    const int a0 = horizontal ? pSeparator->x() : pSeparator->y();
    QCOMPARE(horizontal ? pSeparator->width() : pSeparator->height(), 8);
    QCOMPARE(px(a0 + 2, cMid), kFace);
    QCOMPARE(px(a0 + 3, cMid), kShadow);
    QCOMPARE(px(a0 + 4, cMid), kHighlight);
    QCOMPARE(px(a0 + 5, cMid), kFace);

    if (floating) {
        m_pBar->setWindowFlags(Qt::Widget);
        m_pFrame->addToolBar(Qt::TopToolBarArea, m_pBar);
        m_pBar->show();
    }
}

void CToolBarExTest::hotTracking()
{
    CPaintCounter counters[6];
    const auto watch = [&] {
        for (int i = 0; i < 6; ++i) {
            counters[i].m_nPaints = counters[i].m_nMoves = 0;
            m_pBar->widgetForAction(m_pBar->actions().at(i))->installEventFilter(&counters[i]);
        }
    };
    const auto unwatch = [&] {
        for (int i = 0; i < 6; ++i)
            m_pBar->widgetForAction(m_pBar->actions().at(i))->removeEventFilter(&counters[i]);
    };

    // Onto the first button: it rises.
    PointAt(Button(0));
    QTRY_COMPARE(m_pBar->HotIndex(), 0);
    QTRY_COMPARE(OnScreen(Button(0), QPoint(0, 0)), kHighlight);

    // On to the next: the first flattens, the second rises, nothing else is repainted.
    watch();
    PointAt(Button(1));
    QTRY_COMPARE(m_pBar->HotIndex(), 1);
    QTRY_COMPARE(OnScreen(Button(1), QPoint(0, 0)), kHighlight);
    QTRY_COMPARE(OnScreen(Button(0), QPoint(0, 0)), kFace);
    unwatch();
    QVERIFY(counters[0].m_nPaints > 0);
    for (int i = 2; i < 6; ++i)
        QCOMPARE(counters[i].m_nPaints, 0);

    // Resting on it, the timer's ticks leave it raised.
    QTest::qWait(3 * CToolBarEx::kHotTimerPeriod);
    QCOMPARE(m_pBar->HotIndex(), 1);
    QCOMPARE(OnScreen(Button(1), QPoint(0, 0)), kHighlight);

    // Leaving without a single mouse move reaching the bar: the timer flattens the button.
    CPaintCounter barMoves;
    m_pBar->installEventFilter(&barMoves);
    watch();
    ParkPointer();
    QTRY_COMPARE(m_pBar->HotIndex(), -1);
    QTRY_COMPARE(OnScreen(Button(1), QPoint(0, 0)), kFace);
    unwatch();
    m_pBar->removeEventFilter(&barMoves);
    QCOMPARE(barMoves.m_nMoves, 0);
    QCOMPARE(counters[1].m_nMoves, 0);
    QCOMPARE(counters[0].m_nPaints, 0);
}

void CToolBarExTest::stateChangeRepaintsOnlyThatButton()
{
    // Settle every pending paint first.
    QTest::qWait(50);
    CPaintCounter counters[6];
    CPaintCounter bar;
    for (int i = 0; i < 6; ++i)
        m_pBar->widgetForAction(m_pBar->actions().at(i))->installEventFilter(&counters[i]);
    m_pBar->installEventFilter(&bar);

    m_pCheck->setEnabled(false);
    QTRY_VERIFY(counters[1].m_nPaints > 0);
    QTest::qWait(50);
    QCOMPARE(OnScreen(Button(1), QPoint(9, 9)), kShadow);  // embossed now

    for (int i = 0; i < 6; ++i)
        m_pBar->widgetForAction(m_pBar->actions().at(i))->removeEventFilter(&counters[i]);
    m_pBar->removeEventFilter(&bar);
    QCOMPARE(bar.m_nPaints, 0);
    for (int i = 0; i < 6; ++i) {
        if (i != 1)
            QCOMPARE(counters[i].m_nPaints, 0);
    }
}

void CToolBarExTest::checkedButtonIsLighterThanTheFace_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("the style's own colours") << QApplication::style()->standardPalette();
    QTest::newRow("a light colour darker than the face") << TestPalette(QColor(150, 146, 140));
}

// A checked button away from the pointer shows a background lighter than the face, on screen.
void CToolBarExTest::checkedButtonIsLighterThanTheFace()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
    m_pCheck->setChecked(true);
    const QColor crFace = palette.color(QPalette::Active, QPalette::Button);
    QTRY_VERIFY(OnScreen(Button(1), QPoint(2, 2)).lightness() > crFace.lightness());
    QApplication::setPalette(TestPalette());
    QCoreApplication::processEvents();
}

void CToolBarExTest::lightEqualsFaceFallsBackToHighlight_data()
{
    QTest::addColumn<bool>("application");
    QTest::newRow("system colours change") << true;
    QTest::newRow("the bar's palette changes") << false;
}

void CToolBarExTest::lightEqualsFaceFallsBackToHighlight()
{
    QFETCH(bool, application);
    const auto setPalette = [&](const QPalette& pal) {
        if (application)
            QApplication::setPalette(pal);
        else
            m_pBar->setPalette(pal);
        QCoreApplication::processEvents();
    };
    m_pCheck->setChecked(true);

    setPalette(TestPalette(kFace));
    QCOMPARE(Button(1)->grab().toImage().pixelColor(2, 2), kHighlight);
    QTRY_COMPARE(OnScreen(Button(1), QPoint(2, 2)), kHighlight);

    const QColor crOther(214, 230, 214);
    setPalette(TestPalette(crOther));
    QCOMPARE(Button(1)->grab().toImage().pixelColor(2, 2), crOther);
    QTRY_COMPARE(OnScreen(Button(1), QPoint(2, 2)), crOther);
}

// Right of the palette's frame: a bar dropped there floats.
const QPoint kFloatPoint(560, 200);
constexpr int kCaption = CToolBarEx::kCaptionHeight;

// Drags the palette off its dock by the grip and lets it float.
void CToolBarExTest::FloatPalette()
{
    m_pPaletteFrame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pPaletteFrame));
    if (!m_pPalette->isFloating())
        DragBar(m_pPalette, QPoint(6, m_pPalette->height() / 2), kFloatPoint);
    QVERIFY(m_pPalette->isFloating());
    QCOMPARE(m_pPalette->orientation(), Qt::Horizontal);
}

QList<QRect> CToolBarExTest::PaletteButtons() const
{
    QList<QRect> list;
    for (QAction* pAction : m_pPalette->actions()) {
        QWidget* pButton = m_pPalette->widgetForAction(pAction);
        list.append(pButton->isVisible() ? pButton->geometry() : QRect());
    }
    return list;
}

void CToolBarExTest::floatingBarReshapesIntoRows_data()
{
    QTest::addColumn<int>("edge");
    QTest::addColumn<int>("to");  // the width or height asked for
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");

    // Buttons are 23 wide and 22 high; the rows have 3 pixels all round and the grip's 7
    // before them, and the caption above them.
    const auto width = [](int n) { return 13 + 23 * n; };
    const auto height = [](int n) { return CToolBarEx::kCaptionHeight + 6 + 22 * n; };
    const int r = Qt::RightEdge, b = Qt::BottomEdge, t = Qt::TopEdge;
    QTest::newRow("right edge, room for 9: two rows") << r << width(9) << 9 << 2;
    QTest::newRow("right edge, short of 6: five a row") << r << width(6) - 1 << 5 << 4;
    QTest::newRow("right edge, room for 4 and more: four a row") << r << width(4) + 20 << 4 << 5;
    QTest::newRow("right edge, narrower than a button: one column") << r << 5 << 1 << 17;
    QTest::newRow("right edge, wider than all: one row") << r << 2000 << 17 << 1;
    QTest::newRow("bottom edge, five rows high") << b << height(5) << 4 << 5;
    QTest::newRow("bottom edge, between 3 and 4 rows: the nearer") << b << height(3) + 8 << 6 << 3;
    QTest::newRow("top edge, two rows high") << t << height(2) << 9 << 2;
}

void CToolBarExTest::floatingBarReshapesIntoRows()
{
    QFETCH(int, edge);
    QFETCH(int, to);
    QFETCH(int, columns);
    QFETCH(int, rows);

    FloatPalette();
    const QRect rcBefore = m_pPalette->geometry();
    // Grab the edge away from the grip, and pull it to the size asked for.
    QPoint ptGrab, ptTo;
    if (edge == Qt::RightEdge) {
        ptGrab = QPoint(m_pPalette->width() - 2, m_pPalette->height() / 2);
        ptTo = m_pPalette->mapToGlobal(QPoint(to - 2, ptGrab.y()));
    } else if (edge == Qt::BottomEdge) {
        ptGrab = QPoint(m_pPalette->width() / 2, m_pPalette->height() - 2);
        ptTo = m_pPalette->mapToGlobal(QPoint(ptGrab.x(), to - 2));
    } else {
        ptGrab = QPoint(m_pPalette->width() / 2, 1);
        ptTo = m_pPalette->mapToGlobal(QPoint(ptGrab.x(), m_pPalette->height() - to + 1));
    }
    DragBar(m_pPalette, ptGrab, ptTo);
    QCoreApplication::processEvents();

    QVERIFY(m_pPalette->isFloating());
    QCOMPARE(m_pPalette->size(), QSize(13 + 23 * columns, kCaption + 6 + 22 * rows));
    // The opposite edge stays put.
    if (edge == Qt::TopEdge)
        QCOMPARE(m_pPalette->geometry().bottomLeft(), rcBefore.bottomLeft());
    else
        QCOMPARE(m_pPalette->pos(), rcBefore.topLeft());

    // Row after row, left to right, every button whole, inside the bar and on no other.
    const QList<QRect> buttons = PaletteButtons();
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons[i].topLeft(), QPoint(10 + 23 * (i % columns), kCaption + 3 + 22 * (i / columns)));
        QCOMPARE(buttons[i].size(), QSize(23, 22));
        QVERIFY(m_pPalette->rect().contains(buttons[i]));
        for (int j = 0; j < i; ++j)
            QVERIFY(!buttons[i].intersects(buttons[j]));
    }

    // The buttons keep their looks in the rows: the checked one on the light colour, the
    // one under the pointer raised with its prompt in the frame's status bar; and the rows
    // stay when the pointer leaves the palette.
    QToolButton* pChecked = qobject_cast<QToolButton*>(m_pPalette->widgetForAction(m_pPalette->actions().at(12)));
    QToolButton* pLast = qobject_cast<QToolButton*>(m_pPalette->widgetForAction(m_pPalette->actions().at(16)));
    QCOMPARE(pChecked->grab().toImage().pixelColor(2, 2), kLight);
    PointAt(pLast);
    QTRY_COMPARE(m_pPalette->HotIndex(), 16);
    QCOMPARE(pLast->grab().toImage().pixelColor(0, 0), kHighlight);
    QTRY_COMPARE(m_pPaletteFrame->statusBar()->currentMessage(), QString("Prompt 16"));
    ParkPointer();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_pPalette, &leave);
    QTRY_COMPARE(m_pPalette->HotIndex(), -1);
    QCOMPARE(PaletteButtons(), buttons);
}

void CToolBarExTest::dockedAgainGivesOneRowOrColumn_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QPointF>("where");  // the drop point, as a fraction of the frame's client area
    QTest::addColumn<bool>("animated");  // the frame slides the bar into its place

    QTest::newRow("top") << int(Qt::TopToolBarArea) << QPointF(0.5, 0.02) << false;
    QTest::newRow("top, sliding in") << int(Qt::TopToolBarArea) << QPointF(0.5, 0.02) << true;
    QTest::newRow("left") << int(Qt::LeftToolBarArea) << QPointF(0.01, 0.5) << false;
    QTest::newRow("right, sliding in") << int(Qt::RightToolBarArea) << QPointF(0.99, 0.5) << true;
    QTest::newRow("bottom") << int(Qt::BottomToolBarArea) << QPointF(0.5, 0.98) << false;
}

void CToolBarExTest::dockedAgainGivesOneRowOrColumn()
{
    QFETCH(int, area);
    QFETCH(QPointF, where);
    QFETCH(bool, animated);

    m_pPaletteFrame->setAnimated(animated);
    FloatPalette();
    DragBar(m_pPalette, QPoint(m_pPalette->width() - 2, 30), m_pPalette->mapToGlobal(QPoint(13 + 23 * 3, 30)));
    QCOMPARE(m_pPalette->size(), QSize(13 + 23 * 3, kCaption + 6 + 22 * 6));

    // Back onto the frame by the caption.
    QWidget* pClient = m_pPaletteFrame->centralWidget();
    const QPoint ptDrop = pClient->mapToGlobal(
        QPoint(int(where.x() * pClient->width()), int(where.y() * pClient->height())));
    DragBar(m_pPalette, QPoint(30, kCaption / 2), ptDrop);
    QTRY_VERIFY(!m_pPalette->isFloating());
    QCOMPARE(m_pPaletteFrame->toolBarArea(m_pPalette), Qt::ToolBarArea(area));
    // Once docked, the bar slides on to the length of its dock.
    const bool bHorizontal = area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea;
    QTRY_COMPARE(bHorizontal ? m_pPalette->width() : m_pPalette->height(),
                 bHorizontal ? m_pPaletteFrame->width() : m_pPaletteFrame->centralWidget()->height());

    // One line of buttons, one after another, none hidden behind the extension button, which
    // is gone as nothing needs it.
    QCoreApplication::processEvents();
    const auto* pExtension = m_pPalette->findChild<QWidget*>("qt_toolbar_ext_button");
    QVERIFY(pExtension != nullptr);
    QVERIFY(!pExtension->isVisible());
    QCOMPARE(m_pPalette->orientation() == Qt::Horizontal, bHorizontal);
    const QList<QRect> buttons = PaletteButtons();
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons[i].topLeft(), bHorizontal ? QPoint(10 + 23 * i, 3) : QPoint(3, 12 + 22 * i));
        QVERIFY(m_pPalette->rect().contains(buttons[i]));
    }

    // Floating again brings back the palette's last shape.
    DragBar(m_pPalette, bHorizontal ? QPoint(6, 10) : QPoint(10, 6), kFloatPoint);
    QVERIFY(m_pPalette->isFloating());
    QTRY_COMPARE(m_pPalette->size(), QSize(13 + 23 * 3, kCaption + 6 + 22 * 6));
    QCOMPARE(m_pPalette->orientation(), Qt::Horizontal);
    QCOMPARE(PaletteButtons().at(3).topLeft(), QPoint(10, kCaption + 25));

    // Docked by the program, it is one row again as well: in a frame too narrow for it, the
    // buttons that do not fit go behind the extension button rather than into a second row.
    m_pPaletteFrame->setAnimated(false);
    m_pPaletteFrame->addToolBar(Qt::TopToolBarArea, m_pPalette);
    m_pPalette->show();
    QCoreApplication::processEvents();
    m_pPaletteFrame->resize(300, 440);
    m_pPaletteFrame->layout()->activate();
    QCoreApplication::processEvents();
    QCOMPARE(m_pPalette->height(), 28);
    QCOMPARE(PaletteButtons().at(10).topLeft(), QPoint(10 + 23 * 10, 3));
    const bool bHidden = PaletteButtons().at(16).isNull();
    m_pPaletteFrame->resize(460, 440);
    m_pPaletteFrame->layout()->activate();
    QVERIFY(bHidden);
}

void CToolBarExTest::qtLayoutSwitchesRows()
{
    // The palette's rows are Qt's own, switched on through a slot of its private tool-bar
    // layout. A Qt without that slot still builds and runs, with every palette one long row.
    QToolBar bar;
    for (int i = 0; i < 6; ++i)
        bar.addAction(QStringLiteral("Button %1").arg(i));
    QVERIFY2(bar.layout()->metaObject()->indexOfSlot("setExpanded(bool)") >= 0,
             qPrintable(QStringLiteral("%1 of this Qt has no slot setExpanded(bool): floating tool bars "
                                       "can no longer wrap their buttons into rows")
                            .arg(QString::fromLatin1(bar.layout()->metaObject()->className()))));
    QVERIFY2(SetToolBarLayoutExpanded(bar, true), "the layout refused setExpanded(true)");
    QVERIFY2(SetToolBarLayoutExpanded(bar, false), "the layout refused setExpanded(false)");
}

void CToolBarExTest::floatingBarHasCaptionAndCloseBox()
{
    FloatPalette();
    m_pPalette->setWindowTitle(QStringLiteral("Palette"));
    const QImage shot = m_pPalette->grab().toImage();
    const QPalette pal = m_pPalette->palette();
    const QColor crCaption = pal.color(QPalette::Active, QPalette::Highlight);

    // A caption across the top in the caption colour, with the title written in it.
    const QRect rcCaption = m_pPalette->CaptionRect();
    const QRect rcClose = m_pPalette->CloseBoxRect();
    QCOMPARE(rcCaption, QRect(0, 0, m_pPalette->width(), kCaption));
    QCOMPARE(shot.pixelColor(rcClose.left() - 2, 1), crCaption);
    QCOMPARE(shot.pixelColor(1, kCaption - 1), crCaption);
    int nTitle = 0;
    for (int y = 0; y < kCaption; ++y)
        for (int x = 0; x < rcClose.left(); ++x)
            nTitle += shot.pixelColor(x, y) != crCaption;
    QVERIFY(nTitle > 20);
    // The close box at its right end: a raised button with a cross, inside the caption and
    // clear of the reshaping edge.
    QVERIFY(rcCaption.contains(rcClose));
    QVERIFY(rcClose.right() < m_pPalette->width() - CToolBarEx::kResizeEdge);
    QCOMPARE(shot.pixelColor(rcClose.topLeft()), kHighlight);
    QCOMPARE(shot.pixelColor(rcClose.bottomRight()), kShadow);
    QCOMPARE(shot.pixelColor(rcClose.topLeft() + QPoint(1, 1)), kFace);
    QVERIFY(shot.pixelColor(rcClose.center()) != kFace);
    // No grip below the caption, and the buttons start under it.
    for (int x = 3; x < 10; ++x)
        QCOMPARE(shot.pixelColor(x, kCaption + 10), kFace);
    QCOMPARE(PaletteButtons().at(0).topLeft(), QPoint(10, kCaption + 3));
    // Docked, there is no caption.
    Dock(Qt::TopToolBarArea);
}

void CToolBarExTest::captionDragMovesTheWindow()
{
    FloatPalette();
    const QRect rcBefore = m_pPalette->geometry();
    // The caption moves it, anywhere along it; the window keeps its shape.
    DragBar(m_pPalette, QPoint(40, kCaption / 2), m_pPalette->mapToGlobal(QPoint(40 + 30, kCaption / 2 + 25)));
    QVERIFY(m_pPalette->isFloating());
    QCOMPARE(m_pPalette->geometry(), rcBefore.translated(30, 25));
    DragBar(m_pPalette, QPoint(m_pPalette->CloseBoxRect().left() - 3, 6),
            m_pPalette->mapToGlobal(QPoint(m_pPalette->CloseBoxRect().left() - 3 - 30, 6 - 25)));
    QCOMPARE(m_pPalette->geometry(), rcBefore);

    // Where the grip was while docked, a press moves nothing.
    DragBar(m_pPalette, QPoint(5, kCaption + 10), m_pPalette->mapToGlobal(QPoint(5 + 40, kCaption + 10 + 40)));
    QVERIFY(m_pPalette->isFloating());
    QCOMPARE(m_pPalette->geometry(), rcBefore);
}

void CToolBarExTest::closeBox()
{
    FloatPalette();
    const auto click = [&](QPoint ptPress, QPoint ptRelease) {
        SendMouse(m_pPalette, QEvent::MouseButtonPress, m_pPalette->mapToGlobal(ptPress));
        SendMouse(m_pPalette, QEvent::MouseMove, m_pPalette->mapToGlobal(ptRelease));
        SendMouse(m_pPalette, QEvent::MouseButtonRelease, m_pPalette->mapToGlobal(ptRelease));
    };
    const QPoint ptBox = m_pPalette->CloseBoxRect().center();
    const QRect rcBefore = m_pPalette->geometry();

    // Held down, the box is sunken; let go elsewhere, it does nothing and the bar stays put.
    SendMouse(m_pPalette, QEvent::MouseButtonPress, m_pPalette->mapToGlobal(ptBox));
    QCOMPARE(m_pPalette->grab().toImage().pixelColor(m_pPalette->CloseBoxRect().topLeft()), kShadow);
    SendMouse(m_pPalette, QEvent::MouseMove, m_pPalette->mapToGlobal(QPoint(40, 60)));
    SendMouse(m_pPalette, QEvent::MouseButtonRelease, m_pPalette->mapToGlobal(QPoint(40, 60)));
    QVERIFY(m_pPalette->isVisible());
    QCOMPARE(m_pPalette->geometry(), rcBefore);

    // With a receiver, a click tells it and leaves the hiding to it.
    int nClicks = 0;
    const QMetaObject::Connection connection = connect(m_pPalette, &CToolBarEx::closeClicked, this, [&] { ++nClicks; });
    click(ptBox, ptBox);
    QCOMPARE(nClicks, 1);
    QVERIFY(m_pPalette->isVisible());
    disconnect(connection);

    // Without one, the bar hides itself; shown again, it floats where it was.
    click(ptBox, ptBox);
    QVERIFY(!m_pPalette->isVisible());
    m_pPalette->show();
    QVERIFY(m_pPalette->isFloating());
    QCOMPARE(m_pPalette->geometry(), rcBefore);
}

QTEST_MAIN(CToolBarExTest)
#include "test_toolbarex.moc"
