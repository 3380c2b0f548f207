// The Modify Line/Circle dialog driven for real through the scripted modal seam, on its own and
// through the document's Modify command: the three modes, the list's text, the checks with their
// messages and focus, the circle choice and what Apply and Cancel do to the document.

#include "dialogs/docpromptsui.h"
#include "dialogs/modifydlg.h"

#include "doc/kestrovadoc.h"
#include "framework/widgets/cmdui.h"
#include "res/kestrovares.h"
#include "res/resource.h"
#include "support/scriptedseam.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Exercises the dialog that edits one segment and one circle, at two levels. The first group fills
// a CModifyData, runs RunModifyDialog and reads the same structure back. The second prepares a
// document in CModifyFixture and calls OnModify, which reaches the dialog through the installed
// prompts. At both levels the answers are queued in the scripted seam before the modal call, run
// in turn as dialogs and boxes open, and the seam's records are checked afterwards. Document cases
// settle the fixture first, so that the modified flag and the repaint count show the Modify alone.
const QString kNoLine = QStringLiteral("No Line Selected! You must first select a line.");
const QString kNotInteger = QStringLiteral("Please enter an integer.");
const QString kRange = QStringLiteral("Please enter an integer between -99 and 99.");

// The two sides of the dialog, each enabled or disabled as a whole by the mode.
constexpr int kLineEdits[] = {IDC_X1, IDC_Y1, IDC_X2, IDC_Y2};
constexpr int kCircleSide[] = {IDC_CIRCLE_LIST, IDC_CIRCLE_X, IDC_CIRCLE_Y, IDC_CIRCLE_R};

// The cast gives null when the ID is not a line edit, which Type checks before it uses the result.
QLineEdit* Edit(CDialog& dlg, int nID) { return qobject_cast<QLineEdit*>(dlg.GetDlgItem(nID)); }
QComboBox* List(CDialog& dlg) { return qobject_cast<QComboBox*>(dlg.GetDlgItem(IDC_CIRCLE_LIST)); }

// Replaces an edit's text by typing, as a user does.
void Type(CDialog& dlg, int nID, const QString& strText)
{
    QLineEdit* pEdit = Edit(dlg, nID);
    QVERIFY(pEdit);
    pEdit->setFocus();
    pEdit->selectAll();
    // Delete clears the selected text by itself, so an empty strText leaves the box empty. Without
    // it the "empty" row of typedValues would keep the old number.
    QTest::keyClick(pEdit, Qt::Key_Delete);
    QTest::keyClicks(pEdit, strText);
}

void Choose(CDialog& dlg, int nIndex) { CScriptedModalSeam::Choose(dlg, IDC_CIRCLE_LIST, nIndex); }

// Reads the texts in the order of the IDs given, so that one comparison covers several boxes and
// shows them together on failure.
QStringList Texts(CDialog& dlg, std::initializer_list<int> ids)
{
    QStringList texts;
    for (int nID : ids)
        texts << dlg.GetDlgItemText(nID);
    return texts;
}

QStringList ListItems(CDialog& dlg)
{
    QStringList items;
    for (int i = 0; i < List(dlg)->count(); ++i)
        items << List(dlg)->itemText(i);
    return items;
}

// Stands in for a real view and counts the document's update calls, whatever their arguments. The
// count is public so that a test can reset it between steps.
class CCountingView : public CViewBase {
public:
    void OnUpdate(CViewBase*, long) override { ++m_nUpdates; }
    int m_nUpdates = 0;
};

// A document with the editor's prompts installed and a view that counts repaint requests.
struct CModifyFixture {
    // The former prompts are kept because the setting lies outside the fixture and has to be put
    // back when it ends.
    CModifyFixture()
    {
        m_pOldPrompts = SetDocPrompts(&m_prompts);
        m_doc.AddView(&m_view);
        m_doc.SetOriginX(kOrigin);
        m_doc.SetOriginY(kOrigin);
    }
    // The document must let go of the view, and the prompts setting of m_prompts, before these
    // members are destroyed; otherwise a pointer to a dead object would stay behind.
    ~CModifyFixture()
    {
        m_doc.RemoveView(&m_view);
        SetDocPrompts(m_pOldPrompts);
    }
    // A circle as the mouse makes it at 100 %, about a centre in units.
    void AddCircle(int x, int y, int r) { m_doc.AddCircle(kOrigin + x, kOrigin - y, r, 1); }
    // The document as the user left it after saving: nothing to undo, not modified, no repaints yet.
    void Settle()
    {
        m_doc.ForgetLastAddition();
        m_doc.SetModifiedFlag(false);
        // Reset last, so that a repaint caused by the two calls above is not counted against the
        // Modify.
        m_view.m_nUpdates = 0;
    }
    // The coordinates are copied out, not the pointers, so a snapshot taken before a Modify keeps
    // its values when segments are removed or replaced.
    QList<QList<int>> Lines() const
    {
        QList<QList<int>> lines;
        for (int i = 0; i < m_doc.GetLineCount(); ++i) {
            const CLine* p = m_doc.GetLine(i);
            lines << QList<int>{p->m_x1, p->m_y1, p->m_x2, p->m_y2};
        }
        return lines;
    }
    // Each entry is x, y, radius and number, the order the expected lists of the tables use. The
    // centre is in units, not in the mouse's pixels.
    QList<QList<int>> Circles() const
    {
        QList<QList<int>> circles;
        for (int i = 0; i < m_doc.GetCircleCount(); ++i) {
            const CCircle* p = m_doc.GetCircle(i);
            circles << QList<int>{p->GetX(), p->GetY(), p->GetR(), p->GetNumber()};
        }
        return circles;
    }

    // Both origins have this value. AddCircle turns the unit centre (5, 5) into the point (375,
    // 365): y is subtracted because it grows upwards in units and downwards on the screen.
    static constexpr int kOrigin = 370;
    // Declared first, the seam is there before the document and is destroyed after it. The view
    // likewise outlives the document that refers to it.
    CScriptedModalSeam m_seam;
    CCountingView m_view;
    CKestrovaDoc m_doc;
    CDocPromptsUi m_prompts;
    CDocPrompts* m_pOldPrompts = nullptr;
};

// A macro and not a function, so that a failure returns from the test itself, is reported at the
// test's own line and lists the seam's messages.
#define VERIFY_NO_SEAM_FAILURES(seam) QVERIFY2((seam).Failures().isEmpty(), qPrintable((seam).Failures().join('\n')))
}  // namespace

using Lines = QList<QList<int>>;

class TestModifyDlg : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitKestrovaResources(); }

    // The dialog on its own.
    void modes_data();
    void modes();
    void listText();
    void typedValues_data();
    void typedValues();
    void exchangeOrderStopsAtTheFirstFailure();
    void chosenCircleFollowsTheList();
    void cancelHandsNothingBack();

    // Through the document's Modify command.
    void nothingToModify();
    void applyUnchangedChangesNothing();
    void cancelAfterEditingChangesNothing();
    void changedSegmentMovesToTheEnd_data();
    void changedSegmentMovesToTheEnd();
    void circleRebuiltOrRemoved_data();
    void circleRebuiltOrRemoved();
    void secondCircleChosenDiscardsTheFirstsEdits();
    void rebuiltCircleListedLast();
    void valueFromAFileBlocksApply();
    void undoPutsBackWhatModifyReplaced_data();
    void undoPutsBackWhatModifyReplaced();
    void undoAfterModifyThenRedo();
};

// ---- The dialog on its own ----

void TestModifyDlg::modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("lineEnabled");
    QTest::addColumn<bool>("circleEnabled");
    QTest::addColumn<int>("focus");
    // With the segment's boxes disabled the focus goes to the button; in the other two modes it
    // starts in X1.
    QTest::newRow("circles only") << int(CModifyData::modeCircles) << false << true << IDOK;
    QTest::newRow("segment only") << int(CModifyData::modeLine) << true << false << IDC_X1;
    QTest::newRow("both") << int(CModifyData::modeBoth) << true << true << IDC_X1;
}

void TestModifyDlg::modes()
{
    QFETCH(int, mode);
    QFETCH(bool, lineEnabled);
    QFETCH(bool, circleEnabled);
    QFETCH(int, focus);

    CModifyData data;
    data.m_nMode = CModifyData::Mode(mode);
    // Values are given just for the side that the mode uses. The other side keeps the structure's
    // initial values, which the dialog must show as zeros.
    if (mode != CModifyData::modeCircles) {
        data.m_nX1 = -3;
        data.m_nY1 = 4;
        data.m_nX2 = 5;
        data.m_nY2 = -6;
    }
    if (mode != CModifyData::modeLine)
        data.m_circles = {{7, -8, 9}, {1, 2, 3}};

    CScriptedModalSeam seam;
    seam.AnswerDialog([&](CDialog& dlg) {
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Modify Line/Circle"));
        for (int nID : kLineEdits)
            QCOMPARE(dlg.IsDlgItemEnabled(nID), lineEnabled);
        for (int nID : kCircleSide)
            QCOMPARE(dlg.IsDlgItemEnabled(nID), circleEnabled);
        QCOMPARE(dlg.focusWidget(), dlg.GetDlgItem(focus));
        const QStringList line = Texts(dlg, {IDC_X1, IDC_Y1, IDC_X2, IDC_Y2});
        const QStringList circle = Texts(dlg, {IDC_CIRCLE_X, IDC_CIRCLE_Y, IDC_CIRCLE_R});
        if (mode == CModifyData::modeCircles) {
            QCOMPARE(line, QStringList({"0", "0", "0", "0"}));
            // The first circle is filled in without a choice from the list.
            QCOMPARE(circle, QStringList({"7", "-8", "9"}));
            QCOMPARE(List(dlg)->currentIndex(), 0);
        } else if (mode == CModifyData::modeLine) {
            QCOMPARE(line, QStringList({"-3", "4", "5", "-6"}));
            QCOMPARE(circle, QStringList({"0", "0", "0"}));
            QCOMPARE(List(dlg)->count(), 0);
            // An empty list has no current item, which Qt reports as -1.
            QCOMPARE(List(dlg)->currentIndex(), -1);
        } else {
            QCOMPARE(line, QStringList({"-3", "4", "5", "-6"}));
            QCOMPARE(circle, QStringList({"7", "-8", "9"}));
        }
        CScriptedModalSeam::Click(dlg, IDOK);
    });
    QCOMPARE(RunModifyDialog(data), IDOK);
    VERIFY_NO_SEAM_FAILURES(seam);
    QCOMPARE(seam.Shown().size(), size_t(1));
    QCOMPARE(seam.Shown()[0].nIDTemplate, IDD_MODIFY);
    // Apply without an edit must not mark the circle as changed, since the document would
    // otherwise rebuild it.
    QVERIFY(!data.m_bCircleChanged);
}

void TestModifyDlg::listText()
{
    CModifyData data;
    // The values differ in width on purpose. Numbers are padded to two places but not cut, so 5
    // shows as " 5", while -3 and 123 stay as they are. The value 123 also shows that the list
    // takes numbers beyond the range that Apply accepts.
    data.m_circles = {{-3, 12, 20}, {5, 6, 7}, {123, -45, -99}};
    QStringList items;
    CScriptedModalSeam seam;
    seam.AnswerDialog([&](CDialog& dlg) {
        items = ListItems(dlg);
        // Cancel is enough here, because the items were copied while the dialog was open.
        CScriptedModalSeam::Click(dlg, IDCANCEL);
    });
    RunModifyDialog(data);
    VERIFY_NO_SEAM_FAILURES(seam);
    QCOMPARE(items, QStringList({" 1     c=-3,12     r=20", " 2     c= 5, 6     r= 7", " 3     c=123,-45     r=-99"}));
}

void TestModifyDlg::typedValues_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");  // empty: Apply passes
    QTest::addColumn<int>("value");

    QTest::newRow("1x") << IDC_X1 << "1x" << kNotInteger << 0;
    QTest::newRow("empty") << IDC_Y2 << "" << kNotInteger << 0;
    QTest::newRow("minus alone") << IDC_CIRCLE_X << "-" << kNotInteger << 0;
    QTest::newRow("100") << IDC_Y2 << "100" << kRange << 0;
    QTest::newRow("-100") << IDC_CIRCLE_R << "-100" << kRange << 0;
    // All digits but too large for an int: it must be reported as out of range, not as something
    // other than an integer.
    QTest::newRow("beyond an int") << IDC_X2 << "99999999999" << kRange << 0;
    QTest::newRow("99") << IDC_Y1 << "99" << QString() << 99;
    QTest::newRow("-99") << IDC_CIRCLE_Y << "-99" << QString() << -99;
    // Blanks on either side and a plus sign are accepted, and the value handed back is plain 42.
    QTest::newRow("blanks and a sign") << IDC_X2 << "  +42  " << QString() << 42;
    // The radius has the same range as the coordinates, so negative values pass.
    QTest::newRow("negative radius") << IDC_CIRCLE_R << "-5" << QString() << -5;
}

void TestModifyDlg::typedValues()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(int, value);

    // The four coordinates differ from each other, so a value that lands in the wrong field shows
    // up.
    CModifyData data;
    data.m_nX1 = 1;
    data.m_nY1 = 2;
    data.m_nX2 = 3;
    data.m_nY2 = 4;
    data.m_circles = {{10, 11, 12}};
    CScriptedModalSeam seam;
    bool bStayedOpen = false;
    QWidget* pFocus = nullptr;
    QString strSelected;
    seam.AnswerDialog([&](CDialog& dlg) {
        Type(dlg, id, text);
        // An answer for a message box is queued just for the rows that expect one. It has to be
        // there before the click, as the box opens during it.
        if (!message.isEmpty())
            seam.AnswerMessageBox(IDOK);
        CScriptedModalSeam::Click(dlg, IDOK);
        // The row passed the checks and the dialog has closed itself, so there is nothing more to
        // look at.
        if (dlg.IsEnded())
            return;
        // These results are copied to locals because the comparisons below run after the dialog
        // has ended.
        bStayedOpen = true;
        pFocus = dlg.focusWidget();
        strSelected = Edit(dlg, id)->selectedText();
        QCOMPARE(pFocus, dlg.GetDlgItem(id));
        // After a refusal the dialog is still open, and only this click lets RunModifyDialog
        // return.
        CScriptedModalSeam::Click(dlg, IDCANCEL);
    });
    const int nResult = RunModifyDialog(data);
    VERIFY_NO_SEAM_FAILURES(seam);

    if (message.isEmpty()) {
        QCOMPARE(nResult, IDOK);
        QCOMPARE(seam.Shown().size(), size_t(1));
        // The map leads from the edited control to the field it fills. It is built after the run,
        // since it copies the values.
        const std::map<int, int> values = {{IDC_X1, data.m_nX1},
                                           {IDC_Y1, data.m_nY1},
                                           {IDC_X2, data.m_nX2},
                                           {IDC_Y2, data.m_nY2},
                                           {IDC_CIRCLE_X, data.m_nCircleX},
                                           {IDC_CIRCLE_Y, data.m_nCircleY},
                                           {IDC_CIRCLE_R, data.m_nCircleR}};
        QCOMPARE(values.at(id), value);
        return;
    }
    QCOMPARE(nResult, IDCANCEL);
    QVERIFY(bStayedOpen);
    // Records stand in the order of opening: the dialog is 0 and the box that opened over it is 1.
    QCOMPARE(seam.Shown().size(), size_t(2));
    const CScriptedModalSeam::Record& box = seam.Shown()[1];
    QCOMPARE(box.kind, CScriptedModalSeam::MessageBoxKind);
    QCOMPARE(box.strText, message);
    QCOMPARE(box.nType, MB_OK | MB_ICONEXCLAMATION);
    // The whole refused text is selected, so the next key typed replaces it.
    QCOMPARE(strSelected, text);
    // Cancelled: the values as they came in.
    QCOMPARE(data.m_nX1, 1);
    QCOMPARE(data.m_nY2, 4);
    // The dialog showed 12 for the radius, but that came from the list of circles. This field is
    // filled by Apply, so after Cancel it still has its initial 0.
    QCOMPARE(data.m_nCircleR, 0);
}

void TestModifyDlg::exchangeOrderStopsAtTheFirstFailure()
{
    // The boxes are read X1, X2, Y1, Y2, not in their tab order: a bad Y1 is reported only after
    // X2 passes.
    CModifyData data;
    CScriptedModalSeam seam;
    QList<QWidget*> focus;
    seam.AnswerDialog([&](CDialog& dlg) {
        // Three boxes are wrong at once, and each Apply reports just one: first X2 with "1x", then
        // Y1 with 100, then the radius with "abc". The fourth Apply finds nothing wrong and closes
        // the dialog, so it has no answer queued.
        Type(dlg, IDC_Y1, "100");
        Type(dlg, IDC_X2, "1x");
        Type(dlg, IDC_CIRCLE_R, "abc");
        seam.AnswerMessageBox(IDOK);
        CScriptedModalSeam::Click(dlg, IDOK);
        focus << dlg.focusWidget();
        Type(dlg, IDC_X2, "7");
        seam.AnswerMessageBox(IDOK);
        CScriptedModalSeam::Click(dlg, IDOK);
        focus << dlg.focusWidget();
        Type(dlg, IDC_Y1, "-8");
        seam.AnswerMessageBox(IDOK);
        CScriptedModalSeam::Click(dlg, IDOK);
        focus << dlg.focusWidget();
        Type(dlg, IDC_CIRCLE_R, "9");
        CScriptedModalSeam::Click(dlg, IDOK);
        // Compared inside the answer, while the dialog is there to give the expected controls.
        QCOMPARE(focus,
                 QList<QWidget*>({dlg.GetDlgItem(IDC_X2), dlg.GetDlgItem(IDC_Y1), dlg.GetDlgItem(IDC_CIRCLE_R)}));
    });
    QCOMPARE(RunModifyDialog(data), IDOK);
    VERIFY_NO_SEAM_FAILURES(seam);
    QStringList messages;
    // The records also hold the dialog itself, so the message boxes are picked out by kind.
    for (const auto& record : seam.Shown())
        if (record.kind == CScriptedModalSeam::MessageBoxKind)
            messages << record.strText;
    QCOMPARE(messages, QStringList({kNotInteger, kRange, kNotInteger}));
    QCOMPARE(QList<int>({data.m_nX2, data.m_nY1, data.m_nCircleR}), QList<int>({7, -8, 9}));
}

void TestModifyDlg::chosenCircleFollowsTheList()
{
    CModifyData data;
    data.m_circles = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    CScriptedModalSeam seam;
    seam.AnswerDialog([&](CDialog& dlg) {
        // This edit must be lost: choosing another circle loads that circle's values over whatever
        // was typed.
        Type(dlg, IDC_CIRCLE_R, "30");
        Choose(dlg, 2);
        QCOMPARE(Texts(dlg, {IDC_CIRCLE_X, IDC_CIRCLE_Y, IDC_CIRCLE_R}), QStringList({"7", "8", "9"}));
        Choose(dlg, 1);
        QCOMPARE(Texts(dlg, {IDC_CIRCLE_X, IDC_CIRCLE_Y, IDC_CIRCLE_R}), QStringList({"4", "5", "6"}));
        // One box is edited after the last choice, so the result 4, -50, 6 mixes the typed y with
        // the chosen circle's own x and radius.
        Type(dlg, IDC_CIRCLE_Y, "-50");
        CScriptedModalSeam::Click(dlg, IDOK);
    });
    QCOMPARE(RunModifyDialog(data), IDOK);
    VERIFY_NO_SEAM_FAILURES(seam);
    // The index counts from zero, so this is the second circle, the one chosen last.
    QCOMPARE(data.m_nSelCircle, 1);
    QVERIFY(data.m_bCircleChanged);
    QCOMPARE(QList<int>({data.m_nCircleX, data.m_nCircleY, data.m_nCircleR}), QList<int>({4, -50, 6}));
}

void TestModifyDlg::cancelHandsNothingBack()
{
    CModifyData data;
    data.m_nX1 = 5;
    data.m_circles = {{1, 2, 3}, {4, 5, 6}};
    CScriptedModalSeam seam;
    seam.AnswerDialog([&](CDialog& dlg) {
        Type(dlg, IDC_X1, "-9");
        Choose(dlg, 1);
        Type(dlg, IDC_CIRCLE_R, "0");
        // Escape is sent to the focused edit box, not to the dialog, as it happens when a user
        // gives up while typing.
        QTest::keyClick(dlg.focusWidget(), Qt::Key_Escape);
    });
    QCOMPARE(RunModifyDialog(data), IDCANCEL);
    VERIFY_NO_SEAM_FAILURES(seam);
    QCOMPARE(data.m_nX1, 5);
    // The list stood at 1 when the dialog closed; the choice is handed back no more than the
    // numbers are.
    QCOMPARE(data.m_nSelCircle, 0);
    QVERIFY(!data.m_bCircleChanged);
}

// ---- Through the document's Modify command ----

void TestModifyDlg::nothingToModify()
{
    // Segments but none selected, and no circles: only the notice, and no repaint.
    CModifyFixture f;
    f.m_doc.AddLine(1, 2, 3, 4);
    // An index equal to the number of segments means that none is selected; with one segment that
    // is 1.
    f.m_doc.SetSelLine(1);
    f.Settle();
    QString strShown;
    f.m_seam.AnswerDialog([&](CDialog& dlg) {
        strShown = dlg.GetDlgItemText(IDC_NOTICE_TEXT);
        CScriptedModalSeam::Click(dlg, IDOK);
    });
    f.m_doc.OnModify();
    VERIFY_NO_SEAM_FAILURES(f.m_seam);
    QCOMPARE(f.m_seam.Shown().size(), size_t(1));
    QCOMPARE(f.m_seam.Shown()[0].nIDTemplate, IDD_NOTICE);
    QCOMPARE(strShown, kNoLine);
    // The dialog did not open, so no view is updated. The cases below, where it does open, expect
    // one update even after Cancel.
    QCOMPARE(f.m_view.m_nUpdates, 0);
    QVERIFY(!f.m_doc.IsModified());
}

void TestModifyDlg::applyUnchangedChangesNothing()
{
    CModifyFixture f;
    f.m_doc.AddLine(1, 2, 3, 4);
    f.m_doc.AddLine(5, 6, 7, 8);
    f.AddCircle(10, 20, 30);
    f.AddCircle(-1, -2, 5);
    f.m_doc.SetSelLine(0);
    f.Settle();
    const Lines lines = f.Lines();
    const Lines circles = f.Circles();
    // Apply is pressed with nothing edited, so both sides come back with the values they had.
    f.m_seam.AnswerDialogButton(IDOK);
    f.m_doc.OnModify();
    VERIFY_NO_SEAM_FAILURES(f.m_seam);
    QCOMPARE(f.Lines(), lines);
    QCOMPARE(f.Circles(), circles);
    QVERIFY(!f.m_doc.IsModified());
    QCOMPARE(f.m_doc.GetUndoName(), std::string("Add Circle"));  // Undo as it was
    // One repaint follows the dialog although the document is unchanged.
    QCOMPARE(f.m_view.m_nUpdates, 1);
}

void TestModifyDlg::cancelAfterEditingChangesNothing()
{
    CModifyFixture f;
    f.m_doc.AddLine(1, 2, 3, 4);
    f.AddCircle(10, 20, 30);
    f.m_doc.SetSelLine(0);
    f.Settle();
    const Lines lines = f.Lines();
    const Lines circles = f.Circles();
    f.m_seam.AnswerDialog([](CDialog& dlg) {
        Type(dlg, IDC_X1, "50");
        // Radius 0 would remove the circle on Apply, so Cancel has a removal to hold back as well
        // as a moved segment.
        Type(dlg, IDC_CIRCLE_R, "0");
        CScriptedModalSeam::Click(dlg, IDCANCEL);
    });
    f.m_doc.OnModify();
    VERIFY_NO_SEAM_FAILURES(f.m_seam);
    QCOMPARE(f.Lines(), lines);
    QCOMPARE(f.Circles(), circles);
    QVERIFY(!f.m_doc.IsModified());
    QCOMPARE(f.m_view.m_nUpdates, 1);
}

void TestModifyDlg::changedSegmentMovesToTheEnd_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("circles");
    QTest::addColumn<Lines>("after");
    // Segments (1,1,1,1), (2,2,2,2), (3,3,3,3); X2 of the selected one becomes 9.
    QTest::newRow("middle, segment only") << 1 << false << Lines({{1, 1, 1, 1}, {3, 3, 3, 3}, {2, 2, 9, 2}});
    // The changed segment is taken out and added again at the end, so the others move up one
    // place: with index 0 selected, 2 and 3 come first and (1,1,9,1) follows.
    QTest::newRow("first, with circles") << 0 << true << Lines({{2, 2, 2, 2}, {3, 3, 3, 3}, {1, 1, 9, 1}});
    // The last segment returns to the place it had, so here only its X2 shows the change.
    QTest::newRow("last") << 2 << false << Lines({{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 9, 3}});
}

void TestModifyDlg::changedSegmentMovesToTheEnd()
{
    QFETCH(int, selected);
    QFETCH(bool, circles);
    QFETCH(Lines, after);

    CModifyFixture f;
    // Each segment's coordinates all equal its number, so the expected lists show at once which
    // one moved.
    for (int i = 1; i <= 3; ++i)
        f.m_doc.AddLine(i, i, i, i);
    if (circles)
        f.AddCircle(0, 0, 20);
    f.m_doc.SetSelLine(selected);
    f.Settle();
    // The "first, with circles" row opens the dialog with both sides enabled; an edit to the
    // segment must still leave the circles as they were.
    const Lines circlesBefore = f.Circles();
    f.m_seam.AnswerDialog([](CDialog& dlg) {
        Type(dlg, IDC_X2, "9");
        CScriptedModalSeam::Click(dlg, IDOK);
    });
    f.m_doc.OnModify();
    VERIFY_NO_SEAM_FAILURES(f.m_seam);
    QCOMPARE(f.Lines(), after);
    // The index stays: it now names what followed the old segment, or the new one when the old
    // one was last.
    QCOMPARE(f.m_doc.GetSelLine(), selected);
    // Replacing a segment is recorded as one change, not as the addition of a new segment.
    QCOMPARE(f.m_doc.GetLastAdd(), int(CKestrovaDoc::addChange));
    QVERIFY(f.m_doc.IsModified());
    QCOMPARE(f.Circles(), circlesBefore);
    QCOMPARE(f.m_view.m_nUpdates, 1);
}

void TestModifyDlg::circleRebuiltOrRemoved_data()
{
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("r");
    // Circle numbers need not be unique. Removing circle 1 lowers the counter from 2 to 1, and the
    // rebuilt circle then takes it back up and gets number 2, the same as the circle that stayed.
    QTest::addColumn<Lines>("after");  // x, y, r, number
    QTest::addColumn<int>("lastAdd");
    QTest::addColumn<int>("counter");

    // Circles 1 (0,0,10) and 2 (5,5,20); the first one is edited.
    // Every Modify that changes something is one change for Undo to take back.
    QTest::newRow("moved") << "-7"
                           << "3"
                           << "10" << Lines({{5, 5, 20, 2}, {-7, 3, 10, 2}}) << 3 << 2;
    QTest::newRow("negative radius") << "0"
                                     << "0"
                                     << "-5" << Lines({{5, 5, 20, 2}, {0, 0, -5, 2}}) << 3 << 2;
    // Radius 0 removes the circle and puts none in its place, so the counter stays at 1.
    QTest::newRow("radius 0") << "0"
                              << "0"
                              << "0" << Lines({{5, 5, 20, 2}}) << 3 << 1;
    // A radius of 0 wins over a new centre: the circle is removed and not moved.
    QTest::newRow("radius 0 and moved") << "50"
                                        << "50"
                                        << "0" << Lines({{5, 5, 20, 2}}) << 3 << 1;
}

void TestModifyDlg::circleRebuiltOrRemoved()
{
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, r);
    QFETCH(Lines, after);
    QFETCH(int, lastAdd);
    QFETCH(int, counter);

    CModifyFixture f;
    f.m_doc.AddLine(1, 2, 3, 4);
    f.AddCircle(0, 0, 10);
    f.AddCircle(5, 5, 20);
    f.m_doc.SetSelLine(1);  // no segment selected: circles only
    f.Settle();
    f.m_seam.AnswerDialog([&](CDialog& dlg) {
        QVERIFY(!dlg.IsDlgItemEnabled(IDC_X1));
        // All three boxes are retyped in each row, also where the value stays the same. What
        // counts is the number, not that a key was pressed.
        Type(dlg, IDC_CIRCLE_X, x);
        Type(dlg, IDC_CIRCLE_Y, y);
        Type(dlg, IDC_CIRCLE_R, r);
        CScriptedModalSeam::Click(dlg, IDOK);
    });
    f.m_doc.OnModify();
    VERIFY_NO_SEAM_FAILURES(f.m_seam);
    QCOMPARE(f.Circles(), after);
    QCOMPARE(f.m_doc.GetCircleCounter(), counter);
    QCOMPARE(f.m_doc.GetLastAdd(), lastAdd);
    QCOMPARE(f.Lines(), Lines({{1, 2, 3, 4}}));
    // Taking a circle away is a change to save, whether or not another replaces it.
    QVERIFY(f.m_doc.IsModified());
    // Two circles are left in the rows that rebuild; after a removal there is no ring to compare.
    if (f.m_doc.GetCircleCount() == 2) {
        // The same ring as a circle drawn with the mouse at 100 % about that centre.
        CKestrovaDoc drawn;
        drawn.SetOriginX(CModifyFixture::kOrigin);
        drawn.SetOriginY(CModifyFixture::kOrigin);
        // The centre goes back to screen points the way the fixture does it: for (-7, 3) that is
        // (363, 367).
        drawn.AddCircle(CModifyFixture::kOrigin + x.toInt(), CModifyFixture::kOrigin - y.toInt(), r.toInt(), 1);
        // The rebuilt circle was added last, so it has index 1 behind the circle that stayed.
        const CCircle* pRebuilt = f.m_doc.GetCircle(1);
        // Checked before the loop, which reads ticks by index up to this count.
        QCOMPARE(pRebuilt->GetNumTicks(), 36);
        for (int i = 0; i < 36; ++i) {
            const CLine* a = pRebuilt->GetTick(i);
            const CLine* b = drawn.GetCircle(0)->GetTick(i);
            QCOMPARE(QList<int>({a->m_x1, a->m_y1, a->m_x2, a->m_y2}),
                     QList<int>({b->m_x1, b->m_y1, b->m_x2, b->m_y2}));
        }
    }
}

void TestModifyDlg::secondCircleChosenDiscardsTheFirstsEdits()
{
    CModifyFixture f;
    f.AddCircle(0, 0, 10);
    f.AddCircle(5, 5, 20);
    f.Settle();
    const Lines circles = f.Circles();
    f.m_seam.AnswerDialog([](CDialog& dlg) {
        // If this edit outlived the choice below, Apply would remove a circle. It is dropped, the
        // second circle is unchanged, and the document stays unmodified.
        Type(dlg, IDC_CIRCLE_R, "0");
        Choose(dlg, 1);
        CScriptedModalSeam::Click(dlg, IDOK);
    });
    f.m_doc.OnModify();
    VERIFY_NO_SEAM_FAILURES(f.m_seam);
    QCOMPARE(f.Circles(), circles);
    QVERIFY(!f.m_doc.IsModified());
}

void TestModifyDlg::rebuiltCircleListedLast()
{
    CModifyFixture f;
    f.AddCircle(0, 0, 10);
    f.AddCircle(5, 5, 20);
    f.AddCircle(-8, 9, 30);
    f.Settle();
    // Two answers are queued, one for each OnModify below. The first makes the change and the
    // second reads the list that results from it.
    f.m_seam.AnswerDialog([](CDialog& dlg) {
        Choose(dlg, 1);
        // The circle at (5, 5) leaves the second place and comes back at the end with radius 25,
        // which moves (-8, 9) up to second.
        Type(dlg, IDC_CIRCLE_R, "25");
        CScriptedModalSeam::Click(dlg, IDOK);
    });
    QStringList items;
    f.m_seam.AnswerDialog([&](CDialog& dlg) {
        items = ListItems(dlg);
        CScriptedModalSeam::Click(dlg, IDCANCEL);
    });
    f.m_doc.OnModify();
    f.m_doc.OnModify();
    VERIFY_NO_SEAM_FAILURES(f.m_seam);
    // Numbered by position in the list; the record itself got the counter's number, 3.
    QCOMPARE(items, QStringList({" 1     c= 0, 0     r=10", " 2     c=-8, 9     r=30", " 3     c= 5, 5     r=25"}));
    QCOMPARE(f.Circles().last(), QList<int>({5, 5, 25, 3}));
}

void TestModifyDlg::valueFromAFileBlocksApply()
{
    // A segment beyond the dialog's range, as a file may hold it: Apply is refused even for a
    // change on the circle side, until the segment is brought into range.
    CModifyFixture f;
    // Reading takes -120 as it stands, because the range from -99 to 99 is the dialog's rule and
    // not the file's. The closing lines declare no circles, so the one added below is the first.
    f.m_doc.ReadGunsightText("1\r\n"
                             "-120,5,30,40\r\n"
                             "! This is a KestrovaV2.6b generated gunsight file.\r\n"
                             "! Please do not erase the lines below. They are used\r\n"
                             "! to make it easier to edit circles in the Kestrova editor.\r\n"
                             "CIRCLES= 0,LINES_EACH= 0\r\n");
    QCOMPARE(f.Lines(), Lines({{-120, 5, 30, 40}}));
    f.AddCircle(1, 1, 10);
    f.m_doc.SetSelLine(0);
    f.Settle();
    QStringList messages;
    f.m_seam.AnswerDialog([&](CDialog& dlg) {
        QCOMPARE(dlg.GetDlgItemText(IDC_X1), QStringLiteral("-120"));
        // The edit itself is valid. Apply still reads all the boxes, and X1 comes before the
        // radius, so the old -120 stops it.
        Type(dlg, IDC_CIRCLE_R, "15");
        f.m_seam.AnswerMessageBox(IDOK);
        CScriptedModalSeam::Click(dlg, IDOK);
        QVERIFY(!dlg.IsEnded());
        QCOMPARE(dlg.focusWidget(), dlg.GetDlgItem(IDC_X1));
        // The limit itself is allowed, so this is the smallest change that lets Apply through.
        Type(dlg, IDC_X1, "-99");
        CScriptedModalSeam::Click(dlg, IDOK);
    });
    f.m_doc.OnModify();
    VERIFY_NO_SEAM_FAILURES(f.m_seam);
    QCOMPARE(f.m_seam.Shown()[1].strText, kRange);
    QCOMPARE(f.Lines(), Lines({{-99, 5, 30, 40}}));
    // The rebuilt circle has number 1 again: the counter went down to 0 with the removal and back
    // up with the addition.
    QCOMPARE(f.Circles(), Lines({{1, 1, 15, 1}}));
}

void TestModifyDlg::undoPutsBackWhatModifyReplaced_data()
{
    QTest::addColumn<int>("selected");  // the segment chosen before Modify; 3 is none
    QTest::addColumn<QString>("x2");  // typed for the segment's X2; empty leaves it
    QTest::addColumn<int>("circle");  // the circle chosen in the list
    QTest::addColumn<QString>("radius");  // typed for its radius; empty leaves it
    QTest::addColumn<bool>("drawnLast");  // the circle drawn last before Modify, not a saved one

    QTest::newRow("first segment") << 0 << "9" << 0 << "" << false;
    QTest::newRow("middle segment") << 1 << "9" << 0 << "" << false;
    QTest::newRow("last segment") << 2 << "9" << 0 << "" << false;
    QTest::newRow("first circle rebuilt") << 3 << "" << 0 << "25" << false;
    QTest::newRow("middle circle removed") << 3 << "" << 1 << "0" << false;
    QTest::newRow("last-drawn circle removed") << 3 << "" << 2 << "0" << true;
    // Both sides change in one Apply, and a single Undo must take back both.
    QTest::newRow("segment and circle together") << 1 << "-4" << 1 << "-12" << false;
}

void TestModifyDlg::undoPutsBackWhatModifyReplaced()
{
    QFETCH(int, selected);
    QFETCH(QString, x2);
    QFETCH(int, circle);
    QFETCH(QString, radius);
    QFETCH(bool, drawnLast);

    CModifyFixture f;
    // The factors make the four numbers of a segment differ, as in (2, -2, 4, 6), so coordinates
    // put back in the wrong order would be noticed.
    for (int i = 1; i <= 3; ++i)
        f.m_doc.AddLine(i, -i, 2 * i, 3 * i);
    f.AddCircle(0, 0, 10);
    f.AddCircle(5, 5, 20);
    // The third circle is there in every row; what differs is whether it is added before Settle or
    // after it, where its addition is still fresh for Undo.
    if (!drawnLast)
        f.AddCircle(-8, 9, 30);
    f.m_doc.SetSelLine(selected);
    f.Settle();
    if (drawnLast) {
        // As drawn with the mouse just now: Undo before the Modify would take this one back.
        f.AddCircle(-8, 9, 30);
        f.m_doc.SetModifiedFlag(false);
    }
    // Each circle's ticks with its record, so that "put back" covers what is drawn and saved.
    const auto everything = [&f] {
        QList<QList<int>> all = f.Lines();
        // The -1 row marks where the segments end, so that a segment's four numbers cannot pass
        // for a circle's record in the comparison.
        all << QList<int>{-1};
        for (int i = 0; i < f.m_doc.GetCircleCount(); ++i) {
            const CCircle* p = f.m_doc.GetCircle(i);
            all << QList<int>{p->GetX(), p->GetY(), p->GetR(), p->GetNumber(), p->GetNumTicks()};
            for (int j = 0; j < p->GetNumTicks(); ++j) {
                const CLine* t = p->GetTick(j);
                all << QList<int>{t->m_x1, t->m_y1, t->m_x2, t->m_y2};
            }
        }
        // The selection and the counter belong to the state as well: Undo must restore them, or
        // the next Modify would act on another segment or number a circle differently.
        all << QList<int>{f.m_doc.GetSelLine(), f.m_doc.GetCircleCounter()};
        return all;
    };
    const QList<QList<int>> before = everything();

    f.m_seam.AnswerDialog([&](CDialog& dlg) {
        if (!x2.isEmpty())
            Type(dlg, IDC_X2, x2);
        Choose(dlg, circle);
        if (!radius.isEmpty())
            Type(dlg, IDC_CIRCLE_R, radius);
        CScriptedModalSeam::Click(dlg, IDOK);
    });
    f.m_doc.OnModify();
    VERIFY_NO_SEAM_FAILURES(f.m_seam);
    // Makes sure that the Modify did something; otherwise the comparison after Undo would hold
    // without proving anything.
    QVERIFY(everything() != before);
    QVERIFY(f.m_doc.IsModified());
    f.m_doc.SetModifiedFlag(false);  // as after a save

    // Asks the document for the command's state the way a menu does, before the command is run.
    CCmdUIState undo(ID_EDIT_UNDO);
    f.m_doc.OnUpdateCommand(&undo);
    QVERIFY(undo.m_bEnabled);
    // Set back to zero so that the check below counts the repaints of Undo and not those of the
    // Modify.
    f.m_view.m_nUpdates = 0;
    QVERIFY(f.m_doc.OnCommand(ID_EDIT_UNDO));
    QCOMPARE(everything(), before);
    // The flag was cleared above as if the document had been saved, so going back to the earlier
    // state is again a change to save.
    QVERIFY(f.m_doc.IsModified());
    QVERIFY(f.m_view.m_nUpdates > 0);
    // The addition before the Modify is next.
    CCmdUIState again(ID_EDIT_UNDO);
    f.m_doc.OnUpdateCommand(&again);
    QVERIFY(again.m_bEnabled);
    f.m_doc.OnCommand(ID_EDIT_UNDO);
    // The second Undo goes a step further back than the Modify, so the document must now differ
    // from the state before it.
    QVERIFY(everything() != before);
}

void TestModifyDlg::undoAfterModifyThenRedo()
{
    // The only circle removed through radius 0 leaves an empty document; Undo still brings it
    // back, and Redo removes it again.
    CModifyFixture f;
    f.AddCircle(3, 4, 15);
    f.Settle();
    const Lines circles = f.Circles();
    f.m_seam.AnswerDialog([](CDialog& dlg) {
        Type(dlg, IDC_CIRCLE_R, "0");
        CScriptedModalSeam::Click(dlg, IDOK);
    });
    f.m_doc.OnModify();
    VERIFY_NO_SEAM_FAILURES(f.m_seam);
    QCOMPARE(f.m_doc.GetCircleCount(), 0);
    // The counter falls with the last circle, so the next one drawn would start from 1 again.
    QCOMPARE(f.m_doc.GetCircleCounter(), 0);
    CCmdUIState undo(ID_EDIT_UNDO);
    f.m_doc.OnUpdateCommand(&undo);
    QVERIFY(undo.m_bEnabled);
    f.m_doc.OnCommand(ID_EDIT_UNDO);
    QCOMPARE(f.Circles(), circles);
    // Undo restores the counter together with the circle, and the circle returns with its full
    // ring of 36 ticks, not just its record.
    QCOMPARE(f.m_doc.GetCircleCounter(), 1);
    QCOMPARE(f.m_doc.GetCircle(0)->GetNumTicks(), 36);

    QVERIFY(f.m_doc.CanRedo());
    f.m_doc.OnCommand(ID_EDIT_REDO);
    QCOMPARE(f.m_doc.GetCircleCount(), 0);
    QCOMPARE(f.m_doc.GetCircleCounter(), 0);
    // There was one step to redo, and it is used up.
    QVERIFY(!f.m_doc.CanRedo());
    // Redone, the Modify is again the change Undo takes back.
    f.m_doc.OnCommand(ID_EDIT_UNDO);
    QCOMPARE(f.Circles(), circles);
}

QTEST_MAIN(TestModifyDlg)
#include "test_modifydlg.moc"
