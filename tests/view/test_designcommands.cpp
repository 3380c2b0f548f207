// The designer's commands as a player gives them (mouse, keys, menu commands and their
// dialogs, all through the editor's command route) and as kestrova-cli build lines: from the
// same drawing both leave the very same .gst bytes, so do their Undo and their Redo, Undo
// gives back the drawing as it was, and the command changed something. Then the Edit menu's
// names for the steps, the clipboard as text, the selection counters and the guides' settings.
#include "support/editorfixture.h"

#include "dialogs/docpromptsui.h"
#include "doc/gunsight/displayrule.h"
#include "res/kestrovares.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QProcess>
#include <algorithm>
#include <climits>
#include <functional>

namespace {
// An asymmetric drawing: a diamond (segments 0 to 3, joined end to end), a level arm on the
// left and a slope below.
const char kSetup[] = "addline 15 21 21 27\n"
                      "addline 21 27 27 21\n"
                      "addline 27 21 21 15\n"
                      "addline 21 15 15 21\n"
                      "addline -30 5 -10 5\n"
                      "addline -5 -20 8 -12\n";
const std::vector<CLine> kDrawing = {CLine(15, 21, 21, 27), CLine(21, 27, 27, 21), CLine(27, 21, 21, 15),
                                     CLine(21, 15, 15, 21), CLine(-30, 5, -10, 5), CLine(-5, -20, 8, -12)};

struct CGesture;
using Gesture = std::function<void(CGesture&)>;

// What a test row can do in the editor.
struct CGesture {
    CKestrovaView* pView;
    CMainFrame* pFrame;
    CScriptedModalSeam* pSeam;

    // The pixel of a unit at 100 %, unpanned.
    QPoint Pixel(int x, int y) const
    {
        return pView->m_ptCenter + QPoint(int(DisplayAdjust(x)), -int(DisplayAdjust(y)));
    }
    QPoint Middle(const CLine& l) const { return (Pixel(l.m_x1, l.m_y1) + Pixel(l.m_x2, l.m_y2)) / 2; }
    void Command(unsigned nID) { QVERIFY(pFrame->SendCommand(nID)); }
    void Key(int nKey, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(pView, Qt::Key(nKey), mods); }
    void Click(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mouseClick(pView, Qt::LeftButton, mods, p);
    }
    void DoubleClick(QPoint p) { QTest::mouseDClick(pView, Qt::LeftButton, Qt::NoModifier, p); }
    void Drag(QPoint from, QPoint to)
    {
        QTest::mousePress(pView, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(pView, (from + to) / 2);
        QTest::mouseMove(pView, to);
        QTest::mouseRelease(pView, Qt::LeftButton, Qt::NoModifier, to);
    }
    // The next dialog gets these values in IDC_VALUE_1 on, then OK.
    void Answer(QStringList values)
    {
        pSeam->AnswerDialog([values](CDialog& dlg) {
            for (int i = 0; i < values.size(); ++i)
                dlg.SetDlgItemText(IDC_VALUE_1 + i, values[i]);
            CScriptedModalSeam::Click(dlg, IDOK);
        });
    }
};

QByteArray RunBuild(const QByteArray& script)
{
    QProcess process;
    process.start(QStringLiteral(KESTROVA_BIN_DIR "/kestrova-cli"), {"build"});
    process.write(script);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return "failed: " + process.readAllStandardError();
    return process.readAllStandardOutput();
}
}  // namespace

Q_DECLARE_METATYPE(Gesture)

class TestDesignCommands : public QObject, protected CEditorFixture {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        InitKestrovaResources();
        m_pOldPrompts = SetDocPrompts(&m_prompts);
    }
    void cleanupTestCase() { SetDocPrompts(m_pOldPrompts); }
    void init()
    {
        OpenEditor();
        for (const CLine& l : kDrawing)
            m_pDoc->AddLine(l.m_x1, l.m_y1, l.m_x2, l.m_y2);
        m_pDoc->SetSelLine(m_pDoc->GetLineCount());
        QVERIFY(m_pFrame->SendCommand(ID_TOOLS_SELECT));
        m_pView->UpdateWindow();
    }
    void cleanup()
    {
        QCOMPARE(m_pSeam->PendingAnswers(), 0);
        CloseEditor();
    }

    void sameBytesAsBuild_data();
    void sameBytesAsBuild();
    void undoNamesTheStep();
    void copyAndPasteAsText();
    void pasteRefusesOtherText();
    void countersSaySelected();
    void circleChosenByItsTick();
    void k14HowTo();
    void moveWholeSightHowTo();
    void reviHowTo();
    void reticleToggles();

private:
    CDocPromptsUi m_prompts;
    CDocPrompts* m_pOldPrompts = nullptr;
};

void TestDesignCommands::sameBytesAsBuild_data()
{
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<QByteArray>("ops");
    const CLine arm = kDrawing[4];
    const CLine slope = kDrawing[5];
    const CLine side = kDrawing[0];
    QTest::newRow("Ctrl+A, Right") << Gesture([](CGesture& g) {
        g.Key(Qt::Key_A, Qt::ControlModifier);
        g.Key(Qt::Key_Right);
    }) << QByteArray("select all\nmove 1 0\n");
    QTest::newRow("Ctrl+A, Shift+Up") << Gesture([](CGesture& g) {
        g.Key(Qt::Key_A, Qt::ControlModifier);
        g.Key(Qt::Key_Up, Qt::ShiftModifier);
    }) << QByteArray("select all\nmove 0 10\n");
    QTest::newRow("box from an empty place, Delete") << Gesture([](CGesture& g) {
        g.Drag(g.Pixel(-36, 12), g.Pixel(-6, 1));
        g.Key(Qt::Key_Delete);
    }) << QByteArray("select box -31 4 -9 6\ndelete\n");
    QTest::newRow("double click, Repeat Around Centre 6") << Gesture([side](CGesture& g) {
        g.DoubleClick(g.Middle(side));
        g.Answer({"6"});
        g.Command(ID_EDIT_REPEAT);
    }) << QByteArray("select connected 0\nrepeat 6\n");
    QTest::newRow("double click, Repeat 8") << Gesture([side](CGesture& g) {
        g.DoubleClick(g.Middle(side));
        g.Answer({"8"});
        g.Command(ID_EDIT_REPEAT);
    }) << QByteArray("select connected 0\nrepeat 8\n");
    QTest::newRow("double click, rotate 90 left") << Gesture([side](CGesture& g) {
        g.DoubleClick(g.Middle(side));
        g.Command(ID_EDIT_ROTATE_90_LEFT);
    }) << QByteArray("select connected 2\nrotate 90\n");
    QTest::newRow("click, Shift+click, rotate 45 right") << Gesture([arm, slope](CGesture& g) {
        g.Click(g.Middle(arm));
        g.Click(g.Middle(slope), Qt::ShiftModifier);
        g.Command(ID_EDIT_ROTATE_45_RIGHT);
    }) << QByteArray("select add 4\nselect add 5\nrotate -45\n");
    QTest::newRow("rotate by a typed angle") << Gesture([](CGesture& g) {
        g.Command(ID_EDIT_SELECT_ALL);
        g.Answer({"30"});
        g.Command(ID_EDIT_ROTATE_BY);
    }) << QByteArray("select all\nrotate 30\n");
    QTest::newRow("scale 3/2") << Gesture([](CGesture& g) {
        g.Command(ID_EDIT_SELECT_ALL);
        g.Answer({"3", "2"});
        g.Command(ID_EDIT_SCALE);
    }) << QByteArray("select all\nscale 3 2\n");
    QTest::newRow("click, Ctrl+D") << Gesture([slope](CGesture& g) {
        g.Click(g.Middle(slope));
        g.Key(Qt::Key_D, Qt::ControlModifier);
    }) << QByteArray("select add 5\nduplicate 1 -1\n");
    QTest::newRow("drag the selection") << Gesture([side](CGesture& g) {
        g.DoubleClick(g.Middle(side));
        g.Drag(g.Middle(side), g.Middle(side) + QPoint(3, -2));
    }) << QByteArray("select connected 0\nmove 3 2\n");
    QTest::newRow("Insert Dot") << Gesture([](CGesture& g) {
        g.Answer({"5", "-3"});
        g.Command(ID_EDIT_INSERT_DOT);
    }) << QByteArray("dot 5 -3\n");
    QTest::newRow("Insert Arc") << Gesture([](CGesture& g) {
        g.Answer({"0", "0", "20", "0", "180"});
        g.Command(ID_EDIT_INSERT_ARC);
    }) << QByteArray("arc 0 0 20 0 180\n");
}

void TestDesignCommands::sameBytesAsBuild()
{
    QFETCH(Gesture, gesture);
    QFETCH(QByteArray, ops);
    const QByteArray before = m_pDoc->FormatGunsight();
    QCOMPARE(RunBuild(kSetup), before);

    CGesture g{m_pView, m_pFrame, m_pSeam.get()};
    gesture(g);
    const QByteArray after = m_pDoc->FormatGunsight();
    QVERIFY(after != before);
    QCOMPARE(RunBuild(kSetup + ops), after);

    g.Command(ID_EDIT_UNDO);
    QCOMPARE(m_pDoc->FormatGunsight(), before);
    QCOMPARE(RunBuild(kSetup + ops + "undo\n"), before);

    g.Command(ID_EDIT_REDO);
    QCOMPARE(m_pDoc->FormatGunsight(), after);
    QCOMPARE(RunBuild(kSetup + ops + "undo\nredo\n"), after);
}

void TestDesignCommands::undoNamesTheStep()
{
    QAction* pUndo = m_pFrame->GetCommandAction(ID_EDIT_UNDO);
    QAction* pRedo = m_pFrame->GetCommandAction(ID_EDIT_REDO);
    // The Edit menu's items as they are updated when it opens.
    QMenu* pEdit = nullptr;
    for (QAction* pAction : m_pFrame->menuBar()->actions())
        if (pAction->text() == "&Edit")
            pEdit = pAction->menu();
    QVERIFY(pEdit);
    const auto refresh = [&] { m_pFrame->UpdateMenuCmdUI(pEdit); };
    CGesture g{m_pView, m_pFrame, m_pSeam.get()};
    g.DoubleClick(g.Middle(kDrawing[0]));
    g.Answer({"4"});
    g.Command(ID_EDIT_REPEAT);
    refresh();
    QCOMPARE(pUndo->text(), QString("&Undo Repeat Around Centre\tCtrl+Z"));
    g.Command(ID_EDIT_UNDO);
    refresh();
    QCOMPARE(pRedo->text(), QString("&Redo Repeat Around Centre\tCtrl+Y"));
    // The panel's Delete Line is a step of its own now.
    m_pDoc->SetSelLine(1);
    QVERIFY(m_pView->OnCommand(IDC_DELETE_LINE));
    refresh();
    QCOMPARE(pUndo->text(), QString("&Undo Delete Line\tCtrl+Z"));
    QCOMPARE(pRedo->text(), QString("&Redo\tCtrl+Y"));
    g.Command(ID_EDIT_UNDO);
    QCOMPARE(m_pDoc->GetLineCount(), int(kDrawing.size()));
    QCOMPARE(m_pDoc->GetLine(1)->m_x1, kDrawing[1].m_x1);
}

void TestDesignCommands::copyAndPasteAsText()
{
    CGesture g{m_pView, m_pFrame, m_pSeam.get()};
    // Copy and Cut want a selection; Paste is always there.
    m_pFrame->OnIdleUpdateCmdUI();
    QVERIFY(!m_pFrame->GetCommandAction(ID_EDIT_COPY)->isEnabled());
    g.DoubleClick(g.Middle(kDrawing[0]));
    g.Key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("15,21,21,27\n21,27,27,21\n27,21,21,15\n21,15,15,21\n"));
    g.Key(Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(m_pDoc->GetLineCount(), 2);
    g.Key(Qt::Key_V, Qt::ControlModifier);
    g.Key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_pDoc->GetLineCount(), 10);
    // The pasted copy is the selection, ready to move.
    QCOMPARE(m_pDoc->GetSelection().GetLines(), (std::vector<int>{6, 7, 8, 9}));
    // A whole .gst text brings its circles as circles.
    QGuiApplication::clipboard()->setText(RunBuild("circle 0 0 20\naddline 1 2 3 4\n"));
    g.Key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_pDoc->GetCircleCount(), 1);
    QCOMPARE(m_pDoc->GetCircle(0)->GetNumTicks(), 36);
    QCOMPARE(m_pDoc->GetLineCount(), 11);
}

void TestDesignCommands::pasteRefusesOtherText()
{
    QGuiApplication::clipboard()->setText("Here is my sight: 1,2,3,4");
    const QByteArray before = m_pDoc->FormatGunsight();
    m_pSeam->AnswerDialogButton(IDOK);
    QVERIFY(m_pFrame->SendCommand(ID_EDIT_PASTE));
    QCOMPARE(m_pDoc->FormatGunsight(), before);
    QVERIFY(!m_pSeam->Shown().empty());
    QCOMPARE(m_pSeam->Shown().back().nIDTemplate, IDD_NOTICE);
}

void TestDesignCommands::countersSaySelected()
{
    CGesture g{m_pView, m_pFrame, m_pSeam.get()};
    g.DoubleClick(g.Middle(kDrawing[0]));
    m_pView->UpdateWindow();
    QCOMPARE(m_pView->GetDlgItemText(IDC_LINE_COUNT), QString("6 Lines, 4 selected"));
    g.Command(ID_EDIT_SELECT_NONE);
    m_pView->UpdateWindow();
    QCOMPARE(m_pView->GetDlgItemText(IDC_LINE_COUNT), QString("6 Lines"));
}

void TestDesignCommands::circleChosenByItsTick()
{
    // A circle of radius 40 about the aiming point: a click on its rightmost tick chooses the
    // whole circle, the counter says so, and Delete takes all 36 ticks in one step.
    m_pDoc->AddCircle(m_pDoc->GetOriginX(), m_pDoc->GetOriginY(), 40, 1);
    const CLine tick = *m_pDoc->GetCircle(0)->GetTick(0);
    CGesture g{m_pView, m_pFrame, m_pSeam.get()};
    g.Click(g.Middle(tick));
    QCOMPARE(m_pDoc->GetSelection().GetCircles(), std::vector<int>{0});
    QVERIFY(m_pDoc->GetSelection().GetLines().empty());
    m_pView->UpdateWindow();
    QCOMPARE(m_pView->GetDlgItemText(IDC_CIRCLE_COUNT), QString("1 Circles, 1 selected"));
    // The circle's ticks are drawn in the selection colour.
    const QPoint at = g.Middle(tick) - m_pView->m_rcDraw.TopLeft();
    QCOMPARE(m_pView->GetDrawImage().pixel(at), qRgb(0, 0, 255));
    g.Key(Qt::Key_Delete);
    QCOMPARE(m_pDoc->GetCircleCount(), 0);
    QCOMPARE(m_pDoc->GetLineCount(), int(kDrawing.size()));
    g.Command(ID_EDIT_UNDO);
    QCOMPARE(m_pDoc->GetCircleCount(), 1);
    QCOMPARE(m_pDoc->GetCircle(0)->GetNumTicks(), 36);
}

void TestDesignCommands::k14HowTo()
{
    // The help's how-to, step by step through the editor: a diamond drawn on the grid with four
    // drags, a double click on a side, Repeat Around Centre 6, a dot at the aiming point.
    m_pDoc->OnNewDocument();
    QVERIFY(m_pFrame->SendCommand(ID_GRID_NORMAL));
    QVERIFY(m_pFrame->SendCommand(ID_TOOLS_LINE));
    CGesture g{m_pView, m_pFrame, m_pSeam.get()};
    const QPoint c = m_pView->m_ptCenter;
    const QPoint corners[] = {c + QPoint(0, -12), c + QPoint(6, -18), c + QPoint(0, -24), c + QPoint(-6, -18)};
    for (int i = 0; i < 4; ++i)
        g.Drag(corners[i], corners[(i + 1) % 4]);
    QCOMPARE(m_pDoc->GetLineCount(), 4);
    QVERIFY(m_pFrame->SendCommand(ID_TOOLS_SELECT));
    g.DoubleClick((corners[0] + corners[1]) / 2);
    QCOMPARE(m_pDoc->GetSelection().GetCount(), 4);
    g.Answer({"6"});
    g.Command(ID_EDIT_REPEAT);
    g.Answer({"0", "0"});
    g.Command(ID_EDIT_INSERT_DOT);
    QCOMPARE(m_pDoc->GetLineCount(), 25);
    // Six diamonds, each at least 4 units across, and the dot.
    for (int k = 0; k < 6; ++k) {
        std::vector<CLine> diamond;
        for (int i = 0; i < 4; ++i)
            diamond.push_back(*m_pDoc->GetLine(4 * k + i));
        int nMinX = INT_MAX, nMaxX = INT_MIN;
        for (const CLine& l : diamond) {
            nMinX = std::min({nMinX, l.m_x1, l.m_x2});
            nMaxX = std::max({nMaxX, l.m_x1, l.m_x2});
        }
        QVERIFY(nMaxX - nMinX >= 4);
    }
    QCOMPARE(*m_pDoc->GetLine(24), CLine(0, 0, 2, 0));
}

void TestDesignCommands::moveWholeSightHowTo()
{
    // The help's three actions, from the panel's X1 field as the editor starts: a right click
    // in the drawing area (which draws nothing) takes the keys there, Ctrl+A, the right arrow.
    m_pFrame->activateWindow();
    QWidget* pX1 = m_pView->GetDlgItem(IDC_X1);
    pX1->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), pX1);
    QVERIFY(m_pFrame->SendCommand(ID_TOOLS_LINE));
    const QByteArray before = m_pDoc->FormatGunsight();
    QTest::mouseClick(m_pView, Qt::RightButton, {}, m_pView->m_ptCenter + QPoint(-40, 40));
    QCOMPARE(m_pDoc->FormatGunsight(), before);
    QCOMPARE(QApplication::focusWidget(), m_pView);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(m_pDoc->FormatGunsight(), RunBuild(QByteArray(kSetup) + "select all\nmove 1 0\n"));
}

void TestDesignCommands::reviHowTo()
{
    // The help's steps: Eight Ways, one arm typed in the panel, a solid ring of radius 28.
    m_pDoc->OnNewDocument();
    QVERIFY(m_pFrame->SendCommand(ID_SYMMETRY_EIGHT_WAYS));
    const QStringList arm = {"8", "0", "40", "0"};
    const int fields[] = {IDC_X1, IDC_Y1, IDC_X2, IDC_Y2};
    for (int i = 0; i < 4; ++i)
        m_pView->SetDlgItemText(fields[i], arm[i]);
    QVERIFY(m_pView->OnCommand(IDC_ADD_LINE));
    m_pSeam->AnswerDialog([](CDialog& dlg) {
        dlg.SetDlgItemText(IDC_RING_R, "28");
        CScriptedModalSeam::Choose(dlg, IDC_RING_STYLE, 1);
        CScriptedModalSeam::Click(dlg, IDOK);
    });
    QVERIFY(m_pFrame->SendCommand(ID_EDIT_INSERT_RING));
    QCOMPARE(m_pDoc->FormatGunsight(), RunBuild("addline8 8 0 40 0\nsolidring 0 0 28\n"));
    // The cross has its gap: nothing within 6 units of the aiming point but the ring's far side.
    for (int i = 0; i < 4; ++i) {
        const CLine& l = *m_pDoc->GetLine(i);
        QVERIFY(std::max(std::abs(l.m_x1), std::abs(l.m_y1)) >= 7);
    }
}

void TestDesignCommands::reticleToggles()
{
    QVERIFY(m_pView->m_bShowReticle);
    QVERIFY(m_pFrame->SendCommand(ID_VIEW_RETICLE));
    QVERIFY(!m_pView->m_bShowReticle);
    // Without a reticle the White background at 100 % is white where the ring was.
    QVERIFY(m_pFrame->SendCommand(ID_BACKGROUND_WHITE));
    m_pView->UpdateWindow();
    const QPoint ring = m_pView->m_ptCenter + QPoint(52, 0) - m_pView->m_rcDraw.TopLeft();
    QCOMPARE(m_pView->GetDrawImage().pixel(ring), qRgb(255, 255, 255));
    QVERIFY(m_pFrame->SendCommand(ID_VIEW_RETICLE));
    QVERIFY(m_pView->m_bShowReticle);
    m_pView->UpdateWindow();
    QCOMPARE(m_pView->GetDrawImage().pixel(ring), qRgb(0, 0, 0));
}

QTEST_MAIN(TestDesignCommands)
#include "test_designcommands.moc"
