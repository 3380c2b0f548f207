// Mirror images that are mirror images on screen: for every mirror mode the drawing of a few
// segments with their images is symmetric pixel for pixel about the axis through the pixel of
// unit 0, at every zoom and pan; the naive mirror -u is not; images that would only hide under
// their segment are left out; and the images come back from a save and a read.
#include "render/gunsightrenderer.h"

#include "doc/docpaths.h"
#include "doc/kestrovadoc.h"
#include "doc/gunsight/mirror.h"
#include "doc/gunsight/ring.h"

#include <QTemporaryDir>
#include <QtTest>
#include <climits>
#include <set>

namespace {
constexpr CRect kRect(297, 50, 444, 204);
constexpr COLORREF kLine = RGB(128, 0, 128);

using Pixels = std::set<std::pair<int, int>>;

// Segments of the kinds a gunsight has: arms on and off the axes, diagonals, shallow and
// steep slopes, one crossing both axes, a tick.
const std::vector<CLine> kSegments = {CLine(8, 0, 40, 0),    CLine(0, 8, 0, 40),     CLine(5, 5, 30, 30),
                                      CLine(8, 3, 40, 17),   CLine(2, 30, 3, 5),     CLine(-5, 2, 6, -9),
                                      CLine(17, -9, 14, -8), CLine(-12, -4, -3, -20)};

// The pixels painted in the segment colour, in client coordinates.
Pixels PixelsOf(const QImage& image)
{
    Pixels pixels;
    const QRgb rgb = qRgb(GetRValue(kLine), GetGValue(kLine), GetBValue(kLine));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == rgb)
                pixels.insert({x + kRect.left, y + kRect.top});
    return pixels;
}

CDisplayOptions Options(int nZoom, int nPanX, int nPanY)
{
    CDisplayOptions options;
    options.m_nBackground = ID_BACKGROUND_BLACK;
    options.m_crBackground = BackgroundColor(ID_BACKGROUND_BLACK);
    options.m_nZoom = nZoom;
    options.m_nPanX = nPanX;
    options.m_nPanY = nPanY;
    options.m_crLine = kLine;
    return options;
}

// Twice the axis position: the pixel of unit 0 at odd zooms; at even zooms, where a pen has no
// middle pixel and is centred on the edge before it, that edge.
int TwiceAxis(int nOrigin, int nZoom) { return 2 * nOrigin - (nZoom % 2 == 0 ? 1 : 0); }

// Pixels that have no mirror image about the axis, left-right or up-down. A pixel whose image
// falls outside the drawing rectangle, which is not centred on a panned axis, is not counted.
int Unmirrored(const Pixels& pixels, bool bLeftRight, QPoint origin, int nZoom)
{
    const int nTwiceX = TwiceAxis(origin.x(), nZoom);
    const int nTwiceY = TwiceAxis(origin.y(), nZoom);
    int n = 0;
    for (auto [x, y] : pixels) {
        const std::pair<int, int> image = bLeftRight ? std::pair(nTwiceX - x, y) : std::pair(x, nTwiceY - y);
        const bool bShown = image.first >= kRect.left && image.first < kRect.right && image.second >= kRect.top &&
                            image.second < kRect.bottom;
        if (bShown && !pixels.count(image))
            ++n;
    }
    return n;
}

QList<int> Values(const CLine& l) { return {l.m_x1, l.m_y1, l.m_x2, l.m_y2}; }
}  // namespace

Q_DECLARE_METATYPE(EMirror)

class TestMirror : public QObject {
    Q_OBJECT
private slots:
    void drawingIsMirrorSymmetric_data();
    void drawingIsMirrorSymmetric();
    void minusUIsNotAMirrorOnScreen();
    void hiddenImagesLeftOut_data();
    void hiddenImagesLeftOut();
    void farValuesDoNotOverflow();
    void imagesComeBackFromTheFile();
    void solidRingIsSymmetric_data();
    void solidRingIsSymmetric();
};

void TestMirror::drawingIsMirrorSymmetric_data()
{
    QTest::addColumn<EMirror>("mode");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("panX");
    QTest::addColumn<int>("panY");
    const std::pair<const char*, EMirror> modes[] = {{"Left-Right", EMirror::leftRight},
                                                     {"Up-Down", EMirror::upDown},
                                                     {"Four Ways", EMirror::fourWays},
                                                     {"Eight Ways", EMirror::eightWays}};
    for (auto [pszName, mode] : modes) {
        for (int nZoom = 1; nZoom <= 5; ++nZoom)
            QTest::addRow("%s at %d00 %%", pszName, nZoom) << mode << nZoom << 0 << 0;
        QTest::addRow("%s at 300 %%, panned", pszName) << mode << 3 << 7 << -5;
        QTest::addRow("%s at 400 %%, panned", pszName) << mode << 4 << -9 << 4;
    }
}

void TestMirror::drawingIsMirrorSymmetric()
{
    QFETCH(EMirror, mode);
    QFETCH(int, zoom);
    QFETCH(int, panX);
    QFETCH(int, panY);
    CKestrovaDoc doc;
    for (const CLine& l : kSegments)
        doc.AddLineMirrored(l.m_x1, l.m_y1, l.m_x2, l.m_y2, mode);
    doc.SetSelLine(doc.GetLineCount());
    const Pixels pixels = PixelsOf(RenderDrawing(doc, kRect, Options(zoom, panX, panY), {}));
    QVERIFY(pixels.size() > 100);
    const QPoint origin = DrawCenter(kRect) - QPoint(panX, panY);
    if (mode != EMirror::upDown)
        QCOMPARE(Unmirrored(pixels, true, origin, zoom), 0);
    if (mode != EMirror::leftRight)
        QCOMPARE(Unmirrored(pixels, false, origin, zoom), 0);
}

void TestMirror::minusUIsNotAMirrorOnScreen()
{
    // The copy an editor would make by negating x lands one zoom step off at every zoom.
    for (int nZoom = 1; nZoom <= 5; ++nZoom) {
        CKestrovaDoc doc;
        doc.AddLine(8, 0, 40, 0);
        doc.AddLine(-8, 0, -40, 0);
        doc.SetSelLine(2);
        const Pixels pixels = PixelsOf(RenderDrawing(doc, kRect, Options(nZoom, 0, 0), {}));
        QVERIFY2(Unmirrored(pixels, true, DrawCenter(kRect), nZoom) > 0, qPrintable(QString::number(nZoom)));
    }
}

void TestMirror::hiddenImagesLeftOut_data()
{
    QTest::addColumn<CLine>("line");
    QTest::addColumn<EMirror>("mode");
    QTest::addColumn<QList<QList<int>>>("images");
    using L = QList<QList<int>>;
    QTest::newRow("an arm left-right") << CLine(8, 0, 40, 0) << EMirror::leftRight << L{{-7, 0, -39, 0}};
    // Rows 0 and 1 share their pixels: the arm is its own image up-down.
    QTest::newRow("an arm four ways") << CLine(8, 0, 40, 0) << EMirror::fourWays << L{{-7, 0, -39, 0}};
    QTest::newRow("an arm up-down") << CLine(8, 0, 40, 0) << EMirror::upDown << L{};
    QTest::newRow("an arm eight ways: the cross")
        << CLine(8, 0, 40, 0) << EMirror::eightWays << L{{-7, 0, -39, 0}, {0, 8, 0, 40}, {0, -7, 0, -39}};
    QTest::newRow("a diagonal four ways")
        << CLine(5, 5, 30, 30) << EMirror::fourWays << L{{-4, 5, -29, 30}, {5, -4, 30, -29}, {-4, -4, -29, -29}};
    QTest::newRow("a diagonal eight ways")
        << CLine(5, 5, 30, 30) << EMirror::eightWays << L{{-4, 5, -29, 30}, {5, -4, 30, -29}, {-4, -4, -29, -29}};
    QTest::newRow("a slope eight ways") << CLine(8, 3, 40, 17) << EMirror::eightWays
                                        << L{{-7, 3, -39, 17}, {8, -2, 40, -16}, {-7, -2, -39, -16}, {3, 8, 17, 40},
                                             {-2, 8, -16, 40}, {3, -7, 17, -39}, {-2, -7, -16, -39}};
    QTest::newRow("on the centre pixel") << CLine(0, 1, 1, 0) << EMirror::eightWays << L{};
    // A segment across an axis is its own image drawn the other way round.
    QTest::newRow("a level line across the axis left-right") << CLine(-1, 0, 2, 0) << EMirror::leftRight << L{};
    QTest::newRow("a level line across the axis four ways") << CLine(-1, 0, 2, 0) << EMirror::fourWays << L{};
    QTest::newRow("an upright line across the axis up-down") << CLine(0, 3, 0, -2) << EMirror::upDown << L{};
    QTest::newRow("a diagonal through the centre eight ways")
        << CLine(-2, -2, 3, 3) << EMirror::eightWays << L{{3, -2, -2, 3}};
}

void TestMirror::hiddenImagesLeftOut()
{
    QFETCH(CLine, line);
    QFETCH(EMirror, mode);
    QFETCH(QList<QList<int>>, images);
    QList<QList<int>> got;
    for (const CLine& image : MirrorImages(line, mode))
        got << Values(image);
    QCOMPARE(got, images);
}

void TestMirror::farValuesDoNotOverflow()
{
    QCOMPARE(MirrorUnit(INT_MAX), INT_MIN + 2);
    QCOMPARE(MirrorUnit(INT_MIN + 2), INT_MAX);
    QCOMPARE(MirrorUnit(INT_MIN), INT_MAX);  // beyond the range: held at its end
    QCOMPARE(MirrorUnit(1 - 40), 40);
}

void TestMirror::imagesComeBackFromTheFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPath = dir.filePath("cross.gst");
    CKestrovaDoc doc;
    for (const CLine& l : kSegments)
        doc.AddLineMirrored(l.m_x1, l.m_y1, l.m_x2, l.m_y2, EMirror::eightWays);
    QVERIFY(doc.WriteGunsight(strPath));
    CKestrovaDoc read;
    QVERIFY(read.ReadGunsight(strPath));
    QCOMPARE(read.GetLineCount(), doc.GetLineCount());
    // The file holds the segments last first.
    for (int i = 0; i < doc.GetLineCount(); ++i)
        QCOMPARE(Values(*read.GetLine(doc.GetLineCount() - 1 - i)), Values(*doc.GetLine(i)));
    g_strSavePath.clear();
}

void TestMirror::solidRingIsSymmetric_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("panX");
    QTest::addColumn<int>("panY");
    const struct {
        int x, y, r;
    } rings[] = {{0, 0, 20}, {0, 1, 37}, {10, -7, 5}, {-6, 12, 1}, {1, 0, -14}};
    for (auto ring : rings) {
        for (int nZoom = 1; nZoom <= 5; ++nZoom)
            QTest::addRow("c=%d,%d r=%d at %d00 %%", ring.x, ring.y, ring.r, nZoom)
                << ring.x << ring.y << ring.r << nZoom << 0 << 0;
        QTest::addRow("c=%d,%d r=%d at 200 %%, panned", ring.x, ring.y, ring.r)
            << ring.x << ring.y << ring.r << 2 << -6 << 11;
    }
}

void TestMirror::solidRingIsSymmetric()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, r);
    QFETCH(int, zoom);
    QFETCH(int, panX);
    QFETCH(int, panY);
    CKestrovaDoc doc;
    CRing ring;
    ring.m_x = x;
    ring.m_y = y;
    ring.m_r = r;
    ring.m_nStyle = CRing::solid;
    doc.InsertRing(ring);
    QVERIFY(doc.GetLineCount() > 4);
    QCOMPARE(doc.GetSelLine(), doc.GetLineCount());
    const Pixels pixels = PixelsOf(RenderDrawing(doc, kRect, Options(zoom, panX, panY), {}));
    // About the pixel of its centre, both ways.
    const QPoint centre = DrawCenter(kRect) - QPoint(panX, panY) +
                          QPoint(zoom * (x > 0 ? x - 1 : x), -zoom * (y > 0 ? y - 1 : y));
    QCOMPARE(Unmirrored(pixels, true, centre, zoom), 0);
    QCOMPARE(Unmirrored(pixels, false, centre, zoom), 0);
    // Closed where the axes meet it: right, top and bottom (the one-pixel segments).
    const int a = std::abs(r) * zoom;
    for (const QPoint& end : {centre + QPoint(a, 0), centre - QPoint(0, a), centre + QPoint(0, a)})
        if (kRect.ToQRect().contains(end))
            QVERIFY2(pixels.count({end.x(), end.y()}), qPrintable(QString("%1,%2").arg(end.x()).arg(end.y())));
}

QTEST_MAIN(TestMirror)
#include "test_mirror.moc"
