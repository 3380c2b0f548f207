// The designer's geometry on plain segments: turns, rotations, scales and moves worked where the
// segments are drawn, Repeat Around Centre, the selection gestures, the clipboard's text and the
// dot and arc marks. What these look like on screen is tested on the renderer's pixels in
// tests/view/test_transformpixels.cpp.
#include "doc/gunsight/cliptext.h"
#include "doc/gunsight/displayrule.h"
#include "doc/gunsight/marks.h"
#include "doc/gunsight/selection.h"
#include "doc/gunsight/transform.h"

#include <QTest>
#include <algorithm>
#include <climits>
#include <set>

namespace {
using Values = QList<int>;
Values V(const CLine& l) { return {l.m_x1, l.m_y1, l.m_x2, l.m_y2}; }
QList<Values> V(const std::vector<CLine>& lines)
{
    QList<Values> v;
    for (const CLine& l : lines)
        v << V(l);
    return v;
}
CLine L(const Values& v) { return {v[0], v[1], v[2], v[3]}; }

// The drawn positions of a segment's ends, without direction: what decides its pixels.
using DrawnKey = std::set<std::pair<long long, long long>>;
std::multiset<DrawnKey> DrawnOf(const std::vector<CLine>& lines)
{
    std::multiset<DrawnKey> keys;
    const auto end = [](int x, int y) { return std::pair<long long, long long>(DisplayAdjust(x), DisplayAdjust(y)); };
    for (const CLine& l : lines)
        keys.insert(DrawnKey{end(l.m_x1, l.m_y1), end(l.m_x2, l.m_y2)});
    return keys;
}

// An asymmetric shape: an L, a slope and a segment crossing both axes.
const std::vector<CLine> kShape = {CLine(3, 1, 12, 1), CLine(3, 1, 3, 7), CLine(5, 4, 14, 9), CLine(-2, 3, 4, -6)};
}  // namespace

class TestDesign : public QObject {
    Q_OBJECT
private slots:
    void quarterTurn_data();
    void quarterTurn();
    void rotateRounds_data();
    void rotateRounds();
    void rotateAboutCentre();
    void scaleRounds_data();
    void scaleRounds();
    void moveInDrawnSteps_data();
    void moveInDrawnSteps();
    void repeatAroundCentre_data();
    void repeatAroundCentre();
    void repeatOutOfRange();
    void boxSelects();
    void connectedSelects_data();
    void connectedSelects();
    void clipTextRoundTrip();
    void clipTextKinds_data();
    void clipTextKinds();
    void dotIsOneDrawnStep_data();
    void dotIsOneDrawnStep();
    void arcHasItsEnds();
};

void TestDesign::quarterTurn_data()
{
    QTest::addColumn<Values>("line");
    QTest::addColumn<int>("turns");
    QTest::addColumn<Values>("turned");
    // One turn counter-clockwise is (x, y) to (1 - y, x): the right arm becomes the upper one,
    // drawn from the same pixel.
    QTest::newRow("right arm up") << Values{8, 0, 40, 0} << 1 << Values{1, 8, 1, 40};
    QTest::newRow("upper arm left") << Values{1, 8, 1, 40} << 1 << Values{-7, 1, -39, 1};
    QTest::newRow("half turn") << Values{8, 0, 40, 0} << 2 << Values{-7, 1, -39, 1};
    QTest::newRow("clockwise") << Values{8, 0, 40, 0} << -1 << Values{0, -7, 0, -39};
    QTest::newRow("four turns give it back") << Values{1, 1, -5, 7} << 4 << Values{1, 1, -5, 7};
    QTest::newRow("far values held") << Values{INT_MAX, INT_MIN, 0, 0} << 1 << Values{INT_MAX, INT_MAX, 1, 0};
}

void TestDesign::quarterTurn()
{
    QFETCH(Values, line);
    QFETCH(int, turns);
    QFETCH(Values, turned);
    QCOMPARE(V(QuarterTurn(L(line), turns)), turned);
    // Rotate takes the same exact path for every multiple of 90 degrees.
    QCOMPARE(V(Rotate(L(line), 90 * turns)), turned);
    QCOMPARE(V(Rotate(L(line), 90 * turns + 360)), turned);
}

void TestDesign::rotateRounds_data()
{
    QTest::addColumn<Values>("line");
    QTest::addColumn<int>("degrees");
    QTest::addColumn<Values>("rotated");
    // Drawn (10, 0) at 45 degrees is (7.07, 7.07): drawn (7, 7), units (8, 8).
    QTest::newRow("45") << Values{11, 1, 0, 0} << 45 << Values{8, 8, 0, 0};
    // 135 is 45 and a quarter turn: drawn (-7, 7).
    QTest::newRow("135") << Values{11, 1, 0, 0} << 135 << Values{-7, 8, 0, 0};
    // At 30 degrees the sine is one half exactly: drawn (0, 5) goes to (-2.5, 4.33), and the
    // half rounds away from the centre: (-3, 4), units (-3, 5).
    QTest::newRow("30, a half") << Values{0, 6, 0, 0} << 30 << Values{-3, 5, 0, 0};
    QTest::newRow("-45") << Values{11, 1, 0, 0} << -45 << Values{8, -7, 0, 0};
    QTest::newRow("0 keeps every value") << Values{1, 1, 1, 5} << 0 << Values{1, 1, 1, 5};
    // Drawn (20, 0) at 10 degrees: (19.70, 3.47), units (21, 4).
    QTest::newRow("10") << Values{21, 0, -20, 0} << 10 << Values{21, 4, -20, -3};
}

void TestDesign::rotateRounds()
{
    QFETCH(Values, line);
    QFETCH(int, degrees);
    QFETCH(Values, rotated);
    QCOMPARE(V(Rotate(L(line), degrees)), rotated);
}

void TestDesign::rotateAboutCentre()
{
    // A diamond about drawn (10, 10) turned about its own centre comes out on itself.
    const std::vector<CLine> diamond = {CLine(15, 11, 11, 15), CLine(11, 15, 7, 11), CLine(7, 11, 11, 7),
                                        CLine(11, 7, 15, 11)};
    std::int64_t x = 0, y = 0;
    DrawnCentre(diamond, x, y);
    QCOMPARE(x, std::int64_t(20));
    QCOMPARE(y, std::int64_t(20));
    std::vector<CLine> turned;
    for (const CLine& l : diamond)
        turned.push_back(RotateAbout(l, 90, x, y));
    QCOMPARE(DrawnOf(turned), DrawnOf(diamond));
    // A single level segment about its middle at 90 degrees: upright through the same middle.
    std::int64_t mx = 0, my = 0;
    DrawnCentre({CLine(3, 5, 7, 5)}, mx, my);  // drawn 2..6 on row 4: centre (4, 4)
    QCOMPARE(V(RotateAbout(CLine(3, 5, 7, 5), 90, mx, my)), (Values{5, 3, 5, 7}));
}

void TestDesign::scaleRounds_data()
{
    QTest::addColumn<Values>("line");
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("den");
    QTest::addColumn<Values>("scaled");
    // Drawn positions scale: 0..4 doubled is 0..8 (units 0..9).
    QTest::newRow("twice") << Values{1, 0, 5, -3} << 2 << 1 << Values{0, 0, 9, -6};
    // Drawn 3 halved is 1.5, rounded away: 2 (unit 3); drawn -3 gives -2.
    QTest::newRow("half") << Values{4, -3, 0, 0} << 1 << 2 << Values{3, -2, 0, 0};
    QTest::newRow("negative is a half turn") << Values{8, 0, 40, 0} << -1 << 1 << Values{-7, 0, -39, 0};
    QTest::newRow("3/2") << Values{11, 11, -10, 0} << 3 << 2 << Values{16, 16, -15, 0};
}

void TestDesign::scaleRounds()
{
    QFETCH(Values, line);
    QFETCH(int, num);
    QFETCH(int, den);
    QFETCH(Values, scaled);
    QCOMPARE(V(Scale(L(line), num, den)), scaled);
}

void TestDesign::moveInDrawnSteps_data()
{
    QTest::addColumn<Values>("line");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<Values>("moved");
    // Every pixel one to the right: -1 to 0, and 0 and 1 (one pixel) both to 2.
    QTest::newRow("right across the axis") << Values{-1, 1, 0, 1} << 1 << 0 << Values{0, 1, 2, 1};
    QTest::newRow("1 to the right") << Values{1, 0, 5, 0} << 1 << 0 << Values{2, 0, 6, 0};
    QTest::newRow("left") << Values{2, 0, 6, 0} << -1 << 0 << Values{0, 0, 5, 0};
    QTest::newRow("ten up") << Values{0, -3, 0, 4} << 0 << 10 << Values{0, 8, 0, 14};
    QTest::newRow("held at the end") << Values{INT_MAX, 0, 0, 0} << 5 << 0 << Values{INT_MAX, 0, 6, 0};
}

void TestDesign::moveInDrawnSteps()
{
    QFETCH(Values, line);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(Values, moved);
    QCOMPARE(V(Move(L(line), dx, dy)), moved);
}

void TestDesign::repeatAroundCentre_data()
{
    QTest::addColumn<int>("n");
    for (int n : {2, 3, 4, 6, 8, 12, 72})
        QTest::addRow("%d", n) << n;
}

void TestDesign::repeatAroundCentre()
{
    QFETCH(int, n);
    const std::vector<CLine> copies = RepeatAroundCentre(kShape, n);
    QCOMPARE(copies.size(), kShape.size() * std::size_t(n - 1));
    std::vector<CLine> whole = kShape;
    whole.insert(whole.end(), copies.begin(), copies.end());
    const auto turned = [&](int nTurns) {
        std::vector<CLine> t;
        for (const CLine& l : whole)
            t.push_back(QuarterTurn(l, nTurns));
        return t;
    };
    // Unchanged on screen by a quarter turn when 4 divides n, by a half turn when 2 does.
    if (n % 4 == 0)
        QCOMPARE(DrawnOf(turned(1)), DrawnOf(whole));
    if (n % 2 == 0)
        QCOMPARE(DrawnOf(turned(2)), DrawnOf(whole));
    if (n % 2 != 0)
        QVERIFY(DrawnOf(turned(2)) != DrawnOf(whole));
    // Copy 1 is the shape turned by 360 / n.
    if (360 % n == 0)
        for (std::size_t i = 0; i < kShape.size(); ++i)
            QCOMPARE(V(copies[i]), V(Rotate(kShape[i], 360 / n)));
    // Two copies: the half turn exactly; four: the three quarter turns in order.
    if (n == 2)
        QCOMPARE(V(copies), V(std::vector<CLine>{QuarterTurn(kShape[0], 2), QuarterTurn(kShape[1], 2),
                                                 QuarterTurn(kShape[2], 2), QuarterTurn(kShape[3], 2)}));
    if (n == 4)
        for (int k = 1; k < 4; ++k)
            QCOMPARE(V(copies[std::size_t(k - 1) * kShape.size()]), V(QuarterTurn(kShape[0], k)));
}

void TestDesign::repeatOutOfRange()
{
    QVERIFY(RepeatAroundCentre(kShape, 1).empty());
    QVERIFY(RepeatAroundCentre(kShape, 73).empty());
    QVERIFY(RepeatAroundCentre({}, 4).empty());
}

void TestDesign::boxSelects()
{
    const std::vector<CLine> lines = {CLine(0, 0, 5, 5), CLine(0, 0, 6, 5), CLine(-3, -3, 0, 0), CLine(9, 9, 9, 9)};
    // Corners in any order, edges included; both ends inside.
    QCOMPARE(LinesInBox(lines, {5, 5, -3, -3}), (std::vector<int>{0, 2}));
    QCOMPARE(LinesInBox(lines, {9, 9, 9, 9}), (std::vector<int>{3}));
    QVERIFY(LinesInBox(lines, {1, 1, 4, 4}).empty());
    QVERIFY(AllInBox({lines[0], lines[2]}, {-3, -3, 5, 5}));
    QVERIFY(!AllInBox(lines, {-3, -3, 5, 5}));
    QVERIFY(!AllInBox({}, {-3, -3, 5, 5}));
}

void TestDesign::connectedSelects_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<std::vector<int>>("joined");
    QTest::newRow("the diamond, from any side") << 2 << std::vector<int>{0, 1, 2, 3};
    QTest::newRow("a lone segment") << 4 << std::vector<int>{4};
    // The arm touches the diamond's point 11,15 at its end only through its middle: not joined.
    QTest::newRow("touching in the middle is not joined") << 5 << std::vector<int>{5, 6};
    QTest::newRow("no such segment") << 7 << std::vector<int>{};
    QTest::newRow("negative") << -1 << std::vector<int>{};
}

void TestDesign::connectedSelects()
{
    QFETCH(int, start);
    QFETCH(std::vector<int>, joined);
    const std::vector<CLine> lines = {CLine(15, 11, 11, 15), CLine(11, 15, 7, 11), CLine(7, 11, 11, 7),
                                      CLine(11, 7, 15, 11),  CLine(30, 0, 40, 0),  CLine(9, 15, 13, 15),
                                      CLine(13, 15, 13, 20)};
    QCOMPARE(ConnectedLines(lines, start), joined);
}

void TestDesign::clipTextRoundTrip()
{
    const std::vector<CLine> lines = {CLine(1, -2, 30, 4), CLine(INT_MIN, INT_MAX, 0, 0)};
    const std::string text = FormatClipText(lines);
    QCOMPARE(QByteArray::fromStdString(text), QByteArray("1,-2,30,4\n-2147483648,2147483647,0,0\n"));
    const CClipText clip = ParseClipText(text);
    QCOMPARE(clip.m_kind, CClipText::segments);
    QCOMPARE(V(clip.m_lines), V(lines));
}

void TestDesign::clipTextKinds_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("lines");
    QTest::newRow("from a forum post, CR LF and blanks")
        << QByteArray("\r\n 5, 0 ,10,0\r\n-10,0,-5,0 \r\n\r\n") << int(CClipText::segments) << 2;
    QTest::newRow("a whole .gst") << QByteArray(
                                         "2\r\n5,0,10,0\r\n-10,0,-5,0\r\n! comment\r\nCIRCLES= 0,LINES_EACH= 0\r\n")
                                  << int(CClipText::gunsight) << 0;
    QTest::newRow("prose") << QByteArray("Try this sight:\n5,0,10,0\n") << int(CClipText::none) << 0;
    QTest::newRow("three numbers") << QByteArray("5,0,10\n") << int(CClipText::none) << 0;
    QTest::newRow("five numbers") << QByteArray("5,0,10,0,1\n") << int(CClipText::none) << 0;
    QTest::newRow("beyond int") << QByteArray("5,0,10,2147483648\n") << int(CClipText::none) << 0;
    QTest::newRow("empty") << QByteArray("") << int(CClipText::none) << 0;
    QTest::newRow("a lone count") << QByteArray("3\n") << int(CClipText::none) << 0;
}

void TestDesign::clipTextKinds()
{
    QFETCH(QByteArray, text);
    QFETCH(int, kind);
    QFETCH(int, lines);
    const CClipText clip = ParseClipText(text.toStdString());
    QCOMPARE(int(clip.m_kind), kind);
    QCOMPARE(int(clip.m_lines.size()), lines);
}

void TestDesign::dotIsOneDrawnStep_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<Values>("dot");
    QTest::newRow("the aiming point") << 0 << 0 << Values{0, 0, 2, 0};
    QTest::newRow("unit 1 shares its pixel") << 1 << 0 << Values{1, 0, 2, 0};
    QTest::newRow("right and down") << 5 << -3 << Values{5, -3, 6, -3};
    QTest::newRow("left") << -1 << 4 << Values{-1, 4, 0, 4};
    QTest::newRow("far right goes back") << INT_MAX << 0 << Values{INT_MAX, 0, INT_MAX - 1, 0};
}

void TestDesign::dotIsOneDrawnStep()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(Values, dot);
    QCOMPARE(V(DotSegment(x, y)), dot);
}

void TestDesign::arcHasItsEnds()
{
    // A quarter arc of radius 10 about the aiming point: from drawn (10, 0) to (0, 10), chords
    // end to end, and a dot on the last point, whose pixel a line leaves out.
    const std::vector<CLine> arc = SolidArcSegments(0, 0, 10, 0, 90);
    QVERIFY(arc.size() >= 3);
    QCOMPARE(arc.front().m_x1, 11);
    QCOMPARE(arc.front().m_y1, 0);
    for (std::size_t i = 0; i + 2 < arc.size(); ++i) {
        QCOMPARE(arc[i].m_x2, arc[i + 1].m_x1);
        QCOMPARE(arc[i].m_y2, arc[i + 1].m_y1);
    }
    const CLine& last = arc[arc.size() - 2];
    QCOMPARE((Values{last.m_x2, last.m_y2}), (Values{0, 11}));
    QCOMPARE(V(arc.back()), V(DotSegment(0, 11)));
    // The whole way round closes on its start and needs no dot; radius 0 is nothing.
    const std::vector<CLine> whole = SolidArcSegments(3, 3, 10, 30, 30);
    QCOMPARE((Values{whole.back().m_x2, whole.back().m_y2}), (Values{whole.front().m_x1, whole.front().m_y1}));
    QVERIFY(SolidArcSegments(0, 0, 0, 0, 90).empty());
}

QTEST_APPLESS_MAIN(TestDesign)
#include "test_design.moc"
