// The line entry panel in the editor's frame: each button's handler on its own (a table of the
// edge cases, each run from both button states so that "left as it was" is seen), a walk with
// real clicks through the states the paint and the buttons give together, Recenter Pan, Refresh
// Screen, the Modify button, and Undo after Previous and after Modify.
#include "view/kestrovaview.h"

#include "dialogs/docpromptsui.h"
#include "doc/kestrovadoc.h"
#include "frame/mainframe.h"
#include "framework/widgets/dialog.h"
#include "framework/widgets/doctemplate.h"
#include "res/kestrovares.h"
#include "res/resource.h"
#include "support/docstate.h"
#include "support/editorfixture.h"
#include "support/scriptedseam.h"
#include "support/testcompare.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <optional>

namespace {
using Lines = QList<QList<int>>;

// What a step leaves a button as: enabled, disabled, or as it was before.
enum State { Off, On, Kept };

// The twelve coordinates all differ, so a box filled from the wrong end, the wrong axis or the
// wrong segment shows in a comparison. The third has negative values to cover the sign. With three
// segments, index 3 equals the count and means that nothing is selected.
const Lines kThree = {{1, 2, 3, 4}, {5, 6, 7, 8}, {-9, -10, 11, 12}};
// This order is relied on in three places: Boxes() and Type() pair list entry i with box i, and
// the field column of addLineRefusesWhatModifyRefuses_data indexes the array directly. A new order
// here would need the same change in every row of texts.
constexpr int kLineEdits[] = {IDC_X1, IDC_Y1, IDC_X2, IDC_Y2};
// Serves both as the starting state of a row that types nothing and as the result expected once an
// addition or a step to the count has cleared the boxes.
const QStringList kEmptyBoxes = {"", "", "", ""};

// One row of the handler table: the panel before, the button pressed, and what the step leaves.
// What a row leaves out stays as it was: the segments, the selection, the boxes as typed, both
// buttons, the document unmodified, the addition marker, and no repaint.
struct HandlerRow {
    Lines lines = {};  // the segments before
    // Given to SetSelLine unchanged. From 0 to the count minus 1 it names a segment, the count
    // itself means none, and a few rows pass -1 or 5 on purpose to pin what the handlers do
    // outside that range.
    int nSel = 0;  // the selected index before
    QStringList typed = kEmptyBoxes;  // what is in X1, Y1, X2, Y2 before the press
    // The control id handed to OnCommand. The default 0 stands for no button, so each row has to
    // set it.
    int nButton = 0;
    // An unset value means that the segments must equal those before. An empty list is a set value
    // and means something else: the document must end with no segments, as in the row that deletes
    // the only one.
    std::optional<Lines> linesAfter = {};
    // Unset means the same index as before, which is not the same as the same segment: after a
    // Delete the index can stay while the segment under it changes.
    std::optional<int> selAfter = {};
    // Unset falls back to the typed text, not to empty boxes. That is why most rows that do not
    // press Add type junk first: if the step fails to write the boxes, the junk is still there and
    // the comparison fails.
    std::optional<QStringList> boxes = {};
    // Kept is compared with the state that handlers() forced before the press, so it only proves
    // something because each row runs from both states.
    State previous = Kept;
    State next = Kept;
    // SetLines clears the document's flag last thing, so true here can only come from the press
    // itself.
    bool bModified = false;
    int lastAdd = CKestrovaDoc::addLine;  // the addition marker (SetLines leaves addLine)
    // Read straight after the press, before any paint, because a paint would use up the pending
    // request.
    bool bRepaint = false;
};
}  // namespace

// The macro specialises a Qt template and so has to stand outside the anonymous namespace.
// HandlerRow needs it to travel as a test data column, from addColumn to QFETCH.
Q_DECLARE_METATYPE(State)
Q_DECLARE_METATYPE(HandlerRow)

class TestPanel : public QObject, protected CEditorFixture {
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test runs init and cleanup around every data row, not just around every test function, so
    // each row starts with a newly opened editor and an empty seam record.
    void init();
    void cleanup();

    void handlers_data();
    void handlers();
    void walkWithRealClicks();
    void recenterPanKeepsZoomAndPanMode();
    void refreshScreenRepaintsTheWholeForm();
    void modifyButtonRunsTheDocumentsCommand();
    void modifyCommandIsRouted();
    void undoAfterPreviousAndAdd();
    void afterAddingNothingIsChosen_data();
    void afterAddingNothingIsChosen();
    void choosingKeepsTheHistory_data();
    void choosingKeepsTheHistory();
    void addLineRefusesWhatModifyRefuses_data();
    void addLineRefusesWhatModifyRefuses();
    void undoAfterModify();

    void disabledButtonHandsFocusToX1_data();
    void disabledButtonHandsFocusToX1();
    void countersShowWhole_data();
    void countersShowWhole();
    void enterInABoxAddsTheSegment_data();
    void enterInABoxAddsTheSegment();
    void escapeLeavesTheBoxes();

private:
    QString Text(int nID) const { return m_pView->GetDlgItemText(nID); }
    bool Enabled(int nID) const { return m_pView->IsDlgItemEnabled(nID); }
    QStringList Boxes() const;
    void Type(const QStringList& texts);
    void TypeSegment(int x1, int y1, int x2, int y2);
    // A real click on a form button, then the paint the event loop would run next.
    void Click(int nID);
    Lines DocLines() const;
    void SetLines(const Lines& lines, int nSel);

    // Its address is handed to SetDocPrompts, so it has to live as long as a document may still
    // ask something. As a member it lasts as long as the test object.
    CDocPromptsUi m_prompts;
    CDocPrompts* m_pOldPrompts = nullptr;
};

// Runs once, before init opens the first editor, so the resources and the prompts are in place by
// the time a frame, a form or a document can use them.
void TestPanel::initTestCase()
{
    InitKestrovaResources();
    m_pOldPrompts = SetDocPrompts(&m_prompts);
}

void TestPanel::init()
{
    OpenEditor();
    // The first paint is done here, so that a test starts with nothing pending and with the
    // buttons in the state that paint leaves.
    m_pView->UpdateWindow();
}

void TestPanel::cleanup()
{
    // An answer still queued means that a dialog or message box the test expected did not appear.
    // Tests can therefore prepare answers without counting them again themselves.
    QCOMPARE(m_pSeam->PendingAnswers(), 0);
    CloseEditor();
}

QStringList TestPanel::Boxes() const
{
    QStringList texts;
    for (int nID : kLineEdits)
        texts << Text(nID);
    return texts;
}

// QVERIFY leaves a function with a plain return, so a helper that uses it has to return void.
// Boxes() and DocLines(), which return values, make no checks for that reason.
void TestPanel::Type(const QStringList& texts)
{
    for (int i = 0; i < 4; ++i) {
        auto* pEdit = qobject_cast<QLineEdit*>(m_pView->GetDlgItem(kLineEdits[i]));
        QVERIFY(pEdit);
        // Cleared first because key clicks add to the text that is there. An empty entry sends no
        // keys and so leaves the box empty.
        pEdit->clear();
        // value(i) gives an empty string past the end of the list, so a short list empties the
        // remaining boxes instead of failing.
        QTest::keyClicks(pEdit, texts.value(i));
    }
}

void TestPanel::TypeSegment(int x1, int y1, int x2, int y2)
{
    Type({QString::number(x1), QString::number(y1), QString::number(x2), QString::number(y2)});
}

void TestPanel::Click(int nID)
{
    auto* pButton = qobject_cast<QPushButton*>(m_pView->GetDlgItem(nID));
    QVERIFY(pButton);
    // A disabled button ignores the click, as it would a player's. The walk uses this for its
    // steps that press Previous and Next while they are off and expect no change.
    QTest::mouseClick(pButton, Qt::LeftButton);
    // A press only marks the form for repainting, as handlers() checks. The paint is forced here
    // so that callers can compare labels, buttons and pixels at once.
    m_pView->UpdateWindow();
}

// Segments in index order, each as x1, y1, x2, y2, the same layout as kThree, so that whole
// documents can be compared in one step and a wrong order fails too.
Lines TestPanel::DocLines() const
{
    Lines lines;
    for (int i = 0; i < m_pDoc->GetLineCount(); ++i) {
        const CLine* p = m_pDoc->GetLine(i);
        lines << QList<int>{p->m_x1, p->m_y1, p->m_x2, p->m_y2};
    }
    return lines;
}

// Adds to the segments that are there and does not clear them first, so a caller that wants a
// fresh start must empty the document, as the second pass of handlers() does. The additions go
// straight to the document, not through the panel's boxes and buttons.
void TestPanel::SetLines(const Lines& lines, int nSel)
{
    for (const QList<int>& l : lines)
        m_pDoc->AddLine(l[0], l[1], l[2], l[3]);
    // Set after the additions, so that the index is the one the caller asked for whatever adding
    // did to it. It is passed on without a range check.
    m_pDoc->SetSelLine(nSel);
    // As just after an addition: a step that clears the marker shows it.
    CKestrovaDocState::SetLastAdd(*m_pDoc, CKestrovaDoc::addLine);
    // Must come after the additions and the selection, so that a later IsModified() speaks only
    // for the step under test.
    m_pDoc->SetModifiedFlag(false);
    // The document was changed behind the form's back, so the form has to be told to repaint. The
    // paint after it leaves nothing pending, which handlers() checks before it presses a button.
    m_pView->InvalidateForm();
    m_pView->UpdateWindow();
}

// ---- Each handler on its own ----

void TestPanel::handlers_data()
{
    // Each row presses one button once. The names give the button and the starting position, and
    // the selected index is read against the count: with kThree, 0 to 2 name a segment and 3 names
    // none.
    QTest::addColumn<HandlerRow>("row");

    const QStringList junk = {"junk", "", "", ""};  // left there unless a step writes the boxes
    const Lines none;
    const int kAdd = IDC_ADD_LINE, kPrev = IDC_PREVIOUS_LINE, kNext = IDC_NEXT_LINE, kDel = IDC_DELETE_LINE;

    // Four empty boxes are no error: nothing is added and no message box comes. One empty box
    // among filled ones is refused, see addLineRefusesWhatModifyRefuses_data.
    QTest::newRow("Add, boxes empty") << HandlerRow{.lines = kThree, .nSel = 3, .nButton = kAdd};
    // Four spellings of zero, so the check for nothing to add has to go by the values read and not
    // by the text. The boxes keep what was typed, spelling included.
    QTest::newRow("Add, all 0") << HandlerRow{
        .lines = kThree, .nSel = 3, .typed = {"0", "-0", " 0", "00"}, .nButton = kAdd};
    // One coordinate other than 0 is enough to make a segment. The selection moves to 4, the new
    // count, so the added segment at index 3 is not the selected one.
    QTest::newRow("Add (0,0)-(0,5)") << HandlerRow{.lines = kThree,
                                                   .nSel = 3,
                                                   .typed = {"0", "0", "0", "5"},
                                                   .nButton = kAdd,
                                                   .linesAfter = kThree + Lines{{0, 0, 0, 5}},
                                                   .selAfter = 4,
                                                   .boxes = kEmptyBoxes,
                                                   .previous = On,
                                                   .next = Off,
                                                   .bModified = true,
                                                   .bRepaint = true};
    // Blanks, a tab and a plus sign around a number are accepted: the four texts read as -12, 3, 7
    // and 0. The document starts empty, so the count and the selection both become 1.
    QTest::newRow("Add, minus 12, blanks and signs") << HandlerRow{.lines = none,
                                                                   .typed = {"-12", "  3", " 7\t", "+0"},
                                                                   .nButton = kAdd,
                                                                   .linesAfter = Lines{{-12, 3, 7, 0}},
                                                                   .selAfter = 1,
                                                                   .boxes = kEmptyBoxes,
                                                                   .previous = On,
                                                                   .next = Off,
                                                                   .bModified = true,
                                                                   .bRepaint = true};
    // The selection was on the first segment, and adding moves it to the new count instead of
    // leaving it at 0. The new segment still goes to the end of the list, not beside the one
    // selected.
    QTest::newRow("Add after Previous to 0") << HandlerRow{.lines = kThree,
                                                           .nSel = 0,
                                                           .typed = {"1", "1", "2", "2"},
                                                           .nButton = kAdd,
                                                           .linesAfter = kThree + Lines{{1, 1, 2, 2}},
                                                           .selAfter = 4,  // nothing highlighted
                                                           .boxes = kEmptyBoxes,
                                                           .previous = On,
                                                           .next = Off,
                                                           .bModified = true,
                                                           .bRepaint = true};

    // From 3, where nothing is selected, one step back selects index 2 and the boxes take its
    // values. Previous is left as it was, while Next is turned on because there is now somewhere
    // to go forward to.
    QTest::newRow("Previous from the count") << HandlerRow{.lines = kThree,
                                                           .nSel = 3,
                                                           .typed = junk,
                                                           .nButton = kPrev,
                                                           .selAfter = 2,
                                                           .boxes = QStringList{"-9", "-10", "11", "12"},
                                                           .next = On,
                                                           .bRepaint = true};
    // Reaching index 0 is what turns Previous off; compare the row above, where index 2 leaves it
    // alone.
    QTest::newRow("Previous to 0") << HandlerRow{.lines = kThree,
                                                 .nSel = 1,
                                                 .typed = junk,
                                                 .nButton = kPrev,
                                                 .selAfter = 0,
                                                 .boxes = QStringList{"1", "2", "3", "4"},
                                                 .previous = Off,
                                                 .next = On,
                                                 .bRepaint = true};
    // Already at the first: the boxes show it again, and nothing needs painting.
    QTest::newRow("Previous at 0") << HandlerRow{.lines = kThree,
                                                 .nSel = 0,
                                                 .typed = junk,
                                                 .nButton = kPrev,
                                                 .boxes = QStringList{"1", "2", "3", "4"},
                                                 .previous = Off,
                                                 .next = On};
    // With nothing to step to, the handler leaves everything alone: the junk stays in the boxes,
    // both buttons keep their state and no repaint is asked for.
    QTest::newRow("Previous, no segments") << HandlerRow{.lines = none, .typed = junk, .nButton = kPrev};
    // The index goes from -1 to -2. Neither names a segment, so the boxes and buttons stay as they
    // were, but the changed index still asks for a repaint.
    QTest::newRow("Previous, negative index")
        << HandlerRow{.lines = kThree, .nSel = -1, .typed = junk, .nButton = kPrev, .selAfter = -2, .bRepaint = true};
    // The same from the other side: 5 becomes 4, which is still past the three segments, so only
    // the index and the repaint show the press.
    QTest::newRow("Previous, past the end")
        << HandlerRow{.lines = kThree, .nSel = 5, .typed = junk, .nButton = kPrev, .selAfter = 4, .bRepaint = true};

    // Index 1 has a segment after it, so Next is left as it was. Previous is turned on because
    // there is now a segment to go back to.
    QTest::newRow("Next to a segment") << HandlerRow{.lines = kThree,
                                                     .nSel = 0,
                                                     .typed = junk,
                                                     .nButton = kNext,
                                                     .selAfter = 1,
                                                     .boxes = QStringList{"5", "6", "7", "8"},
                                                     .previous = On,
                                                     .bRepaint = true};
    // Stepping past index 2 gives 3, the count: nothing is selected, the boxes are cleared and
    // Next turns itself off.
    QTest::newRow("Next from the last") << HandlerRow{.lines = kThree,
                                                      .nSel = 2,
                                                      .typed = junk,
                                                      .nButton = kNext,
                                                      .selAfter = 3,
                                                      .boxes = kEmptyBoxes,
                                                      .previous = On,
                                                      .next = Off,
                                                      .bRepaint = true};
    QTest::newRow("Next from a negative index") << HandlerRow{.lines = kThree,
                                                              .nSel = -1,
                                                              .typed = junk,
                                                              .nButton = kNext,
                                                              .selAfter = 0,
                                                              .boxes = QStringList{"1", "2", "3", "4"},
                                                              .previous = On,
                                                              .bRepaint = true};

    // The index stays at 1, which is why selAfter is left out. It now names the segment that used
    // to be third, so the boxes show -9, -10, 11, 12.
    QTest::newRow("Delete the middle") << HandlerRow{.lines = kThree,
                                                     .nSel = 1,
                                                     .typed = junk,
                                                     .nButton = kDel,
                                                     .linesAfter = Lines{kThree[0], kThree[2]},
                                                     .boxes = QStringList{"-9", "-10", "11", "12"},
                                                     .previous = On,
                                                     .next = Off,
                                                     .bModified = true,
                                                     .lastAdd = CKestrovaDoc::addChange,
                                                     .bRepaint = true};
    // Index 0 now holds the former second segment and the boxes follow it. There is nothing before
    // it and one segment after it, which gives Previous off and Next on.
    QTest::newRow("Delete the first") << HandlerRow{.lines = kThree,
                                                    .nSel = 0,
                                                    .typed = junk,
                                                    .nButton = kDel,
                                                    .linesAfter = Lines{kThree[1], kThree[2]},
                                                    .boxes = QStringList{"5", "6", "7", "8"},
                                                    .previous = Off,
                                                    .next = On,
                                                    .bModified = true,
                                                    .lastAdd = CKestrovaDoc::addChange,
                                                    .bRepaint = true};
    // Index 2 stays, but with two segments left it equals the count. So nothing is selected any
    // more and the boxes are cleared instead of showing a neighbour.
    QTest::newRow("Delete the last") << HandlerRow{.lines = kThree,
                                                   .nSel = 2,
                                                   .typed = junk,
                                                   .nButton = kDel,
                                                   .linesAfter = Lines{kThree[0], kThree[1]},
                                                   .boxes = kEmptyBoxes,
                                                   .previous = On,
                                                   .next = Off,
                                                   .bModified = true,
                                                   .lastAdd = CKestrovaDoc::addChange,
                                                   .bRepaint = true};
    // Nothing selected: nothing changes, so closing asks nothing.
    QTest::newRow("Delete at the count") << HandlerRow{.lines = kThree,
                                                       .nSel = 3,
                                                       .typed = junk,
                                                       .nButton = kDel,
                                                       .boxes = kEmptyBoxes,
                                                       .previous = On,
                                                       .next = Off,
                                                       .bRepaint = true};
    // Index 0 equals the new count 0. With no segment to step to in either direction both buttons
    // go off, and the document still counts as modified.
    QTest::newRow("Delete the only one") << HandlerRow{.lines = Lines{kThree[0]},
                                                       .nSel = 0,
                                                       .typed = junk,
                                                       .nButton = kDel,
                                                       .linesAfter = none,
                                                       .boxes = kEmptyBoxes,
                                                       .previous = Off,
                                                       .next = Off,
                                                       .bModified = true,
                                                       .lastAdd = CKestrovaDoc::addChange,
                                                       .bRepaint = true};
    // Unlike Previous on an empty document, this press does write the boxes, turn both buttons off
    // and ask for a repaint. The document stays unmodified and the addition marker stays as it
    // was.
    QTest::newRow("Delete, no segments") << HandlerRow{.lines = none,
                                                       .typed = junk,
                                                       .nButton = kDel,
                                                       .boxes = kEmptyBoxes,
                                                       .previous = Off,
                                                       .next = Off,
                                                       .bRepaint = true};
}

// Runs each row twice, with both step buttons forced off and then forced on. A handler that
// wrongly turned on a button that should be left alone would pass the second run, so only the
// first would catch it, and the other way round.
void TestPanel::handlers()
{
    QFETCH(HandlerRow, row);

    SetLines(row.lines, row.nSel);
    for (bool bBefore : {false, true}) {
        // From both states; the document starts over each time.
        if (bBefore) {
            // Needed because SetLines only adds: without it the second pass would start with the
            // segments the first one left as well as the row's own.
            m_pDoc->DeleteContents();
            SetLines(row.lines, row.nSel);
        }
        Type(row.typed);
        // Forced after SetLines, whose paint may have set the buttons by itself. Both start alike,
        // which is the state Kept is compared with below.
        m_pView->EnableDlgItem(IDC_PREVIOUS_LINE, bBefore);
        m_pView->EnableDlgItem(IDC_NEXT_LINE, bBefore);
        // Typing and switching the buttons must not have asked for a repaint. Otherwise the check
        // of bRepaint after the press would say nothing about the handler.
        QVERIFY(!m_pView->IsDrawPending());

        // As a button of the form sends it, without the paint that would follow.
        QVERIFY(m_pView->OnCommand(unsigned(row.nButton)));

        const TestCompare::FailureNote note(bBefore ? "from enabled" : "from disabled");
        QCOMPARE(DocLines(), row.linesAfter.value_or(row.lines));
        QCOMPARE(m_pDoc->GetSelLine(), row.selAfter.value_or(row.nSel));
        QCOMPARE(Boxes(), row.boxes.value_or(row.typed));
        // For example, Kept in the pass from disabled expects disabled and in the pass from
        // enabled expects enabled, while On and Off expect the same result in both.
        QCOMPARE(Enabled(IDC_PREVIOUS_LINE), row.previous == Kept ? bBefore : row.previous == On);
        QCOMPARE(Enabled(IDC_NEXT_LINE), row.next == Kept ? bBefore : row.next == On);
        QCOMPARE(m_pDoc->IsModified(), row.bModified);
        QCOMPARE(m_pDoc->GetLastAdd(), row.lastAdd);
        // Has to come before the UpdateWindow below, which does the pending paint and clears what
        // is checked here.
        QCOMPARE(m_pView->IsDrawPending(), row.bRepaint);
        m_pView->UpdateWindow();
    }
}

// ---- The buttons and the paint together, clicked for real ----

void TestPanel::walkWithRealClicks()
{
    // A row names what differs from the state an addition at the end leaves: the boxes empty,
    // Previous, Delete and Modify on, Next off.
    struct Step {
        // Passed to the failure note, because all the steps share the same comparison lines and a
        // line number alone would not tell them apart.
        const char* what = "";
        int nButton = 0;
        QList<int> typed = {};  // empty: nothing typed
        int nSel = 0;
        QStringList boxes = kEmptyBoxes;
        bool bPrevious = true;
        bool bNext = false;
        bool bDelete = true;
        bool bModify = true;
    };
    // The box texts for the segments typed in the first two steps. They have to match those
    // numbers.
    const QStringList first = {"1", "2", "3", "4"}, second = {"5", "6", "7", "8"};
    // Each step starts from what the one before it left, so the rows cannot be reordered or
    // removed one at a time. The selection runs 1, 2, 1, 0, 0, 1, 2, 2, 1, 1, 0, 0 while the count
    // goes up to 2 and back down to 0.
    const Step steps[] = {
        {.what = "add the first", .nButton = IDC_ADD_LINE, .typed = {1, 2, 3, 4}, .nSel = 1},
        {.what = "add the second", .nButton = IDC_ADD_LINE, .typed = {5, 6, 7, 8}, .nSel = 2},
        {.what = "back to the second", .nButton = IDC_PREVIOUS_LINE, .nSel = 1, .boxes = second, .bNext = true},
        {.what = "back to the first",
         .nButton = IDC_PREVIOUS_LINE,
         .nSel = 0,
         .boxes = first,
         .bPrevious = false,
         .bNext = true},
        {.what = "Previous is off",
         .nButton = IDC_PREVIOUS_LINE,
         .nSel = 0,
         .boxes = first,
         .bPrevious = false,
         .bNext = true},
        {.what = "on to the second", .nButton = IDC_NEXT_LINE, .nSel = 1, .boxes = second, .bNext = true},
        {.what = "past the last", .nButton = IDC_NEXT_LINE, .nSel = 2},
        {.what = "Next is off", .nButton = IDC_NEXT_LINE, .nSel = 2},
        {.what = "back to the second again", .nButton = IDC_PREVIOUS_LINE, .nSel = 1, .boxes = second, .bNext = true},
        {.what = "delete the second", .nButton = IDC_DELETE_LINE, .nSel = 1},
        {.what = "back to the first again",
         .nButton = IDC_PREVIOUS_LINE,
         .nSel = 0,
         .boxes = first,
         .bPrevious = false,
         .bNext = true},
        {.what = "delete the first",
         .nButton = IDC_DELETE_LINE,
         .nSel = 0,
         .bPrevious = false,
         .bDelete = false,
         .bModify = false},
    };

    // The state the initial update and the first paint leave.
    QVERIFY(!Enabled(IDC_PREVIOUS_LINE));
    // The document is still empty here, so there is nothing to step to, delete or modify.
    QVERIFY(!Enabled(IDC_NEXT_LINE));
    QVERIFY(!Enabled(IDC_DELETE_LINE));
    QVERIFY(!Enabled(IDC_MODIFY));
    for (const Step& step : steps) {
        if (!step.typed.isEmpty())
            TypeSegment(step.typed[0], step.typed[1], step.typed[2], step.typed[3]);
        Click(step.nButton);
        const TestCompare::FailureNote note(step.what);
        QCOMPARE(m_pDoc->GetSelLine(), step.nSel);
        QCOMPARE(Boxes(), step.boxes);
        QCOMPARE(Enabled(IDC_PREVIOUS_LINE), step.bPrevious);
        QCOMPARE(Enabled(IDC_NEXT_LINE), step.bNext);
        QCOMPARE(Enabled(IDC_DELETE_LINE), step.bDelete);
        QCOMPARE(Enabled(IDC_MODIFY), step.bModify);
        // The label uses the plural for every count, so a single segment reads "1 Lines".
        QCOMPARE(Text(IDC_LINE_COUNT), QString::asprintf("%d Lines", m_pDoc->GetLineCount()));
    }
    // Two additions and two deletions: the clicks on the disabled buttons changed nothing in
    // between.
    QCOMPARE(m_pDoc->GetLineCount(), 0);
}

// ---- Recenter Pan and Refresh Screen ----

void TestPanel::recenterPanKeepsZoomAndPanMode()
{
    // A cross through the middle of the drawing, so that a shift in either direction changes the
    // picture.
    SetLines({{-10, 0, 10, 0}, {0, -10, 0, 10}}, 2);
    QVERIFY(m_pFrame->SendCommand(ID_BACKGROUND_BLACK));
    QVERIFY(m_pFrame->SendCommand(ID_ZOOM_300));
    // The comma operator makes the paint run before the image is fetched. Without the paint the
    // image could still be from before the zoom and the background change.
    const QImage centred = (m_pView->UpdateWindow(), m_pView->GetDrawImage());

    // Pan mode is switched on by its command, and the check of m_bPan below shows that recentring
    // leaves it on.
    QVERIFY(m_pFrame->SendCommand(ID_VIEW_PAN));
    const QPoint c = m_pView->m_ptCenter;
    QTest::mousePress(m_pView, Qt::LeftButton, {}, c);
    QTest::mouseMove(m_pView, c + QPoint(-12, 7));
    QTest::mouseMove(m_pView, c + QPoint(-25, 14));
    QTest::mouseRelease(m_pView, Qt::LeftButton, {}, c + QPoint(-25, 14));
    m_pView->UpdateWindow();
    // Asks only that the drag moved the view at all and does not fix the sign or the scale of the
    // pan values.
    QVERIFY(m_pView->m_nPanX != 0 || m_pView->m_nPanY != 0);
    // Makes the last image comparison mean something: if the drag had not changed the picture, it
    // would equal the centred one with or without recentring.
    QVERIFY(m_pView->GetDrawImage() != centred);

    Click(IDC_RECENTER_PAN);
    QCOMPARE(m_pView->m_nPanX, 0);
    QCOMPARE(m_pView->m_nPanY, 0);
    QCOMPARE(m_pView->m_nZoom, 3);
    QVERIFY(m_pView->m_bPan);
    QCOMPARE(m_pView->GetDrawImage(), centred);
    QVERIFY(!m_pDoc->IsModified());
}

void TestPanel::refreshScreenRepaintsTheWholeForm()
{
    // A change nobody announced shows only after Refresh Screen.
    m_pDoc->AddLine(0, 0, 20, 20);
    // Adding to the document directly does not invalidate the form, so this finds nothing to paint
    // and the count keeps its old text.
    m_pView->UpdateWindow();
    QCOMPARE(Text(IDC_LINE_COUNT), QString("0 Lines"));
    QVERIFY(m_pView->OnCommand(IDC_REFRESH_SCREEN));
    // This is why the command goes through OnCommand and not Click(), which would already have
    // painted.
    QVERIFY(m_pView->IsDrawPending());
    m_pView->UpdateWindow();
    QCOMPARE(Text(IDC_LINE_COUNT), QString("1 Lines"));
    // The braces stand inside parentheses because the preprocessor would otherwise split the
    // QCOMPARE arguments at their commas.
    QCOMPARE(DocLines(), Lines({{0, 0, 20, 20}}));
}

// ---- Modify ----

void TestPanel::modifyButtonRunsTheDocumentsCommand()
{
    SetLines(kThree, 3);
    Click(IDC_PREVIOUS_LINE);
    QVERIFY(Enabled(IDC_MODIFY));
    // Queued before the click because the dialog is modal: Click() does not return until it has
    // closed, so the answer has to be ready by then. The lambda runs while the dialog is open, and
    // its IDC_X1 is the dialog's own box, not the form's.
    m_pSeam->AnswerDialog([](CDialog& dlg) {
        QCOMPARE(dlg.GetDlgItemText(IDC_X1), QString("-9"));
        QVERIFY(!dlg.IsDlgItemEnabled(IDC_CIRCLE_LIST));
        dlg.SetDlgItemText(IDC_Y2, "-12");
        CScriptedModalSeam::Click(dlg, IDOK);
    });
    Click(IDC_MODIFY);
    QCOMPARE(m_pSeam->Shown().size(), size_t(1));
    QCOMPARE(m_pSeam->Shown()[0].nIDTemplate, IDD_MODIFY);
    // Only Y2 was changed, from 12 to -12; the other three values come from the segment the dialog
    // was opened on.
    QCOMPARE(DocLines(), Lines({kThree[0], kThree[1], {-9, -10, 11, -12}}));
    QCOMPARE(m_pDoc->GetSelLine(), 2);
    QCOMPARE(m_pDoc->GetLastAdd(), int(CKestrovaDoc::addChange));
}

void TestPanel::modifyCommandIsRouted()
{
    // 32807 reaches the document through the command route; no menu item carries it.
    SetLines({}, 0);
    m_pSeam->AnswerDialogButton(IDOK);  // the notice: nothing to modify
    QVERIFY(m_pFrame->SendCommand(ID_MODIFY));
    QCOMPARE(m_pSeam->Shown().size(), size_t(1));
    QCOMPARE(m_pSeam->Shown()[0].nIDTemplate, IDD_NOTICE);
}

// ---- Undo after the panel ----

void TestPanel::undoAfterPreviousAndAdd()
{
    // Added through the boxes and the button and not by SetLines, so that Undo goes back over the
    // steps the panel itself makes.
    for (const QList<int>& l : kThree) {
        TypeSegment(l[0], l[1], l[2], l[3]);
        Click(IDC_ADD_LINE);
    }
    // The selection goes from 3 through 2 and 1 to 0.
    for (int i = 0; i < 3; ++i)
        Click(IDC_PREVIOUS_LINE);
    QCOMPARE(m_pDoc->GetSelLine(), 0);
    QVERIFY(m_pFrame->IsCommandEnabled(ID_EDIT_UNDO));  // choosing changed nothing

    TypeSegment(0, 0, 0, 5);
    Click(IDC_ADD_LINE);
    QCOMPARE(DocLines(), kThree + Lines({{0, 0, 0, 5}}));
    QCOMPARE(m_pDoc->GetSelLine(), 4);  // nothing highlighted
    QVERIFY(m_pFrame->SendCommand(ID_EDIT_UNDO));
    m_pView->UpdateWindow();
    QCOMPARE(DocLines(), kThree);
    // Undo leaves the selection at the count, 3, and not at 0 where it stood before the addition.
    QCOMPARE(m_pDoc->GetSelLine(), 3);
    QCOMPARE(m_pDoc->GetUndoName(), std::string("Add Line"));  // the three before it
    QCOMPARE(Text(IDC_LINE_COUNT), QString("3 Lines"));
}

void TestPanel::afterAddingNothingIsChosen_data()
{
    QTest::addColumn<bool>("bMouse");
    QTest::newRow("Add Line") << false;
    QTest::newRow("a line drawn with the mouse") << true;
}

// A segment chosen in the middle of the list, then one added: nothing is highlighted and Delete
// Line has nothing to remove until a segment is chosen again.
void TestPanel::afterAddingNothingIsChosen()
{
    QFETCH(bool, bMouse);
    SetLines(kThree, 3);
    // Two steps back from 3 select index 1, in the middle, so that neither end of the list can
    // hide a selection that was left behind.
    Click(IDC_PREVIOUS_LINE);
    Click(IDC_PREVIOUS_LINE);
    QCOMPARE(m_pDoc->GetSelLine(), 1);
    if (bMouse) {
        // A straight drag of 20 pixels up from the centre draws one segment. The check of the
        // count below makes sure that it was added.
        const QPoint c = m_pView->m_ptCenter;
        QTest::mousePress(m_pView, Qt::LeftButton, {}, c);
        QTest::mouseMove(m_pView, c + QPoint(0, -20));
        QTest::mouseRelease(m_pView, Qt::LeftButton, {}, c + QPoint(0, -20));
    } else {
        TypeSegment(0, 0, 0, 20);
        Click(IDC_ADD_LINE);
    }
    m_pView->UpdateWindow();
    QCOMPARE(m_pDoc->GetLineCount(), 4);
    const QImage image = m_pView->GetDrawImage();
    // The view keeps its colours as COLORREF, with the channels in another order than QRgb, so the
    // value is rebuilt channel by channel before it is compared with pixels.
    const QRgb rgbSelect = qRgb(GetRValue(m_pView->m_crSelect), GetGValue(m_pView->m_crSelect),
                                GetBValue(m_pView->m_crSelect));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QVERIFY2(image.pixel(x, y) != rgbSelect, "a segment is highlighted");
    const Lines before = DocLines();
    // Delete Line is still enabled in this state, as the walk above shows, so the click does reach
    // the handler, which finds nothing selected and removes nothing.
    Click(IDC_DELETE_LINE);
    QCOMPARE(DocLines(), before);
}

void TestPanel::choosingKeepsTheHistory_data()
{
    QTest::addColumn<QList<int>>("buttons");
    QTest::newRow("Previous") << QList<int>{IDC_PREVIOUS_LINE};
    // With three segments the selection goes 3, 2, 1, 2.
    QTest::newRow("Previous twice, then Next") << QList<int>{IDC_PREVIOUS_LINE, IDC_PREVIOUS_LINE, IDC_NEXT_LINE};
    // The first Next returns from 2 to 3 and turns the button off, so the second one clicks a
    // disabled button.
    QTest::newRow("Next past the end") << QList<int>{IDC_PREVIOUS_LINE, IDC_NEXT_LINE, IDC_NEXT_LINE};
}

// Undo and Redo are as they were after any stepping of the selection.
void TestPanel::choosingKeepsTheHistory()
{
    QFETCH(QList<int>, buttons);
    for (const QList<int>& l : kThree) {
        TypeSegment(l[0], l[1], l[2], l[3]);
        Click(IDC_ADD_LINE);
    }
    for (int nID : buttons)
        Click(nID);
    // Checked before any Undo: if stepping were recorded as a change, or dropped the history, the
    // Undo below would not take back the third addition.
    QVERIFY(m_pFrame->IsCommandEnabled(ID_EDIT_UNDO));
    QVERIFY(!m_pFrame->IsCommandEnabled(ID_EDIT_REDO));
    QVERIFY(m_pFrame->SendCommand(ID_EDIT_UNDO));
    m_pView->UpdateWindow();
    QCOMPARE(DocLines(), kThree.mid(0, 2));
    // The same steps again, now over two segments and with something to redo. Any change to the
    // document recorded here would be expected to cost the Redo checked next.
    for (int nID : buttons)
        Click(nID);
    QVERIFY(m_pFrame->IsCommandEnabled(ID_EDIT_REDO));
    QVERIFY(m_pFrame->SendCommand(ID_EDIT_REDO));
    QCOMPARE(DocLines(), kThree);
}

void TestPanel::addLineRefusesWhatModifyRefuses_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("field");  // the box at fault: 0 to 3 for X1 to Y2
    // Two messages for two kinds of fault: text that is not a whole number, and a number outside
    // -99 to 99.
    const QString strInteger = QStringLiteral("Please enter an integer.");
    const QString strRange = QStringLiteral("Please enter an integer between -99 and 99.");
    // X1, X2 and Y2 are all wrong here, and the first of them is reported. The next row corrects
    // X1 and expects X2 to be named before Y2, so the boxes are checked in the order of
    // kLineEdits.
    QTest::newRow("letters first") << QStringList{"abc", "7", "1e3", "200"} << strInteger << 0;
    QTest::newRow("an exponent") << QStringList{"5", "7", "1e3", "200"} << strInteger << 2;
    QTest::newRow("out of range") << QStringList{"5", "7", "9", "200"} << strRange << 3;
    // One below the lowest value allowed, so the limit itself is tested.
    QTest::newRow("-100") << QStringList{"-100", "0", "0", "0"} << strRange << 0;
    QTest::newRow("a number and more") << QStringList{"1x", "0", "0", "5"} << strInteger << 0;
    // An empty box counts as a fault as soon as another one is filled, whereas four empty boxes
    // are passed over without a message.
    QTest::newRow("one box left empty") << QStringList{"5", "", "3", "4"} << strInteger << 1;
    QTest::newRow("a sign alone") << QStringList{"5", "-", "3", "4"} << strInteger << 1;
}

void TestPanel::addLineRefusesWhatModifyRefuses()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    QFETCH(int, field);
    SetLines(kThree, 3);
    Type(typed);
    // One answer for the click and one for the Return key further down. cleanup() fails if either
    // is not used.
    m_pSeam->AnswerMessageBox(IDOK);
    m_pSeam->AnswerMessageBox(IDOK);
    Click(IDC_ADD_LINE);
    QCOMPARE(DocLines(), kThree);
    QVERIFY(!m_pDoc->IsModified());
    // The refused text stays in all four boxes, so that the player corrects one entry and does not
    // type the segment again.
    QCOMPARE(Boxes(), typed);
    QCOMPARE(m_pSeam->Shown().size(), std::size_t(1));
    QCOMPARE(m_pSeam->Shown()[0].strText, message);
    auto* pEdit = qobject_cast<QLineEdit*>(m_pView->GetDlgItem(kLineEdits[field]));
    QCOMPARE(m_pFrame->focusWidget(), pEdit);
    // The whole text of the box at fault is selected, so typing replaces it.
    QCOMPARE(pEdit->selectedText(), typed[field]);
    // Enter in a box reads them the same way.
    QTest::keyClick(m_pView->GetDlgItem(IDC_X1), Qt::Key_Return);
    QCOMPARE(DocLines(), kThree);
    QCOMPARE(m_pSeam->Shown().size(), std::size_t(2));
}

void TestPanel::undoAfterModify()
{
    for (const QList<int>& l : kThree) {
        TypeSegment(l[0], l[1], l[2], l[3]);
        Click(IDC_ADD_LINE);
    }
    Click(IDC_PREVIOUS_LINE);
    Click(IDC_PREVIOUS_LINE);
    QCOMPARE(m_pDoc->GetSelLine(), 1);
    m_pSeam->AnswerDialog([](CDialog& dlg) {
        dlg.SetDlgItemText(IDC_X1, "50");
        CScriptedModalSeam::Click(dlg, IDOK);
    });
    Click(IDC_MODIFY);
    // The changed segment is not put back at index 1: the old one is removed and {50, 6, 7, 8} is
    // added at the end, with X1 from the dialog and the rest from the old segment.
    QCOMPARE(DocLines(), Lines({kThree[0], kThree[2], {50, 6, 7, 8}}));
    QVERIFY(m_pFrame->IsCommandEnabled(ID_EDIT_UNDO));

    // Without this the flag would still be set from the additions, and the check after Undo could
    // not show that Undo sets it.
    m_pDoc->SetModifiedFlag(false);  // as after a save
    QVERIFY(m_pFrame->SendCommand(ID_EDIT_UNDO));
    m_pView->UpdateWindow();
    // The replacement goes and the segment it replaced is back in its place, still selected.
    QCOMPARE(DocLines(), kThree);
    QCOMPARE(m_pDoc->GetSelLine(), 1);
    QVERIFY(m_pDoc->IsModified());
    // The additions before the Modify are next.
    QVERIFY(m_pFrame->IsCommandEnabled(ID_EDIT_UNDO));
    QVERIFY(m_pFrame->SendCommand(ID_EDIT_UNDO));
    // The second Undo takes back the third addition, so the Modify took up a single step in the
    // history.
    QCOMPARE(DocLines(), Lines({kThree[0], kThree[1]}));
}

// ---- Focus and counters ----

void TestPanel::disabledButtonHandsFocusToX1_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<int>("nSel");
    QTest::addColumn<int>("nButton");
    // One row for each button that can turn off under its own press: 1 goes to 0, 2 goes to the
    // count 3, and the only segment is deleted.
    QTest::newRow("Previous reaches the first") << kThree << 1 << int(IDC_PREVIOUS_LINE);
    QTest::newRow("Next passes the last") << kThree << 2 << int(IDC_NEXT_LINE);
    QTest::newRow("Delete takes the last segment") << Lines{{1, 2, 3, 4}} << 0 << int(IDC_DELETE_LINE);
}

void TestPanel::disabledButtonHandsFocusToX1()
{
    QFETCH(Lines, lines);
    QFETCH(int, nSel);
    QFETCH(int, nButton);
    SetLines(lines, nSel);
    if (nButton == IDC_NEXT_LINE)
        m_pView->EnableDlgItem(IDC_NEXT_LINE, true);  // as Previous left it
    QWidget* pButton = m_pView->GetDlgItem(nButton);
    // A disabled button takes no focus and no key press, so the rest would prove nothing if the
    // button did not start enabled.
    QVERIFY(pButton && pButton->isEnabled());
    pButton->setFocus(Qt::TabFocusReason);
    QCOMPARE(m_pFrame->focusWidget(), pButton);

    // The keyboard presses the button; it turns itself off (or the paint after it does).
    QTest::keyClick(pButton, Qt::Key_Space);
    m_pView->UpdateWindow();
    QVERIFY(!pButton->isEnabled());
    QCOMPARE(m_pFrame->focusWidget(), m_pView->GetDlgItem(IDC_X1));

    // One more Space lands in the box, not on Delete Line or Modify.
    const Lines before = DocLines();
    // Sent to whatever now has the focus. Had the focus moved on to Delete Line, a segment would
    // be lost, and on Modify a dialog would be recorded; the two checks below cover both.
    QTest::keyClick(m_pFrame->focusWidget(), Qt::Key_Space);
    m_pView->UpdateWindow();
    QCOMPARE(DocLines(), before);
    QVERIFY(m_pSeam->Shown().empty());
}

void TestPanel::countersShowWhole_data()
{
    QTest::addColumn<int>("nLines");
    QTest::addColumn<int>("nCircles");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("123 lines, 10 circles") << 123 << 10;
    // Six digits make the label much wider than its starting text, which is what puts the growth
    // checks below to the test.
    QTest::newRow("100000 lines, 150 circles") << 100000 << 150;
}

void TestPanel::countersShowWhole()
{
    QFETCH(int, nLines);
    QFETCH(int, nCircles);
    auto* pLines = qobject_cast<QLabel*>(m_pView->GetDlgItem(IDC_LINE_COUNT));
    auto* pCircles = qobject_cast<QLabel*>(m_pView->GetDlgItem(IDC_CIRCLE_COUNT));
    QVERIFY(pLines && pCircles);
    // Taken before anything is added, as the place each label has to grow from.
    const int nLinesCentre = pLines->geometry().center().x();
    const int nCirclesLeft = pCircles->x();

    for (int i = 0; i < nLines; ++i)
        m_pDoc->AddLine(i % 50, 1, i % 50, 2);
    // Radii from 5 to 44, repeating every 40 circles. Only the number of circles matters for the
    // label.
    for (int i = 0; i < nCircles; ++i)
        m_pDoc->AddCircle(m_pView->m_ptCenter.x(), m_pView->m_ptCenter.y(), 5 + i % 40, 1);
    // The additions went to the document directly, so the form has to be told before the paint can
    // bring the two labels up to date.
    m_pView->InvalidateForm();
    m_pView->UpdateWindow();

    const QRect rcForm(QPoint(0, 0), m_pView->GetFormSize());
    for (auto [pLabel, strText] : {std::pair{pLines, QString::asprintf("%d Lines", nLines)},
                                   std::pair{pCircles, QString::asprintf("%d Circles", nCircles)}}) {
        QCOMPARE(pLabel->text(), strText);
        // One line, the whole text inside the label, the label inside the form.
        const QFontMetrics metrics = pLabel->fontMetrics();
        // Passes when the label does not wrap at all, or when the text at the label's width needs
        // no more than the height of one line.
        QVERIFY2(pLabel->heightForWidth(pLabel->width()) <= metrics.height() || !pLabel->wordWrap(),
                 qPrintable(strText));
        QVERIFY2(metrics.horizontalAdvance(strText) <= pLabel->contentsRect().width(), qPrintable(strText));
        QVERIFY2(pLabel->height() >= metrics.height(), qPrintable(strText));
        QVERIFY2(rcForm.contains(pLabel->geometry()), qPrintable(strText));
    }
    // Each grows from where it stood: the centred one both ways, the left-aligned one rightwards.
    QVERIFY(qAbs(pLines->geometry().center().x() - nLinesCentre) <= 1);
    QCOMPARE(pCircles->x(), nCirclesLeft);
    // The centred label also grows to the right, so a long line count could otherwise run into the
    // circle count.
    QVERIFY(!pLines->geometry().intersects(pCircles->geometry()));
}

// ---- Keys in the boxes ----

void TestPanel::enterInABoxAddsTheSegment_data()
{
    QTest::addColumn<int>("nBox");
    QTest::addColumn<int>("nKey");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<Lines>("added");
    const QStringList segment{"-12", "3", "7", "0"};
    QTest::newRow("Return in X1") << int(IDC_X1) << int(Qt::Key_Return) << segment << Lines{{-12, 3, 7, 0}};
    QTest::newRow("Return in Y1") << int(IDC_Y1) << int(Qt::Key_Return) << segment << Lines{{-12, 3, 7, 0}};
    QTest::newRow("Return in X2") << int(IDC_X2) << int(Qt::Key_Return) << segment << Lines{{-12, 3, 7, 0}};
    QTest::newRow("Return in Y2") << int(IDC_Y2) << int(Qt::Key_Return) << segment << Lines{{-12, 3, 7, 0}};
    // The keypad key has its own key code, Key_Enter and not Key_Return, and has to be accepted as
    // well.
    QTest::newRow("keypad Enter in Y2") << int(IDC_Y2) << int(Qt::Key_Enter) << segment << Lines{{-12, 3, 7, 0}};
    // The blank before the last 0 still reads as zero, so this is the empty segment and the boxes
    // have to keep the text exactly as typed.
    QTest::newRow("all zero adds nothing")
        << int(IDC_X2) << int(Qt::Key_Return) << QStringList{"0", "0", "0", " 0"} << Lines{};
}

void TestPanel::enterInABoxAddsTheSegment()
{
    QFETCH(int, nBox);
    QFETCH(int, nKey);
    QFETCH(QStringList, typed);
    QFETCH(Lines, added);
    // From the state after Previous, so that every change Add Line makes shows.
    SetLines(kThree, 3);
    // Selects index 2 and turns Next on. An addition then has to change the selection, the boxes
    // and Next, and a refused one has to leave all three.
    Click(IDC_PREVIOUS_LINE);
    QCOMPARE(m_pDoc->GetSelLine(), 2);
    Type(typed);
    QWidget* pBox = m_pView->GetDlgItem(nBox);
    pBox->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(pBox, Qt::Key(nKey));
    m_pView->UpdateWindow();

    QCOMPARE(DocLines(), kThree + added);
    // The focus stays in the box the key was pressed in, so that the next segment can be typed
    // without the mouse.
    QCOMPARE(m_pFrame->focusWidget(), pBox);
    if (added.isEmpty()) {
        QCOMPARE(Boxes(), typed);
        QCOMPARE(m_pDoc->GetSelLine(), 2);
        QVERIFY(Enabled(IDC_NEXT_LINE));
        QVERIFY(!m_pDoc->IsModified());
        return;
    }
    // What a press of Add Line does: boxes cleared, Next off, Previous on, nothing highlighted.
    QCOMPARE(Boxes(), QStringList({"", "", "", ""}));
    // The new count, so the added segment at index 3 is not selected.
    QCOMPARE(m_pDoc->GetSelLine(), 4);
    QVERIFY(!Enabled(IDC_NEXT_LINE));
    QVERIFY(Enabled(IDC_PREVIOUS_LINE));
    QVERIFY(m_pDoc->IsModified());
    QCOMPARE(Text(IDC_LINE_COUNT), QStringLiteral("4 Lines"));
    QVERIFY(m_pFrame->IsCommandEnabled(ID_EDIT_UNDO));
}

void TestPanel::escapeLeavesTheBoxes()
{
    SetLines(kThree, 3);
    const QStringList typed{"-12", "3", "7", "0"};
    Type(typed);
    // The text is typed once, before the loop, so a box cleared by Escape at any turn would fail
    // this check and those of the turns after it.
    for (int nID : kLineEdits) {
        QWidget* pBox = m_pView->GetDlgItem(nID);
        pBox->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(pBox, Qt::Key_Escape);
        m_pView->UpdateWindow();
        QCOMPARE(Boxes(), typed);
        QCOMPARE(m_pFrame->focusWidget(), pBox);
    }
    QCOMPARE(DocLines(), kThree);
    QVERIFY(!m_pDoc->IsModified());
    // The button itself still adds, once.
    Click(IDC_ADD_LINE);
    // Exactly one more segment, with the values typed before the four Escapes. The outer
    // parentheses keep the commas in the braces from splitting the macro's arguments.
    QCOMPARE(DocLines(), (kThree + Lines{{-12, 3, 7, 0}}));
}

// Supplies main() with the application object the widgets need. The moc file is included after it
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestPanel)
#include "test_panel.moc"
