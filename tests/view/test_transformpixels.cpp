// Turns, mirrors and Repeat Around Centre as the player sees them: the painted pixels of an
// asymmetric drawing and of its transform are exact rotations or mirror images of each other
// about the aiming pixel, at 100 % and 300 % (an odd zoom, where the pen has a middle pixel).
// The dot and the arc are checked on the pixels as well.
#include "render/gunsightrenderer.h"

#include "doc/kestrovadoc.h"
#include "doc/gunsight/marks.h"
#include "doc/gunsight/mirror.h"
#include "doc/gunsight/transform.h"

#include <QtTest>
#include <functional>
#include <set>

namespace {
constexpr CRect kRect(297, 50, 444, 204);
constexpr COLORREF kLine = RGB(128, 0, 128);
using Pixels = std::set<std::pair<int, int>>;
using Transform = std::function<std::vector<CLine>(const std::vector<CLine>&)>;
// How a pixel's offset from the aiming pixel moves on screen (y downward).
using PixelMap = std::function<std::pair<int, int>(int, int)>;

// An L, a flag, a slope and a segment across both axes: no turn or mirror maps it onto itself.
const std::vector<CLine> kDrawing = {CLine(3, 1, 12, 1), CLine(3, 1, 3, 7),    CLine(12, 1, 12, 4),
                                     CLine(5, 4, 14, 9), CLine(-2, 3, 4, -6),  CLine(-8, -2, -3, -11),
                                     CLine(0, 0, 2, 0),  CLine(-15, 6, -9, 14)};

CDisplayOptions Options(int nZoom)
{
    CDisplayOptions options;
    options.m_nBackground = ID_BACKGROUND_BLACK;
    options.m_crBackground = BackgroundColor(ID_BACKGROUND_BLACK);
    options.m_nZoom = nZoom;
    options.m_crLine = kLine;
    return options;
}

// The segment-coloured pixels as offsets from the aiming pixel.
Pixels Paint(const std::vector<CLine>& lines, int nZoom)
{
    CKestrovaDoc doc;
    doc.AddLines(lines);
    doc.SetSelLine(doc.GetLineCount());
    const QImage image = RenderDrawing(doc, kRect, Options(nZoom), {});
    const QPoint origin = DrawCenter(kRect);
    const QRgb rgb = qRgb(GetRValue(kLine), GetGValue(kLine), GetBValue(kLine));
    Pixels pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == rgb) {
                // Nothing may touch the edge, or a pixel's image could be cut off.
                if (x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1)
                    return {};
                pixels.insert({x + kRect.left - origin.x(), y + kRect.top - origin.y()});
            }
    return pixels;
}

Pixels Mapped(const Pixels& pixels, const PixelMap& map)
{
    Pixels mapped;
    for (auto [x, y] : pixels)
        mapped.insert(map(x, y));
    return mapped;
}

std::vector<CLine> Each(const std::vector<CLine>& lines, const std::function<CLine(const CLine&)>& f)
{
    std::vector<CLine> out;
    for (const CLine& l : lines)
        out.push_back(f(l));
    return out;
}

std::vector<CLine> WithRepeat(const std::vector<CLine>& lines, int n)
{
    std::vector<CLine> all = lines;
    const std::vector<CLine> copies = RepeatAroundCentre(lines, n);
    all.insert(all.end(), copies.begin(), copies.end());
    return all;
}

// Counter-clockwise on screen, where y grows downward.
const PixelMap kQuarter = [](int x, int y) { return std::pair(y, -x); };
const PixelMap kHalf = [](int x, int y) { return std::pair(-x, -y); };
const PixelMap kLeftRight = [](int x, int y) { return std::pair(-x, y); };
const PixelMap kUpDown = [](int x, int y) { return std::pair(x, -y); };
const PixelMap kSame = [](int x, int y) { return std::pair(x, y); };
}  // namespace

Q_DECLARE_METATYPE(Transform)
Q_DECLARE_METATYPE(PixelMap)

class TestTransformPixels : public QObject {
    Q_OBJECT
private slots:
    void transformMapsPixels_data();
    void transformMapsPixels();
    void repeatIsUnchangedByTurns_data();
    void repeatIsUnchangedByTurns();
    void dotIsOnePixel_data();
    void dotIsOnePixel();
    void arcEndsAreDrawn();
};

void TestTransformPixels::transformMapsPixels_data()
{
    QTest::addColumn<Transform>("transform");
    QTest::addColumn<PixelMap>("map");
    QTest::addColumn<int>("zoom");
    const std::pair<const char*, std::pair<Transform, PixelMap>> rows[] = {
        {"quarter turn", {[](auto& l) { return Each(l, [](auto& s) { return QuarterTurn(s, 1); }); }, kQuarter}},
        {"rotate 90", {[](auto& l) { return Each(l, [](auto& s) { return Rotate(s, 90); }); }, kQuarter}},
        {"rotate -90",
         {[](auto& l) { return Each(l, [](auto& s) { return Rotate(s, -90); }); },
          [](int x, int y) { return std::pair(-y, x); }}},
        {"half turn", {[](auto& l) { return Each(l, [](auto& s) { return Rotate(s, 180); }); }, kHalf}},
        {"mirror left-right", {[](auto& l) { return Each(l, MirrorLeftRight); }, kLeftRight}},
        {"mirror up-down", {[](auto& l) { return Each(l, MirrorUpDown); }, kUpDown}},
        {"scale -1", {[](auto& l) { return Each(l, [](auto& s) { return Scale(s, -1, 1); }); }, kHalf}},
        {"move 3 right, 2 down", {[](auto& l) { return Each(l, [](auto& s) { return Move(s, 3, -2); }); }, nullptr}},
        // Copy k of Repeat 4 is the drawing turned k times.
        {"repeat 4, copy 1",
         {[](auto& l) {
              auto c = RepeatAroundCentre(l, 4);
              return std::vector<CLine>(c.begin(), c.begin() + long(l.size()));
          },
          kQuarter}},
        {"repeat 4, copy 3",
         {[](auto& l) {
              auto c = RepeatAroundCentre(l, 4);
              return std::vector<CLine>(c.end() - long(l.size()), c.end());
          },
          [](int x, int y) { return std::pair(-y, x); }}},
        {"repeat 2, the copy", {[](auto& l) { return RepeatAroundCentre(l, 2); }, kHalf}},
    };
    for (int nZoom : {1, 3})
        for (const auto& [pszName, row] : rows) {
            PixelMap map = row.second;
            if (!map)  // a move is a shift by whole zoom steps
                map = [nZoom](int x, int y) { return std::pair(x + 3 * nZoom, y + 2 * nZoom); };
            QTest::addRow("%s at %d00 %%", pszName, nZoom) << row.first << map << nZoom;
        }
}

void TestTransformPixels::transformMapsPixels()
{
    QFETCH(Transform, transform);
    QFETCH(PixelMap, map);
    QFETCH(int, zoom);
    const Pixels before = Paint(kDrawing, zoom);
    QVERIFY(before.size() > 40);
    // The drawing is not its own image: the test would prove nothing otherwise.
    QVERIFY(Mapped(before, map) != before);
    QCOMPARE(Paint(transform(kDrawing), zoom), Mapped(before, map));
}

void TestTransformPixels::repeatIsUnchangedByTurns_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<PixelMap>("map");
    for (int nZoom : {1, 3}) {
        QTest::addRow("repeat 4 by a quarter turn at %d00 %%", nZoom) << 4 << nZoom << kQuarter;
        QTest::addRow("repeat 8 by a quarter turn at %d00 %%", nZoom) << 8 << nZoom << kQuarter;
        QTest::addRow("repeat 8 by a half turn at %d00 %%", nZoom) << 8 << nZoom << kHalf;
        QTest::addRow("repeat 6 by a half turn at %d00 %%", nZoom) << 6 << nZoom << kHalf;
    }
}

void TestTransformPixels::repeatIsUnchangedByTurns()
{
    QFETCH(int, n);
    QFETCH(int, zoom);
    QFETCH(PixelMap, map);
    const Pixels pixels = Paint(WithRepeat(kDrawing, n), zoom);
    QVERIFY(pixels.size() > 100);
    QCOMPARE(Mapped(pixels, map), pixels);
    // The drawing alone is not: the turn is the repeat's doing.
    const Pixels alone = Paint(kDrawing, zoom);
    QVERIFY(Mapped(alone, map) != alone);
}

void TestTransformPixels::dotIsOnePixel_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("px");
    QTest::addColumn<int>("py");
    QTest::newRow("aiming point") << 0 << 0 << 0 << 0;
    QTest::newRow("unit 1 is the same pixel") << 1 << 1 << 0 << 0;
    QTest::newRow("up right") << 5 << 7 << 4 << -6;
    QTest::newRow("down left") << -4 << -9 << -4 << 9;
}

void TestTransformPixels::dotIsOnePixel()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, px);
    QFETCH(int, py);
    QCOMPARE(Paint({DotSegment(x, y)}, 1), (Pixels{{px, py}}));
    // At 300 % it is the pen's square about that pixel, three zoom steps out.
    Pixels square;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            square.insert({3 * px + dx, 3 * py + dy});
    const Pixels at3 = Paint({DotSegment(x, y)}, 3);
    for (const auto& p : square)
        QVERIFY(at3.count(p));
}

void TestTransformPixels::arcEndsAreDrawn()
{
    // A half arc over the top, radius 20: both end pixels on the level through the centre are
    // painted, and nothing below it.
    const Pixels pixels = Paint(SolidArcSegments(0, 0, 20, 0, 180), 1);
    QVERIFY(pixels.count({20, 0}));
    QVERIFY(pixels.count({-20, 0}));
    QVERIFY(pixels.count({0, -20}));
    for (auto [x, y] : pixels)
        QVERIFY2(y <= 0, qPrintable(QString("%1,%2").arg(x).arg(y)));
    // The arc is the top half of the solid ring's pixels, give or take the rounding of the
    // chords' ends: every pixel lies within one pixel of the circle.
    for (auto [x, y] : pixels)
        QVERIFY(std::abs(std::hypot(x, y) - 20.0) <= 1.5);
}

QTEST_MAIN(TestTransformPixels)
#include "test_transformpixels.moc"
