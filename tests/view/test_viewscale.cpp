// The drawing area and the tool bar at a fractional or whole scale factor: every pixel of the
// drawing and of a button covers the same number of device pixels, so one-pixel strokes are
// equally thick wherever they lie. Runs at scale factors 1.5 and 2 as well as 1.
#include "res/kestrovares.h"
#include "support/editorfixture.h"

#include <QToolBar>
#include <QtTest>

class TestViewScale : public QObject, protected CEditorFixture {
    Q_OBJECT
private slots:
    void initTestCase() { InitKestrovaResources(); }
    void init() { OpenEditor(); }
    void cleanup() { CloseEditor(); }

    void strokesAreEvenInDevicePixels();
    void toolBarIconStrokesAreEven();
    void pointerReadsThePixelUnderIt_data();
    void pointerReadsThePixelUnderIt();

private:
    QWidget* Surface() const;
};

QWidget* TestViewScale::Surface() const
{
    const QSize size = m_pView->GetDrawImage().size();
    for (QWidget* pChild : m_pView->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (pChild->size() == size && pChild->isVisible())
            return pChild;
    return nullptr;
}

namespace {
// The lengths of the runs of pixels along a line of device pixels that are white (bWhite) or
// other than white.
QList<int> Runs(const QImage& image, QPoint start, QPoint step, int nCount, bool bWhite = false)
{
    QList<int> runs;
    int nRun = 0;
    for (int i = 0; i <= nCount; ++i) {
        const QPoint pt = start + step * i;
        if (i < nCount && (image.pixel(pt) == qRgb(255, 255, 255)) == bWhite)
            ++nRun;
        else if (nRun) {
            runs.append(nRun);
            nRun = 0;
        }
    }
    return runs;
}
}  // namespace

// The reticle's arms and circle and a stack of one-pixel segments with one-pixel gaps: every
// stroke and every gap is the same number of device pixels thick.
void TestViewScale::strokesAreEvenInDevicePixels()
{
    QVERIFY(m_pFrame->SendCommand(ID_BACKGROUND_WHITE));
    // Segments inside the reticle's circle, below and left of its centre, on every other row:
    // clear of the area's edges however small the dialog font makes the area.
    for (int y = -28; y >= -38; y -= 2)
        m_pDoc->AddLine(-28, y, -18, y);
    m_pDoc->SetSelLine(0);
    m_pView->UpdateWindow();
    QWidget* pSurface = Surface();
    QVERIFY(pSurface);
    const QImage screen = pSurface->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int w = screen.width(), h = screen.height();
    const qreal dRatio = pSurface->devicePixelRatioF();
    QVERIFY(qAbs(w - pSurface->width() * dRatio) <= 1);

    QRect rcInk;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (screen.pixel(x, y) != qRgb(255, 255, 255))
                rcInk |= QRect(x, y, 1, 1);
    // The vertical arm at its top end, the horizontal arm at its left end.
    const QList<int> vertical = Runs(screen, {0, rcInk.top() + 1}, {1, 0}, w);
    const QList<int> horizontal = Runs(screen, {rcInk.left() + 1, 0}, {0, 1}, h);
    QCOMPARE(vertical.size(), 1);
    QCOMPARE(horizontal.size(), 1);
    int nArmX = 0;
    while (screen.pixel(nArmX, rcInk.top() + 1) == qRgb(255, 255, 255))
        ++nArmX;
    int nArmY = 0;
    while (screen.pixel(rcInk.left() + 1, nArmY) == qRgb(255, 255, 255))
        ++nArmY;

    // Device pixels per drawing pixel on average, from the reticle's span on screen and in the
    // drawing image.
    const QImage image = m_pView->GetDrawImage();
    QRect rcImageInk;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                rcImageInk |= QRect(x, y, 1, 1);
    const qreal dStep = qreal(rcInk.width()) / rcImageInk.width();

    QList<int> all = vertical + horizontal;
    // Just above the horizontal arm a row crosses the circle's two near-vertical sides.
    for (int dy = 1; dy <= 3 * horizontal[0]; ++dy) {
        const QList<int> circle = Runs(screen, {0, nArmY - dy}, {1, 0}, w);
        QCOMPARE(circle.size(), 2);
        all += circle;
    }
    // Down through the segments, strokes and gaps alike.
    const int nSegX = nArmX - qRound(23 * dStep);
    const int nTop = nArmY + qRound(27 * dStep);
    const QList<int> segments = Runs(screen, {nSegX, nTop}, {0, 1}, qRound(14 * dStep));
    QCOMPARE(segments.size(), 6);
    all += segments;
    int nFirst = nTop;
    while (screen.pixel(nSegX, nFirst) == qRgb(255, 255, 255))
        ++nFirst;
    const QList<int> gaps = Runs(screen, {nSegX, nFirst}, {0, 1}, qRound(10 * dStep) + segments[0], true);
    QVERIFY(gaps.size() >= 5);
    all += gaps.mid(0, 5);

    for (int n : all)
        QVERIFY2(n == all[0],
                 qPrintable(QString("strokes of %1 and %2 device pixels at scale %3").arg(all[0]).arg(n).arg(dRatio)));
    QVERIFY(all[0] >= 1 && all[0] <= dRatio);
}

// The pointer over a pixel on screen reads that pixel's units: the reticle's centre, where its
// arms would cross, reads 0,0, and whole pixels away from it read their distance.
void TestViewScale::pointerReadsThePixelUnderIt_data()
{
    QTest::addColumn<QPoint>("step");  // drawing pixels right and down of the centre
    QTest::addColumn<QPoint>("units");
    QTest::newRow("centre") << QPoint(0, 0) << QPoint(0, 0);
    QTest::newRow("left") << QPoint(-30, 0) << QPoint(-30, 0);
    QTest::newRow("down") << QPoint(0, 17) << QPoint(0, -17);
    QTest::newRow("down-left") << QPoint(-41, 13) << QPoint(-41, -13);
}

void TestViewScale::pointerReadsThePixelUnderIt()
{
    QFETCH(QPoint, step);
    QFETCH(QPoint, units);
    QVERIFY(m_pFrame->SendCommand(ID_BACKGROUND_WHITE));
    m_pView->UpdateWindow();
    QWidget* pSurface = Surface();
    QVERIFY(pSurface);
    const QImage screen = pSurface->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QRect rcInk;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (screen.pixel(x, y) != qRgb(255, 255, 255))
                rcInk |= QRect(x, y, 1, 1);
    // The vertical arm's device columns at its top, the horizontal arm's device rows at its
    // left end: their thickness is one drawing pixel.
    int nArmX = 0;
    while (screen.pixel(nArmX, rcInk.top() + 1) == qRgb(255, 255, 255))
        ++nArmX;
    int nArmY = 0;
    while (screen.pixel(rcInk.left() + 1, nArmY) == qRgb(255, 255, 255))
        ++nArmY;
    const int nThick = Runs(screen, {0, rcInk.top() + 1}, {1, 0}, screen.width()).value(0);
    QVERIFY(nThick > 0);
    const QPointF ptDevice = QPointF(nArmX, nArmY) + QPointF(step * nThick) + QPointF(nThick, nThick) / 2;
    const QPointF ptView = QPointF(pSurface->mapTo(m_pView, QPoint())) + ptDevice / pSurface->devicePixelRatioF();
    QMouseEvent move(QEvent::MouseMove, ptView, m_pView->mapToGlobal(ptView), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(m_pView, &move);
    QCOMPARE(QPoint(m_pView->GetDlgItemInt(IDC_CURRENT_X), m_pView->GetDlgItemInt(IDC_CURRENT_Y)), units);
}

// The tool bar's images as the buttons show them: the New page's outline, one pixel on every
// side, is as thick on the left as on the right and at the top as at the bottom.
void TestViewScale::toolBarIconStrokesAreEven()
{
    QAction* pAction = m_pFrame->GetCommandAction(ID_FILE_NEW);
    QVERIFY(pAction);
    QWidget* pButton = nullptr;
    for (QToolBar* pBar : m_pFrame->findChildren<QToolBar*>())
        if (QWidget* pWidget = pBar->widgetForAction(pAction))
            pButton = pWidget;
    QVERIFY(pButton);
    const QImage screen = pButton->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int w = screen.width(), h = screen.height();
    const auto runs = [&](QPoint start, QPoint step, int nCount) {
        QList<int> lengths;
        int nRun = 0;
        for (int i = 0; i <= nCount; ++i) {
            if (i < nCount && screen.pixel(start + step * i) == qRgb(0, 0, 0)) {
                ++nRun;
            } else if (nRun) {
                lengths.append(nRun);
                nRun = 0;
            }
        }
        return lengths;
    };
    // Rows through the middle of the page and columns left of its folded corner cross its
    // outline twice.
    QList<int> all;
    for (int y = h * 2 / 5; y <= h * 3 / 5; ++y) {
        const QList<int> row = runs({0, y}, {1, 0}, w);
        QCOMPARE(row.size(), 2);
        all += row;
    }
    for (int x = (w * 3 + 7) / 8; x <= w * 9 / 20; ++x) {
        const QList<int> column = runs({x, 0}, {0, 1}, h);
        QCOMPARE(column.size(), 2);
        all += column;
    }
    for (int n : all)
        QVERIFY2(n == all[0], qPrintable(QString("strokes of %1 and %2 device pixels at scale %3")
                                             .arg(all[0])
                                             .arg(n)
                                             .arg(pButton->devicePixelRatioF())));
}

QTEST_MAIN(TestViewScale)
#include "test_viewscale.moc"
