// The sight designer's tools driven as a player drives them, in the real editor offscreen:
// Symmetry with the panel and the mouse, the Mirror commands, the Select tool, Undo and Redo
// from the menu. Each ends with the file saved and read back by kestrova-cli dump.
#include "view/kestrovaview.h"

#include "dialogs/insertringdlg.h"
#include "doc/gunsight/ring.h"
#include "framework/widgets/dialog.h"

#include "dialogs/docpromptsui.h"
#include "doc/docpaths.h"
#include "doc/kestrovadoc.h"
#include "framework/widgets/cmdui.h"
#include "support/scriptedseam.h"
#include "res/kestrovares.h"
#include "support/editorfixture.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace {
using Lines = QList<QList<int>>;
constexpr int kLineEdits[] = {IDC_X1, IDC_Y1, IDC_X2, IDC_Y2};
constexpr COLORREF kPurple = RGB(128, 0, 128);
constexpr COLORREF kBlue = RGB(0, 0, 255);  // the selection's

// The segments kestrova-cli dump reads from a file, in file order.
Lines Dumped(const QString& strPath)
{
    QProcess process;
    process.start(QStringLiteral(KESTROVA_BIN_DIR "/kestrova-cli"), {"dump", strPath});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {{-1}};
    Lines lines;
    const QJsonObject dump = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    for (const QJsonValue& line : dump["lines"].toArray()) {
        QList<int> values;
        for (const QJsonValue& v : line.toArray())
            values << v.toInt();
        lines << values;
    }
    return lines;
}

// The circles kestrova-cli dump reads: centre, radius and the ticks, flattened.
QList<QList<int>> DumpedCircles(const QString& strPath)
{
    QProcess process;
    process.start(QStringLiteral(KESTROVA_BIN_DIR "/kestrova-cli"), {"dump", strPath});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {{-1}};
    return {{int(QJsonDocument::fromJson(process.readAllStandardOutput())["circles"].toArray().size())}};
}

// Types into a dialog's edit as a player does: the old text selected and replaced.
void Type(CDialog& dlg, int nID, const QString& strText)
{
    auto* pEdit = qobject_cast<QLineEdit*>(dlg.GetDlgItem(nID));
    QVERIFY(pEdit);
    pEdit->setFocus();
    pEdit->selectAll();
    QTest::keyClick(pEdit, Qt::Key_Delete);
    QTest::keyClicks(pEdit, strText);
}

// The ring's purple pixels in the preview as the dialog shows them on the screen, as distances
// from the middle of the preview frame's inside (its centre pixel as the drawing area has it).
QList<double> PreviewInk(CDialog& dlg, QPoint ptUnits = QPoint())
{
    QWidget* pFrame = dlg.GetDlgItem(IDC_RING_PREVIEW);
    if (!pFrame)
        return {};
    QCoreApplication::processEvents();
    const QImage screen = dlg.screen()->grabWindow(dlg.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const qreal dpr = screen.devicePixelRatio();
    const QRect inside = pFrame->geometry().adjusted(1, 1, -1, -1);
    const QPointF centre(inside.left() + inside.width() / 2 + ptUnits.x(),
                         inside.top() + inside.height() / 2 - ptUnits.y());
    QList<double> distances;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QPoint device = (QPointF(x, y) * dpr).toPoint();
            if (screen.valid(device) && screen.pixel(device) == qRgb(128, 0, 128))
                distances << QLineF(centre, QPointF(x, y)).length();
        }
    return distances;
}

Lines Reversed(Lines lines)
{
    std::reverse(lines.begin(), lines.end());
    return lines;
}

// What the Select tool should pick, by walking every segment: the one drawn nearest to point
// within 3 pixels, the lowest place among equals; -1 when none. nTies counts the points where
// another value lay exactly as near.
struct CPlainPick {
    int m_nLine = -1;
    double m_dDistance = 3.0;
    bool m_bTie = false;
};
CPlainPick PlainPick(const Lines& lines, QPoint point, QPoint origin, int nZoom)
{
    const auto drawn = [](int u) { return u > 0 ? double(u) - 1 : double(u); };
    const auto pixel = [&](int x, int y) {
        return QPointF(double(origin.x()) + nZoom * drawn(x), double(origin.y()) - nZoom * drawn(y));
    };
    CPlainPick pick;
    for (int i = 0; i < int(lines.size()); ++i) {
        const QList<int>& l = lines[i];
        const QPointF a = pixel(l[0], l[1]), ab = pixel(l[2], l[3]) - a;
        const double dLen2 = QPointF::dotProduct(ab, ab);
        const double t = dLen2 > 0 ? std::clamp(QPointF::dotProduct(QPointF(point) - a, ab) / dLen2, 0.0, 1.0) : 0.0;
        const QPointF off = QPointF(point) - (a + t * ab);
        const double d = std::hypot(off.x(), off.y());
        if (d > 3.0)
            continue;
        if (pick.m_nLine < 0 || d < pick.m_dDistance)
            pick = {i, d, false};
        else if (d == pick.m_dDistance && l != lines[pick.m_nLine])
            pick.m_bTie = true;
    }
    return pick;
}
}  // namespace

class TestTools : public QObject, protected CEditorFixture {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void crossWithOneTypedSegment();
    void fourWaysWithTheMouse();
    void axesShownOnlyWithSymmetry();
    void mirrorCommandsOnTheSelectedSegment_data();
    void mirrorCommandsOnTheSelectedSegment();
    void selectToolPicksTheNearestSegment();
    void selectPickMatchesAPlainWalk_data();
    void selectPickMatchesAPlainWalk();
    void insertSolidRing();
    void insertTickRingAsTheCircleToolDraws();
    void insertRingChecksValues();

private:
    bool Command(unsigned nID) { return m_pFrame->SendCommand(nID); }
    bool Enabled(unsigned nID) { return m_pFrame->IsCommandEnabled(nID); }
    void TypeSegment(int x1, int y1, int x2, int y2);
    void Click(int nID);
    void Drag(QPoint from, QPoint to);
    QPoint C() const { return m_pView->m_ptCenter; }
    Lines DocLines() const;
    // Save As to a file of the test's, as the player would.
    QString SaveAs(const QString& strName);
    // The segment colour's (or another colour's) pixels of the view's own image, as offsets
    // from the pixel of unit 0.
    std::set<std::pair<int, int>> ShownPixels(COLORREF cr = kPurple) const;

    CDocPromptsUi m_prompts;
    CDocPrompts* m_pOldPrompts = nullptr;
    QTemporaryDir m_dir;
};

void TestTools::initTestCase()
{
    InitKestrovaResources();
    m_pOldPrompts = SetDocPrompts(&m_prompts);
    QVERIFY(m_dir.isValid());
}

void TestTools::init()
{
    g_strSavePath.clear();
    OpenEditor();
    QVERIFY(Command(ID_BACKGROUND_BLACK));
    m_pView->UpdateWindow();
}

void TestTools::cleanup()
{
    QCOMPARE(m_pSeam->PendingAnswers(), 0);
    CloseEditor();
}

void TestTools::TypeSegment(int x1, int y1, int x2, int y2)
{
    const int values[] = {x1, y1, x2, y2};
    for (int i = 0; i < 4; ++i) {
        auto* pEdit = qobject_cast<QLineEdit*>(m_pView->GetDlgItem(kLineEdits[i]));
        QVERIFY(pEdit);
        pEdit->clear();
        QTest::keyClicks(pEdit, QString::number(values[i]));
    }
}

void TestTools::Click(int nID)
{
    auto* pButton = qobject_cast<QPushButton*>(m_pView->GetDlgItem(nID));
    QVERIFY(pButton);
    QTest::mouseClick(pButton, Qt::LeftButton);
    m_pView->UpdateWindow();
}

void TestTools::Drag(QPoint from, QPoint to)
{
    QTest::mousePress(m_pView, Qt::LeftButton, {}, from);
    QTest::mouseMove(m_pView, (from + to) / 2);
    QTest::mouseMove(m_pView, to);
    QTest::mouseRelease(m_pView, Qt::LeftButton, {}, to);
    m_pView->UpdateWindow();
}

Lines TestTools::DocLines() const
{
    Lines lines;
    for (int i = 0; i < m_pDoc->GetLineCount(); ++i) {
        const CLine* p = m_pDoc->GetLine(i);
        lines << QList<int>{p->m_x1, p->m_y1, p->m_x2, p->m_y2};
    }
    return lines;
}

QString TestTools::SaveAs(const QString& strName)
{
    const QString strPath = m_dir.filePath(strName);
    m_pSeam->AnswerFileDialog(strPath);
    Command(ID_FILE_SAVE_AS);
    return strPath;
}

std::set<std::pair<int, int>> TestTools::ShownPixels(COLORREF cr) const
{
    std::set<std::pair<int, int>> pixels;
    const QImage& image = m_pView->GetDrawImage();
    const QRgb rgb = qRgb(GetRValue(cr), GetGValue(cr), GetBValue(cr));
    const QPoint origin = C() - m_pView->m_rcDraw.TopLeft();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == rgb)
                pixels.insert({x - origin.x(), y - origin.y()});
    return pixels;
}

void TestTools::crossWithOneTypedSegment()
{
    // The cross with a gap: Tools > Symmetry > Eight Ways, one arm typed, Add Line.
    QVERIFY(Command(ID_SYMMETRY_EIGHT_WAYS));
    CCmdUIState check(ID_SYMMETRY_EIGHT_WAYS);
    m_pFrame->DoUpdate(&check);
    QCOMPARE(check.m_nCheck, 1);
    TypeSegment(8, 0, 40, 0);
    Click(IDC_ADD_LINE);
    const Lines cross = {{8, 0, 40, 0}, {-7, 0, -39, 0}, {0, 8, 0, 40}, {0, -7, 0, -39}};
    QCOMPARE(DocLines(), cross);
    QCOMPARE(m_pDoc->GetSelLine(), 4);  // ready for the next segment

    // Symmetric on screen: every arm pixel has its image across both axes.
    const auto pixels = ShownPixels();
    QVERIFY(pixels.size() >= 4 * 31);
    for (auto [x, y] : pixels) {
        QVERIFY(pixels.count({-x, y}));
        QVERIFY(pixels.count({x, -y}));
        QVERIFY(pixels.count({y, x}));
    }
    QVERIFY(!pixels.count({0, 0}));  // the gap
    QCOMPARE(Dumped(SaveAs("cross.gst")), Reversed(cross));

    // One Undo takes the whole cross back; Redo puts it back.
    QVERIFY(Enabled(ID_EDIT_UNDO));
    QVERIFY(Command(ID_EDIT_UNDO));
    QCOMPARE(DocLines(), Lines());
    QCOMPARE(m_pDoc->GetSelLine(), 0);
    QVERIFY(!Enabled(ID_EDIT_UNDO));
    QVERIFY(Command(ID_EDIT_REDO));
    QCOMPARE(DocLines(), cross);
    QVERIFY(!Enabled(ID_EDIT_REDO));
}

void TestTools::fourWaysWithTheMouse()
{
    QVERIFY(Command(ID_SYMMETRY_FOUR_WAYS));
    // At 100 % the press 4 right and 4 up reads and enters (5, 5).
    Drag(C() + QPoint(4, -4), C() + QPoint(29, -29));
    const Lines lines = {{5, 5, 30, 30}, {-4, 5, -29, 30}, {5, -4, 30, -29}, {-4, -4, -29, -29}};
    QCOMPARE(DocLines(), lines);
    QCOMPARE(m_pDoc->GetSelLine(), 4);
    QCOMPARE(Dumped(SaveAs("x.gst")), Reversed(lines));

    // Off again: one drag, one segment, and Undo takes just that one.
    QVERIFY(Command(ID_SYMMETRY_OFF));
    Drag(C() + QPoint(0, 10), C() + QPoint(0, 20));
    QCOMPARE(m_pDoc->GetLineCount(), 5);
    QVERIFY(Command(ID_EDIT_UNDO));
    QCOMPARE(DocLines(), lines);
}

void TestTools::axesShownOnlyWithSymmetry()
{
    const auto axisPixels = [this] {
        m_pView->UpdateWindow();
        int n = 0;
        const QImage& image = m_pView->GetDrawImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == qRgb(0, 170, 170);
        return n;
    };
    QCOMPARE(axisPixels(), 0);
    QVERIFY(Command(ID_SYMMETRY_LEFT_RIGHT));
    const int nOneAxis = axisPixels();
    QVERIFY(nOneAxis > 20);
    QVERIFY(Command(ID_SYMMETRY_FOUR_WAYS));
    QVERIFY(axisPixels() > nOneAxis);
    QVERIFY(Command(ID_SYMMETRY_OFF));
    QCOMPARE(axisPixels(), 0);
    // The view's own: nothing of it goes into the file.
    QVERIFY(Command(ID_SYMMETRY_FOUR_WAYS));
    TypeSegment(1, 2, 3, 4);
    QVERIFY(Command(ID_SYMMETRY_OFF));
    Click(IDC_ADD_LINE);
    QCOMPARE(Dumped(SaveAs("axes.gst")), Lines({{1, 2, 3, 4}}));
}

void TestTools::mirrorCommandsOnTheSelectedSegment_data()
{
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<Lines>("lines");
    QTest::newRow("Left-Right") << ID_EDIT_MIRROR_LEFT_RIGHT << Lines{{-3, 2, 12, 20}, {4, 2, -11, 20}};
    QTest::newRow("Up-Down") << ID_EDIT_MIRROR_UP_DOWN << Lines{{-3, 2, 12, 20}, {-3, -1, 12, -19}};
    QTest::newRow("Four Ways") << ID_EDIT_MIRROR_FOUR_WAYS
                               << Lines{{-3, 2, 12, 20}, {4, 2, -11, 20}, {-3, -1, 12, -19}, {4, -1, -11, -19}};
}

void TestTools::mirrorCommandsOnTheSelectedSegment()
{
    QFETCH(unsigned, command);
    QFETCH(Lines, lines);
    TypeSegment(-3, 2, 12, 20);
    Click(IDC_ADD_LINE);
    QVERIFY(!Enabled(command));  // nothing selected
    Click(IDC_PREVIOUS_LINE);
    QVERIFY(Enabled(command));
    QVERIFY(Command(command));
    m_pView->UpdateWindow();
    QCOMPARE(DocLines(), lines);
    QCOMPARE(m_pDoc->GetSelLine(), 0);  // still the segment mirrored
    QCOMPARE(Dumped(SaveAs("mirrored.gst")), Reversed(lines));
    QVERIFY(Command(ID_EDIT_UNDO));
    QCOMPARE(DocLines(), Lines({{-3, 2, 12, 20}}));
}

void TestTools::selectToolPicksTheNearestSegment()
{
    TypeSegment(-30, 10, 30, 10);
    Click(IDC_ADD_LINE);
    TypeSegment(-30, -10, 30, -10);
    Click(IDC_ADD_LINE);
    QVERIFY(Command(ID_TOOLS_SELECT));
    CCmdUIState check(ID_TOOLS_SELECT);
    m_pFrame->DoUpdate(&check);
    QCOMPARE(check.m_nCheck, 1);

    // Row 9 above the centre holds segment 0; 3 pixels off still picks it, 4 does not.
    const QPoint onFirst = C() + QPoint(5, -9);
    QTest::mouseClick(m_pView, Qt::LeftButton, {}, onFirst + QPoint(0, 4));
    m_pView->UpdateWindow();
    QCOMPARE(m_pDoc->GetSelLine(), 2);  // nothing near enough: as it was
    QTest::mouseClick(m_pView, Qt::LeftButton, {}, onFirst + QPoint(0, 3));
    m_pView->UpdateWindow();
    QCOMPARE(m_pDoc->GetSelLine(), 0);
    QCOMPARE(m_pView->GetDlgItemText(IDC_X1), QStringLiteral("-30"));
    QCOMPARE(m_pView->GetDlgItemText(IDC_Y2), QStringLiteral("10"));
    QVERIFY(!m_pView->IsDlgItemEnabled(IDC_PREVIOUS_LINE));
    QVERIFY(m_pView->IsDlgItemEnabled(IDC_NEXT_LINE));
    QVERIFY(Enabled(ID_EDIT_UNDO));  // choosing is not a change: the history stays
    // The picked segment is drawn in the selection's colour, all of it and nothing else; the
    // other stays in the segments' colour.
    std::set<std::pair<int, int>> row0, row1;
    for (int x = -30; x < 29; ++x) {  // the pen leaves out the end pixel
        row0.insert({x, -9});
        row1.insert({x, 10});
    }
    QCOMPARE(ShownPixels(kBlue), row0);
    QCOMPARE(ShownPixels(), row1);

    // A drag adds nothing and moves nothing.
    Drag(C() + QPoint(-20, 10), C() + QPoint(20, 30));
    QCOMPARE(m_pDoc->GetLineCount(), 2);
    QCOMPARE(m_pDoc->GetSelLine(), 0);

    // The second, then Next and Delete act on what was picked.
    QTest::mouseClick(m_pView, Qt::LeftButton, {}, C() + QPoint(-12, 12));
    m_pView->UpdateWindow();
    QCOMPARE(m_pDoc->GetSelLine(), 1);
    QCOMPARE(ShownPixels(kBlue), row1);
    QCOMPARE(ShownPixels(), row0);
    Click(IDC_DELETE_LINE);
    QCOMPARE(DocLines(), Lines({{-30, 10, 30, 10}}));
    QCOMPARE(Dumped(SaveAs("picked.gst")), Lines({{-30, 10, 30, 10}}));
}

void TestTools::selectPickMatchesAPlainWalk_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("pan");
    // Done after a first pick, so that what the pick keeps must follow them: "add x1 y1 x2 y2",
    // "delete i" (the panel's Delete), "mirror i" (left-right), "undo", "redo", "pick" (one pick between), "cycles n"
    // (n times a segment added and deleted), "poke i" (a segment written through its pointer).
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<int>("step");  // between the points clicked, in pixels
    QTest::addColumn<bool>("ties");  // some points lie exactly as near to two values

    // Few values many times over, long and crossing, as a drawing read many times into itself.
    Lines repeated;
    for (int i = 0; i < 900; ++i) {
        const int a = (i * 37) % 23 - 11, b = (i * 91) % 23 - 11;
        repeated << QList<int>{3 * a, 3 * b, -3 * b, 3 * a / 2};
    }
    Lines reversed;
    for (int i = 0; i < 30; ++i) {
        const QList<int> line{i - 40, 2 * i - 30, 40 - 2 * i, i - 20};
        const QList<int> back{line[2], line[3], line[0], line[1]};
        reversed << (i % 2 ? line : back) << QList<int>{1, 1, 1, 1} << (i % 2 ? back : line);
    }
    // Pairs of parallels either side of a row or column of pixels, the farther place first or
    // last, and a cross.
    const Lines ties{{-20, 3, 20, 3},   {-20, -1, 20, -1}, {-20, 4, 20, 4},    {-20, -2, 20, -2},
                     {-1, -30, -1, 30}, {2, -30, 2, 30},   {-30, -30, 30, 30}, {-30, 30, 30, -30}};
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    const Lines farOut{{kMin, 3, kMax, 3},       {-2000000000, -2000000000, 2000000000, 2000000000},
                       {kMax, kMax, kMax, kMin}, {-5, kMin, -5, kMax},
                       {10, 10, kMax, 10},       {kMin, kMin, 20, 20},
                       {-7, -7, 8, -7},          {kMax, 1, kMin, 1}};
    const auto distinctValues = [](int nCount) {
        Lines lines;
        for (int i = 0; i < nCount; ++i) {
            const int x = (i * 7919) % 601 - 300, y = (i * 104729) % 601 - 300;
            const int nLength = 1 << (i % 9);
            lines << QList<int>{x, y, x + (i % 3 - 1) * nLength, y + (i % 5 - 2) * nLength};
        }
        return lines;
    };
    const Lines distinct = distinctValues(2000);

    QTest::newRow("repeated values") << repeated << 2 << QPoint() << QStringList() << 2 << true;
    QTest::newRow("reversed repeats") << reversed << 4 << QPoint() << QStringList() << 2 << false;
    QTest::newRow("ties") << ties << 1 << QPoint() << QStringList() << 1 << true;
    QTest::newRow("ties at 300 %") << ties << 3 << QPoint() << QStringList() << 1 << true;
    QTest::newRow("far out at 500 %") << farOut << 5 << QPoint() << QStringList() << 1 << true;
    QTest::newRow("panned at 300 %") << repeated << 3 << QPoint(37, -22) << QStringList() << 2 << true;
    QTest::newRow("many distinct values") << distinct << 1 << QPoint() << QStringList() << 3 << false;
    QTest::newRow("adds, deletes, undo and redo")
        << repeated << 2 << QPoint()
        << QStringList{"add 1 2 30 -4", "delete 0", "pick", "add -33 -33 -3 -16", "delete 5", "undo",
                       "undo",          "pick",     "redo", "mirror 3",           "pick",     "delete 899",
                       "add 6 6 -6 -6"}
        << 2 << true;
    QTest::newRow("the last of a value deleted, and back")
        << ties << 2 << QPoint(5, 5) << QStringList{"delete 1", "pick", "delete 4", "pick", "undo", "undo"} << 1
        << true;
    // Enough for the index to make its tables for all of them at once.
    QTest::newRow("twenty thousand distinct values")
        << distinctValues(20000) << 1 << QPoint() << QStringList() << 4 << false;
    QTest::newRow("places moved under distinct values")
        << distinct << 1 << QPoint() << QStringList{"delete 0", "pick", "delete 10"} << 3 << false;
    QTest::newRow("a copy added, the lower place deleted") << Lines{{-20, 5, 20, 5}, {-20, -5, 20, -5}} << 1 << QPoint()
                                                           << QStringList{"add -20 -5 20 -5", "delete 0"} << 1 << false;
    QTest::newRow("more edits than the log keeps")
        << ties << 1 << QPoint() << QStringList{"delete 0", "add 5 5 -5 -5", "cycles 35"} << 1 << true;
    QTest::newRow("a change the log does not note")
        << ties << 1 << QPoint() << QStringList{"poke 0", "poke 5"} << 1 << true;
}

void TestTools::selectPickMatchesAPlainWalk()
{
    QFETCH(Lines, lines);
    QFETCH(int, zoom);
    QFETCH(QPoint, pan);
    QFETCH(QStringList, edits);
    QFETCH(int, step);
    QFETCH(bool, ties);

    std::vector<CLine> segments;
    for (const QList<int>& l : lines)
        segments.emplace_back(l[0], l[1], l[2], l[3]);
    m_pDoc->AddLines(segments);
    const unsigned kZooms[] = {ID_ZOOM_100, ID_ZOOM_200, ID_ZOOM_300, ID_ZOOM_400, ID_ZOOM_500};
    QVERIFY(Command(kZooms[zoom - 1]));
    m_pView->m_nPanX = pan.x();
    m_pView->m_nPanY = pan.y();
    double d = CKestrovaView::kPickDistance;
    m_pView->NearestLineAt(C(), d);
    for (const QString& strEdit : edits) {
        const QStringList words = strEdit.split(' ');
        const auto arg = [&](int i) { return words.value(i).toInt(); };
        if (words[0] == "add") {
            m_pDoc->AddLine(arg(1), arg(2), arg(3), arg(4));
        } else if (words[0] == "cycles") {
            for (int i = 0; i < arg(1); ++i) {
                m_pDoc->AddLine(7, -7, -7, 7);
                m_pDoc->SetSelLine(m_pDoc->GetLineCount() - 1);
                m_pView->OnDeleteLine();
            }
        } else if (words[0] == "delete") {
            m_pDoc->SetSelLine(arg(1));
            m_pView->OnDeleteLine();
        } else if (words[0] == "mirror") {
            m_pDoc->SetSelLine(arg(1));
            m_pDoc->OnEditMirror(ID_EDIT_MIRROR_LEFT_RIGHT);
        } else if (words[0] == "undo") {
            QVERIFY(Command(ID_EDIT_UNDO));
        } else if (words[0] == "redo") {
            QVERIFY(Command(ID_EDIT_REDO));
        } else if (words[0] == "poke") {
            CLine* pLine = m_pDoc->GetLine(arg(1));
            QVERIFY(pLine);
            pLine->m_y1 -= 1;
            pLine->m_y2 -= 1;
        } else {
            d = CKestrovaView::kPickDistance;
            m_pView->NearestLineAt(C(), d);
        }
    }

    Lines shown;  // read without a pointer to write through, which would count as a change
    for (const CLine& line : std::as_const(*m_pDoc).GetGunsight().Lines())
        shown << QList<int>{line.m_x1, line.m_y1, line.m_x2, line.m_y2};
    const QPoint origin = C() - pan;
    const CRect rc = m_pView->m_rcDraw;
    int nPicked = 0, nTies = 0;
    for (int y = rc.top; y < rc.bottom; y += step)
        for (int x = rc.left; x < rc.right; x += step) {
            const QPoint point(x, y);
            const CPlainPick expected = PlainPick(shown, point, origin, zoom);
            d = CKestrovaView::kPickDistance;
            const int nLine = m_pView->NearestLineAt(point, d);
            if (nLine != expected.m_nLine || (nLine >= 0 && d != expected.m_dDistance))
                QFAIL(qPrintable(QStringLiteral("at (%1, %2) from the centre: picked %3 at %4, not %5 at %6")
                                     .arg(x - C().x())
                                     .arg(y - C().y())
                                     .arg(nLine)
                                     .arg(d)
                                     .arg(expected.m_nLine)
                                     .arg(expected.m_dDistance)));
            nPicked += nLine >= 0;
            nTies += expected.m_bTie;
        }
    QVERIFY(nPicked > 0);
    if (ties)
        QVERIFY(nTies > 0);
}

void TestTools::insertSolidRing()
{
    TypeSegment(1, 2, 3, 4);
    Click(IDC_ADD_LINE);
    QList<double> inkSmall;
    QList<double> inkLarge;
    m_pSeam->AnswerDialog([&](CDialog& dlg) {
        QCOMPARE(dlg.GetTemplateID(), IDD_INSERT_RING);
        Type(dlg, IDC_RING_X, "10");
        Type(dlg, IDC_RING_Y, "-5");
        CScriptedModalSeam::Choose(dlg, IDC_RING_STYLE, 1);
        QVERIFY(!dlg.IsDlgItemEnabled(IDC_RING_TICK_ZOOM));
        Type(dlg, IDC_RING_R, "8");
        inkSmall = PreviewInk(dlg, QPoint(10, -5));
        Type(dlg, IDC_RING_R, "30");
        inkLarge = PreviewInk(dlg, QPoint(10, -5));
        CScriptedModalSeam::Click(dlg, IDOK);
    });
    QVERIFY(Command(ID_EDIT_INSERT_RING));
    m_pView->UpdateWindow();
    // On the screen the preview shows the ring round its centre, and follows the typing.
    QVERIFY(inkSmall.size() > 20);
    QVERIFY(inkLarge.size() > 2 * inkSmall.size());
    for (double d : inkSmall)
        QVERIFY2(d > 8 - 2.5 && d < 8 + 2.5, qPrintable(QString::number(d)));
    for (double d : inkLarge)
        QVERIFY2(d > 30 - 2.5 && d < 30 + 2.5, qPrintable(QString::number(d)));

    // In the drawing area the ring is drawn round the pixel of (10, -5), 9 right of the centre and
    // 5 below, about 30 out, all the way round.
    const Lines lines = DocLines();
    QCOMPARE(lines.first(), QList<int>({1, 2, 3, 4}));
    QVERIFY(lines.size() > 12);
    std::set<int> directions;
    for (auto [x, y] : ShownPixels()) {
        const double d = std::hypot(x - 9, y - 5);
        if (d < 20)
            continue;  // the segment typed first
        QVERIFY2(qAbs(d - 30) <= 1.5, qPrintable(QString::number(d)));
        directions.insert(int(std::floor((std::atan2(y - 5, x - 9) + M_PI) / (2 * M_PI) * 36)) % 36);
    }
    QCOMPARE(directions.size(), std::size_t(36));
    const Lines expected = lines;
    QCOMPARE(m_pDoc->GetSelLine(), m_pDoc->GetLineCount());
    QCOMPARE(Dumped(SaveAs("ring.gst")), Reversed(expected));
    // One change: Undo takes the whole ring back.
    QVERIFY(Command(ID_EDIT_UNDO));
    QCOMPARE(DocLines(), Lines({{1, 2, 3, 4}}));

    // The dialog opens on the ring last inserted.
    m_pSeam->AnswerDialog([](CDialog& dlg) {
        QCOMPARE(dlg.GetDlgItemText(IDC_RING_R), QStringLiteral("30"));
        QCOMPARE(qobject_cast<QComboBox*>(dlg.GetDlgItem(IDC_RING_STYLE))->currentIndex(), 1);
        CScriptedModalSeam::Click(dlg, IDCANCEL);
    });
    QVERIFY(Command(ID_EDIT_INSERT_RING));
    QCOMPARE(DocLines(), Lines({{1, 2, 3, 4}}));
}

void TestTools::insertTickRingAsTheCircleToolDraws()
{
    // A circle drawn with the mouse at 300 % about (5, 3) with radius 10 ...
    QVERIFY(Command(ID_ZOOM_300));
    QVERIFY(Command(ID_TOOLS_CIRCLE));
    Drag(C() + QPoint(12, -6), C() + QPoint(42, -6));
    QVERIFY(Command(ID_ZOOM_100));
    // ... and the ring of ticks as drawn at 300 %, inserted at 100 %.
    m_pSeam->AnswerDialog([](CDialog& dlg) {
        Type(dlg, IDC_RING_X, "5");
        Type(dlg, IDC_RING_Y, "3");
        Type(dlg, IDC_RING_R, "10");
        CScriptedModalSeam::Choose(dlg, IDC_RING_STYLE, 0);
        CScriptedModalSeam::Choose(dlg, IDC_RING_TICK_ZOOM, 2);
        CScriptedModalSeam::Click(dlg, IDOK);
    });
    QVERIFY(Command(ID_EDIT_INSERT_RING));
    QCOMPARE(m_pDoc->GetCircleCount(), 2);
    const CCircle* pDrawn = m_pDoc->GetCircle(0);
    const CCircle* pInserted = m_pDoc->GetCircle(1);
    QCOMPARE(QList<int>({pInserted->GetX(), pInserted->GetY(), pInserted->GetR(), pInserted->GetNumber()}),
             QList<int>({5, 3, 10, 2}));
    QCOMPARE(QList<int>({pDrawn->GetX(), pDrawn->GetY(), pDrawn->GetR()}), QList<int>({5, 3, 10}));
    QCOMPARE(pInserted->GetNumTicks(), 36);
    for (int i = 0; i < 36; ++i) {
        const CLine* a = pDrawn->GetTick(i);
        const CLine* b = pInserted->GetTick(i);
        QCOMPARE(QList<int>({b->m_x1, b->m_y1, b->m_x2, b->m_y2}), QList<int>({a->m_x1, a->m_y1, a->m_x2, a->m_y2}));
    }
    const QString strPath = SaveAs("ticks.gst");
    QCOMPARE(DumpedCircles(strPath), QList<QList<int>>({{2}}));
    // A circle like any other: Undo takes the last one back.
    QVERIFY(Command(ID_EDIT_UNDO));
    QCOMPARE(m_pDoc->GetCircleCount(), 1);
}

void TestTools::insertRingChecksValues()
{
    QStringList messages;
    m_pSeam->AnswerDialog([&](CDialog& dlg) {
        Type(dlg, IDC_RING_R, "100");
        m_pSeam->AnswerMessageBox(IDOK);
        CScriptedModalSeam::Click(dlg, IDOK);
        QVERIFY(!dlg.IsEnded());
        QCOMPARE(dlg.focusWidget(), dlg.GetDlgItem(IDC_RING_R));
        Type(dlg, IDC_RING_X, "1x");
        m_pSeam->AnswerMessageBox(IDOK);
        CScriptedModalSeam::Click(dlg, IDOK);
        QVERIFY(!dlg.IsEnded());
        CScriptedModalSeam::Click(dlg, IDCANCEL);
    });
    QVERIFY(Command(ID_EDIT_INSERT_RING));
    for (const CScriptedModalSeam::Record& record : m_pSeam->Shown())
        if (record.kind == CScriptedModalSeam::MessageBoxKind)
            messages << record.strText;
    QCOMPARE(messages, QStringList({"Please enter an integer between -99 and 99.", "Please enter an integer."}));
    QCOMPARE(m_pDoc->GetLineCount() + m_pDoc->GetCircleCount(), 0);
}

QTEST_MAIN(TestTools)
#include "test_tools.moc"
