// The document's commands on real files: Open, Save, Save As, New, Undo, View Source, opening by
// path and the two Warbirds commands. The questions are the program's own dialogs, answered by
// the scripted modal seam; only the text editor of View Source is not started.

#include "dialogs/docpromptsui.h"
#include "doc/docpaths.h"
#include "doc/kestrovadoc.h"
#include "res/kestrovares.h"
#include "res/resource.h"

#include "framework/widgets/cmdui.h"
#include "framework/widgets/dialog.h"
#include "framework/widgets/doctemplate.h"
#include "framework/widgets/framewnd.h"
#include "support/docstate.h"
#include "support/scriptedseam.h"

#include "support/smalldisk.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {
class CRecordingPrompts : public CDocPromptsUi {
public:
    void StartTextViewer(const QString& strPath) override { m_viewed << strPath; }
    void ShowStatus(const QString& strMessage) override { m_status << strMessage; }
    QStringList m_viewed;
    QStringList m_status;
};

#ifdef Q_OS_UNIX
// Should a reader wait on the pipe after all, this opens its other end after two seconds, so that
// the test fails on what the reader then did instead of hanging.
class CPipeUnblocker {
public:
    explicit CPipeUnblocker(const QString& strFifo)
        : m_path(QFile::encodeName(strFifo)), m_thread([this] {
              const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
              while (!m_bDone && std::chrono::steady_clock::now() < until)
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              if (!m_bDone) {
                  const int fd = ::open(m_path.constData(), O_RDWR | O_NONBLOCK);
                  if (fd >= 0)
                      ::close(fd);
              }
          })
    {}
    ~CPipeUnblocker()
    {
        m_bDone = true;
        m_thread.join();
    }

private:
    QByteArray m_path;
    // Written by the test's thread and read by the polling one, hence atomic.
    std::atomic<bool> m_bDone{false};
    std::thread m_thread;
};
#endif

// The shared original, which tests do not open directly; they work on copies made by
// CopyExample(). Read, it gives two plain segments, 5,0,10,0 and -10,0,-5,0, and one circle, and
// the counts of 2 and 3 in the tests below come from that.
const QString kExample = QStringLiteral(TEST_DATA_DIR "/example.gst");
// Compared word for word with the dialog's text in AnswerWarning(), so a change of wording in the
// dialog template has to be made here as well.
const QString kWarningText = QStringLiteral(
    "Your current default custom gunsight will be backed up once. Are you sure you want to save this new one?");

// The segments a file gives when read, as text.
QStringList SegmentsOf(const CKestrovaDoc& doc)
{
    // The list keeps the document's order, and the tests rely on it: comparing two such lists
    // checks the places of the segments as well as their values.
    QStringList segments;
    for (int i = 0; i < doc.GetLineCount(); ++i) {
        const CLine* p = doc.GetLine(i);
        segments << QStringLiteral("%1,%2,%3,%4").arg(p->m_x1).arg(p->m_y1).arg(p->m_x2).arg(p->m_y2);
    }
    return segments;
}

QStringList SegmentsIn(const QString& strPath)
{
    // A read moves the save target; the document under test keeps its own.
    const QString strSavePath = g_strSavePath;
    CKestrovaDoc doc;
    (void)doc.ReadGunsight(strPath);  // a missing file has no segments
    g_strSavePath = strSavePath;
    return SegmentsOf(doc);
}
}  // namespace

class TestDocCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void atStart();
    void openExample();
    void openThenSaveRewritesWithoutDialog();
    void openTellsWhatDoesNotRead_data();
    void openTellsWhatDoesNotRead();
    void saveAsksBeforeReplacingWhatReadAsNothing_data();
    void saveAsksBeforeReplacingWhatReadAsNothing();
    void saveAsksBeforeKeepingACircleAsSegments();
    void undoAfterNewDoesNothing();
    void saveAsThenSaveWritesTheNewFile();
    void newThenSaveAsksForAName();
    void cancelledDialogsChangeNothing_data();
    void cancelledDialogsChangeNothing();
    void emptyFile();
    void openingByPath();
    void openReadsTheFileOnce_data();
    void openReadsTheFileOnce();

    void undoSegment();
    void undoAfterPreviousLine();
    void undoCircle();
    void redoPutsBackWhatUndoTook_data();
    void redoPutsBackWhatUndoTook();
    void newChangeForgetsRedo_data();
    void newChangeForgetsRedo();
    void deleteLinesIsOneChange_data();
    void deleteLinesIsOneChange();
    void manySegmentsRemovedAndPutBack();
    void keptChangeOutdatedByDeleteLine();
    void groupsNestAndEmptyGroupsChangeNothing();

    void saveFailureKeepsTitleAndFlag_data();
    void saveFailureKeepsTitleAndFlag();
    void saveOnFullDiskKeepsFileTitleAndFlag();
    void openAsksBeforeDiscarding_data();
    void openAsksBeforeDiscarding();
    void openYesOnAnUntitledDrawingAsksForAName();
    void openOfUnopenableFileChangesNothing_data();
    void openOfUnopenableFileChangesNothing();
    void saveNeverWritesAnotherFile();
    void nonRegularFilesAreRefused_data();
    void nonRegularFilesAreRefused();
    void wbIniThatIsAPipe();

    void wbFirstRun();
    void wbIniPresent();
    void wbInstallIsNotASave_data();
    void wbInstallIsNotASave();
    void wbNoUsableFolder_data();
    void wbNoUsableFolder();
    void wbWarningCancelled();
    void wbWriteFailureKeepsFlag();
    void selectWbFolder();

private:
    // As the file dialogs and the folder picker give paths: with backslashes on Windows.
    QString Path(const QString& strName) const { return NativePath(m_pDir->filePath(strName)); }
    // A copy of the example of the file format under a name of the test's.
    QString CopyExample(const QString& strName) const;
    bool Run(unsigned nID)
    {
        return AfxRunCommandGuarded([&] { return m_pDoc->OnCommand(nID); });
    }
    bool IsEnabled(unsigned nID)
    {
        CCmdUIState state(nID);
        m_pDoc->OnUpdateCommand(&state);
        return state.m_bEnabled;
    }
    void Open(const QString& strPath)
    {
        m_pSeam->AnswerFileDialog(strPath);
        Run(ID_FILE_OPEN);
    }
    // The messages the seam has shown since the test began, in order.
    QStringList Messages() const;
    // Answers the Warning dialog, checking its text.
    void AnswerWarning(int nButton);
    // Answers the Notice dialog with OK, keeping its text.
    void AnswerNotice(QString& strText)
    {
        m_pSeam->AnswerDialog([&strText](CDialog& dlg) {
            QCOMPARE(dlg.GetTemplateID(), IDD_NOTICE);
            strText = dlg.GetDlgItemText(IDC_NOTICE_TEXT);
            CScriptedModalSeam::Click(dlg, IDOK);
        });
    }

    // Current directory during a test, and the home of every file it creates. It has to outlive
    // the document and the seam, and cleanup() releases it last.
    std::unique_ptr<QTemporaryDir> m_pDir;
    std::unique_ptr<CScriptedModalSeam> m_pSeam;
    std::unique_ptr<CKestrovaDoc> m_pDoc;
    // Offers to save before Open discards a change, as in the editor.
    CSingleDocTemplate m_template{IDR_MAINFRAME, nullptr, nullptr, nullptr};
    // Registered by address in initTestCase() and kept for the whole run, unlike the document and
    // the seam, which are new for each test.
    CRecordingPrompts m_prompts;
    // The directory the process was in before init() moved it, restored by cleanup().
    QString m_strOldCurrent;
};

void TestDocCommands::initTestCase()
{
    // Needed once, before the first document: the Warning dialog and the commands work from the
    // program's resources, which stay loaded for all tests.
    InitKestrovaResources();
    SetDocPrompts(&m_prompts);
}

void TestDocCommands::init()
{
    // These three are globals and survive the document that set them. Without the reset, a path
    // left by one test would let the next one's Save write without asking, or let View Source find
    // a file.
    g_strOpenPath.clear();
    g_strSavePath.clear();
    g_bSkipOpenDialog = false;
    m_prompts.m_viewed.clear();
    m_prompts.m_status.clear();
    // If a check in this function fails, it returns at once and the pointers further down stay
    // null; cleanup() allows for that.
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
    // wbdir.ini is looked for in the current directory.
    m_strOldCurrent = QDir::currentPath();
    // Besides making wbdir.ini start out absent, this keeps the install commands from reading or
    // overwriting one in the directory the tests were started from.
    QVERIFY(QDir::setCurrent(m_pDir->path()));
    // In place before the document exists, so that no dialog of the document can run for real.
    m_pSeam = std::make_unique<CScriptedModalSeam>();
    m_pDoc = std::make_unique<CKestrovaDoc>();
    m_template.ServeDocument(*m_pDoc);
    // The title is set by hand because no framework New has run. The tests of unnamed drawings
    // compare it, and the save question quotes it.
    m_pDoc->SetTitle("Untitled");
}

void TestDocCommands::cleanup()
{
    // Taken down before checking: a seam left installed would let the next test's dialogs run
    // for real.
    const QStringList failures = m_pSeam ? m_pSeam->Failures() : QStringList();
    // Both results are copied out because the seam is destroyed before they are checked. The
    // checks come last since a failing QVERIFY2 returns from the function and would skip the
    // teardown.
    const int nPending = m_pSeam ? m_pSeam->PendingAnswers() : 0;
    m_pDoc.reset();
    m_pSeam.reset();
    // Leaves the temporary folder before deleting it; Windows does not remove a directory that is
    // some process's current one.
    QDir::setCurrent(m_strOldCurrent);
    m_pDir.reset();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    // An answer nobody asked for fails the test. Queuing an answer is therefore also a claim that
    // its dialog appears, and tests do not have to check that separately.
    QCOMPARE(nPending, 0);
}

QString TestDocCommands::CopyExample(const QString& strName) const
{
    const QString strPath = Path(strName);
    // QFile::copy does not overwrite, so an earlier copy of the same name has to go first. The
    // folder must already exist: for "sub/a.gst" the caller makes "sub" beforehand. The result is
    // not checked here; a failed copy shows up when the test opens the file.
    QFile::remove(strPath);
    QFile::copy(kExample, strPath);
    return strPath;
}

QStringList TestDocCommands::Messages() const
{
    // Only message boxes count. File and folder dialogs and the Warning dialog, which is a
    // template dialog, are in Shown() under other kinds, so an empty list does not mean that
    // nothing was shown.
    QStringList messages;
    for (const CScriptedModalSeam::Record& record : m_pSeam->Shown())
        if (record.kind == CScriptedModalSeam::MessageBoxKind)
            messages << record.strText;
    return messages;
}

void TestDocCommands::AnswerWarning(int nButton)
{
    // The lambda runs later, when the command opens the dialog, so the button is captured by
    // value. A failing QCOMPARE leaves only the lambda, before the click, while the test function
    // itself goes on.
    m_pSeam->AnswerDialog([nButton](CDialog& dlg) {
        QCOMPARE(dlg.GetTemplateID(), IDD_WARNING);
        QCOMPARE(dlg.GetDlgItemText(IDC_WARNING_TEXT), kWarningText);
        CScriptedModalSeam::Click(dlg, nButton);
    });
}

void TestDocCommands::atStart()
{
    QVERIFY(!IsEnabled(ID_EDIT_UNDO));
    QVERIFY(!IsEnabled(ID_OPTIONS_VIEW_SOURCE));
    // Gives the document a change, so that the flag checked after the cancelled Save has something
    // to lose.
    m_pDoc->AddLine(1, 2, 3, 4);
    m_pSeam->AnswerFileDialog({});  // Save asks for a name; cancelled
    Run(ID_FILE_SAVE);
    // QCOMPARE wants the same type on both sides, hence the cast of the literal.
    QCOMPARE(m_pSeam->Shown().size(), std::size_t(1));
    const CScriptedModalSeam::Record& dialog = m_pSeam->Shown()[0];
    QCOMPARE(dialog.kind, CScriptedModalSeam::FileDialogKind);
    QVERIFY(!dialog.bOpen);
    QCOMPARE(dialog.strFilter, QStringLiteral("Kestrova File (*.gst)|*.gst||"));
    QCOMPARE(dialog.strDefExt, QStringLiteral("gst"));
    QCOMPARE(m_pDoc->GetTitle(), QStringLiteral("Untitled"));
    QVERIFY(m_pDoc->IsModified());
    // Run although disabled: with no file opened yet there is no path to show, and the viewer must
    // not be called with an empty one.
    Run(ID_OPTIONS_VIEW_SOURCE);
    QVERIFY(m_prompts.m_viewed.isEmpty());
}

void TestDocCommands::openExample()
{
    const QString strPath = CopyExample("example.gst");
    Open(strPath);
    const CScriptedModalSeam::Record& dialog = m_pSeam->Shown().at(0);
    QVERIFY(dialog.bOpen);
    QCOMPARE(dialog.strFilter, QStringLiteral("Kestrova File (*.gst)|*.gst||"));
    QCOMPARE(dialog.strDefExt, QStringLiteral("gst"));

    QCOMPARE(m_pDoc->GetTitle(), strPath + ' ');
    QCOMPARE(g_strOpenPath, strPath);
    QCOMPARE(g_strSavePath, strPath);
    QCOMPARE(m_pDoc->GetSelLine(), 2);
    QCOMPARE(m_pDoc->GetCircleCount(), 1);
    QVERIFY(!m_pDoc->IsModified());
    QVERIFY(IsEnabled(ID_OPTIONS_VIEW_SOURCE));

    Run(ID_OPTIONS_VIEW_SOURCE);
    QCOMPARE(m_prompts.m_viewed, QStringList{strPath});
    QVERIFY(Messages().isEmpty());
}

void TestDocCommands::openTellsWhatDoesNotRead_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("segments");  // as read, in the panel's order
    QTest::addColumn<int>("circles");
    QTest::addColumn<QString>("notice");  // "" for none; %1 the file
    const QByteArray example = ReadAll(kExample);
    const QStringList exampleSegments{"5,0,10,0", "-10,0,-5,0"};
    const QString strDoesNot = "%1 does not read exactly as it is written:\n- ";
    const QString strNothing = "%1 did not read as a gunsight:\n- ";
    const QString strTail = "\nOptions > Check Gunsight lists what was found.";
    const QString strAsks = "\nSave will ask before it replaces the file." + strTail;
    QTest::newRow("the example") << example << exampleSegments << 1 << "";
    QTest::newRow("a byte-order mark before the count") << "\xEF\xBB\xBF" + example << exampleSegments << 1 << "";
    QTest::newRow("no trailer: plain segments, all written back")
        << QByteArray("1\r\n1,2,3,4\r\n! made by hand, long enough\r\n") << QStringList{"1,2,3,4"} << 0 << "";
    QTest::newRow("a count smaller than the segment lines")
        << QByteArray("2\r\n1,1,2,2\r\n3,3,4,4\r\n5,5,6,6\r\n! by hand\r\nCIRCLES= 0,LINES_EACH= 0\r\n")
        << QStringList{"1,1,2,2", "3,3,4,4"} << 0
        << strDoesNot +
               "line 1: the count is 2 but 3 segment lines follow\n"
               "Save will write the gunsight as it is shown: 2 segments and 0 circles." +
               strTail;
    // The circles there are read, with their ticks: nothing becomes a segment that was none.
    QTest::newRow("a trailer announcing more circles than there are")
        << QByteArray(example).replace("CIRCLES= 1", "CIRCLES= 3") << exampleSegments << 1
        << strDoesNot +
               "the trailer announces 3 circles but 1 circle lines were found\n"
               "Save will write the gunsight as it is shown: 2 segments and 1 circles." +
               strTail;
    QTest::newRow("CR-only line ends")
        << QByteArray(example).replace("\r\n", "\r") << QStringList() << 0
        << strNothing +
               "nothing reads as a segment or a circle: this is not a gunsight\n"
               "- line 1: the count is 38 but 0 segment lines follow\n"
               "- no trailer (CIRCLES=n,LINES_EACH=L) on the last line: circles read as plain segments" +
               strAsks;
    QTest::newRow("random bytes") << QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\x00\x01\xff", 20) << QStringList()
                                  << 0
                                  << strNothing +
                                         "nothing reads as a segment or a circle: this is not a gunsight\n"
                                         "- line 1: the count is 0 but 2 segment lines follow\n"
                                         "- no trailer (CIRCLES=n,LINES_EACH=L) on the last line: circles "
                                         "read as plain segments" +
                                         strAsks;
    QTest::newRow("a negative count") << QByteArray(
                                             "-2\r\n1,2,3,4\r\n5,6,7,8\r\n! by hand\r\nCIRCLES= 0,LINES_EACH= 0\r\n")
                                      << QStringList() << 0
                                      << strNothing +
                                             "nothing reads as a segment or a circle: this is not a gunsight\n"
                                             "- line 1: the count is -2 but 2 segment lines follow" +
                                             strAsks;
}

// What Open read is what the drawing shows, and a file that does not read as it is written is
// told once, at Open. Undo then has nothing to take back.
void TestDocCommands::openTellsWhatDoesNotRead()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, segments);
    QFETCH(int, circles);
    QFETCH(QString, notice);
    const QString strPath = Path("sight.gst");
    QVERIFY(WriteAll(strPath, text));
    QString strNotice;
    m_pSeam->AnswerFileDialog(strPath);
    if (!notice.isEmpty())
        AnswerNotice(strNotice);
    Run(ID_FILE_OPEN);
    QCOMPARE(strNotice, notice.isEmpty() ? QString() : notice.arg(strPath));
    QCOMPARE(SegmentsOf(*m_pDoc), segments);
    QCOMPARE(m_pDoc->GetCircleCount(), circles);
    if (circles > 0)
        QCOMPARE(m_pDoc->GetCircle(0)->GetNumTicks(), 36);
    QVERIFY(!IsEnabled(ID_EDIT_UNDO));
    QVERIFY(!m_pDoc->IsModified());
    // Saved and read back, the drawing is the same (the plain segments reversed, as every save).
    if (segments.isEmpty())
        return;
    Run(ID_FILE_SAVE);
    CKestrovaDoc back;
    QVERIFY(back.ReadGunsight(strPath));
    QStringList reversed = segments;
    std::reverse(reversed.begin(), reversed.end());
    QCOMPARE(SegmentsOf(back), reversed);
    QCOMPARE(back.GetCircleCount(), circles);
    QVERIFY(back.GetOpenFindings().isEmpty());
}

void TestDocCommands::saveAsksBeforeReplacingWhatReadAsNothing_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Cancel keeps the file") << IDCANCEL;
    QTest::newRow("OK replaces it") << IDOK;
}

void TestDocCommands::saveAsksBeforeReplacingWhatReadAsNothing()
{
    QFETCH(int, answer);
    const QString strPath = Path("notes.gst");
    const QByteArray junk = "hello\nthis is no gunsight at all\n";
    QVERIFY(WriteAll(strPath, junk));
    QString strNotice;
    m_pSeam->AnswerFileDialog(strPath);
    AnswerNotice(strNotice);
    Run(ID_FILE_OPEN);
    QVERIFY(strNotice.startsWith(strPath + " did not read as a gunsight:"));
    // Not installed either, as long as the drawing is what the file read as.
    QVERIFY(QDir(m_pDir->path()).mkdir("wb"));
    QVERIFY(WriteAll(Path("wbdir.ini"), Path("wb").toUtf8()));
    m_pSeam->AnswerMessageBox(IDOK);
    Run(ID_FILE_SAVE_WB_DEFAULT);
    QVERIFY2(Messages().value(0).startsWith(strPath + " does not read as a gunsight, so nothing was installed:"),
             qPrintable(Messages().value(0)));
    QVERIFY(QDir(Path("wb")).isEmpty());

    QString strWarning;
    m_pSeam->AnswerDialog([&](CDialog& dlg) {
        QCOMPARE(dlg.GetTemplateID(), IDD_WARNING);
        strWarning = dlg.GetDlgItemText(IDC_WARNING_TEXT);
        CScriptedModalSeam::Click(dlg, answer);
    });
    Run(ID_FILE_SAVE);
    QCOMPARE(strWarning, QStringLiteral("%1 did not read as a gunsight. Saving replaces its %2 bytes with the "
                                        "drawing. Are you sure you want to replace it?")
                             .arg(strPath)
                             .arg(junk.size()));
    QCOMPARE(ReadAll(strPath), answer == IDOK ? QByteArray() : junk);
    // Once replaced, the file is the drawing's, and the next save asks nothing.
    if (answer == IDOK) {
        m_pDoc->AddLine(1, 2, 3, 4);
        Run(ID_FILE_SAVE);
        QCOMPARE(SegmentsIn(strPath), QStringList{"1,2,3,4"});
    }
}

// A file whose circles have 12 ticks, and a circle of 36 drawn in the editor: the file keeps one
// tick count, so the new circle could be kept only as plain segments. Save asks first.
void TestDocCommands::saveAsksBeforeKeepingACircleAsSegments()
{
    QByteArray text = "12\r\n";
    for (int i = 0; i < 12; ++i)
        text += "10," + QByteArray::number(i) + ",8," + QByteArray::number(i) + "\r\n";
    text += "! by hand\r\nCIRCLE1= 0, 0,10\r\nCIRCLES= 1,LINES_EACH=12\r\n";
    const QString strPath = Path("twelve.gst");
    QVERIFY(WriteAll(strPath, text));
    Open(strPath);
    QCOMPARE(m_pDoc->GetCircleCount(), 1);
    m_pDoc->AddCircle(200, 150, 20, 1);
    QCOMPARE(m_pDoc->GetCircle(1)->GetNumTicks(), 36);

    for (int nAnswer : {IDCANCEL, IDOK}) {
        QString strWarning;
        m_pSeam->AnswerDialog([&](CDialog& dlg) {
            strWarning = dlg.GetDlgItemText(IDC_WARNING_TEXT);
            CScriptedModalSeam::Click(dlg, nAnswer);
        });
        Run(ID_FILE_SAVE);
        QCOMPARE(strWarning, QStringLiteral("Circle 2 has 36 ticks where circle 1 has 12, and a file keeps one tick "
                                            "count for all its circles: it is saved as plain segments, without its "
                                            "centre and radius. Are you sure you want to save?"));
        QCOMPARE(ReadAll(strPath) == text, nAnswer == IDCANCEL);
        QCOMPARE(m_pDoc->IsModified(), nAnswer == IDCANCEL);
    }
    CKestrovaDoc back;
    QVERIFY(back.ReadGunsight(strPath));
    QCOMPARE(back.GetCircleCount(), 1);
    QCOMPARE(back.GetLineCount(), 36);
}

void TestDocCommands::undoAfterNewDoesNothing()
{
    m_pDoc->AddLine(1, 2, 3, 4);
    QVERIFY(IsEnabled(ID_EDIT_UNDO));
    m_pDoc->SetModifiedFlag(false);
    QVERIFY(m_pDoc->OnNewDocument());
    QVERIFY(!IsEnabled(ID_EDIT_UNDO));
    m_pDoc->AddCircle(200, 150, 20, 1);
    QVERIFY(IsEnabled(ID_EDIT_UNDO));
}

void TestDocCommands::openThenSaveRewritesWithoutDialog()
{
    const QString strPath = CopyExample("a.gst");
    Open(strPath);
    m_pDoc->AddLine(7, 7, 8, 8);
    QVERIFY(Run(ID_FILE_SAVE));
    QCOMPARE(m_pSeam->Shown().size(), std::size_t(1));  // only the Open dialog
    // Writing and reading back reverses the segments. In memory the order is 5,0,10,0, then
    // -10,0,-5,0, then the added 7,7,8,8; the file read again gives 7,7,8,8 first and 5,0,10,0
    // last.
    QCOMPARE(SegmentsIn(strPath), (QStringList{"7,7,8,8", "-10,0,-5,0", "5,0,10,0"}));
    QCOMPARE(m_pDoc->GetTitle(), strPath + ' ');
    QVERIFY(!m_pDoc->IsModified());
}

void TestDocCommands::saveAsThenSaveWritesTheNewFile()
{
    const QString strA = CopyExample("a.gst");
    const QString strB = Path("b.gst");
    // Kept as raw bytes, since a rewrite with the same segments could still change the file.
    const QByteArray original = ReadAll(strA);
    Open(strA);
    m_pSeam->AnswerFileDialog(strB);
    Run(ID_FILE_SAVE_AS);
    QCOMPARE(m_pDoc->GetTitle(), strB + ' ');
    QCOMPARE(g_strSavePath, strB);
    // Save As moves only the save path. The open path still names the file that was read, which is
    // why View Source at the end of this test shows a.gst and not b.gst.
    QCOMPARE(g_strOpenPath, strA);
    QVERIFY(!m_pDoc->IsModified());

    m_pDoc->AddLine(7, 7, 8, 8);
    Run(ID_FILE_SAVE);
    // The last segment added comes first when the file is read back, so first() is enough to show
    // that the second Save went to b.gst.
    QCOMPARE(SegmentsIn(strB).first(), QStringLiteral("7,7,8,8"));
    QCOMPARE(ReadAll(strA), original);
    QCOMPARE(m_pDoc->GetTitle(), strB + ' ');
    Run(ID_OPTIONS_VIEW_SOURCE);
    QCOMPARE(m_prompts.m_viewed, QStringList{strA});
}

void TestDocCommands::newThenSaveAsksForAName()
{
    const QString strA = CopyExample("a.gst");
    const QByteArray original = ReadAll(strA);
    Open(strA);
    m_pDoc->SetTitle("Untitled");  // as the framework does before New
    QVERIFY(m_pDoc->OnNewDocument());
    // New drops the save path, so that Save cannot overwrite the file opened before, but keeps the
    // open path. View Source therefore still shows the old file at the end.
    QCOMPARE(g_strSavePath, QString());
    QCOMPARE(g_strOpenPath, strA);
    QCOMPARE(m_pDoc->GetLineCount(), 0);

    m_pDoc->AddLine(1, 1, 2, 2);
    // An empty answer stands for Cancel, here and for the folder picker.
    m_pSeam->AnswerFileDialog({});
    Run(ID_FILE_SAVE);
    QCOMPARE(m_pSeam->Shown().back().kind, CScriptedModalSeam::FileDialogKind);
    QCOMPARE(ReadAll(strA), original);
    QCOMPARE(m_pDoc->GetTitle(), QStringLiteral("Untitled"));
    Run(ID_OPTIONS_VIEW_SOURCE);
    QCOMPARE(m_prompts.m_viewed, QStringList{strA});
}

void TestDocCommands::cancelledDialogsChangeNothing_data()
{
    QTest::addColumn<unsigned>("command");
    QTest::newRow("Open") << ID_FILE_OPEN;
    QTest::newRow("Save As") << ID_FILE_SAVE_AS;
}

void TestDocCommands::cancelledDialogsChangeNothing()
{
    QFETCH(unsigned, command);
    const QString strA = CopyExample("a.gst");
    Open(strA);
    // The change makes the third segment after the two read, and it would be lost if Open
    // discarded the drawing before the dialog was answered. As no question is queued, the test
    // also shows that Open asks about saving only once a file has been chosen.
    m_pDoc->AddLine(1, 1, 2, 2);
    m_pSeam->AnswerFileDialog({});
    Run(command);
    QCOMPARE(m_pDoc->GetTitle(), strA + ' ');
    QCOMPARE(g_strOpenPath, strA);
    QCOMPARE(g_strSavePath, strA);
    QCOMPARE(m_pDoc->GetLineCount(), 3);
    QVERIFY(m_pDoc->IsModified());
    QVERIFY(Messages().isEmpty());
}

void TestDocCommands::emptyFile()
{
    const QString strEmpty = Path("empty.gst");
    QVERIFY(WriteAll(strEmpty, {}));
    Open(strEmpty);
    QVERIFY(Messages().isEmpty());
    QCOMPARE(m_pDoc->GetLineCount() + m_pDoc->GetCircleCount(), 0);
    QCOMPARE(m_pDoc->GetTitle(), strEmpty + ' ');
    QVERIFY(!m_pDoc->IsModified());

    // Opened by path, nothing is read: the document has no file of its own, so Save asks.
    const QString strA = CopyExample("a.gst");
    Open(strA);
    QVERIFY(m_pDoc->OnOpenDocument(strEmpty));
    QCOMPARE(m_pDoc->GetLineCount(), 0);
    QCOMPARE(m_pDoc->GetSaveTarget(), QString());
    m_pDoc->AddLine(1, 1, 2, 2);
    m_pSeam->AnswerFileDialog({});
    Run(ID_FILE_SAVE);
    QCOMPARE(m_pSeam->Shown().back().kind, CScriptedModalSeam::FileDialogKind);
    QCOMPARE(SegmentsIn(strA).size(), 2);
}

void TestDocCommands::openReadsTheFileOnce_data()
{
    QTest::addColumn<bool>("bByPath");
    QTest::newRow("Open command") << false;
    QTest::newRow("opening by path") << true;
}

// The file is opened once and read from that handle: what is looked at and what is read are the
// same file, and a slow medium is asked once. The system counts the opens.
void TestDocCommands::openReadsTheFileOnce()
{
#ifdef Q_OS_LINUX
    QFETCH(bool, bByPath);
    const QString strPath = CopyExample("once.gst");
    const int fd = inotify_init1(IN_NONBLOCK);
    QVERIFY(fd >= 0);
    // Closes too, so that two opens are two events (the system merges an event into the same
    // one before it).
    QVERIFY(inotify_add_watch(fd, QFile::encodeName(strPath).constData(), IN_OPEN | IN_CLOSE_NOWRITE) >= 0);
    if (bByPath) {
        QVERIFY(m_pDoc->OnOpenDocument(strPath));
    } else {
        Open(strPath);
    }
    QCOMPARE(m_pDoc->GetLineCount(), 2);
    int nOpens = 0;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        for (char* p = buffer; p < buffer + n; p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len)
            nOpens += (reinterpret_cast<inotify_event*>(p)->mask & IN_OPEN) != 0;
    close(fd);
    QCOMPARE(nOpens, 1);
#else
    QSKIP("counts the opens with inotify");
#endif
}

void TestDocCommands::openingByPath()
{
    const QString strPath = CopyExample("a.gst");
    m_pDoc->AddLine(9, 9, 9, 9);
    QVERIFY(m_pDoc->OnOpenDocument(strPath));
    QCOMPARE(SegmentsOf(*m_pDoc), (QStringList{"5,0,10,0", "-10,0,-5,0"}));
    QCOMPARE(m_pDoc->GetCircleCount(), 1);
    QCOMPARE(g_strOpenPath, strPath);
    QCOMPARE(g_strSavePath, strPath);
    QVERIFY(!g_bSkipOpenDialog);
    QVERIFY(!m_pDoc->IsModified());
    QVERIFY(m_pSeam->Shown().empty());  // no dialog, no question: the framework asked before

    // A file that cannot be opened leaves the document as it was.
    const CResult<> missing = m_pDoc->OnOpenDocument(Path("missing.gst"));
    QVERIFY(!missing);
    QVERIFY(missing.Failure().Message().contains(Path("missing.gst")));
    QCOMPARE(m_pDoc->GetLineCount(), 2);
    QCOMPARE(g_strSavePath, strPath);
}

void TestDocCommands::undoSegment()
{
    // Added with the panel: the selection follows each addition.
    for (int i = 0; i < 3; ++i) {
        m_pDoc->AddLine(i, i, i + 1, i + 1);
        m_pDoc->SetSelLine(m_pDoc->GetSelLine() + 1);
    }
    QVERIFY(IsEnabled(ID_EDIT_UNDO));
    Run(ID_EDIT_UNDO);
    QCOMPARE(SegmentsOf(*m_pDoc), (QStringList{"0,0,1,1", "1,1,2,2"}));
    QCOMPARE(m_pDoc->GetSelLine(), 2);  // ready for a new segment
    // Every addition can be taken back, one after another, and then nothing.
    QCOMPARE(m_pDoc->GetLastAdd(), int(CKestrovaDoc::addLine));
    Run(ID_EDIT_UNDO);
    Run(ID_EDIT_UNDO);
    QCOMPARE(SegmentsOf(*m_pDoc), QStringList());
    QCOMPARE(m_pDoc->GetSelLine(), 0);
    QVERIFY(!IsEnabled(ID_EDIT_UNDO));
    // Redo puts them back in order.
    Run(ID_EDIT_REDO);
    Run(ID_EDIT_REDO);
    QCOMPARE(SegmentsOf(*m_pDoc), (QStringList{"0,0,1,1", "1,1,2,2"}));
}

void TestDocCommands::undoAfterPreviousLine()
{
    for (int i = 0; i < 3; ++i) {
        m_pDoc->AddLine(i, i, i + 1, i + 1);
        m_pDoc->SetSelLine(m_pDoc->GetSelLine() + 1);
    }
    m_pDoc->AddLine(5, 5, 6, 6);
    m_pDoc->SetSelLine(1);  // Previous Line back to segment 1: the history stays
    Run(ID_EDIT_UNDO);
    QCOMPARE(SegmentsOf(*m_pDoc), (QStringList{"0,0,1,1", "1,1,2,2", "2,2,3,3"}));
    QCOMPARE(m_pDoc->GetSelLine(), 1);  // still on the segment chosen
    // A selection on the segment taken back is past the end afterwards.
    m_pDoc->AddLine(5, 5, 6, 6);
    m_pDoc->SetSelLine(3);
    Run(ID_EDIT_UNDO);
    QCOMPARE(m_pDoc->GetSelLine(), 3);
    QCOMPARE(m_pDoc->GetLineCount(), 3);
}

void TestDocCommands::undoCircle()
{
    m_pDoc->SetOriginX(200);
    m_pDoc->SetOriginY(150);
    m_pDoc->AddCircle(200, 150, 20, 1);
    m_pDoc->AddCircle(210, 150, 10, 1);
    const int nNumber = m_pDoc->GetCircle(1)->GetNumber();
    m_pDoc->SetModifiedFlag(false);  // as after a save
    Run(ID_EDIT_UNDO);
    QCOMPARE(m_pDoc->GetCircleCount(), 1);
    QCOMPARE(m_pDoc->GetCircleCounter(), 1);
    QVERIFY(m_pDoc->IsModified());  // closing must ask before this is lost
    QCOMPARE(m_pDoc->GetUndoName(), std::string("Add Circle"));  // the first, next
    m_pDoc->AddCircle(220, 150, 10, 1);
    QCOMPARE(m_pDoc->GetCircle(1)->GetNumber(), nNumber);
}

namespace {
// Everything Undo and Redo may touch, as text: segments, circles with numbers and ticks,
// selection, counter and marker.
QStringList StateOf(const CKestrovaDoc& doc)
{
    QStringList state = SegmentsOf(doc);
    for (int i = 0; i < doc.GetCircleCount(); ++i) {
        const CCircle* p = doc.GetCircle(i);
        QString circle =
            QStringLiteral("circle %1 at %2,%3 r %4:").arg(p->GetNumber()).arg(p->GetX()).arg(p->GetY()).arg(p->GetR());
        for (int j = 0; j < p->GetNumTicks(); ++j) {
            const CLine* t = p->GetTick(j);
            circle += QStringLiteral(" %1,%2,%3,%4").arg(t->m_x1).arg(t->m_y1).arg(t->m_x2).arg(t->m_y2);
        }
        state << circle;
    }
    state << QStringLiteral("sel %1 counter %2").arg(doc.GetSelLine()).arg(doc.GetCircleCounter());
    return state;
}

// The ways a change is made, each as the editor makes it.
enum class Made { Segment, Circle, Group };
}  // namespace
// The rows of a data-driven test are kept in QVariant, which accepts an enum of our own only once
// it is declared as a meta type. The macro specializes a Qt template and so has to stand outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Made)

void TestDocCommands::redoPutsBackWhatUndoTook_data()
{
    QTest::addColumn<Made>("made");
    QTest::newRow("a segment added with the panel") << Made::Segment;
    QTest::newRow("a circle drawn") << Made::Circle;
    QTest::newRow("segments added as one change") << Made::Group;
}

void TestDocCommands::redoPutsBackWhatUndoTook()
{
    QFETCH(Made, made);
    m_pDoc->SetOriginX(200);
    m_pDoc->SetOriginY(150);
    m_pDoc->AddLine(1, 1, 2, 2);
    m_pDoc->AddCircle(200, 150, 20, 1);
    m_pDoc->SetSelLine(1);
    QVERIFY(!IsEnabled(ID_EDIT_REDO));
    switch (made) {
    case Made::Segment:
        m_pDoc->AddLine(3, 3, 4, 4);
        m_pDoc->SetSelLine(m_pDoc->GetSelLine() + 1);
        break;
    case Made::Circle: m_pDoc->AddCircle(210, 140, 40, 2); break;
    case Made::Group: {
        CChangeGroup group(*m_pDoc);
        m_pDoc->AddLines({CLine(8, 0, 40, 0), CLine(-7, 0, -39, 0)});
        m_pDoc->SetSelLine(m_pDoc->GetSelLine() + 2);
        break;
    }
    }
    const QStringList after = StateOf(*m_pDoc);

    Run(ID_EDIT_UNDO);
    const QStringList undone = StateOf(*m_pDoc);
    QCOMPARE(undone.size(), after.size() - (made == Made::Group ? 2 : 1));
    QCOMPARE(m_pDoc->GetUndoName(), std::string("Add Circle"));  // what was made before it
    QVERIFY(IsEnabled(ID_EDIT_REDO));

    m_pDoc->SetModifiedFlag(false);
    Run(ID_EDIT_REDO);
    QCOMPARE(StateOf(*m_pDoc), after);
    QVERIFY(m_pDoc->IsModified());
    QVERIFY(!IsEnabled(ID_EDIT_REDO));
    // Put back, it is again what Undo takes back, and only it.
    QVERIFY(IsEnabled(ID_EDIT_UNDO));
    Run(ID_EDIT_UNDO);
    QCOMPARE(StateOf(*m_pDoc), undone);
    QCOMPARE(m_pDoc->GetUndoName(), std::string("Add Circle"));
}

void TestDocCommands::newChangeForgetsRedo_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("forgets");
    // The rows with true change the drawing or replace it. Those with false leave its contents
    // alone, and there Redo must still work afterwards.
    QTest::newRow("a segment added") << "add" << true;
    QTest::newRow("a circle drawn") << "circle" << true;
    QTest::newRow("a segment deleted") << "delete" << true;
    QTest::newRow("segments removed together") << "delete lines" << true;
    QTest::newRow("a file opened") << "open" << true;
    QTest::newRow("Delete Line with nothing at the place") << "delete nothing" << false;
    QTest::newRow("the selection moved") << "select" << false;
    QTest::newRow("saved") << "save" << false;
}

void TestDocCommands::newChangeForgetsRedo()
{
    QFETCH(QString, change);
    QFETCH(bool, forgets);
    m_pDoc->SetOriginX(200);
    m_pDoc->SetOriginY(150);
    for (int i = 0; i < 3; ++i) {
        m_pDoc->AddLine(i, i, i + 1, i + 1);
        m_pDoc->SetSelLine(m_pDoc->GetSelLine() + 1);
    }
    Run(ID_EDIT_UNDO);
    QVERIFY(IsEnabled(ID_EDIT_REDO));
    if (change == "add")
        m_pDoc->AddLine(9, 9, 9, 8);
    else if (change == "circle")
        m_pDoc->AddCircle(200, 150, 20, 1);
    else if (change == "delete")
        m_pDoc->DeleteLine(0);
    else if (change == "delete lines")
        m_pDoc->DeleteLines({0, 1});
    else if (change == "open") {
        m_pSeam->AnswerFileDialog(CopyExample("a.gst"));
        m_pSeam->AnswerMessageBox(IDNO);  // the changes are not saved
        Run(ID_FILE_OPEN);
    } else if (change == "delete nothing")
        m_pDoc->DeleteLine(7);
    else if (change == "select")
        m_pDoc->SetSelLine(0);
    else if (change == "save") {
        m_pSeam->AnswerFileDialog(Path("saved.gst"));
        Run(ID_FILE_SAVE);
    }
    QCOMPARE(IsEnabled(ID_EDIT_REDO), !forgets);
    const QStringList before = StateOf(*m_pDoc);
    Run(ID_EDIT_REDO);
    if (forgets)
        QCOMPARE(StateOf(*m_pDoc), before);
    else
        QCOMPARE(m_pDoc->GetLineCount(), 3);
}

void TestDocCommands::deleteLinesIsOneChange_data()
{
    QTest::addColumn<QList<int>>("places");
    QTest::addColumn<int>("sel");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("selAfter");
    // Segments i,i,i,i for i = 0 to 4.
    QTest::newRow("selection after the places")
        << QList<int>{0, 2} << 3 << QStringList{"1,1,1,1", "3,3,3,3", "4,4,4,4"} << 1;
    QTest::newRow("selected one removed")
        << QList<int>{2} << 2 << QStringList{"0,0,0,0", "1,1,1,1", "3,3,3,3", "4,4,4,4"} << 2;
    QTest::newRow("nothing selected") << QList<int>{4, 0, 2} << 5 << QStringList{"1,1,1,1", "3,3,3,3"} << 2;
    QTest::newRow("repeats and places outside")
        << QList<int>{3, 3, -1, 5, 99} << 0 << QStringList{"0,0,0,0", "1,1,1,1", "2,2,2,2", "4,4,4,4"} << 0;
    QTest::newRow("all of them") << QList<int>{0, 1, 2, 3, 4} << 5 << QStringList{} << 0;
}

void TestDocCommands::deleteLinesIsOneChange()
{
    QFETCH(QList<int>, places);
    QFETCH(int, sel);
    QFETCH(QStringList, left);
    QFETCH(int, selAfter);
    for (int i = 0; i < 5; ++i)
        m_pDoc->AddLine(i, i, i, i);
    m_pDoc->SetSelLine(sel);
    m_pDoc->ForgetLastAddition();
    m_pDoc->SetModifiedFlag(false);
    const QStringList before = StateOf(*m_pDoc);

    QCOMPARE(m_pDoc->DeleteLines(std::vector<int>(places.begin(), places.end())), 5 - int(left.size()));
    QCOMPARE(SegmentsOf(*m_pDoc), left);
    QCOMPARE(m_pDoc->GetSelLine(), selAfter);
    QVERIFY(m_pDoc->IsModified());
    QVERIFY(IsEnabled(ID_EDIT_UNDO));  // even when nothing is left
    Run(ID_EDIT_UNDO);
    QCOMPARE(StateOf(*m_pDoc), before);
    Run(ID_EDIT_REDO);
    QCOMPARE(SegmentsOf(*m_pDoc), left);
    QCOMPARE(m_pDoc->GetSelLine(), selAfter);

    // Nothing at any place: no change, Undo as it was.
    m_pDoc->SetModifiedFlag(false);
    const std::string undoName = m_pDoc->GetUndoName();
    QCOMPARE(m_pDoc->DeleteLines({-3, 50}), 0);
    QVERIFY(!m_pDoc->IsModified());
    QCOMPARE(m_pDoc->GetUndoName(), undoName);
}

void TestDocCommands::manySegmentsRemovedAndPutBack()
{
    // Every third of 100000 removed at once and put back: the places are kept, not just the values.
    const int n = 100000;
    // Filled with 0, 3, 6 and so on up to 99999, which makes 33334 places and leaves 66666
    // segments.
    std::vector<int> places;
    for (int i = 0; i < n; ++i) {
        // Each x1 is its own index, so a segment put back one place off shows up in the
        // comparison.
        m_pDoc->AddLine(i, -i, i % 7, i % 11);
        if (i % 3 == 0)
            places.push_back(i);
    }
    m_pDoc->SetSelLine(n);
    const QStringList before = StateOf(*m_pDoc);
    QCOMPARE(m_pDoc->DeleteLines(places), int(places.size()));
    QCOMPARE(m_pDoc->GetLineCount(), n - int(places.size()));
    // Segment 0 was removed, so the former segment 1 is now first.
    QCOMPARE(m_pDoc->GetLine(0)->m_x1, 1);
    // All removed places lay below the selection of 100000, so it drops to 66666, still one past
    // the end.
    QCOMPARE(m_pDoc->GetSelLine(), m_pDoc->GetLineCount());
    Run(ID_EDIT_UNDO);
    QCOMPARE(StateOf(*m_pDoc), before);
}

void TestDocCommands::keptChangeOutdatedByDeleteLine()
{
    // A change kept whole, then a deletion that is not part of it: the places it kept no longer
    // fit, so Undo does nothing rather than put things back in the wrong places.
    for (int i = 0; i < 3; ++i)
        m_pDoc->AddLine(i, i, i, i);
    // AddLines keeps its change whole without an explicit group, unlike the single AddLine calls
    // before it.
    m_pDoc->AddLines({CLine(5, 5, 6, 6), CLine(-4, 5, -5, 6)});
    QVERIFY(IsEnabled(ID_EDIT_UNDO));
    // Place 1 belongs to the segments that were there before. Removing it moves the two kept ones
    // from places 3 and 4 to 2 and 3.
    m_pDoc->DeleteLine(1);
    QVERIFY(!IsEnabled(ID_EDIT_UNDO));
    const QStringList before = StateOf(*m_pDoc);
    // Run although disabled, to show that the handler refuses as well.
    Run(ID_EDIT_UNDO);
    QCOMPARE(StateOf(*m_pDoc), before);
}

void TestDocCommands::groupsNestAndEmptyGroupsChangeNothing()
{
    m_pDoc->AddLine(1, 1, 2, 2);
    m_pDoc->SetSelLine(m_pDoc->GetSelLine() + 1);
    {
        CChangeGroup group(*m_pDoc);
    }
    // The segment is still what Undo takes back.
    QCOMPARE(m_pDoc->GetLastAdd(), int(CKestrovaDoc::addLine));
    {
        CChangeGroup outer(*m_pDoc);
        m_pDoc->AddLines({CLine(3, 3, 4, 4)});
        QCOMPARE(m_pDoc->DeleteLines({0}), 1);
    }
    QCOMPARE(SegmentsOf(*m_pDoc), QStringList{"3,3,4,4"});
    Run(ID_EDIT_UNDO);
    QCOMPARE(SegmentsOf(*m_pDoc), QStringList{"1,1,2,2"});
    QCOMPARE(m_pDoc->GetSelLine(), 1);
    // The empty group left no step: the segment is next.
    QCOMPARE(m_pDoc->GetUndoName(), std::string("Add Line"));
    Run(ID_EDIT_UNDO);
    QCOMPARE(SegmentsOf(*m_pDoc), QStringList());
    QVERIFY(!IsEnabled(ID_EDIT_UNDO));
}

void TestDocCommands::saveFailureKeepsTitleAndFlag_data()
{
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<QString>("target");  // relative to the temporary folder
    QTest::addColumn<QString>("reason");
    QTest::newRow("Save into a folder that went away") << ID_FILE_SAVE << "sub/a.gst"
                                                       << "The folder %1 does not exist.";
    QTest::newRow("Save As into a missing folder") << ID_FILE_SAVE_AS << "none/b.gst"
                                                   << "The folder %1 does not exist.";
    QTest::newRow("Save As onto a folder") << ID_FILE_SAVE_AS << "sub"
                                           << "A folder has that name.";
    QTest::newRow("Save As under a file") << ID_FILE_SAVE_AS << "plain.txt/b.gst"
                                          << "%1 is not a folder.";
}

void TestDocCommands::saveFailureKeepsTitleAndFlag()
{
    QFETCH(unsigned, command);
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QVERIFY(QDir(m_pDir->path()).mkdir("sub"));
    QVERIFY(WriteAll(Path("plain.txt"), "x"));
    // Opened from "sub" in all rows, so that the Save row can remove that folder afterwards while
    // the document still has it as its target.
    const QString strA = CopyExample("sub/a.gst");
    Open(strA);
    m_pDoc->AddLine(1, 1, 2, 2);
    const QString strTarget = Path(target);
    // Save knows its file and shows no dialog, so only the Save As rows may queue a name; a spare
    // answer would fail in cleanup().
    if (command == ID_FILE_SAVE)
        QVERIFY(QDir(Path("sub")).removeRecursively());
    else
        m_pSeam->AnswerFileDialog(strTarget);
    m_pSeam->AnswerMessageBox(IDOK);
    Run(command);

    const QStringList messages = Messages();
    QCOMPARE(messages.size(), 1);
    // The row without %1 is left alone, because arg() on a string without a place marker only
    // gives a warning.
    if (reason.contains("%1"))
        reason = reason.arg(NativePath(QFileInfo(strTarget).absolutePath()));
    QCOMPARE(messages[0], QStringLiteral("Could not save %1.\n%2").arg(strTarget, reason));
    // After a failed Save As the document still belongs to the file opened first: title, save path
    // and flag are those from before the command.
    QCOMPARE(m_pDoc->GetTitle(), strA + ' ');
    QVERIFY(m_pDoc->IsModified());
    QCOMPARE(g_strSavePath, strA);
}

// A real, nearly full disk: the new text is smaller than the buffer of the file being saved, so
// only its flush fails.
void TestDocCommands::saveOnFullDiskKeepsFileTitleAndFlag()
{
    QVERIFY(QDir(m_pDir->path()).mkdir("disk"));
    CSmallDisk disk(Path("disk"));
    REQUIRE_SMALL_DISK(disk);
    const QString strPath = CopyExample("disk/a.gst");
    const QByteArray before = ReadAll(strPath);
    QCOMPARE(before, ReadAll(kExample));
    Open(strPath);
    for (int i = 0; i < 300; ++i)
        m_pDoc->AddLine(i, -i, 300, -300);
    QVERIFY(m_pDoc->FormatGunsight().size() < 16384);
    m_pSeam->AnswerMessageBox(IDOK);
    Run(ID_FILE_SAVE);

    QCOMPARE(Messages(), QStringList{QStringLiteral("Could not save %1.\nDisk full while accessing %1.\n"
                                                    "No space left on device.")
                                         .arg(strPath)});
    QCOMPARE(ReadAll(strPath), before);
    QCOMPARE(QDir(Path("disk")).entryList(QDir::Files | QDir::Hidden), QStringList{"a.gst"});
    QCOMPARE(m_pDoc->GetTitle(), strPath + ' ');
    QVERIFY(m_pDoc->IsModified());
}

void TestDocCommands::openAsksBeforeDiscarding_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Cancel stops the Open") << IDCANCEL << false << false;
    QTest::newRow("No discards the change") << IDNO << true << false;
    QTest::newRow("Yes saves, then opens") << IDYES << true << true;
}

void TestDocCommands::openAsksBeforeDiscarding()
{
    QFETCH(int, answer);
    QFETCH(bool, opened);
    QFETCH(bool, saved);
    const QString strA = CopyExample("a.gst");
    const QString strB = CopyExample("b.gst");
    Open(strA);
    m_pDoc->AddLine(7, 7, 8, 8);
    // Open shows its file dialog first and asks about the change only after a name was given, so
    // the answers are queued in that order.
    m_pSeam->AnswerFileDialog(strB);
    m_pSeam->AnswerMessageBox(answer);
    Run(ID_FILE_OPEN);

    QCOMPARE(Messages(), QStringList{QStringLiteral("Save changes to %1 ?").arg(strA)});
    // The mask removes icon and default-button bits and leaves the set of buttons. The question is
    // the last thing shown even for Yes, since saving to a known file needs no dialog.
    QCOMPARE(m_pSeam->Shown().back().nType & MB_TYPEMASK, MB_YESNOCANCEL);
    // Two segments are in the example and the third is the change, so 3 means that it was written.
    // Yes writes to a.gst, the file being left, not to the one being opened.
    QCOMPARE(SegmentsIn(strA).size(), saved ? 3 : 2);
    QCOMPARE(m_pDoc->GetTitle(), (opened ? strB : strA) + ' ');
    QCOMPARE(g_strOpenPath, opened ? strB : strA);
    QCOMPARE(m_pDoc->GetLineCount(), opened ? 2 : 3);
    QCOMPARE(m_pDoc->IsModified(), !opened);
}

void TestDocCommands::openYesOnAnUntitledDrawingAsksForAName()
{
    // Yes to Open's question saves as Yes does before New or an open by name: a drawing without
    // a file is given a name first, then written, and only then is the other file read.
    const QString strB = CopyExample("b.gst");
    const QString strC = Path("c.gst");
    m_pDoc->AddLine(7, 7, 8, 8);
    // The first name is the file to open, the second, after the question, the file to save to.
    // Swapped, the test would write the drawing over b.gst.
    m_pSeam->AnswerFileDialog(strB);
    m_pSeam->AnswerMessageBox(IDYES);
    m_pSeam->AnswerFileDialog(strC);
    Run(ID_FILE_OPEN);

    // No blank before the question mark here, as the title of an unnamed drawing does not end in
    // one.
    QCOMPARE(Messages(), QStringList{"Save changes to Untitled?"});
    QCOMPARE(SegmentsIn(strC).size(), 1);
    // The save in the middle must not divert the Open: the file chosen at the start is the one
    // read.
    QCOMPARE(g_strOpenPath, strB);
    QCOMPARE(m_pDoc->GetLineCount(), 2);
    QVERIFY(!m_pDoc->IsModified());
}

void TestDocCommands::openOfUnopenableFileChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("a file that is not there") << "missing.gst";
    QTest::newRow("a folder") << "folder.gst";
}

void TestDocCommands::openOfUnopenableFileChangesNothing()
{
    QFETCH(QString, name);
    // Made for both rows; the row with the absent file simply does not use it.
    QVERIFY(QDir(m_pDir->path()).mkdir("folder.gst"));
    const QString strA = CopyExample("a.gst");
    Open(strA);
    m_pDoc->AddLine(7, 7, 8, 8);
    m_pSeam->AnswerFileDialog(Path(name));
    m_pSeam->AnswerMessageBox(IDOK);  // no question: nothing is discarded
    Run(ID_FILE_OPEN);

    const QStringList messages = Messages();
    QCOMPARE(messages.size(), 1);
    // Only the start is compared, because the reason after the line break differs between an
    // absent file and a folder.
    QVERIFY2(messages[0].startsWith(QStringLiteral("Cannot open %1.\n").arg(Path(name))), qPrintable(messages[0]));
    QCOMPARE(m_pDoc->GetLineCount(), 3);
    QVERIFY(m_pDoc->IsModified());
    QCOMPARE(m_pDoc->GetTitle(), strA + ' ');
    QCOMPARE(g_strOpenPath, strA);
    QCOMPARE(g_strSavePath, strA);

    // Save still writes the document's own file.
    Run(ID_FILE_SAVE);
    QCOMPARE(SegmentsIn(strA).size(), 3);
    // The failed name was neither taken over as save target nor created as a file.
    QVERIFY(!QFileInfo(Path(name)).isFile());
}

void TestDocCommands::saveNeverWritesAnotherFile()
{
    // Opened by path, then another file with the Open command: the framework's path name would
    // still name the first.
    const QString strA = CopyExample("a.gst");
    const QString strB = CopyExample("b.gst");
    const QByteArray original = ReadAll(strA);
    QVERIFY(m_pDoc->OnOpenDocument(strA));
    m_pDoc->SetPathName(strA);
    Open(strB);
    QCOMPARE(m_pDoc->GetPathName(), QString());
    QCOMPARE(m_pDoc->GetSaveTarget(), strB);
    m_pDoc->AddLine(7, 7, 8, 8);
    Run(ID_FILE_SAVE);
    QCOMPARE(ReadAll(strA), original);
    QCOMPARE(SegmentsIn(strB).size(), 3);

    // Save As elsewhere: the target follows, and the path name no longer names the document's file.
    QVERIFY(m_pDoc->OnOpenDocument(strA));
    m_pDoc->SetPathName(strA);
    m_pSeam->AnswerFileDialog(Path("c.gst"));
    Run(ID_FILE_SAVE_AS);
    QCOMPARE(m_pDoc->GetPathName(), QString());
    QCOMPARE(m_pDoc->GetSaveTarget(), Path("c.gst"));
}

void TestDocCommands::wbFirstRun()
{
    const QString strWB = Path("Warbirds");
    QVERIFY(QDir(m_pDir->path()).mkdir("Warbirds"));
    Open(CopyExample("a.gst"));
    m_pDoc->AddLine(7, 7, 8, 8);
    m_pSeam->AnswerFolderDialog(strWB);
    AnswerWarning(IDOK);
    Run(ID_FILE_SAVE_WB_DEFAULT);

    QCOMPARE(m_pSeam->Shown().at(1).kind, CScriptedModalSeam::FolderDialogKind);
    QCOMPARE(m_pSeam->Shown().at(1).strText,
             QStringLiteral("Please select the Warbirds Directory. You will only have to do this once."));
    QCOMPARE(ReadAll(Path("wbdir.ini")), strWB.toUtf8());
    QCOMPARE(m_pDoc->GetWBDir(), strWB);
    const QByteArray expected = m_pDoc->FormatGunsight();
    QCOMPARE(ReadAll(strWB + "/defgst3.gst"), expected);
    QCOMPARE(ReadAll(strWB + "/defgst1.gst"), expected);
    QVERIFY(Messages().isEmpty());
}

void TestDocCommands::wbInstallIsNotASave_data()
{
    QTest::addColumn<bool>("bModified");
    QTest::newRow("a drawing with changes") << true;
    QTest::newRow("a drawing as opened") << false;
}

// The edits live in the game's default only: the drawing's own file was not written, so the
// flag, the title and the question before Open stay as they were.
void TestDocCommands::wbInstallIsNotASave()
{
    QFETCH(bool, bModified);
    QVERIFY(QDir(m_pDir->path()).mkdir("wb"));
    QVERIFY(WriteAll(Path("wbdir.ini"), Path("wb").toUtf8()));
    const QString strA = CopyExample("a.gst");
    Open(strA);
    if (bModified)
        m_pDoc->AddLine(7, 7, 8, 8);
    AnswerWarning(IDOK);
    Run(ID_FILE_SAVE_WB_DEFAULT);
    QCOMPARE(ReadAll(Path("wb/defgst3.gst")), m_pDoc->FormatGunsight());
    QCOMPARE(m_pDoc->IsModified(), bModified);
    QCOMPARE(m_pDoc->GetTitle(), strA + ' ');
    QCOMPARE(ReadAll(strA), ReadAll(kExample));

    const QString strB = CopyExample("b.gst");
    m_pSeam->AnswerFileDialog(strB);
    if (bModified)
        m_pSeam->AnswerMessageBox(IDCANCEL);
    Run(ID_FILE_OPEN);
    QCOMPARE(Messages(), bModified ? QStringList{QStringLiteral("Save changes to %1 ?").arg(strA)} : QStringList());
    QCOMPARE(m_pDoc->GetTitle(), (bModified ? strA : strB) + ' ');
}

void TestDocCommands::wbIniPresent()
{
    const QString strWB = Path("wb");
    QVERIFY(QDir(m_pDir->path()).mkdir("wb"));
    QVERIFY(WriteAll(Path("wbdir.ini"), strWB.toUtf8() + "\r\n"));
    CKestrovaDocState::SetWBDir(*m_pDoc, "/chosen/earlier");  // the file's folder wins
    QVERIFY(WriteAll(strWB + "/defgst3.gst", "old"));
    AnswerWarning(IDOK);
    Run(ID_FILE_SAVE_WB_DEFAULT);
    QCOMPARE(m_pSeam->Shown().size(), std::size_t(1));  // no picker
    QCOMPARE(m_pDoc->GetWBDir(), strWB);
    // An empty gunsight is written as empty files.
    QCOMPARE(ReadAll(strWB + "/defgst3.gst"), QByteArray());
    QCOMPARE(ReadAll(strWB + "/defgst1.gst"), QByteArray());
    QCOMPARE(ReadAll(strWB + "/defgst3_bak.gst"), QByteArray("old"));
    // The status bar says where the gunsight went.
    // The status bar says where the gunsight went, and what changed there.
    QCOMPARE(m_prompts.m_status,
             QStringList{QStringLiteral("The gunsight was installed as the Warbirds default in %1 (changed: "
                                        "defgst3_orig.gst, defgst1_orig.none, defgst3_bak.gst, defgst1_bak.none, "
                                        "defgst3.gst, defgst1.gst).")
                             .arg(strWB)});
}

void TestDocCommands::wbNoUsableFolder_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::newRow("empty wbdir.ini") << QByteArray();
    QTest::newRow("a folder that is not there") << QByteArray("/no/such/warbirds");
}

void TestDocCommands::wbNoUsableFolder()
{
    QFETCH(QByteArray, ini);
    QVERIFY(WriteAll(Path("wbdir.ini"), ini));
    // With an empty folder name, joining it to "/defgst3.gst" would give a file in the root
    // directory. The test compares with the state before, since the machine may already have such
    // a file.
    const bool bRootHadDefault = QFile::exists("/defgst3.gst");
    m_pDoc->AddLine(1, 1, 2, 2);
    m_pSeam->AnswerFolderDialog({});  // the picker is shown, and cancelled: the command ends
    Run(ID_FILE_SAVE_WB_DEFAULT);
    QCOMPARE(m_pSeam->Shown().size(), std::size_t(1));
    QCOMPARE(m_pSeam->Shown()[0].kind, CScriptedModalSeam::FolderDialogKind);
    // Cancelling the picker keeps even an unusable wbdir.ini as it was, and no warning was shown,
    // as the single dialog proves.
    QCOMPARE(ReadAll(Path("wbdir.ini")), ini);
    QCOMPARE(QFile::exists("/defgst3.gst"), bRootHadDefault);
    QVERIFY(m_pDoc->IsModified());

    // Chosen this time: the new folder is remembered and used.
    QVERIFY(QDir(m_pDir->path()).mkdir("wb"));
    m_pSeam->AnswerFolderDialog(Path("wb"));
    AnswerWarning(IDOK);
    Run(ID_FILE_SAVE_WB_DEFAULT);
    QCOMPARE(ReadAll(Path("wbdir.ini")), Path("wb").toUtf8());
    QVERIFY(QFile::exists(Path("wb/defgst1.gst")));
}

void TestDocCommands::wbWarningCancelled()
{
    QVERIFY(QDir(m_pDir->path()).mkdir("wb"));
    QVERIFY(WriteAll(Path("wb/defgst3.gst"), "game 3"));
    // An existing backup is set up so that the test notices a command that makes its backup before
    // the warning is answered.
    QVERIFY(WriteAll(Path("wb/defgst3_bak.gst"), "old 3"));
    m_pDoc->AddLine(1, 1, 2, 2);
    m_pSeam->AnswerFolderDialog(Path("wb"));
    AnswerWarning(IDCANCEL);
    Run(ID_FILE_SAVE_WB_DEFAULT);
    // The list also proves that defgst1.gst was not created. QDir sorts by name, and the dot comes
    // before the underscore.
    QCOMPARE(QDir(Path("wb")).entryList(QDir::Files), (QStringList{"defgst3.gst", "defgst3_bak.gst"}));
    QCOMPARE(ReadAll(Path("wb/defgst3.gst")), QByteArray("game 3"));
    QCOMPARE(ReadAll(Path("wb/defgst3_bak.gst")), QByteArray("old 3"));
    QVERIFY(m_pDoc->IsModified());
    QCOMPARE(ReadAll(Path("wbdir.ini")), Path("wb").toUtf8());  // the folder stays remembered
}

void TestDocCommands::wbWriteFailureKeepsFlag()
{
    // defgst3.gst is a folder that can be neither kept as the backup nor replaced: nothing is
    // written, not even defgst1.gst, and the message says which file and why.
    QVERIFY(QDir(m_pDir->path()).mkpath("wb/defgst3.gst/x"));
    QVERIFY(WriteAll(Path("wb/defgst1.gst"), "game 1"));
    QVERIFY(WriteAll(Path("wbdir.ini"), Path("wb").toUtf8()));
    m_pDoc->AddLine(1, 1, 2, 2);
    AnswerWarning(IDOK);
    m_pSeam->AnswerMessageBox(IDOK);
    Run(ID_FILE_SAVE_WB_DEFAULT);
    QCOMPARE(Messages(), QStringList{QStringLiteral("The gunsight was not installed as the Warbirds default.\n"
                                                    "Could not change %1. A folder has that name.\n"
                                                    "Nothing was changed.")
                                         .arg(Path("wb/defgst3.gst"))});
    QVERIFY(m_prompts.m_status.isEmpty());
    QVERIFY(m_pDoc->IsModified());
    QCOMPARE(QDir(Path("wb")).entryList(QDir::Files), QStringList{"defgst1.gst"});
    QCOMPARE(ReadAll(Path("wb/defgst1.gst")), QByteArray("game 1"));
}

void TestDocCommands::selectWbFolder()
{
    QVERIFY(QDir(m_pDir->path()).mkdir("wb"));
    // Cancelled first, to show that the command then neither creates wbdir.ini nor sets a folder.
    m_pSeam->AnswerFolderDialog({});
    Run(ID_OPTIONS_SELECT_WB_FOLDER);
    QVERIFY(!QFile::exists(Path("wbdir.ini")));
    QCOMPARE(m_pDoc->GetWBDir(), QString());

    m_pSeam->AnswerFolderDialog(Path("wb"));
    Run(ID_OPTIONS_SELECT_WB_FOLDER);
    QCOMPARE(ReadAll(Path("wbdir.ini")), Path("wb").toUtf8());
    QVERIFY(!QFile::exists(Path("wb/defgst3.gst")));  // choosing touches no gunsight file

    // Read back by the install: no picker this time.
    AnswerWarning(IDOK);
    Run(ID_FILE_SAVE_WB_DEFAULT);
    // The last thing shown is the Warning dialog, and no folder answer was queued for a picker.
    QCOMPARE(m_pSeam->Shown().back().kind, CScriptedModalSeam::DialogKind);
    QVERIFY(QFile::exists(Path("wb/defgst3.gst")));
}

void TestDocCommands::nonRegularFilesAreRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("bByPath");  // opening by path: a dropped file, the command line, a recent file
    // Six kinds by two ways of opening, twelve rows, each with its own temporary folder.
    for (bool bByPath : {false, true})
        for (const char* pszKind : {"pipe", "link to a pipe", "link to /dev/null", "/dev/zero", "socket", "folder"})
            QTest::addRow("%s, %s", pszKind, bByPath ? "by path" : "Open") << QString::fromLatin1(pszKind) << bByPath;
}

// A pipe, a device, a socket or a folder is refused with a message that names it, at once and
// without reading from it; the document stays as it was.
void TestDocCommands::nonRegularFilesAreRefused()
{
#ifndef Q_OS_UNIX
    QSKIP("no pipes or local sockets in the file system on Windows");
#else
    QFETCH(QString, kind);
    QFETCH(bool, bByPath);
    const QString strFifo = Path("pipe");
    QCOMPARE(::mkfifo(QFile::encodeName(strFifo).constData(), 0666), 0);
    QString strName = Path("chosen.gst");
    if (kind == "pipe") {
        strName = strFifo;
    } else if (kind == "link to a pipe") {
        QVERIFY(QFile::link(strFifo, strName));
    } else if (kind == "link to /dev/null") {
        QVERIFY(QFile::link("/dev/null", strName));
    } else if (kind == "/dev/zero") {
        strName = kind;  // read on, it would never end
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(strName));
    } else {
        const QByteArray path = QFile::encodeName(strName);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        QVERIFY(std::size_t(path.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }
    const QString strA = CopyExample("a.gst");
    Open(strA);
    m_pDoc->AddLine(7, 7, 8, 8);

    const QString strExpected = QStringLiteral("Cannot open %1.\nNot a regular file.").arg(strName);
    {
        CPipeUnblocker unblocker(strFifo);
        if (bByPath) {
            const CResult<> opened = m_pDoc->OnOpenDocument(strName);
            QVERIFY(!opened);
            QCOMPARE(opened.Failure().Message(), strExpected);
        } else {
            m_pSeam->AnswerFileDialog(strName);
            m_pSeam->AnswerMessageBox(IDOK);
            Run(ID_FILE_OPEN);
            QCOMPARE(Messages(), QStringList{strExpected});
        }
    }
    QCOMPARE(m_pDoc->GetLineCount(), 3);
    QVERIFY(m_pDoc->IsModified());
    QCOMPARE(m_pDoc->GetTitle(), strA + ' ');
    QCOMPARE(g_strOpenPath, strA);
    QCOMPARE(g_strSavePath, strA);
#endif
}

void TestDocCommands::wbIniThatIsAPipe()
{
#ifndef Q_OS_UNIX
    QSKIP("no pipes in the file system on Windows");
#else
    // wbdir.ini is neither waited on nor replaced: the player is told, then asked for the folder.
    const QString strIni = Path("wbdir.ini");
    QCOMPARE(::mkfifo(QFile::encodeName(strIni).constData(), 0666), 0);
    QVERIFY(QDir(m_pDir->path()).mkdir("wb"));
    // In the order of appearance: the message about wbdir.ini, the folder picker, then the warning
    // before the install.
    m_pSeam->AnswerMessageBox(IDOK);
    m_pSeam->AnswerFolderDialog(Path("wb"));
    AnswerWarning(IDOK);
    {
        CPipeUnblocker unblocker(strIni);
        Run(ID_FILE_SAVE_WB_DEFAULT);
    }
    // value(0) gives an empty string if no message came, so the comparison fails instead of
    // reading past the end.
    QCOMPARE(Messages().value(0), QStringLiteral("Cannot open %1.\nNot a regular file.").arg(strIni));
    QVERIFY(QFileInfo(Path("wb/defgst3.gst")).isFile());
    struct stat st;
    // lstat looks at the entry itself. It must still be the pipe: remembering the chosen folder
    // must not have put a regular wbdir.ini in its place.
    QCOMPARE(::lstat(QFile::encodeName(strIni).constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
#endif
}

// Supplies main() with the application object and runs the slots. The moc output is included after
// it because a class with Q_OBJECT defined in a .cpp file needs its generated code in the same
// file.
QTEST_MAIN(TestDocCommands)
#include "test_doccommands.moc"
