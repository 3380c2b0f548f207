// Options > Check Gunsight and File > Restore WB Default, driven as a player drives them: the
// real editor offscreen, its menu items triggered, the dialogs answered through the scripted
// seam with real clicks, and the files written afterwards read back by kestrova-cli dump.

#include "dialogs/checkdlg.h"
#include "dialogs/docpromptsui.h"
#include "doc/docpaths.h"
#include "res/kestrovares.h"
#include "res/resource.h"

#include "framework/widgets/statusbar.h"

#include "support/editorfixture.h"
#include "support/testfiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QLabel>
#include <QtTest>

namespace {
using Lines = QList<QList<int>>;

// The plain segments kestrova-cli dump reads from a file, in model order.
Lines DumpedLines(const QString& strPath)
{
    QProcess process;
    process.start(QStringLiteral(KESTROVA_BIN_DIR "/kestrova-cli"), {QStringLiteral("dump"), strPath});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {{-1}};
    Lines lines;
    for (const QJsonValue& line :
         QJsonDocument::fromJson(process.readAllStandardOutput()).object()["lines"].toArray()) {
        QList<int> values;
        for (const QJsonValue& v : line.toArray())
            values << v.toInt();
        lines << values;
    }
    return lines;
}

// A file a player wrote by hand: a trailer that announces a circle it lacks, a segment of length
// zero, one twice, and one the Modify dialog would refuse.
const QByteArray kHandMade = "5\r\n1,2,3,4\r\n7,7,7,7\r\n1,2,3,4\r\n-5,0,120,0\r\n10,10,20,20\r\n"
                             "! written by hand\r\nCIRCLES= 1,LINES_EACH=36\r\n";
}  // namespace

class TestCheckAndRestore : public QObject, protected CEditorFixture {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void checkShowsSelectsAndRemoves();
    void checkGroupsFindingsOfOneKind();
    void checkWithNothingToReport();
    void removeButtonShowsAWholeCount();
    void restoreSwapsAndSwapsBack();
    void restoreCancelledChangesNothing();

private:
    // Triggers the menu item as a click on it would.
    void Choose(const QString& strMenu, const QString& strItem);
    QString Path(const QString& strName) const { return m_pDir->filePath(strName); }
    Lines DocLines() const;
    void AnswerWarning(int nButton, QString* pText = nullptr);

    CDocPromptsUi m_prompts;
    std::unique_ptr<QTemporaryDir> m_pDir;
    QString m_strOldCurrent;
};

void TestCheckAndRestore::initTestCase()
{
    InitKestrovaResources();
    SetDocPrompts(&m_prompts);
}

void TestCheckAndRestore::init()
{
    g_strOpenPath.clear();
    g_strSavePath.clear();
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
    // wbdir.ini is looked for in the current directory.
    m_strOldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_pDir->path()));
    OpenEditor();
}

void TestCheckAndRestore::cleanup()
{
    QCOMPARE(m_pSeam->PendingAnswers(), 0);
    CloseEditor();
    QDir::setCurrent(m_strOldCurrent);
    m_pDir.reset();
}

void TestCheckAndRestore::Choose(const QString& strMenu, const QString& strItem)
{
    for (QAction* pTop : m_pFrame->menuBar()->actions()) {
        if (pTop->text() != strMenu || !pTop->menu())
            continue;
        // Shown first, as a click on the menu shows it: its items' states are brought up to date.
        emit pTop->menu()->aboutToShow();
        for (QAction* pItem : pTop->menu()->actions())
            if (pItem->text() == strItem) {
                QVERIFY2(pItem->isEnabled(), qPrintable(strItem));
                pItem->trigger();
                return;
            }
    }
    QFAIL(qPrintable(QStringLiteral("no item %1 > %2").arg(strMenu, strItem)));
}

Lines TestCheckAndRestore::DocLines() const
{
    Lines lines;
    for (int i = 0; i < m_pDoc->GetLineCount(); ++i) {
        const CLine* p = m_pDoc->GetLine(i);
        lines << QList<int>{p->m_x1, p->m_y1, p->m_x2, p->m_y2};
    }
    return lines;
}

void TestCheckAndRestore::AnswerWarning(int nButton, QString* pText)
{
    m_pSeam->AnswerDialog([nButton, pText](CDialog& dlg) {
        QCOMPARE(dlg.GetTemplateID(), IDD_WARNING);
        if (pText)
            *pText = dlg.GetDlgItemText(IDC_WARNING_TEXT);
        CScriptedModalSeam::Click(dlg, nButton);
    });
}

void TestCheckAndRestore::checkShowsSelectsAndRemoves()
{
    const QString strFile = Path("handmade.gst");
    QVERIFY(WriteAll(strFile, kHandMade));
    m_pSeam->AnswerFileDialog(strFile);
    // The Open says at once that the file does not read as it is written.
    QString strNotice;
    m_pSeam->AnswerDialog([&strNotice](CDialog& dlg) {
        QCOMPARE(dlg.GetTemplateID(), IDD_NOTICE);
        strNotice = dlg.GetDlgItemText(IDC_NOTICE_TEXT);
        CScriptedModalSeam::Click(dlg, IDOK);
    });
    Choose("&File", "&Open...\tCtrl+O");
    QCOMPARE(m_pDoc->GetLineCount(), 5);
    QCOMPARE(strNotice, QStringLiteral("%1 does not read exactly as it is written:\n"
                                       "- the trailer announces 1 circles but 0 circle lines were found\n"
                                       "Save will write the gunsight as it is shown: 5 segments and 0 circles.\n"
                                       "Options > Check Gunsight lists what was found.")
                            .arg(strFile));

    QStringList shown, afterRemove;
    QString strX1, strY2;
    int nSelected = -1;
    m_pSeam->AnswerDialog([&](CDialog& dlg) {
        QCOMPARE(dlg.GetTemplateID(), IDD_CHECK);
        auto& check = static_cast<CCheckDlg&>(dlg);
        shown = check.Lines();
        // A click on the duplicate's line selects it in the editor, values in the boxes.
        auto* pList = qobject_cast<QListWidget*>(dlg.GetDlgItem(IDC_CHECK_LIST));
        QVERIFY(pList);
        const int nRow = int(shown.indexOf(QRegularExpression("^Warning: segment 2: .*same as segment 0$")));
        QVERIFY2(nRow >= 0, qPrintable(shown.join('\n')));
        QListWidgetItem* pItem = pList->item(nRow);
        pList->scrollToItem(pItem);
        QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, pList->visualItemRect(pItem).center());
        nSelected = m_pDoc->GetSelLine();
        strX1 = m_pView->GetDlgItemText(IDC_X1);
        strY2 = m_pView->GetDlgItemText(IDC_Y2);
        QCOMPARE(dlg.GetDlgItemText(IDC_CHECK_REMOVE), QStringLiteral("Remove (2)"));
        CScriptedModalSeam::Click(dlg, IDC_CHECK_REMOVE);
        afterRemove = check.Lines();
        QVERIFY(!dlg.IsDlgItemEnabled(IDC_CHECK_REMOVE));
        CScriptedModalSeam::Click(dlg, IDOK);
    });
    Choose("&Options", "&Check Gunsight");

    // The file's own problem, named by the file, then the segments' warnings.
    QCOMPARE(shown, (QStringList{"handmade.gst: the trailer announces 1 circles but 0 circle lines were found",
                                 "Warning: segment 1: 7,7,7,7 has length zero",
                                 "Warning: segment 2: 1,2,3,4 is the same as segment 0",
                                 "Warning: segment 3: -5,0,120,0 has a value outside -99 to 99"}));
    QCOMPARE(nSelected, 2);
    QCOMPARE(strX1, QStringLiteral("1"));
    QCOMPARE(strY2, QStringLiteral("4"));
    QCOMPARE(afterRemove, (QStringList{"handmade.gst: the trailer announces 1 circles but 0 circle lines were found",
                                       "Warning: segment 1: -5,0,120,0 has a value outside -99 to 99"}));
    const Lines kept = {{1, 2, 3, 4}, {-5, 0, 120, 0}, {10, 10, 20, 20}};
    QCOMPARE(DocLines(), kept);
    QVERIFY(m_pDoc->IsModified());

    // Saved, the file holds what the dialog left (the plain segments reversed, as every save).
    Choose("&File", "&Save\tCtrl+S");
    QCOMPARE(DumpedLines(strFile), (Lines{{10, 10, 20, 20}, {-5, 0, 120, 0}, {1, 2, 3, 4}}));

    // One Undo takes the whole Remove back.
    Choose("&Edit", "&Undo Remove\tCtrl+Z");
    QCOMPARE(DocLines(), (Lines{{1, 2, 3, 4}, {7, 7, 7, 7}, {1, 2, 3, 4}, {-5, 0, 120, 0}, {10, 10, 20, 20}}));
}

void TestCheckAndRestore::checkGroupsFindingsOfOneKind()
{
    // 251 copies of one segment, every other one drawn the other way, and a zero-length one
    // twice: the 251 repeats are counted on one line and the first hundred listed; Remove takes
    // all 252 away, the second zero-length one counted once though it is also a repeat.
    for (int i = 0; i < 251; ++i)
        i % 2 ? m_pDoc->AddLine(3, 4, 1, 2) : m_pDoc->AddLine(1, 2, 3, 4);
    m_pDoc->AddLine(5, 5, 5, 5);
    m_pDoc->AddLine(5, 5, 5, 5);
    QStringList shown, afterRemove;
    QString strRemove;
    QList<QRect> rows, plainRows;
    QImage top, plainTop, bottom, plainBottom;
    m_pSeam->AnswerDialog([&](CDialog& dlg) {
        auto& check = static_cast<CCheckDlg&>(dlg);
        shown = check.Lines();
        strRemove = dlg.GetDlgItemText(IDC_CHECK_REMOVE);
        // The listed repeats are measured while the check still runs; the list lays them out
        // and draws them as a list filled plainly with the same lines, beside it in the dialog.
        auto* pList = qobject_cast<QListWidget*>(dlg.GetDlgItem(IDC_CHECK_LIST));
        QVERIFY(pList);
        QListWidget plain(&dlg);
        plain.setFont(pList->font());
        plain.setGeometry(pList->geometry());
        plain.addItems(shown);
        plain.show();
        // The same state for both: the same current line, the focus on neither.
        plain.selectionModel()->setCurrentIndex(plain.model()->index(pList->currentRow(), 0),
                                                QItemSelectionModel::NoUpdate);
        dlg.GetDlgItem(IDOK)->setFocus();
        QCoreApplication::processEvents();
        for (int i = 0; i < pList->count(); ++i) {
            rows << pList->visualItemRect(pList->item(i));
            plainRows << plain.visualItemRect(plain.item(i));
        }
        top = pList->viewport()->grab().toImage();
        plainTop = plain.viewport()->grab().toImage();
        pList->scrollToBottom();
        plain.scrollToBottom();
        bottom = pList->viewport()->grab().toImage();
        plainBottom = plain.viewport()->grab().toImage();
        plain.hide();
        CScriptedModalSeam::Click(dlg, IDC_CHECK_REMOVE);
        afterRemove = check.Lines();
        CScriptedModalSeam::Click(dlg, IDOK);
    });
    Choose("&Options", "&Check Gunsight");
    QStringList expected{"Warning: 251 segments repeat earlier ones"};
    for (int i = 1; i <= 100; ++i)
        expected
            << QString("Warning: segment %1: %2 is the same as segment 0").arg(i).arg(i % 2 ? "3,4,1,2" : "1,2,3,4");
    expected << "Warning: ... and 151 more"
             << "Warning: 2 segments have length zero"
             << "Warning: segment 251: 5,5,5,5 has length zero"
             << "Warning: segment 252: 5,5,5,5 has length zero";
    QCOMPARE(shown, expected);
    QCOMPARE(rows, plainRows);
    QVERIFY(!top.isNull());
    QCOMPARE(top, plainTop);
    QCOMPARE(bottom, plainBottom);
    QCOMPARE(strRemove, QStringLiteral("Remove (252)"));
    QCOMPARE(afterRemove, QStringList());
    QCOMPARE(DocLines(), (Lines{{1, 2, 3, 4}}));
}

void TestCheckAndRestore::checkWithNothingToReport()
{
    m_pDoc->AddLine(1, 2, 3, 4);
    QString strSummary;
    bool bRemoveEnabled = true;
    m_pSeam->AnswerDialog([&](CDialog& dlg) {
        QCOMPARE(static_cast<CCheckDlg&>(dlg).Lines(), QStringList());
        strSummary = dlg.GetDlgItemText(IDC_CHECK_SUMMARY);
        bRemoveEnabled = dlg.IsDlgItemEnabled(IDC_CHECK_REMOVE);
        CScriptedModalSeam::Click(dlg, IDOK);
    });
    Choose("&Options", "&Check Gunsight");
    QCOMPARE(strSummary, QStringLiteral("Nothing to report: the gunsight reads as it was drawn."));
    QVERIFY(!bRemoveEnabled);
    QCOMPARE(m_pDoc->GetLineCount(), 1);
}

// The Remove button names how many segments it takes away; a count of a drawing of millions
// must show whole in it.
void TestCheckAndRestore::removeButtonShowsAWholeCount()
{
    m_pDoc->AddLine(1, 2, 3, 4);
    int nNeeded = 0;
    int nWidth = 0;
    m_pSeam->AnswerDialog([&](CDialog& dlg) {
        dlg.SetDlgItemText(IDC_CHECK_REMOVE, QStringLiteral("Remove (9999999)"));
        auto* pButton = qobject_cast<QPushButton*>(dlg.GetDlgItem(IDC_CHECK_REMOVE));
        QVERIFY(pButton);
        nNeeded = pButton->sizeHint().width();
        nWidth = pButton->width();
        CScriptedModalSeam::Click(dlg, IDOK);
    });
    Choose("&Options", "&Check Gunsight");
    QVERIFY2(nNeeded > 0 && nNeeded <= nWidth, qPrintable(QString("needs %1, has %2").arg(nNeeded).arg(nWidth)));
}

void TestCheckAndRestore::restoreSwapsAndSwapsBack()
{
    // The game's defaults before, then the editor's gunsight installed over them.
    const QString strWB = Path("Warbirds");
    QVERIFY(QDir().mkpath(strWB));
    QVERIFY(WriteAll(Path("wbdir.ini"), strWB.toUtf8()));
    const QByteArray old = "1\r\n-7,-7,7,7\r\n! the game's own default\r\nCIRCLES= 0,LINES_EACH= 0\r\n";
    QVERIFY(WriteAll(strWB + "/defgst3.gst", old));
    QVERIFY(WriteAll(strWB + "/defgst1.gst", old));
    m_pDoc->AddLine(1, 2, 3, 4);
    AnswerWarning(IDOK);
    Choose("&File", "Save As WB &Default");
    QCOMPARE(DumpedLines(strWB + "/defgst3.gst"), (Lines{{1, 2, 3, 4}}));

    QString strWarning;
    AnswerWarning(IDOK, &strWarning);
    Choose("&File", "Res&tore WB Default");
    QVERIFY2(strWarning.contains(QDir::toNativeSeparators(strWB)), qPrintable(strWarning));
    for (const char* pszName : {"/defgst3.gst", "/defgst1.gst"}) {
        QCOMPARE(DumpedLines(strWB + pszName), (Lines{{-7, -7, 7, 7}}));
        QCOMPARE(ReadAll(strWB + pszName), old);
    }
    QCOMPARE(DumpedLines(strWB + "/defgst3_bak.gst"), (Lines{{1, 2, 3, 4}}));
    QCOMPARE(m_pFrame->GetMessageBar()->GetPaneText(0),
             QStringLiteral("The backups in %1 are the Warbirds default again (changed: defgst3.gst, "
                            "defgst3_bak.gst, defgst1.gst, defgst1_bak.gst).")
                 .arg(QDir::toNativeSeparators(strWB)));

    // A second Restore swaps back.
    AnswerWarning(IDOK);
    Choose("&File", "Res&tore WB Default");
    QCOMPARE(DumpedLines(strWB + "/defgst3.gst"), (Lines{{1, 2, 3, 4}}));
    QCOMPARE(DumpedLines(strWB + "/defgst1.gst"), (Lines{{1, 2, 3, 4}}));
    QCOMPARE(ReadAll(strWB + "/defgst3_bak.gst"), old);

    // A second install, and the game's own are still there to go back to.
    m_pDoc->AddLine(5, 6, 7, 8);
    AnswerWarning(IDOK);
    Choose("&File", "Save As WB &Default");
    QCOMPARE(DumpedLines(strWB + "/defgst3_bak.gst"), (Lines{{1, 2, 3, 4}}));
    QString strOriginalWarning;
    AnswerWarning(IDOK, &strOriginalWarning);
    Choose("&File", "Restore Ga&me's WB Default");
    QVERIFY2(strOriginalWarning.startsWith("The game's own default gunsight"), qPrintable(strOriginalWarning));
    for (const char* pszName : {"/defgst3.gst", "/defgst1.gst"})
        QCOMPARE(ReadAll(strWB + pszName), old);
    QCOMPARE(DumpedLines(strWB + "/defgst3_bak.gst"), (Lines{{5, 6, 7, 8}, {1, 2, 3, 4}}));
    QCOMPARE(ReadAll(strWB + "/defgst3_orig.gst"), old);
    const QString strNote =
        QStringLiteral("The game's own gunsight in %1 is the Warbirds default again (changed: defgst3_bak.gst, "
                       "defgst1_bak.gst, defgst3.gst, defgst1.gst).")
            .arg(QDir::toNativeSeparators(strWB));
    QCOMPARE(m_pFrame->GetMessageBar()->GetPaneText(0), strNote);
    // Whole in the pane's tool-tip, however narrow the pane; the next command takes it away.
    QCOMPARE(m_pFrame->GetMessageBar()->GetPane(0)->toolTip(), strNote);
    QVERIFY(m_pFrame->SendCommand(ID_ZOOM_200));
    QCOMPARE(m_pFrame->GetMessageBar()->GetPaneText(0), QStringLiteral("For Help, press F1"));
    QCOMPARE(m_pFrame->GetMessageBar()->GetPane(0)->toolTip(), QString());
}

void TestCheckAndRestore::restoreCancelledChangesNothing()
{
    const QString strWB = Path("Warbirds");
    QVERIFY(QDir().mkpath(strWB));
    QVERIFY(WriteAll(strWB + "/defgst3.gst", "new"));
    QVERIFY(WriteAll(strWB + "/defgst3_bak.gst", "old"));
    // No wbdir.ini yet: the folder is asked for, then the Warning cancelled.
    m_pSeam->AnswerFolderDialog(strWB);
    AnswerWarning(IDCANCEL);
    Choose("&File", "Res&tore WB Default");
    QCOMPARE(ReadAll(strWB + "/defgst3.gst"), QByteArray("new"));
    QCOMPARE(ReadAll(strWB + "/defgst3_bak.gst"), QByteArray("old"));
    QCOMPARE(ReadAll(Path("wbdir.ini")), strWB.toUtf8());
}

QTEST_MAIN(TestCheckAndRestore)
#include "test_checkandrestore.moc"
