// Dialog templates laid out in dialog units, control access by id, and the modal dialog with
// its integer exchange and range check, answered through the scripted seam.

#include "framework/widgets/ddx.h"
#include "framework/widgets/dialog.h"
#include "framework/widgets/dlgbuilder.h"
#include "framework/widgets/filedialog.h"
#include "framework/widgets/groupbox.h"
#include "framework/widgets/resources.h"
#include "framework/stdids.h"
#include "framework/widgets/winapp.h"
#include "support/imagecompare.h"
#include "support/scriptedseam.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
constexpr unsigned IDD_RANGE = 300;
constexpr int IDC_A = 11;
constexpr int IDC_B = 12;
constexpr int IDC_GROUP = 13;

// The smallest resource set the tests can run on: an application title, which turns up as the
// caption of message boxes, and one dialog with two edit boxes.
CResourceSet FixtureResources()
{
    CResourceSet res;
    res.strings[AFX_IDS_APP_TITLE] = QStringLiteral("Fixture App");
    CDialogTemplate tmpl{IDD_RANGE,
                         QStringLiteral("Range"),
                         120,
                         60,
                         QStringLiteral("MS Sans Serif"),
                         8,
                         DlgStyle::ModalFrame | DlgStyle::Caption | DlgStyle::SysMenu,
                         {}};
    using K = CDlgItemKind;
    constexpr unsigned kEdit = CtlStyle::Border | CtlStyle::TabStop | CtlStyle::AutoHScroll;
    // The order counts, as the tab order follows it. The group box spans 5 to 105 across and 2 to
    // 32 down in dialog units and so covers both edit boxes, which lets a test check that it lets
    // clicks through.
    tmpl.items = {
        {K::Edit, IDC_A, {}, 10, 10, 36, 15, kEdit},
        {K::Edit, IDC_B, {}, 60, 10, 36, 15, kEdit},
        {K::DefPushButton, IDOK, QStringLiteral("OK"), 10, 40, 40, 14, CtlStyle::TabStop},
        {K::PushButton, IDCANCEL, QStringLiteral("Cancel"), 60, 40, 40, 14, CtlStyle::TabStop},
        {K::GroupBox, IDC_GROUP, QStringLiteral("Both"), 5, 2, 100, 30},
    };
    res.dialogs[IDD_RANGE] = tmpl;
    return res;
}

// The dialog under test. Its two integers go through the exchange in both directions: into the
// controls on opening and back out of them on OK.
class CRangeDlg : public CDialog {
public:
    CRangeDlg() : CDialog(IDD_RANGE) {}
    int m_nA = 0;
    int m_nB = 0;
    QString m_strAtDestroy;

protected:
    // Reads a control at the last moment, which proves that the controls still exist when
    // OnDestroy is called.
    void OnDestroy() override { m_strAtDestroy = GetDlgItemText(IDC_A); }
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Each range check comes right after the transfer of its own field, so that a failure
        // points at that field. A is finished before B is read, which means that m_nA already has
        // its new value when B fails.
        DDX_Text(pDX, IDC_A, m_nA);
        DDV_MinMaxInt(pDX, m_nA, -99, 99);
        DDX_Text(pDX, IDC_B, m_nB);
        DDV_MinMaxInt(pDX, m_nB, -99, 99);
    }
};

QLineEdit* Edit(CDialog& dlg, int nID) { return qobject_cast<QLineEdit*>(dlg.GetDlgItem(nID)); }
}  // namespace

class TestDialog : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test. The resources are installed before InitNames, which runs with this
    // fixture's set in force.
    void init()
    {
        AfxSetResources(&m_res);
        m_app.InitNames();
    }
    void cleanup() { AfxSetResources(nullptr); }

    void mulDivRounds_data();
    void mulDivRounds();
    void builderLaysOutInDialogUnits();
    void parseDialogInteger_data();
    void parseDialogInteger();
    void getDlgItemIntReadingRule_data();
    void getDlgItemIntReadingRule();
    void exchangeShowsValuesWhenOpening();
    void failedCheckKeepsDialogOpen_data();
    void failedCheckKeepsDialogOpen();
    void closingWays_data();
    void closingWays();
    void missingTemplateGivesMinusOne();
    void unansweredModalIsAFailure();
    void fileDialogFilter();
    void groupBoxRepaintShowsWhatItsStylePaints_data();
    void groupBoxRepaintShowsWhatItsStylePaints();

private:
    // Declared before m_app and therefore destroyed after it. The set is installed by address, so
    // it must not be moved or go away while a test uses it.
    CResourceSet m_res = FixtureResources();
    CWinApp m_app;
};

void TestDialog::mulDivRounds_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("result");
    QTest::newRow("draw area left") << 198 << 6 << 4 << 297;
    QTest::newRow("draw area width") << 98 << 6 << 4 << 147;
    QTest::newRow("draw area height, down") << 95 << 13 << 8 << 154;  // 154.375
    QTest::newRow("up") << 3 << 13 << 8 << 5;  // 4.875
    // 2.5 becomes 3, and in the next row -2.5 becomes -3. Rounding halves upwards would give -2
    // there, so the pair fixes the rule as rounding by magnitude.
    QTest::newRow("half away from zero") << 5 << 1 << 2 << 3;
    QTest::newRow("negative half") << -5 << 1 << 2 << -3;
}

void TestDialog::mulDivRounds()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, result);
    QCOMPARE(AfxMulDiv(a, b, c), result);
}

void TestDialog::builderLaysOutInDialogUnits()
{
    const CDialogTemplate& tmpl = *AfxFindDialogTemplate(IDD_RANGE);
    const CDialogBuilder builder(tmpl);
    // The units depend on the font the machine supplies, so the expected sizes are computed and
    // not written down. With units of 6 by 13, IDC_B would lie at 90, 16 and measure 54 by 24.
    const QSize base = builder.GetBaseUnits();
    QWidget host;
    const auto items = builder.Build(&host);
    QCOMPARE(items.size(), size_t(5));
    // Position and size round each on its own: x * avg / 4, cx * avg / 4, y * height / 8, ...
    QCOMPARE(items.at(IDC_B)->geometry(), QRect(AfxMulDiv(60, base.width(), 4), AfxMulDiv(10, base.height(), 8),
                                                AfxMulDiv(36, base.width(), 4), AfxMulDiv(15, base.height(), 8)));
    QCOMPARE(builder.GetClientSize(), QSize(AfxMulDiv(120, base.width(), 4), AfxMulDiv(60, base.height(), 8)));
    QCOMPARE(host.font().pointSize(), 8);
    QVERIFY(qobject_cast<QPushButton*>(items.at(IDOK))->isDefault());
    // The group box drawn around the edits does not take their clicks.
    QVERIFY(items.at(IDC_GROUP)->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(host.childAt(items.at(IDC_A)->geometry().center()), items.at(IDC_A));
    // The tab order is the template's order.
    QCOMPARE(items.at(IDC_A)->nextInFocusChain(), items.at(IDC_B));
}

// The whole text must be one integer. Blanks and tabs are accepted around it but not between the
// sign and the digits, and a value too large for an int is cut to the limit and still counts as
// read.
void TestDialog::parseDialogInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "42" << true << 42;
    QTest::newRow("blanks and tabs around a minus") << " \t-7 \t" << true << -7;
    QTest::newRow("plus sign") << "+5" << true << 5;
    QTest::newRow("minus zero") << "-0" << true << 0;
    QTest::newRow("trailing letter") << "1x" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("blank after sign") << "- 5" << false << 0;
    QTest::newRow("two numbers") << "3 4" << false << 0;
    QTest::newRow("hexadecimal") << "0x10" << false << 0;
    QTest::newRow("too long reads as the limit") << "99999999999" << true << 2147483647;
    QTest::newRow("too long negative") << "-99999999999" << true << int(-2147483648LL);
}

void TestDialog::parseDialogInteger()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    int nValue = 0;
    QCOMPARE(AfxParseDialogInteger(text, nValue), ok);
    // After a refusal only the return value is checked; what is left in nValue then is not part of
    // the rule tested here.
    if (ok)
        QCOMPARE(nValue, value);
}

// A looser rule than that of AfxParseDialogInteger: the number at the front is read and the rest
// ignored, so "-5,3" gives -5. It is stricter in two points: a plus sign is refused, and a value
// out of range gives 0 and false instead of the limit.
void TestDialog::getDlgItemIntReadingRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("translated");
    QTest::newRow("digits") << "12" << 12 << true;
    QTest::newRow("leading blanks") << "   12" << 12 << true;
    QTest::newRow("stops at the first other character") << "-5,3" << -5 << true;
    QTest::newRow("no plus sign") << "+5" << 0 << false;
    QTest::newRow("no number") << "abc" << 0 << false;
    QTest::newRow("empty") << "" << 0 << false;
    QTest::newRow("minus alone") << "-" << 0 << false;
    QTest::newRow("smallest int") << "-2147483648" << int(-2147483648LL) << true;
    QTest::newRow("too large") << "2147483648" << 0 << false;
}

void TestDialog::getDlgItemIntReadingRule()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(bool, translated);
    CRangeDlg dlg;
    // Create makes the controls without a modal loop, so no seam and no queued answer are needed.
    QVERIFY(dlg.Create());
    dlg.SetDlgItemText(IDC_A, text);
    // Starts as the opposite of what is expected, so a call that forgets to set the flag fails in
    // both directions.
    bool bTranslated = !translated;
    QCOMPARE(dlg.GetDlgItemInt(IDC_A, &bTranslated), value);
    QCOMPARE(bTranslated, translated);
}

void TestDialog::exchangeShowsValuesWhenOpening()
{
    CScriptedModalSeam seam;
    CRangeDlg dlg;
    dlg.m_nA = -12;
    dlg.m_nB = 300;  // out of range, yet shown: the check only runs on the way back
    QStringList seen;
    // The answer runs while DoModal has the dialog open, which is the only time its controls can
    // be read. It has to end the dialog itself, here with Cancel.
    seam.AnswerDialog([&seen](CDialog& d) {
        seen << d.GetDlgItemText(IDC_A) << d.GetDlgItemText(IDC_B) << d.windowTitle();
        seen << (d.focusWidget() == d.GetDlgItem(IDC_A) ? "focus on A" : "focus elsewhere");
        CScriptedModalSeam::Click(d, IDCANCEL);
    });
    QCOMPARE(dlg.DoModal(), IDCANCEL);
    QCOMPARE(seen, (QStringList{"-12", "300", "Range", "focus on A"}));
    // Cancel copies nothing back, so the value outside the range survives and no complaint is made
    // about it.
    QCOMPARE(dlg.m_nB, 300);
    QCOMPARE(dlg.m_strAtDestroy, QStringLiteral("-12"));  // the controls still answer when it goes
    QVERIFY(seam.Failures().isEmpty());
}

void TestDialog::failedCheckKeepsDialogOpen_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("failing");
    // What m_nA holds right after the failed OK. Text that is no integer leaves it at its initial
    // 0, but "100" is stored before the range check refuses it and gives 100. When B fails, A has
    // already been taken over, as 99 or -99.
    QTest::addColumn<int>("aAfterFailure");
    QTest::newRow("not an integer") << "1x"
                                    << "5"
                                    << "Please enter an integer." << IDC_A << 0;
    QTest::newRow("above the range") << "100"
                                     << "5"
                                     << "Please enter an integer between -99 and 99." << IDC_A << 100;
    QTest::newRow("below the range, second field") << "99"
                                                   << "-100"
                                                   << "Please enter an integer between -99 and 99." << IDC_B << 99;
    QTest::newRow("empty second field") << "-99"
                                        << ""
                                        << "Please enter an integer." << IDC_B << -99;
}

void TestDialog::failedCheckKeepsDialogOpen()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, message);
    QFETCH(int, failing);
    QFETCH(int, aAfterFailure);
    CScriptedModalSeam seam;
    CRangeDlg dlg;
    bool bOpenAfterFailure = false;
    bool bFocusedAndSelected = false;
    int nAAfterFailure = 0;
    // One visit to the dialog does it all: a failing OK, a look at the state it leaves, then a
    // corrected value and Enter. The results are kept in variables and checked after DoModal has
    // returned.
    seam.AnswerDialog([&](CDialog& d) {
        d.SetDlgItemText(IDC_A, a);
        d.SetDlgItemText(IDC_B, b);
        CScriptedModalSeam::Click(d, IDOK);
        bOpenAfterFailure = !d.IsEnded();
        QLineEdit* pFailing = Edit(d, failing);
        bFocusedAndSelected = d.focusWidget() == pFailing && pFailing->selectedText() == pFailing->text();
        nAAfterFailure = dlg.m_nA;
        // The blanks are deliberate, since the exchange accepts them around a number. Only the
        // failing field is corrected, because the other one was valid in each row.
        d.SetDlgItemText(failing, QStringLiteral(" 7 "));
        CScriptedModalSeam::Key(d, Qt::Key_Return);  // Enter chooses OK
    });
    // The box appears while the dialog's answer is still running, in the middle of the click on
    // OK. Its own answer must therefore be queued before DoModal starts.
    seam.AnswerMessageBox(IDOK);
    QCOMPARE(dlg.DoModal(), IDOK);
    QVERIFY(bOpenAfterFailure);
    QVERIFY(bFocusedAndSelected);
    QCOMPARE(nAAfterFailure, aAfterFailure);
    QCOMPARE(failing == IDC_A ? dlg.m_nA : dlg.m_nB, 7);

    // The dialog is recorded first and the box second, in the order in which they opened, which is
    // why the box is at index 1.
    QCOMPARE(seam.Shown().size(), size_t(2));
    const CScriptedModalSeam::Record& box = seam.Shown()[1];
    QCOMPARE(box.kind, CScriptedModalSeam::MessageBoxKind);
    QCOMPARE(box.strText, message);
    QCOMPARE(box.strCaption, QStringLiteral("Fixture App"));
    QCOMPARE(box.nType, MB_OK | MB_ICONEXCLAMATION);
    QVERIFY2(seam.Failures().isEmpty(), qPrintable(seam.Failures().join(u'\n')));
}

void TestDialog::closingWays_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << "ok" << IDOK;
    QTest::newRow("Enter") << "enter" << IDOK;
    QTest::newRow("Cancel") << "cancel" << IDCANCEL;
    QTest::newRow("Escape") << "escape" << IDCANCEL;
    QTest::newRow("close box") << "close" << IDCANCEL;
}

void TestDialog::closingWays()
{
    QFETCH(QString, way);
    QFETCH(int, result);
    CScriptedModalSeam seam;
    CRangeDlg dlg;
    seam.AnswerDialog([&way](CDialog& d) {
        // Invalid text: Cancel, Escape and the close box must not check it.
        d.SetDlgItemText(IDC_B, way == u"ok" || way == u"enter" ? QStringLiteral("3") : QStringLiteral("oops"));
        if (way == u"ok")
            CScriptedModalSeam::Click(d, IDOK);
        else if (way == u"enter")
            QTest::keyClick(d.focusWidget(), Qt::Key_Enter);
        else if (way == u"cancel")
            CScriptedModalSeam::Click(d, IDCANCEL);
        else if (way == u"escape")
            QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
        else
            d.close();
    });
    QCOMPARE(dlg.DoModal(), result);
    // OK and Enter bring back the typed 3. The other ways leave the initial 0, although "oops"
    // stands in the box.
    QCOMPARE(dlg.m_nB, result == IDOK ? 3 : 0);
    QCOMPARE(seam.Shown().size(), size_t(1));  // no message box on any way out
    QVERIFY(seam.Failures().isEmpty());
}

void TestDialog::missingTemplateGivesMinusOne()
{
    CScriptedModalSeam seam;
    // The fixture's only template is 300, so no dialog can be built for 999. The result -1 differs
    // from both IDOK and IDCANCEL, and a caller can tell it from a user's choice.
    CDialog dlg(999);
    QCOMPARE(dlg.DoModal(), -1);
    QVERIFY(seam.Failures().isEmpty());  // nothing was shown, so nothing needed an answer
}

void TestDialog::unansweredModalIsAFailure()
{
    // Each unanswered one fails the test at once (expected here), and is cancelled.
    CScriptedModalSeam seam;
    // QEXPECT_FAIL covers only the next check. That is the seam's own, raised while the argument
    // below is still being evaluated, so the comparison itself is expected to pass.
    QEXPECT_FAIL("", "no answer is queued for the message box", Continue);
    QCOMPARE(AfxMessageBox(QStringLiteral("Save changes to a?"), MB_YESNOCANCEL), IDCANCEL);
    CRangeDlg dlg;
    QEXPECT_FAIL("", "no answer is queued for the dialog", Continue);
    QCOMPARE(dlg.DoModal(), IDCANCEL);
    QCOMPARE(seam.Failures().size(), 2);
}

void TestDialog::fileDialogFilter()
{
    CScriptedModalSeam seam;
    // Answers are taken in the order queued. The path makes the first dialog return IDOK, and the
    // empty string makes the second return IDCANCEL.
    seam.AnswerFileDialog(QStringLiteral("/tmp/x.gst"));
    seam.AnswerFileDialog(QString());
    CFileDialog open(true, QStringLiteral("gst"), {}, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                     QStringLiteral("Kestrova File (*.gst)|*.gst||"));
    QCOMPARE(open.GetNameFilters(), QStringLiteral("Kestrova File (*.gst)"));
    QCOMPARE(open.DoModal(), IDOK);
    QCOMPARE(open.GetPathName(), QStringLiteral("/tmp/x.gst"));
    // The extension is given with a dot and in capitals, yet the suffix must come out as "gst":
    // the dot is dropped and the letters are lowered.
    CFileDialog save(false, QStringLiteral(".GST"), {}, 0, QStringLiteral("Kestrova Files (*.gst)|*.gst||"));
    QCOMPARE(save.GetDefaultSuffix(), QStringLiteral("gst"));
    QCOMPARE(save.DoModal(), IDCANCEL);
    QCOMPARE(seam.Shown()[0].bOpen, true);
    QCOMPARE(seam.Shown()[1].bOpen, false);
    QVERIFY(seam.Failures().isEmpty());
}

// What a window shows of its own pixels, the screen's copy of them: a grab would paint afresh.
static QImage OnScreen(QWidget& window)
{
    // Painting is put off by update requests. Delivering them first makes sure that the window has
    // drawn its latest state before the screen is copied.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

void TestDialog::groupBoxRepaintShowsWhatItsStylePaints_data()
{
    // The number selects the case in the test's switch. 0 matches none of them and checks plain
    // repainting with nothing changed.
    QTest::addColumn<int>("change");
    QTest::newRow("none") << 0;
    QTest::newRow("title") << 1;
    QTest::newRow("no title") << 2;
    QTest::newRow("font") << 3;
    QTest::newRow("host's colour") << 4;
    QTest::newRow("size") << 5;
    QTest::newRow("disabled") << 6;
    QTest::newRow("label's font") << 7;
    QTest::newRow("label disabled") << 8;
    QTest::newRow("label's size") << 9;
}

// A group box copies back what it painted before, and paints it under a label inside it, whose
// pictures it keeps by their text; after each change of what either paint shows, a repaint of
// the group box and of the label, with a new text and with one shown before the change, must
// show what the style paints with the label over it as Qt paints it.
void TestDialog::groupBoxRepaintShowsWhatItsStylePaints()
{
    QFETCH(int, change);
    QWidget host;
    host.setAutoFillBackground(true);
    host.resize(240, 120);
    auto* pGroup = new CGroupBox(QStringLiteral("Current Coordinate"), &host);
    pGroup->setGeometry(10, 10, 200, 80);
    // The label is a sibling of the group box, not its child, and lies inside its area. That is
    // why the group box has to be told about it before it can paint beneath it.
    auto* pLabel = new QLabel(QStringLiteral("-12"), &host);
    pLabel->setGeometry(40, 50, 40, 20);
    QVERIFY(pGroup->ShowUnder(pLabel));  // the label opaque, the group box painted under it
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The picture is thrown away; the call is there for the painting. It lets the group box and
    // the label keep pictures from before the change, which are what could wrongly be shown
    // afterwards.
    OnScreen(host);
    switch (change) {
    case 1: pGroup->setTitle(QStringLiteral("Developed Gunsight, and more")); break;
    case 2: pGroup->setTitle(QString()); break;
    case 3: pGroup->setFont(QFont(pGroup->font().family(), 20)); break;
    case 4: {
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, QColor(200, 220, 160));
        host.setPalette(palette);
        break;
    }
    // Narrower but taller, so that both directions change. The label, at 40 to 80 across and 50 to
    // 70 down, still lies within the box.
    case 5: pGroup->resize(150, 100); break;
    case 6: pGroup->setEnabled(false); break;
    case 7: pLabel->setFont(QFont(pLabel->font().family(), 14)); break;
    case 8: pLabel->setEnabled(false); break;
    case 9: pLabel->resize(60, 24); break;
    }
    OnScreen(host);
    // First a text not painted before, then "-12" again, for which a picture was kept before the
    // change. The second fails if that old picture is used although the font, colour or size has
    // since changed.
    pLabel->setText(QStringLiteral("7"));
    const QImage newText = OnScreen(host);  // the label repainted, nothing under it
    pLabel->setText(QStringLiteral("-12"));
    const QImage labelAlone = OnScreen(host);  // a text shown before the change
    pGroup->update();
    const QImage kept = OnScreen(host);
    // A grab paints into a pixmap, where the group box paints under the label with its style.
    const QImage grabbed = host.grab().toImage();
    // From here the group box paints through the style each time, which gives the reference
    // pictures. The text is still "-12", as it was for labelAlone, kept and grabbed, so those can
    // be compared directly.
    pGroup->SetKeepPicture(false);
    const QImage style = OnScreen(host);
    const QImage grabbedStyle = host.grab().toImage();
    // The reference for newText needs the same text in the label, so "7" is set once more with the
    // kept picture switched off.
    pLabel->setText(QStringLiteral("7"));
    const QImage newTextStyle = OnScreen(host);
    // An empty string from ImageDifference means that the pictures agree; otherwise the string
    // becomes the failure message. The new text, the grab, the label alone and the full repaint
    // are checked one by one, so the failing line tells which path differs.
    QVERIFY2(TestCompare::ImageDifference(newText, newTextStyle).isEmpty(),
             qPrintable(TestCompare::ImageDifference(newText, newTextStyle)));
    QVERIFY2(TestCompare::ImageDifference(grabbed, grabbedStyle).isEmpty(),
             qPrintable(TestCompare::ImageDifference(grabbed, grabbedStyle)));
    QVERIFY2(TestCompare::ImageDifference(labelAlone, style).isEmpty(),
             qPrintable(TestCompare::ImageDifference(labelAlone, style)));
    QVERIFY2(TestCompare::ImageDifference(kept, style).isEmpty(),
             qPrintable(TestCompare::ImageDifference(kept, style)));
}

QTEST_MAIN(TestDialog)
#include "test_dialog.moc"
