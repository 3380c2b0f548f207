// The Notice and Warning dialogs: their text, captions, buttons and tab order, the close box
// only on the Notice, and the result of every way of closing them.

#include "dialogs/noticedlg.h"
#include "dialogs/warningdlg.h"
#include "res/kestrovares.h"
#include "res/resource.h"

#include "support/scriptedseam.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {
// Runs the Notice and Warning dialogs through their real DoModal with a scripted seam in the
// user's place. A table pairs each way of closing with the result it must give, and RunWith
// carries out that way inside the open dialog. Further cases look at the captions, buttons, focus
// and window flags while the dialog is open, then close it themselves. The last one creates the
// dialog without a modal loop, to measure how its text wraps.
const QString kWarningText = QStringLiteral(
    "Your current default custom gunsight will be backed up once. Are you sure you want to save this new one?");
const QString kPanNotice = QStringLiteral(
    "This background does not perform well with panning. Please switch to a Black or White background for proper "
    "pan viewing.");

// Runs the dialog through the seam with one way of closing it; returns DoModal's result.
int RunWith(CDialog& dlg, const QString& strWay)
{
    // The seam must exist and hold its answer before DoModal starts, because the answer runs from
    // inside that call. Each run has a seam of its own, so nothing is left over for the next row.
    CScriptedModalSeam seam;
    // Capturing strWay by reference is sound because DoModal returns before this function does.
    seam.AnswerDialog([&strWay](CDialog& d) {
        if (strWay == u"OK")
            CScriptedModalSeam::Click(d, IDOK);
        else if (strWay == u"Cancel")
            CScriptedModalSeam::Click(d, IDCANCEL);
        else if (strWay == u"Enter")
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        else if (strWay == u"Tab Enter") {
            // Tab moves the focus from OK to Cancel. The focus widget is asked for again on the
            // next line, so Return reaches Cancel and not the button that had the focus at first.
            QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        } else if (strWay == u"Escape")
            QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
        else if (strWay == u"close box")
            d.close();
    });
    const int nResult = dlg.DoModal();
    // Failures are printed and not checked here; the caller compares the result, and the warning
    // helps to explain a wrong one.
    if (!seam.Failures().isEmpty())
        qWarning() << seam.Failures();
    return nResult;
}
}  // namespace

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the other slots, so the dialog resources are there before a
    // dialog is made.
    void initTestCase() { InitKestrovaResources(); }

    void results_data();
    void results();
    void noticeShowsItsMessage();
    void warningShowsItsMessage();
    void longTextWrapsInsideTheControl();
};

void TestDialogs::results_data()
{
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("result");
    QTest::newRow("Notice OK") << false << "OK" << IDOK;
    QTest::newRow("Notice Enter") << false << "Enter" << IDOK;
    // The Notice has no Cancel button, yet Escape and the close box still end it with IDCANCEL, so
    // a caller can tell them from OK.
    QTest::newRow("Notice Escape") << false << "Escape" << IDCANCEL;
    QTest::newRow("Notice close box") << false << "close box" << IDCANCEL;
    QTest::newRow("Warning OK") << true << "OK" << IDOK;
    QTest::newRow("Warning Enter") << true << "Enter" << IDOK;
    QTest::newRow("Warning Cancel") << true << "Cancel" << IDCANCEL;
    QTest::newRow("Warning Escape") << true << "Escape" << IDCANCEL;
    // Tab Enter shows that Return follows the focus and does not just press the default button.
    // The Warning has no row for the close box because it has none.
    QTest::newRow("Warning Enter on Cancel") << true << "Tab Enter" << IDCANCEL;
}

void TestDialogs::results()
{
    QFETCH(bool, warning);
    QFETCH(QString, way);
    QFETCH(int, result);
    if (warning) {
        CWarningDlg dlg;
        dlg.m_strMessage = kWarningText;
        QCOMPARE(RunWith(dlg, way), result);
    } else {
        CNoticeDlg dlg;
        dlg.m_strMessage = kPanNotice;
        QCOMPARE(RunWith(dlg, way), result);
    }
}

void TestDialogs::noticeShowsItsMessage()
{
    CNoticeDlg dlg;
    QVERIFY(dlg.m_strMessage.isEmpty());
    dlg.m_strMessage = QStringLiteral("No Line Selected! You must first select a line.");
    CScriptedModalSeam seam;
    seam.AnswerDialog([](CDialog& d) {
        // A check that fails inside this answer leaves the lambda alone, not the test, and skips
        // the click at its end.
        QCOMPARE(d.windowTitle(), QStringLiteral("Notice:"));
        QCOMPARE(d.GetDlgItemText(IDC_NOTICE_TEXT), QStringLiteral("No Line Selected! You must first select a line."));
        auto* pText = qobject_cast<QLabel*>(d.GetDlgItem(IDC_NOTICE_TEXT));
        QVERIFY(pText->wordWrap());
        // Masking with the one flag leaves the vertical alignment out of the check.
        QVERIFY(pText->alignment() & Qt::AlignHCenter);
        auto* pOK = qobject_cast<QPushButton*>(d.GetDlgItem(IDOK));
        QCOMPARE(pOK->text(), QStringLiteral("OK"));
        QVERIFY(pOK->isDefault());
        QCOMPARE(d.focusWidget(), pOK);
        // A single push button means that no Cancel is hidden among the children.
        QCOMPARE(d.findChildren<QPushButton*>().size(), 1);
        QVERIFY(d.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // The mask strips the hint bits, which share one value with the window type, so that the
        // type can be compared for equality.
        QCOMPARE(d.windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
        CScriptedModalSeam::Click(d, IDOK);
    });
    QCOMPARE(dlg.DoModal(), IDOK);
    QVERIFY(seam.Failures().isEmpty());
}

void TestDialogs::warningShowsItsMessage()
{
    CWarningDlg dlg;
    dlg.m_strMessage = kWarningText;
    CScriptedModalSeam seam;
    seam.AnswerDialog([](CDialog& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Warning!"));
        QCOMPARE(d.GetDlgItemText(IDC_WARNING_TEXT), kWarningText);
        auto* pOK = qobject_cast<QPushButton*>(d.GetDlgItem(IDOK));
        auto* pCancel = qobject_cast<QPushButton*>(d.GetDlgItem(IDCANCEL));
        QCOMPARE(pCancel->text(), QStringLiteral("Cancel"));
        QVERIFY(pOK->isDefault() && !pCancel->isDefault());
        QCOMPARE(d.focusWidget(), pOK);
        // The "Tab Enter" row in results_data depends on this order.
        QCOMPARE(pOK->nextInFocusChain(), pCancel);
        // With neither close box nor system menu the user has to answer through the buttons or the
        // keys.
        QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(d.windowFlags() & Qt::WindowSystemMenuHint));
        QVERIFY(!(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(d.windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
        CScriptedModalSeam::Click(d, IDCANCEL);
    });
    QCOMPARE(dlg.DoModal(), IDCANCEL);
    QVERIFY(seam.Failures().isEmpty());
}

void TestDialogs::longTextWrapsInsideTheControl()
{
    CWarningDlg dlg;
    dlg.m_strMessage = kWarningText;
    // Create builds the controls without waiting for an answer, so their geometry can be read here
    // and no seam is needed.
    QVERIFY(dlg.Create());
    auto* pText = qobject_cast<QLabel*>(dlg.GetDlgItem(IDC_WARNING_TEXT));
    const QRect rc = pText->geometry();
    // Wider than one line of the control, so it takes more than one; the control keeps its size.
    QVERIFY(pText->fontMetrics().horizontalAdvance(kWarningText) > rc.width());
    // The height needed at this width exceeds one line's height, which shows that the text does
    // wrap.
    QVERIFY(pText->heightForWidth(rc.width()) > pText->fontMetrics().height());
    QVERIFY(dlg.rect().contains(rc));
}

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
