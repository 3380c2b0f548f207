// The application as the user starts, feeds and leaves it: the command line, opening by name
// and by dropping, the recent-file list with the settings file written at exit, saving on
// request before New and before closing, the About dialog, and View Source's text editor.
// Every question is answered by the scripted modal seam; files are real, in a temporary folder
// that also holds the settings.

#include "app/kestrovaapp.h"
#include "doc/docpaths.h"
#include "doc/kestrovadoc.h"
#include "frame/mainframe.h"
#include "res/resource.h"

#include "framework/widgets/dialog.h"
#include "framework/widgets/doctemplate.h"
#include "framework/widgets/recentfilelist.h"
#include "support/scriptedseam.h"

#include "support/smalldisk.h"
#include "support/testfiles.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <filesystem>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {
// Holds two plain segments and one circle. Tests that add a line to a copy therefore expect 3
// lines in the document, and 2 again once the file is read afresh.
const QString kExample = QStringLiteral(TEST_DATA_DIR "/example.gst");

// The plain segments a file holds, read without moving the document's save target.
int LinesIn(const QString& strPath)
{
    // The save path is a global shared with the document under test. It is put aside and restored
    // around this read, so that looking into a file between two commands does not change where the
    // next save goes.
    const QString strSavePath = g_strSavePath;
    CKestrovaDoc doc;
    (void)doc.ReadGunsight(strPath);  // a missing file has no segments
    g_strSavePath = strSavePath;
    return doc.GetLineCount();
}

#ifdef Q_OS_UNIX
// A shell script standing in for a desktop program.
bool WriteScript(const QString& strPath, const QByteArray& body)
{
    // The interpreter line is added here, so callers pass only the commands. Without the execute
    // permission the script could not be started by name through PATH.
    return WriteAll(strPath, "#!/bin/sh\n" + body) &&
           QFile::setPermissions(strPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
#endif
}  // namespace

// Each test gets a new temporary folder and a new modal seam from init(), queues the answers it
// expects to need, and then runs the one global application through Start() and commands sent to
// its main window. Answers must be queued before the call that asks, because the box opens and
// closes inside that call. Afterwards the test compares the window, the document, the files and
// the record of what was shown, and cleanup() fails it if an answer was left over.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noArguments();
    void commandLineFile_data();
    void commandLineFile();
    void commandLineMissingFile();
    void printSwitchEndsTheProgram_data();
    void printSwitchEndsTheProgram();
    void commandLineSwitches_data();
    void commandLineSwitches();

    void recentFilesOrderAndSettingsAtExit();
    void recentEntryThatFailsIsRemoved();
    void recentFilesHoldOpenAndSaveAs();
    void settingsFileRenumberedAndPreviewPages();
    void settingsFileKeptAsWritten_data();
    void settingsFileKeptAsWritten();
    void settingsFileThatCannotBeOurs_data();
    void settingsFileThatCannotBeOurs();

    void openingTheOpenFileBringsItForward();
    void droppedFiles();
    void saveOnRequestBeforeNew_data();
    void saveOnRequestBeforeNew();
    void closeAsksFirst();
    void saveOnRequestWritesOnlyTheDocumentsFile();
    void saveOnRequestThatFailsStopsNew();

    void aboutDialog_data();
    void aboutDialog();
    void viewSourceStartsTheTextEditor_data();
    void viewSourceStartsTheTextEditor();

private:
    // As the file dialogs and the folder picker give paths: with backslashes on Windows.
    QString Path(const QString& strName) const { return NativePath(m_pDir->filePath(strName)); }
    // The file lies in the folder that init() names in the environment, so a test can write it
    // before Start() and read it after ExitInstance().
    QString SettingsPath() const { return Path("config/Kestrova.ini"); }
    QString CopyExample(const QString& strName) const;
    bool Start(const QStringList& arguments);
    // Null when the start failed, so only tests whose Start() succeeded may use the result.
    CMainFrame* Frame() const { return static_cast<CMainFrame*>(theApp.m_pMainWnd); }
    CKestrovaDoc* Doc() const
    {
        // Null while there is no template. Closing the window does not end the document:
        // closeAsksFirst() still reads it afterwards.
        return theApp.GetDocTemplate() ? static_cast<CKestrovaDoc*>(theApp.GetDocTemplate()->GetDocument()) : nullptr;
    }
    // The File menu's items from its first recent-file entry to the next separator, as shown.
    QList<QAction*> RecentItems() const;
    QStringList RecentTexts() const;
    QStringList Messages() const;

    std::unique_ptr<QTemporaryDir> m_pDir;
    // Hands out the queued answers in order and keeps a record of each box and dialog shown.
    std::unique_ptr<CScriptedModalSeam> m_pSeam;
    QString m_strOldCurrent;
    // PATH as it was before the test; viewSourceStartsTheTextEditor() replaces it to put its fake
    // programs first.
    QByteArray m_oldPath;
};

// Done once for the whole run: the tests share the one application object, and Start() does not
// set its names.
void TestStartup::initTestCase() { theApp.InitNames(); }

void TestStartup::init()
{
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
    QVERIFY(QDir(m_pDir->path()).mkdir("config"));
    // Set before the application starts, so that the settings read and written are those in the
    // test's folder and not the user's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Path("config")));
    qputenv("APPDATA", QFile::encodeName(Path("config")));  // where the settings are on Windows
    m_strOldCurrent = QDir::currentPath();
    // The relative name in commandLineFile() is looked up from here.
    QDir::setCurrent(m_pDir->path());
    m_oldPath = qgetenv("PATH");
    // Globals outlive a test, so paths left by the one before would otherwise count as this one's
    // files.
    g_strOpenPath.clear();
    g_strSavePath.clear();
    m_pSeam = std::make_unique<CScriptedModalSeam>();
}

void TestStartup::cleanup()
{
    // Taken down before checking, so that no later test meets a real modal loop.
    const QStringList failures = m_pSeam ? m_pSeam->Failures() : QStringList();
    // Answers still waiting mean that an expected question was never asked. Both results are read
    // now because the seam is gone by the time they are checked.
    const int nPending = m_pSeam ? m_pSeam->PendingAnswers() : 0;
    // The document and its window go while the seam still stands, so a question raised on the way
    // out would not open a real box.
    theApp.DeleteDocTemplate();
    m_pSeam.reset();
    qputenv("PATH", m_oldPath);
    // The current folder is left before it is removed; Windows refuses to delete a folder that a
    // process is working in.
    QDir::setCurrent(m_strOldCurrent);
    m_pDir.reset();
    // A failed check returns from the function at once, so the checks come after everything has
    // been put back.
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    QCOMPARE(nPending, 0);
}

QString TestStartup::CopyExample(const QString& strName) const
{
    const QString strPath = Path(strName);
    // QFile::copy() does not overwrite: a second call with the same name leaves the file there as
    // it is.
    QFile::copy(kExample, strPath);
    return strPath;
}

bool TestStartup::Start(const QStringList& arguments)
{
    // Some tests start twice. Dropping the template first keeps the document of the earlier run
    // out of the next one.
    theApp.DeleteDocTemplate();
    theApp.SetArguments(arguments);
    // False means that the program would end without a main window, as for a missing file or a
    // print switch.
    return theApp.InitInstance();
}

QList<QAction*> TestStartup::RecentItems() const
{
    // Relies on File being the first menu in the bar.
    QMenu* pFile = Frame()->menuBar()->actions().at(0)->menu();
    pFile->popup(Frame()->mapToGlobal(QPoint(0, 0)));  // its items are brought up to date as it shows
    pFile->hide();
    const QList<QAction*> actions = pFile->actions();
    QList<QAction*> items;
    // If the command has no item in the menu, indexOf() gives -1 and the loop does not run, so the
    // result is an empty list.
    for (qsizetype i = actions.indexOf(Frame()->FindCommandAction(ID_FILE_MRU_FILE1)); i >= 0 && i < actions.size();
         ++i) {
        if (actions[i]->isSeparator())
            break;
        items << actions[i];
    }
    return items;
}

QStringList TestStartup::RecentTexts() const
{
    QStringList texts;
    // The texts keep the ampersand that marks the shortcut digit, hence "&1 a.gst" in the
    // comparisons.
    for (QAction* pAction : RecentItems())
        texts << pAction->text();
    return texts;
}

QStringList TestStartup::Messages() const
{
    QStringList messages;
    // File dialogs and other dialogs are recorded in the same list. Leaving them out lets a test
    // compare the questions alone, in the order they came.
    for (const CScriptedModalSeam::Record& record : m_pSeam->Shown())
        if (record.kind == CScriptedModalSeam::MessageBoxKind)
            messages << record.strText;
    return messages;
}

void TestStartup::noArguments()
{
    QVERIFY(Start({}));
    QCOMPARE(Frame()->windowTitle(), QStringLiteral("Untitled - Kestrova"));
    QCOMPARE(Doc()->GetLineCount(), 0);
    QVERIFY(Frame()->acceptDrops());
    // No settings file: the one item stands for the list, grayed.
    const QList<QAction*> items = RecentItems();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0]->text(), QStringLiteral("Recent File"));
    QVERIFY(!items[0]->isEnabled());
    // The command is refused when sent directly as well, not only shown gray in the menu.
    QVERIFY(!Frame()->SendCommand(ID_FILE_MRU_FILE1));
}

void TestStartup::commandLineFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("quoted");
    QTest::newRow("a file name") << "sight.gst" << false;
    QTest::newRow("a quoted name") << "my sight.gst" << true;
    QTest::newRow("a relative name") << "rel.gst" << false;
}

void TestStartup::commandLineFile()
{
    QFETCH(QString, name);
    QFETCH(bool, quoted);
    const QString strPath = CopyExample(name);
    // The row's tag decides which form is passed. If the tag were renamed in the table alone, the
    // full path would be used and the row would still pass without testing a relative name.
    QString strArg = QTest::currentDataTag() == QLatin1String("a relative name") ? name : strPath;
    // The quotes become part of the argument itself, as when no shell has taken them off. The
    // title and path expected below are without them.
    if (quoted)
        strArg = '"' + strArg + '"';
    QVERIFY(Start({strArg}));
    QCOMPARE(Frame()->windowTitle(), name + QStringLiteral(" - Kestrova"));
    // The document holds the full path even when only rel.gst was given.
    QCOMPARE(Doc()->GetPathName(), strPath);
    QCOMPARE(Doc()->GetLineCount(), 2);
    QCOMPARE(Doc()->GetCircleCount(), 1);
    QVERIFY(!Doc()->IsModified());
    QCOMPARE(g_strSavePath, strPath);
    QCOMPARE(RecentTexts(), QStringList{"&1 " + name});
}

void TestStartup::commandLineMissingFile()
{
    // Queued before Start(), since the box is shown while the application is still starting.
    m_pSeam->AnswerMessageBox(IDOK);
    QVERIFY(!Start({Path("missing.gst")}));
#ifdef Q_OS_WIN
    // The system's own sentence, which ends with its full stop.
    QFile missing(Path("missing.gst"));
    QVERIFY(!missing.open(QIODevice::ReadOnly));
    const QString strReason = missing.errorString();
#else
    const QString strReason = QStringLiteral("No such file or directory.");
#endif
    QCOMPARE(Messages(), QStringList{QStringLiteral("Cannot open %1.\n%2").arg(Path("missing.gst"), strReason)});
    // A failed start leaves the template but neither a window nor a document, which is why Frame()
    // and Doc() are not used here.
    QVERIFY(!theApp.m_pMainWnd);
    QVERIFY(!theApp.GetDocTemplate()->GetDocument());
}

void TestStartup::printSwitchEndsTheProgram_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::newRow("-p") << QStringList{"-p"};
    QTest::newRow("-pt") << QStringList{"-pt"};
}

// The print switches end the program, saying that printing is not available.
void TestStartup::printSwitchEndsTheProgram()
{
    QFETCH(QStringList, switches);
    const QString strFile = CopyExample("a.gst");
    m_pSeam->AnswerMessageBox(IDOK);
    // For -pt this makes -pt FILE Laser drv LPT1:, and for -p just -p FILE. Both must end in the
    // same message and no window.
    QVERIFY(!Start(switches + QStringList{strFile} +
                   (switches.first() == "-pt" ? QStringList{"Laser", "drv", "LPT1:"} : QStringList{})));
    QCOMPARE(Messages(),
             QStringList{QStringLiteral("Printing is not available in Kestrova; %1 was not printed. Export "
                                        "Picture writes a PNG or an SVG file that other programs can print.")
                             .arg(strFile)});
    QVERIFY(!theApp.m_pMainWnd);
}

void TestStartup::commandLineSwitches_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("command");
    QTest::addColumn<QStringList>("names");  // file, printer, driver, port
    // The three rows that share this list give the same names in different spellings and orders.
    const QStringList printTo{"sight.gst", "Laser", "drv", "LPT1:"};
    QTest::newRow("file") << QStringList{"sight.gst"} << int(CCommandLineInfo::FileOpen)
                          << QStringList{"sight.gst", "", "", ""};
    QTest::newRow("-p FILE") << QStringList{"-p", "sight.gst"} << int(CCommandLineInfo::FilePrint)
                             << QStringList{"sight.gst", "", "", ""};
    QTest::newRow("-pt FILE PRINTER DRIVER PORT")
        << QStringList{"-pt", "sight.gst", "Laser", "drv", "LPT1:"} << int(CCommandLineInfo::FilePrintTo) << printTo;
    // Capitals in the switch make no difference, and quotes around a name are taken off.
    QTest::newRow("-PT, quoted") << QStringList{"-PT", "\"sight.gst\"", "\"Laser\"", "drv", "LPT1:"}
                                 << int(CCommandLineInfo::FilePrintTo) << printTo;
    // The names count in the order they come, wherever the switch stands: the first is the file,
    // then printer, driver and port.
    QTest::newRow("FILE -pt PRINTER DRIVER PORT")
        << QStringList{"sight.gst", "-pt", "Laser", "drv", "LPT1:"} << int(CCommandLineInfo::FilePrintTo) << printTo;
    // Names not given stay empty, and the command is still a print to a named printer.
    QTest::newRow("-pt with the printer only")
        << QStringList{"-pt", "sight.gst", "Laser"} << int(CCommandLineInfo::FilePrintTo)
        << QStringList{"sight.gst", "Laser", "", ""};
    // After the two dashes -pt is a file name, so the command is to open and not to print.
    QTest::newRow("-- then a name like a switch")
        << QStringList{"--", "-pt"} << int(CCommandLineInfo::FileOpen) << QStringList{"-pt", "", "", ""};
#ifdef Q_OS_WIN
    // On Windows a switch begins with / as well.
    QTest::newRow("/p FILE") << QStringList{"/p", "sight.gst"} << int(CCommandLineInfo::FilePrint)
                             << QStringList{"sight.gst", "", "", ""};
    QTest::newRow("FILE /PT PRINTER DRIVER PORT")
        << QStringList{"sight.gst", "/PT", "Laser", "drv", "LPT1:"} << int(CCommandLineInfo::FilePrintTo) << printTo;
#else
    // Elsewhere a leading / begins a full path.
    QTest::newRow("/p is a file") << QStringList{"/p"} << int(CCommandLineInfo::FileOpen)
                                  << QStringList{"/p", "", "", ""};
#endif
}

void TestStartup::commandLineSwitches()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, command);
    QFETCH(QStringList, names);
    // The parser is tried alone, without starting the application, so the files and printers named
    // need not exist.
    CCommandLineInfo info;
    info.ParseArguments(arguments);
    QCOMPARE(int(info.m_nShellCommand), command);
    // The outer parentheses keep the commas between the braces from being read as further
    // arguments of the macro.
    QCOMPARE((QStringList{info.m_strFileName, info.m_strPrinterName, info.m_strDriverName, info.m_strPortName}), names);
}

// Follows the list through one open and two saves, then through a failed save and a failed open,
// and last compares what is written to the settings file at exit.
void TestStartup::recentFilesHoldOpenAndSaveAs()
{
    const QString strA = CopyExample("a.gst");
    QVERIFY(Start({}));
    // File > Open.
    m_pSeam->AnswerFileDialog(strA);
    QVERIFY(Frame()->SendCommand(ID_FILE_OPEN));
    QCOMPARE(RecentTexts(), QStringList{"&1 a.gst"});
    // Save As, to a new name and then to one already listed.
    m_pSeam->AnswerFileDialog(Path("b.gst"));
    QVERIFY(Frame()->SendCommand(ID_FILE_SAVE_AS));
    QCOMPARE(RecentTexts(), (QStringList{"&1 b.gst", "&2 a.gst"}));
    m_pSeam->AnswerFileDialog(strA);
    QVERIFY(Frame()->SendCommand(ID_FILE_SAVE_AS));
    // Saving over a name already listed moves it to the top instead of listing it twice.
    QCOMPARE(RecentTexts(), (QStringList{"&1 a.gst", "&2 b.gst"}));

    // A save or an open that fails lists nothing.
    m_pSeam->AnswerFileDialog(Path("no-such-folder/c.gst"));
    m_pSeam->AnswerMessageBox(IDOK);
    Frame()->SendCommand(ID_FILE_SAVE_AS);
    m_pSeam->AnswerFileDialog(Path("missing.gst"));
    m_pSeam->AnswerMessageBox(IDOK);
    Frame()->SendCommand(ID_FILE_OPEN);
    // One box for the save into a folder that does not exist and one for the missing file.
    QCOMPARE(Messages().size(), 2);
    QCOMPARE(RecentTexts(), (QStringList{"&1 a.gst", "&2 b.gst"}));

    // The settings are written here, so the file can be compared only after this call.
    theApp.ExitInstance();
    QCOMPARE(QString::fromUtf8(ReadAll(SettingsPath())),
             QString::fromUtf8(NewFileText(
                 QStringLiteral("[Recent File List]\nFile1=%1\nFile2=%2\n").arg(strA, Path("b.gst")).toUtf8())));
}

void TestStartup::recentFilesOrderAndSettingsAtExit()
{
    QVERIFY(Start({}));
    const QStringList names{"a.gst", "b.gst", "c.gst", "d.gst", "e.gst"};
    for (const QString& strName : names)
        QVERIFY(theApp.OpenDocumentFile(CopyExample(strName)));
    // The list holds four names with the newest first, so the fifth file pushes out a.gst, which
    // was opened first.
    QCOMPARE(RecentTexts(), (QStringList{"&1 e.gst", "&2 d.gst", "&3 c.gst", "&4 b.gst"}));
    for (QAction* pAction : RecentItems())
        QVERIFY(pAction->isEnabled());

    // Opening one that is listed moves it to the top, once.
    QVERIFY(theApp.OpenDocumentFile(Path("c.gst")));
    // c.gst goes from third place to first, e.gst and d.gst each move down one, and b.gst stays
    // fourth.
    QCOMPARE(RecentTexts(), (QStringList{"&1 c.gst", "&2 e.gst", "&3 d.gst", "&4 b.gst"}));
    // Choosing an entry opens it.
    QVERIFY(Frame()->SendCommand(ID_FILE_MRU_FILE3));
    // The command stands for a place in the list and not for a file; third place was d.gst at the
    // time.
    QCOMPARE(Doc()->GetPathName(), Path("d.gst"));
    QCOMPARE(RecentTexts(), (QStringList{"&1 d.gst", "&2 c.gst", "&3 e.gst", "&4 b.gst"}));

    theApp.ExitInstance();
    QCOMPARE(QString::fromUtf8(ReadAll(SettingsPath())),
             QString::fromUtf8(NewFileText(QStringLiteral("[Recent File List]\n"
                                                          "File1=%1\n"
                                                          "File2=%2\n"
                                                          "File3=%3\n"
                                                          "File4=%4\n")
                                               .arg(Path("d.gst"), Path("c.gst"), Path("e.gst"), Path("b.gst"))
                                               .toUtf8())));
}

void TestStartup::recentEntryThatFailsIsRemoved()
{
    const QString strLong = CopyExample("a-name-much-longer-than-thirty-characters.gst");
    // Written before Start(), which is when the list is read. The first entry names a file that
    // does not exist.
    QVERIFY(
        WriteAll(SettingsPath(),
                 QStringLiteral("[Recent File List]\nFile1=%1\nFile2=%2\n").arg(Path("gone.gst"), strLong).toUtf8()));
    QVERIFY(Start({}));
    // A long name is shortened in the middle to 30 characters: 9 from its start, three dots and 18
    // from its end. Only the menu text is cut; the list keeps the full path, as checked below.
    QCOMPARE(RecentTexts(), (QStringList{"&1 gone.gst", "&2 a-name-mu...rty-characters.gst"}));
    m_pSeam->AnswerMessageBox(IDOK);
    Frame()->SendCommand(ID_FILE_MRU_FILE1);
    QCOMPARE(Messages().size(), 1);
    QVERIFY(Messages()[0].startsWith(QStringLiteral("Cannot open %1.").arg(Path("gone.gst"))));
    QCOMPARE(theApp.GetRecentFileList()->GetCount(), 1);
    // With the failed entry gone, the long name has moved up to first place.
    QCOMPARE((*theApp.GetRecentFileList())[0], strLong);
    QCOMPARE(Frame()->windowTitle(), QStringLiteral("Untitled - Kestrova"));

    // Cancelling the offer to save is no failure of the entry.
    Doc()->AddLine(1, 1, 2, 2);
    // The first entry is now the long name, a file that does exist. The changed document raises
    // the question, and Cancel must keep both the entry and the change.
    m_pSeam->AnswerMessageBox(IDCANCEL);
    Frame()->SendCommand(ID_FILE_MRU_FILE1);
    QCOMPARE(theApp.GetRecentFileList()->GetCount(), 1);
    QVERIFY(Doc()->IsModified());
}

void TestStartup::settingsFileRenumberedAndPreviewPages()
{
    // The gaps are intended: entries 2 and 4 are read as a list of two and written back as File1
    // and File2, while PreviewPages stays as it was.
    QVERIFY(WriteAll(SettingsPath(),
                     QStringLiteral("[Settings]\nPreviewPages=2\n\n[Recent File List]\nFile2=%1\nFile4=%2\n")
                         .arg(Path("x.gst"), Path("y.gst"))
                         .toUtf8()));
    QVERIFY(Start({}));
    QCOMPARE(theApp.m_nNumPreviewPages, 2);
    theApp.ExitInstance();
    QCOMPARE(QString::fromUtf8(ReadAll(SettingsPath())),
             QStringLiteral("[Settings]\nPreviewPages=2\n\n[Recent File List]\nFile1=%1\nFile2=%2\n")
                 .arg(Path("x.gst"), Path("y.gst")));

    // An empty list leaves an empty section, and no PreviewPages is added when it is 0.
    QVERIFY(WriteAll(SettingsPath(), {}));
    QVERIFY(Start({}));
    // The application object is the same as in the first run, so the 2 read then must not remain.
    QCOMPARE(theApp.m_nNumPreviewPages, 0);
    theApp.ExitInstance();
    QCOMPARE(ReadAll(SettingsPath()), QByteArray());
}

void TestStartup::settingsFileThatCannotBeOurs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a pipe") << "pipe";
    QTest::newRow("a link to /dev/zero") << "zero";
    QTest::newRow("larger than a settings file") << "large";
    QTest::newRow("on a full disk") << "full";
}

// The editor starts at once with an empty list, and leaves at exit what was there as it was.
void TestStartup::settingsFileThatCannotBeOurs()
{
#ifndef Q_OS_UNIX
    QSKIP("no pipes, /dev/zero or tmpfs on Windows");
#else
    QFETCH(QString, kind);
    const QByteArray path = QFile::encodeName(SettingsPath());
    std::unique_ptr<CSmallDisk> pDisk;
    QByteArray before = "[Recent File List]\nFile1=/old/one.gst\n";
    if (kind == "pipe") {
        // Opening a pipe to read normally waits for a writer, and there is none, so an editor that
        // simply opened it would hang.
        QCOMPARE(::mkfifo(path.constData(), 0666), 0);
    } else if (kind == "zero") {
        // Reading to the end of this file would never finish, because it has no end.
        QVERIFY(QFile::link("/dev/zero", SettingsPath()));
    } else if (kind == "large") {
        // 2 << 20 is 2,097,152 bytes. They follow a valid entry, so an editor that did read the
        // file would show one name where none is expected.
        before += QByteArray(2 << 20, ';');
        QVERIFY(WriteAll(SettingsPath(), before));
    } else {
        // Made before the file is written, so that the settings lie on the small disk. It is
        // destroyed as the test function ends, before cleanup() removes the folder.
        pDisk = std::make_unique<CSmallDisk>(Path("config"));
        REQUIRE_SMALL_DISK(*pDisk);
        QFile file(SettingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(before) == before.size() && file.flush());
    }
    struct stat stBefore;
    // lstat() looks at the link itself and not at /dev/zero, so a link replaced by a plain file
    // would be noticed.
    QCOMPARE(::lstat(path.constData(), &stBefore), 0);

    QVERIFY(Start({}));
    // On the full disk the file can still be read, so /old/one.gst is listed; there it is the
    // writing that fails. The other kinds give no entries.
    QCOMPARE(theApp.GetRecentFileList()->GetCount(), kind == "full" ? 1 : 0);
    // Long names fill the list past what the full disk holds.
    for (int i = 0; i < 4; ++i)
        QVERIFY(theApp.OpenDocumentFile(CopyExample(QString(200, QChar(u'a' + i)) + ".gst")));
    theApp.ExitInstance();

    struct stat stAfter;
    QCOMPARE(::lstat(path.constData(), &stAfter), 0);
    // Only the kind of file is compared here, not its permissions.
    QCOMPARE(stAfter.st_mode & S_IFMT, stBefore.st_mode & S_IFMT);
    // A new file moved into place under the old name would have another inode number.
    QCOMPARE(stAfter.st_ino, stBefore.st_ino);
    // The pipe and the link are left out, since reading either to its end would not finish.
    if (kind == "large" || kind == "full")
        QCOMPARE(ReadAll(SettingsPath()), before);
    // Nothing may be left beside the settings, such as a half-written file. The System filter is
    // needed for the pipe and the device link to be counted.
    QCOMPARE(QDir(Path("config")).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);
#endif
}

void TestStartup::settingsFileKeptAsWritten_data()
{
    // The file as the user left it, and as Kestrova leaves it after a.gst was opened: only the
    // recent-file section is written anew, where it stood; every other line comes back as it was.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    const QByteArray before = "; Kestrova settings, kept by hand\n"
                              "[Settings]\n"
                              "PreviewPages = 2\n"
                              "\n"
                              "; the files last used\n"
                              "[Recent File List]\n"
                              "File1=/old/one.gst\n"
                              "  ; a note in the list\n"
                              "file3=/old/three.gst\n"
                              "\n"
                              "[Window]\n"
                              "Size=800x600   \n"
                              "   Colour =blue\n"
                              "\t\n";
    // @A@ stands for the path of a.gst, which is known only once the temporary folder exists. The
    // new file becomes File1 and the two old ones follow as File2 and File3, closing the gap;
    // file3 was recognised despite its small letter. The note inside the list is kept and comes
    // after the entries.
    const QByteArray after = "; Kestrova settings, kept by hand\n"
                             "[Settings]\n"
                             "PreviewPages = 2\n"
                             "\n"
                             "; the files last used\n"
                             "[Recent File List]\n"
                             "File1=@A@\n"
                             "File2=/old/one.gst\n"
                             "File3=/old/three.gst\n"
                             "  ; a note in the list\n"
                             "\n"
                             "[Window]\n"
                             "Size=800x600   \n"
                             "   Colour =blue\n"
                             "\t\n";
    QTest::newRow("comments, blanks, other sections") << before << after;
    // replace() changes the array it is called on, so the rows with CR LF work on copies.
    QByteArray beforeCrLf = before, afterCrLf = after;
    QTest::newRow("CR LF line ends") << beforeCrLf.replace("\n", "\r\n") << afterCrLf.replace("\n", "\r\n");
    // The last line first gets the line end it lacked, then a blank line and the new section
    // follow, all with the CR LF the file already uses.
    QTest::newRow("no list yet, no line end at the end")
        << QByteArray("[Window]\r\nSize=800x600")
        << QByteArray("[Window]\r\nSize=800x600\r\n\r\n[Recent File List]\r\nFile1=@A@\r\n");
    QTest::newRow("no settings file") << QByteArray() << NewFileText("[Recent File List]\nFile1=@A@\n");
}

void TestStartup::settingsFileKeptAsWritten()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    // An empty text stands for no settings file at all, so none is created.
    if (!before.isEmpty())
        QVERIFY(WriteAll(SettingsPath(), before));
    QVERIFY(Start({}));
    const QString strA = CopyExample("a.gst");
    QVERIFY(theApp.OpenDocumentFile(strA));
    // A second name for the file as it is: a write in place would change both.
    const QString strOld = Path("config/old.ini");
    // Linked after the start and before the exit, so the only write in between is the one under
    // test. The exit has to put a new file under the settings name, which leaves the old contents
    // reachable through old.ini.
    if (!before.isEmpty())
        std::filesystem::create_hard_link(SettingsPath().toStdU16String(), strOld.toStdU16String());
    theApp.ExitInstance();
    QCOMPARE(ReadAll(SettingsPath()), QByteArray(after).replace("@A@", QFile::encodeName(strA)));
    if (!before.isEmpty())
        QCOMPARE(ReadAll(strOld), before);
    // Nothing left beside it.
    QCOMPARE(QDir(Path("config")).entryList(QDir::Files | QDir::Hidden).size(), before.isEmpty() ? 1 : 2);

    // A second exit with the same list writes nothing new.
    QVERIFY(Start({}));
    theApp.ExitInstance();
    // This run opened nothing, so reading the file and writing it again must give the same text,
    // with no blank line added and no entry moved.
    QCOMPARE(ReadAll(SettingsPath()), QByteArray(after).replace("@A@", QFile::encodeName(strA)));
}

void TestStartup::openingTheOpenFileBringsItForward()
{
    const QString strPath = CopyExample("a.gst");
    QVERIFY(Start({strPath}));
    Doc()->AddLine(1, 1, 2, 2);
    // The path is spelled differently but names the same file, so the call has to return the
    // document that is already open.
    QCOMPARE(theApp.OpenDocumentFile(Path("./a.gst")), Doc());
    QVERIFY(m_pSeam->Shown().empty());  // no question, no read
    // Two lines from the file and the one added; reading the file again would have given 2.
    QCOMPARE(Doc()->GetLineCount(), 3);
    QVERIFY(Doc()->IsModified());
}

void TestStartup::droppedFiles()
{
    const QString strA = CopyExample("a.gst");
    const QString strB = CopyExample("b.gst");
    QVERIFY(Start({strA}));
    Doc()->AddLine(1, 1, 2, 2);
    // Sends the window one drop with the given files as local URLs. The event is handled before
    // the call returns, so its data can live on the stack.
    const auto drop = [this](const QStringList& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& strPath : paths)
            urls << QUrl::fromLocalFile(strPath);
        data.setUrls(urls);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Straight to the window: without a drag in progress the application would not deliver it.
        static_cast<QObject*>(Frame())->event(&event);
    };
    // The file dropped is the one already open, so there is no question and the added line stays.
    drop({strA});
    QVERIFY(m_pSeam->Shown().empty());
    QCOMPARE(Doc()->GetLineCount(), 3);

    // Another file replaces it, after the offer to save; with two, the last one stays.
    m_pSeam->AnswerMessageBox(IDNO);
    // One answer is enough for two files: b.gst replaces the changed a.gst, and a.gst then
    // replaces b.gst, which has no changes to save.
    drop({strB, strA});
    QCOMPARE(Messages(), QStringList{"Save changes to a.gst?"});
    QCOMPARE(Frame()->windowTitle(), QStringLiteral("a.gst - Kestrova"));
    // The No threw the added line away, so a.gst comes back from disk with its own two lines.
    QCOMPARE(Doc()->GetLineCount(), 2);
    QCOMPARE(RecentTexts(), (QStringList{"&1 a.gst", "&2 b.gst"}));
}

void TestStartup::saveOnRequestBeforeNew_data()
{
    QTest::addColumn<int>("answer");
    // Whether New went ahead, and in the next column whether the file on disk got the added line.
    // Cancel gives neither, No only the first, Yes both.
    QTest::addColumn<bool>("renewed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Cancel") << IDCANCEL << false << false;
    QTest::newRow("No") << IDNO << true << false;
    QTest::newRow("Yes") << IDYES << true << true;
}

void TestStartup::saveOnRequestBeforeNew()
{
    QFETCH(int, answer);
    QFETCH(bool, renewed);
    QFETCH(bool, saved);
    const QString strA = CopyExample("a.gst");
    QVERIFY(Start({strA}));
    Doc()->AddLine(1, 1, 2, 2);
    m_pSeam->AnswerMessageBox(answer);
    Frame()->SendCommand(ID_FILE_NEW);
    QCOMPARE(Messages(), QStringList{"Save changes to a.gst?"});
    QCOMPARE(m_pSeam->Shown().size(), std::size_t(1));  // the path name is the target: no dialog
    QCOMPARE(Frame()->windowTitle(),
             renewed ? QStringLiteral("Untitled - Kestrova") : QStringLiteral("a.gst - Kestrova"));
    QCOMPARE(Doc()->GetLineCount(), renewed ? 0 : 3);
    QCOMPARE(Doc()->IsModified(), !renewed);
    // Counted in the file itself, since the document no longer holds the old lines once New has
    // gone ahead.
    QCOMPARE(LinesIn(strA), saved ? 3 : 2);
    if (renewed) {
        // With both paths empty, the next save has no link to a.gst.
        QCOMPARE(g_strSavePath, QString());
        QCOMPARE(Doc()->GetPathName(), QString());
    }
}

void TestStartup::closeAsksFirst()
{
    QVERIFY(Start({}));
    Doc()->AddLine(1, 1, 2, 2);
    m_pSeam->AnswerMessageBox(IDCANCEL);
    // close() returns false when the window refuses, which is what Cancel must bring about.
    QVERIFY(!Frame()->close());
    QCOMPARE(Messages(), QStringList{"Save changes to Untitled?"});
    QVERIFY(Frame()->isVisible());

    // Yes without a file: the framework's save dialog, with the document string's filter.
    m_pSeam->AnswerMessageBox(IDYES);
    // The second answer is for the dialog that follows the Yes, because an untitled document has
    // no file to write to.
    m_pSeam->AnswerFileDialog(Path("new.gst"));
    QVERIFY(Frame()->close());
    const CScriptedModalSeam::Record& dialog = m_pSeam->Shown().back();
    QCOMPARE(dialog.kind, CScriptedModalSeam::FileDialogKind);
    // Name and pattern are separated by a bar, and two bars end the list.
    QCOMPARE(dialog.strFilter, QStringLiteral("Kestrova Files (*.gst)|*.gst||"));
    QCOMPARE(dialog.strDefExt, QStringLiteral("gst"));
    // The window is closed, but the document lives until cleanup() drops the template, so its text
    // can still be compared with the file.
    QCOMPARE(ReadAll(Path("new.gst")), Doc()->FormatGunsight());
    QCOMPARE(Doc()->GetPathName(), Path("new.gst"));
    QCOMPARE((*theApp.GetRecentFileList())[0], Path("new.gst"));
}

void TestStartup::saveOnRequestWritesOnlyTheDocumentsFile()
{
    // Opened by path, then another with the Open command: a Yes writes the file shown, never
    // the first.
    const QString strA = CopyExample("a.gst");
    const QString strB = CopyExample("b.gst");
    // Compared byte for byte after the save, so even a rewrite that kept the number of lines would
    // be seen.
    const QByteArray original = ReadAll(strA);
    QVERIFY(Start({strA}));
    m_pSeam->AnswerFileDialog(strB);
    Frame()->SendCommand(ID_FILE_OPEN);
    // After the Open command the title shows the full path followed by two spaces, not the bare
    // file name as after opening by path. The question below likewise has a space before its
    // question mark.
    QCOMPARE(Frame()->windowTitle(), strB + QStringLiteral("  - Kestrova"));
    Doc()->AddLine(1, 1, 2, 2);
    m_pSeam->AnswerMessageBox(IDYES);
    Frame()->SendCommand(ID_FILE_NEW);
    QCOMPARE(Messages(), QStringList{QStringLiteral("Save changes to %1 ?").arg(strB)});
    QCOMPARE(ReadAll(strA), original);
    QCOMPARE(LinesIn(strB), 3);

    // An empty file opened by path was not read: a Yes asks for a name.
    const QString strEmpty = Path("empty.gst");
    QVERIFY(WriteAll(strEmpty, {}));
    QVERIFY(theApp.OpenDocumentFile(strEmpty));
    Doc()->AddLine(1, 1, 2, 2);
    m_pSeam->AnswerMessageBox(IDYES);
    // An empty path answers the file dialog as Cancel would.
    m_pSeam->AnswerFileDialog({});
    Frame()->SendCommand(ID_FILE_NEW);
    QCOMPARE(m_pSeam->Shown().back().kind, CScriptedModalSeam::FileDialogKind);
    QVERIFY(Doc()->IsModified());  // cancelled: New did not happen
}

void TestStartup::saveOnRequestThatFailsStopsNew()
{
    // The file gets a folder of its own, which can be removed while the document is open without
    // touching the settings or the current folder.
    QVERIFY(QDir(m_pDir->path()).mkdir("sub"));
    QFile::copy(kExample, Path("sub/a.gst"));
    QVERIFY(Start({Path("sub/a.gst")}));
    Doc()->AddLine(1, 1, 2, 2);
    QVERIFY(QDir(Path("sub")).removeRecursively());
    m_pSeam->AnswerMessageBox(IDYES);
    // The first answer is Yes to saving; this one closes the box that reports the failure.
    m_pSeam->AnswerMessageBox(IDOK);
    Frame()->SendCommand(ID_FILE_NEW);
    QCOMPARE(Messages().size(), 2);
    QCOMPARE(Messages()[1],
             QStringLiteral("Could not save %1.\nThe folder %2 does not exist.").arg(Path("sub/a.gst"), Path("sub")));
    // New must not go ahead after a failed save: the two lines read and the one added would be
    // lost, with no copy left on disk.
    QCOMPARE(Doc()->GetLineCount(), 3);
    QVERIFY(Doc()->IsModified());
    QCOMPARE(Frame()->windowTitle(), QStringLiteral("a.gst - Kestrova"));
}

void TestStartup::aboutDialog_data()
{
    QTest::addColumn<int>("key");  // 0: click OK
    QTest::newRow("OK") << 0;
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void TestStartup::aboutDialog()
{
    QFETCH(int, key);
    QVERIFY(Start({}));
    Doc()->AddLine(1, 1, 2, 2);
    QStringList texts;
    bool bPicture = false;
    // Runs while the dialog is open, inside the SendCommand() below. That call returns only when
    // the dialog has ended, so capturing the local variables by reference works.
    m_pSeam->AnswerDialog([&](CDialog& dlg) {
        for (QLabel* pLabel : dlg.findChildren<QLabel*>()) {
            // A label that holds a picture is checked for its size of 66 by 59; the others give
            // their text for the comparisons further down.
            if (!pLabel->pixmap().isNull())
                bPicture = pLabel->pixmap().size() == QSize(66, 59);
            else
                texts << pLabel->text();
        }
        if (key)
            CScriptedModalSeam::Key(dlg, key);
        else
            CScriptedModalSeam::Click(dlg, IDOK);
    });
    QVERIFY(Frame()->SendCommand(ID_APP_ABOUT));
    const CScriptedModalSeam::Record& record = m_pSeam->Shown().back();
    QCOMPARE(record.nIDTemplate, IDD_ABOUT);
    QCOMPARE(record.strCaption, QStringLiteral("About Kestrova"));
    // Escape may end the dialog with another result than OK or Enter, so both are accepted.
    QVERIFY(record.nResult == IDOK || record.nResult == IDCANCEL);
    QVERIFY(bPicture);
    QVERIFY(texts.contains("Kestrova Version 2.7, rev6"));
    QVERIFY(texts.contains("Last Revision: 23 January 1998"));
    // The one added line is still there and still unsaved: showing the dialog does not touch the
    // document.
    QCOMPARE(Doc()->GetLineCount(), 1);
    QVERIFY(Doc()->IsModified());
}

void TestStartup::viewSourceStartsTheTextEditor_data()
{
    QTest::addColumn<bool>("desktopDefault");
    QTest::newRow("the desktop's default for plain text") << true;
    QTest::newRow("a known editor") << false;
}

void TestStartup::viewSourceStartsTheTextEditor()
{
#ifndef Q_OS_UNIX
    QSKIP("finds the desktop's text editor as Linux desktops name it; on Windows it is Notepad");
#else
    QFETCH(bool, desktopDefault);
    // Fake programs record the arguments they were given, one a line.
    const QString strBin = Path("bin");
    QVERIFY(QDir(m_pDir->path()).mkpath("bin"));
    QVERIFY(QDir(m_pDir->path()).mkpath("data/applications"));
    const QString strOut = Path("args.txt");
    // The arguments go to a .part file that is then renamed. The final name thus appears only when
    // the file is complete, and the wait below cannot read half of it.
    const QByteArray record = "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + QFile::encodeName(strOut) +
                              ".part'; mv '" + QFile::encodeName(strOut) + ".part' '" + QFile::encodeName(strOut) +
                              "'\n";
    if (desktopDefault) {
        QVERIFY(WriteScript(strBin + "/xdg-mime", "echo fake-editor.desktop\n"));
        QVERIFY(WriteScript(strBin + "/fake-editor", record));
        // The second Exec line belongs to an extra action. If it were taken instead of the main
        // one, --other would show up among the recorded arguments.
        QVERIFY(WriteAll(Path("data/applications/fake-editor.desktop"),
                         "[Desktop Entry]\nType=Application\nName=Fake\nExec=fake-editor --new-window %F\n"
                         "[Desktop Action Other]\nExec=fake-editor --other %F\n"));
    } else {
        QVERIFY(WriteScript(strBin + "/mousepad", record));
    }
    // The fake programs come first and so win over installed ones of the same name; the system
    // folders stay because the scripts need mv.
    qputenv("PATH", QFile::encodeName(strBin) + ":/usr/bin:/bin");
    qputenv("XDG_DATA_HOME", QFile::encodeName(Path("data")));

    // Any character may be in a file's name; none of them reaches a shell.
    const QString strName = QStringLiteral("it's \"my\" $HOME; sight `x` %f.gst");
    const QString strPath = CopyExample(strName);
    QVERIFY(Start({}));
    // With no file open there is no source to view.
    QVERIFY(!Frame()->IsCommandEnabled(ID_OPTIONS_VIEW_SOURCE));
    m_pSeam->AnswerFileDialog(strPath);
    Frame()->SendCommand(ID_FILE_OPEN);
    QVERIFY(Frame()->IsCommandEnabled(ID_OPTIONS_VIEW_SOURCE));
    QVERIFY(Frame()->SendCommand(ID_OPTIONS_VIEW_SOURCE));
    // The editor is a separate process that may still be running when the command returns, so its
    // output is waited for, up to ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(strOut), 10000);
    // The path must arrive as one argument in place of %F, with its spaces, quotes and dollar sign
    // intact and its own %f not replaced.
    const QStringList expected = desktopDefault ? QStringList{"--new-window", strPath} : QStringList{strPath};
    QCOMPARE(QString::fromUtf8(ReadAll(strOut)), expected.join('\n') + '\n');
    // cleanup() restores PATH but not this variable, so it is removed here.
    qunsetenv("XDG_DATA_HOME");
#endif
}

// Unlike a test without a user interface, this one needs the full QApplication, since it works
// with real windows, menus and dialogs.
QTEST_MAIN(TestStartup)
#include "test_startup.moc"
