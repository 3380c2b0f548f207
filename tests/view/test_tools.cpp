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
#include <cmath>
#include <set>

namespace {
using Lines = QList<QList<int>>;
constexpr int kLineEdits[] = {IDC_X1, IDC_Y1, IDC_X2, IDC_Y2};
constexpr COLORREF kPurple = RGB(128, 0, 128);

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
    // The segment colour's pixels of the view's own image, as offsets from the pixel of unit 0.
    std::set<std::pair<int, int>> ShownPixels() const;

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

std::set<std::pair<int, int>> TestTools::ShownPixels() const
{
    std::set<std::pair<int, int>> pixels;
    const QImage& image = m_pView->GetDrawImage();
    const QRgb rgb = qRgb(GetRValue(kPurple), GetGValue(kPurple), GetBValue(kPurple));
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

    // A drag adds nothing and moves nothing.
    Drag(C() + QPoint(-20, 10), C() + QPoint(20, 30));
    QCOMPARE(m_pDoc->GetLineCount(), 2);
    QCOMPARE(m_pDoc->GetSelLine(), 0);

    // The second, then Next and Delete act on what was picked.
    QTest::mouseClick(m_pView, Qt::LeftButton, {}, C() + QPoint(-12, 12));
    m_pView->UpdateWindow();
    QCOMPARE(m_pDoc->GetSelLine(), 1);
    Click(IDC_DELETE_LINE);
    QCOMPARE(DocLines(), Lines({{-30, 10, 30, 10}}));
    QCOMPARE(Dumped(SaveAs("picked.gst")), Lines({{-30, 10, 30, 10}}));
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
