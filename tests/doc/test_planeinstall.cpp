// File > Install for a Plane through the document's command and the program's own dialog,
// answered by the scripted modal seam: the plane's files for the resolutions ticked, their
// backups, the planes listed, Remove Plane Sight, and the plane names refused.

#include "dialogs/docpromptsui.h"
#include "doc/kestrovadoc.h"
#include "res/kestrovares.h"
#include "res/resource.h"

#include "framework/widgets/dialog.h"
#include "support/scriptedseam.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
// Keeps the status lines the document reports, so a test can check both their text and that a
// refused install reports none. StartTextViewer does nothing, so no viewer opens during a run.
class CRecordingPrompts : public CDocPromptsUi {
public:
    void StartTextViewer(const QString&) override {}
    void ShowStatus(const QString& strMessage) override { m_status << strMessage; }
    QStringList m_status;
};

const QString kExample = QStringLiteral(TEST_DATA_DIR "/example.gst");

// A file that can't be opened reads as "(missing)" rather than as empty data, so a comparison can
// tell an absent file from an empty one.
QByteArray ReadAll(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// A failed QVERIFY returns from this helper alone: the failure is recorded, but the calling test
// runs on. The file is closed, and so flushed, when the function ends, before the document's
// command looks for it.
void WriteFile(const QString& strPath, const QByteArray& data)
{
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// The cast gives null both when the control is missing and when it is not a button; the check
// stops either before it is used.
void Tick(CDialog& dlg, int nID, bool bTicked)
{
    auto* pBox = qobject_cast<QAbstractButton*>(dlg.GetDlgItem(nID));
    QVERIFY(pBox);
    pBox->setChecked(bTicked);
}
}  // namespace

class TestPlaneInstall : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void installWritesTheTickedResolutions_data();
    void installWritesTheTickedResolutions();
    void secondInstallKeepsTheFirstAsBackup();
    void blockedBackupChangesNothing();
    void listsPlanesAndRemovesOne();
    void refusesNamesThatAreNotPlainStems_data();
    void refusesNamesThatAreNotPlainStems();

private:
    QString WB(const QString& strName) const { return QDir(m_strWB).filePath(strName); }
    // The example gunsight, drawn as kestrova-cli build draws it.
    void DrawExample();

    // Registered once by address and shared by all the tests, so init() empties its list before
    // each one.
    CRecordingPrompts m_prompts;
    std::unique_ptr<QTemporaryDir> m_pDir;
    std::unique_ptr<CScriptedModalSeam> m_pSeam;
    std::unique_ptr<CKestrovaDoc> m_pDoc;
    QString m_strWB;
    QString m_strOldCurrent;
};

// Runs once, ahead of the first init(); the prompts set here serve every document made later.
void TestPlaneInstall::initTestCase()
{
    InitKestrovaResources();
    SetDocPrompts(&m_prompts);
}

void TestPlaneInstall::init()
{
    m_prompts.m_status.clear();
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
    m_strWB = m_pDir->filePath("Warbirds");
    QVERIFY(QDir().mkdir(m_strWB));
    // The Warbirds folder is known from wbdir.ini in the current directory: no picker.
    m_strOldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_pDir->path()));
    WriteFile(m_pDir->filePath("wbdir.ini"), QFile::encodeName(QDir::toNativeSeparators(m_strWB)));
    m_pSeam = std::make_unique<CScriptedModalSeam>();
    m_pDoc = std::make_unique<CKestrovaDoc>();
    DrawExample();
}

void TestPlaneInstall::cleanup()
{
    // The seam's results are copied out before it is destroyed, and checked only at the end: a
    // failing check returns at once, and would otherwise leave the current directory and the
    // temporary folder as the test had them. The old directory is restored before the temporary
    // one is deleted, as some platforms won't delete a process's current directory.
    const QStringList failures = m_pSeam->Failures();
    const int nPending = m_pSeam->PendingAnswers();
    m_pDoc.reset();
    m_pSeam.reset();
    QDir::setCurrent(m_strOldCurrent);
    m_pDir.reset();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    // An answer still waiting means that a dialog or message box the test expected never came up.
    QCOMPARE(nPending, 0);
}

// These calls must give the same bytes as example.gst when saved, since the install tests compare
// the installed files with it. A change to either needs the other changed too.
void TestPlaneInstall::DrawExample()
{
    m_pDoc->SetOriginX(200);
    m_pDoc->SetOriginY(150);
    m_pDoc->AddLine(-10, 0, -5, 0);
    m_pDoc->AddLine(5, 0, 10, 0);
    m_pDoc->AddCircle(200, 150, 20, 1);
}

void TestPlaneInstall::installWritesTheTickedResolutions_data()
{
    // Each flag is used twice: as the state given to the tick box and as the result expected of
    // the file checks.
    QTest::addColumn<bool>("tick640");
    QTest::addColumn<bool>("tick1024");
    QTest::newRow("both, as the dialog opens") << true << true;
    QTest::newRow("640 only") << true << false;
    QTest::newRow("1024 only") << false << true;
}

void TestPlaneInstall::installWritesTheTickedResolutions()
{
    QFETCH(bool, tick640);
    QFETCH(bool, tick1024);
    const QByteArray old = "1\r\n-7,-7,7,7\r\n";
    // Only the 640 file exists beforehand, so one run covers both replacing a file and creating
    // one.
    WriteFile(WB("p381.gst"), old);
    WriteFile(WB("defgst1.gst"), old);

    // The answer is queued first and runs while OnFileInstallForPlane has the dialog open. The
    // flags are captured by value.
    m_pSeam->AnswerDialog([=](CDialog& dlg) {
        // Both are ticked to begin with, and each names its file once the plane is typed.
        QVERIFY(qobject_cast<QAbstractButton*>(dlg.GetDlgItem(IDC_PLANE_640))->isChecked());
        QVERIFY(qobject_cast<QAbstractButton*>(dlg.GetDlgItem(IDC_PLANE_1024))->isChecked());
        dlg.SetDlgItemText(IDC_PLANE_NAME, QStringLiteral("p38"));
        QCOMPARE(dlg.GetDlgItemText(IDC_PLANE_640), QStringLiteral("640 (p381.gst)"));
        QCOMPARE(dlg.GetDlgItemText(IDC_PLANE_1024), QStringLiteral("1024 (p383.gst)"));
        Tick(dlg, IDC_PLANE_640, tick640);
        Tick(dlg, IDC_PLANE_1024, tick1024);
        CScriptedModalSeam::Click(dlg, IDOK);
    });
    m_pDoc->OnFileInstallForPlane();

    // The drawing as Save writes it, for each resolution ticked; the file that was there kept.
    const QByteArray expected = ReadAll(kExample);
    // With 640 unticked, p381.gst still holds the old sight, so the comparison is false and
    // matches tick640. On the next line an unticked 1024 leaves no p383.gst: ReadAll gives
    // "(missing)", which is false again.
    QCOMPARE(QFile::exists(WB("p381.gst")) ? ReadAll(WB("p381.gst")) == expected : false, tick640);
    QCOMPARE(ReadAll(WB("p383.gst")) == expected, tick1024);
    QCOMPARE(QFile::exists(WB("p381_bak.gst")), tick640);
    if (tick640) {
        QCOMPARE(ReadAll(WB("p381_bak.gst")), old);
        QCOMPARE(ReadAll(WB("p381_orig.gst")), old);  // the first one replaced, kept for good
    } else
        QCOMPARE(ReadAll(WB("p381.gst")), old);
    QVERIFY(!QFile::exists(WB("p383_bak.gst")));  // there was no p383.gst to keep
    QCOMPARE(ReadAll(WB("defgst1.gst")), old);  // the default is not touched
    // One status line is expected per install, even when two files are written.
    QCOMPARE(m_prompts.m_status.size(), 1);
    QVERIFY2(m_prompts.m_status.front().startsWith("The gunsight was installed for p38 as "),
             qPrintable(m_prompts.m_status.front()));
}

void TestPlaneInstall::secondInstallKeepsTheFirstAsBackup()
{
    // Run twice, so it types the name only if the box is empty. The stem ends in a digit itself:
    // Spit9 gives Spit91.gst and Spit93.gst.
    const auto install = [this] {
        m_pSeam->AnswerDialog([](CDialog& dlg) {
            // The dialog opens on the plane used last.
            if (dlg.GetDlgItemText(IDC_PLANE_NAME).isEmpty())
                dlg.SetDlgItemText(IDC_PLANE_NAME, QStringLiteral("Spit9"));
            QCOMPARE(dlg.GetDlgItemText(IDC_PLANE_NAME), QStringLiteral("Spit9"));
            CScriptedModalSeam::Click(dlg, IDOK);
        });
        m_pDoc->OnFileInstallForPlane();
    };
    install();
    const QByteArray first = ReadAll(WB("Spit93.gst"));
    QCOMPARE(first, ReadAll(kExample));
    // Makes the second drawing differ from the first, so that the backup and the new file can't be
    // mistaken for each other.
    m_pDoc->AddLine(30, 30, 40, 40);
    install();
    QCOMPARE(ReadAll(WB("Spit93_bak.gst")), first);
    // Both resolutions get the same contents, so the copy read from Spit93.gst serves to check the
    // 640 backup too.
    QCOMPARE(ReadAll(WB("Spit91_bak.gst")), first);
    QVERIFY(ReadAll(WB("Spit93.gst")).contains("30,30,40,40\r\n"));
}

void TestPlaneInstall::blockedBackupChangesNothing()
{
    // A folder where one backup goes: all or nothing, as for the defaults.
    const QByteArray old = "1\r\n-7,-7,7,7\r\n";
    WriteFile(WB("p381.gst"), old);
    WriteFile(WB("p383.gst"), old);
    // Only the 640 backup is blocked. The 1024 one could be made, so the absence of p383_bak.gst
    // below shows that nothing was half done.
    QVERIFY(QDir().mkdir(WB("p381_bak.gst")));
    m_pSeam->AnswerDialog([](CDialog& dlg) {
        dlg.SetDlgItemText(IDC_PLANE_NAME, QStringLiteral("p38"));
        CScriptedModalSeam::Click(dlg, IDOK);
    });
    m_pSeam->AnswerMessageBox(IDOK);  // what was not installed, and why
    m_pDoc->OnFileInstallForPlane();
    QCOMPARE(ReadAll(WB("p381.gst")), old);
    QCOMPARE(ReadAll(WB("p383.gst")), old);
    QVERIFY(!QFile::exists(WB("p383_bak.gst")));
    QVERIFY(m_prompts.m_status.isEmpty());
    QVERIFY2(m_pSeam->Shown().back().strText.startsWith("The gunsight was not installed for p38."),
             qPrintable(m_pSeam->Shown().back().strText));
}

void TestPlaneInstall::listsPlanesAndRemovesOne()
{
    const QByteArray sight = "1\r\n-3,-3,3,3\r\n";
    // The list goes by file name. p381 and p383 fold into one entry, p38; the defaults, the
    // backup, the .txt file and the stem with a dash must not appear.
    for (const char* pszName :
         {"p381.gst", "p383.gst", "spit1.gst", "defgst1.gst", "defgst3.gst", "p38_bak.gst", "notes1.txt", "p-51.gst"})
        WriteFile(WB(pszName), sight);

    m_pSeam->AnswerDialog([](CDialog& dlg) {
        auto* pList = qobject_cast<QListWidget*>(dlg.GetDlgItem(IDC_PLANE_LIST));
        QVERIFY(pList);
        QStringList shown;
        for (int i = 0; i < pList->count(); ++i)
            shown << pList->item(i)->text();
        QCOMPARE(shown, QStringList({"p38 (640 and 1024)", "spit (640)"}));
        // Choosing a row fills in the name and sets the ticks from the files present: spit has no
        // spit3.gst, so 1024 is cleared.
        pList->setCurrentRow(1);
        QCOMPARE(dlg.GetDlgItemText(IDC_PLANE_NAME), QStringLiteral("spit"));
        QVERIFY(!qobject_cast<QAbstractButton*>(dlg.GetDlgItem(IDC_PLANE_1024))->isChecked());
        pList->setCurrentRow(0);
        QCOMPARE(dlg.GetDlgItemText(IDC_PLANE_NAME), QStringLiteral("p38"));
        CScriptedModalSeam::Click(dlg, IDC_PLANE_REMOVE);
    });
    m_pDoc->OnFileInstallForPlane();

    // The plane falls back to the default; its files are kept as the backups.
    QVERIFY(!QFile::exists(WB("p381.gst")));
    QVERIFY(!QFile::exists(WB("p383.gst")));
    QCOMPARE(ReadAll(WB("p381_bak.gst")), sight);
    QCOMPARE(ReadAll(WB("p383_bak.gst")), sight);
    QCOMPARE(ReadAll(WB("spit1.gst")), sight);
    QCOMPARE(ReadAll(WB("defgst1.gst")), sight);
    QCOMPARE(m_prompts.m_status.size(), 1);
    QVERIFY2(m_prompts.m_status.front().contains("p38 flies the default sight"),
             qPrintable(m_prompts.m_status.front()));
}

void TestPlaneInstall::refusesNamesThatAreNotPlainStems_data()
{
    QTest::addColumn<QString>("plane");
    QTest::addColumn<QString>("message");
    const QString strNotPlain = QStringLiteral("is not a plane's art-file name");
    QTest::newRow("empty") << ""
                           << "Please enter the plane's art-file name";
    QTest::newRow("a dash") << "p-38" << strNotPlain;
    QTest::newRow("an extension") << "p38.gst" << strNotPlain;
    QTest::newRow("a folder") << "../p38" << strNotPlain;
    QTest::newRow("a blank") << "p 38" << strNotPlain;
    QTest::newRow("beyond ASCII") << QStringLiteral("j\u00e4ger") << strNotPlain;
    // 33 letters.
    QTest::newRow("too long") << QString(33, u'a') << strNotPlain;
    QTest::newRow("the defaults' stem") << "defgst"
                                        << "defgst names the default sight";
    // The reserved stem is matched without regard to case.
    QTest::newRow("the defaults' stem in capitals") << "DefGst"
                                                    << "defgst names the default sight";
}

void TestPlaneInstall::refusesNamesThatAreNotPlainStems()
{
    QFETCH(QString, plane);
    QFETCH(QString, message);
    m_pSeam->AnswerDialog([plane](CDialog& dlg) {
        dlg.SetDlgItemText(IDC_PLANE_NAME, plane);
        CScriptedModalSeam::Click(dlg, IDOK);
        // Refused: the dialog stays for another name.
        QVERIFY(!dlg.IsEnded());
        CScriptedModalSeam::Click(dlg, IDC_PLANE_REMOVE);
        QVERIFY(!dlg.IsEnded());
        CScriptedModalSeam::Click(dlg, IDCANCEL);
    });
    // One answer for each refused click, OK and then Remove; the text is checked for the first
    // only.
    m_pSeam->AnswerMessageBox(IDOK);
    m_pSeam->AnswerMessageBox(IDOK);
    m_pDoc->OnFileInstallForPlane();

    QStringList boxes;
    // The seam records more than message boxes, so they are picked out by kind.
    for (const CScriptedModalSeam::Record& record : m_pSeam->Shown())
        if (record.kind == CScriptedModalSeam::MessageBoxKind)
            boxes << record.strText;
    QCOMPARE(boxes.size(), 2);
    QVERIFY2(boxes.front().contains(message), qPrintable(boxes.front()));
    QCOMPARE(QDir(m_strWB).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(m_prompts.m_status.isEmpty());
}

// The moc file is included below because the Q_OBJECT class is declared in this source file, not
// in a header.
QTEST_MAIN(TestPlaneInstall)
#include "test_planeinstall.moc"
