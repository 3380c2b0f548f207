// The Warbirds folder file and the default installation with its one generation of backups,
// on real files in a temporary folder.

#include "warbirds/wbdir.h"
#include "warbirds/wbinstall.h"

#include "support/testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Writes a fixed text, as the document's writer would write the gunsight.
WBWriter TextWriter(const QByteArray& text)
{
    return [text](const QString& strPath) -> CResult<> {
        QSaveFile file(strPath);
        if (!file.open(QIODevice::WriteOnly))
            return CFailure(EFailure::permissionDenied, file.errorString());
        file.write(text);
        if (!file.commit())
            return CFailure(EFailure::notReplaced, file.errorString());
        return {};
    };
}
}  // namespace

class TestWarbirds : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readIni_data();
    void readIni();
    void iniRoundTrip();
    void usableFolder_data();
    void usableFolder();
    void joinsWithSeparator();

    void installWithNoDefaultsYet();
    void backupsAfterOneAndTwoInstalls();
    void backupOfALinkedDefault();
    void backupThatCannotBeMadeStopsTheInstall_data();
    void backupThatCannotBeMadeStopsTheInstall();
    void missingDefaultIsNotedAndRestored();
    void oneTargetThatCannotBeReplacedChangesNothing();

private:
    QTemporaryDir* m_pDir = nullptr;
    QString m_strOldCurrent;
    // As the file dialogs and the folder picker give paths: with backslashes on Windows.
    QString Path(const QString& strName) const { return NativePath(m_pDir->filePath(strName)); }
};

void TestWarbirds::init()
{
    m_pDir = new QTemporaryDir;
    QVERIFY(m_pDir->isValid());
    m_strOldCurrent = QDir::currentPath();
    // wbdir.ini lives in the current directory.
    QVERIFY(QDir::setCurrent(m_pDir->path()));
}

void TestWarbirds::cleanup()
{
    QDir::setCurrent(m_strOldCurrent);
    delete m_pDir;
    m_pDir = nullptr;
}

void TestWarbirds::readIni_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("dir");
    QTest::newRow("bare path") << QByteArray("/games/wb") << "/games/wb";
    QTest::newRow("LF not part of it") << QByteArray("/games/wb\n") << "/games/wb";
    QTest::newRow("CR LF not part of it") << QByteArray("/games/wb\r\n") << "/games/wb";
    QTest::newRow("later lines ignored") << QByteArray("/games/wb\r\n/other\r\n") << "/games/wb";
    QTest::newRow("blanks kept") << QByteArray(" /games/my wb ") << " /games/my wb ";
    QTest::newRow("empty file, empty folder") << QByteArray() << "";
    QTest::newRow("empty first line") << QByteArray("\n/games/wb") << "";
}

void TestWarbirds::readIni()
{
    QFETCH(QByteArray, content);
    QVERIFY(WriteAll(Path("wbdir.ini"), content));
    const CResult<QString> read = ReadWBDirIni();
    QVERIFY(read);
    QTEST(read.Value(), "dir");
}

void TestWarbirds::iniRoundTrip()
{
    QCOMPARE(ReadWBDirIni().Failure().Kind(), EFailure::cannotOpen);

    const QString strChosen = Path("Warbirds 2.77 ü");
    QVERIFY(WriteWBDirIni(strChosen));
    QCOMPARE(ReadAll(Path("wbdir.ini")), QFile::encodeName(strChosen));  // the path and no line end
    const CResult<QString> read = ReadWBDirIni();
    QVERIFY(read);
    QCOMPARE(read.Value(), strChosen);
}

void TestWarbirds::usableFolder_data()
{
    QTest::addColumn<QString>("name");  // relative to the temporary folder; "" empty
    QTest::addColumn<bool>("usable");
    QTest::newRow("existing folder") << "wb" << true;
    QTest::newRow("empty name") << "" << false;
    QTest::newRow("missing folder") << "gone" << false;
    QTest::newRow("a file") << "file.txt" << false;
}

void TestWarbirds::usableFolder()
{
    QFETCH(QString, name);
    QVERIFY(QDir(m_pDir->path()).mkdir("wb"));
    QVERIFY(WriteAll(Path("file.txt"), "x"));
    QTEST(IsWBDirUsable(name.isEmpty() ? QString() : Path(name)), "usable");
}

void TestWarbirds::joinsWithSeparator()
{
    QCOMPARE(WBFilePath("/games/wb", kWBDefault3), NativePath("/games/wb/defgst3.gst"));
    QCOMPARE(WBFilePath("/", kWBDefault1), NativePath("/defgst1.gst"));
}

void TestWarbirds::installWithNoDefaultsYet()
{
    const CWBInstallResult result = InstallWBDefaults(m_pDir->path(), TextWriter("new"));
    QVERIFY(result.Succeeded());
    QCOMPARE(ReadAll(Path("defgst3.gst")), QByteArray("new"));
    QCOMPARE(ReadAll(Path("defgst1.gst")), QByteArray("new"));
    // No backups, and notes that there were no defaults to back up, nor any of the game's own.
    QCOMPARE(QDir(m_pDir->path()).entryList(QDir::Files),
             (QStringList{"defgst1.gst", "defgst1_bak.none", "defgst1_orig.none", "defgst3.gst", "defgst3_bak.none",
                          "defgst3_orig.none"}));
}

void TestWarbirds::backupsAfterOneAndTwoInstalls()
{
    QVERIFY(WriteAll(Path("defgst3.gst"), "game 3"));
    QVERIFY(WriteAll(Path("defgst1.gst"), "game 1"));
    QVERIFY(WriteAll(Path("defgst3_bak.gst"), "old 3"));
    QVERIFY(WriteAll(Path("defgst1_bak.gst"), "old 1"));

    QVERIFY(InstallWBDefaults(m_pDir->path(), TextWriter("first")).Succeeded());
    QCOMPARE(ReadAll(Path("defgst3.gst")), QByteArray("first"));
    QCOMPARE(ReadAll(Path("defgst1.gst")), QByteArray("first"));
    QCOMPARE(ReadAll(Path("defgst3_bak.gst")), QByteArray("game 3"));
    QCOMPARE(ReadAll(Path("defgst1_bak.gst")), QByteArray("game 1"));

    QVERIFY(InstallWBDefaults(m_pDir->path(), TextWriter("second")).Succeeded());
    QCOMPARE(ReadAll(Path("defgst3.gst")), QByteArray("second"));
    QCOMPARE(ReadAll(Path("defgst1.gst")), QByteArray("second"));
    QCOMPARE(ReadAll(Path("defgst3_bak.gst")), QByteArray("first"));
    QCOMPARE(ReadAll(Path("defgst1_bak.gst")), QByteArray("first"));
    // The game's own, kept at the first install and never written again.
    QCOMPARE(ReadAll(Path("defgst3_orig.gst")), QByteArray("game 3"));
    QCOMPARE(ReadAll(Path("defgst1_orig.gst")), QByteArray("game 1"));
    QCOMPARE(QDir(m_pDir->path()).entryList(QDir::Files).size(), 6);
}

void TestWarbirds::backupOfALinkedDefault()
{
#ifndef Q_OS_UNIX
    QSKIP("QFile::link makes a shortcut file on Windows, not a link the system follows");
#else
    // The link itself becomes the backup, as a rename would move it; the new default is a file of
    // the folder, and the file the link names is never written.
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QString strElsewhere = QDir(outside.path()).filePath("elsewhere.gst");
    QVERIFY(WriteAll(strElsewhere, "game 3"));
    QVERIFY(QFile::link(strElsewhere, Path("defgst3.gst")));
    const CWBInstallResult result = InstallWBDefaults(m_pDir->path(), TextWriter("new"));
    QVERIFY(result.Succeeded());
    QCOMPARE(ReadAll(Path("defgst3.gst")), QByteArray("new"));
    QVERIFY(!QFileInfo(Path("defgst3.gst")).isSymLink());
    QVERIFY(QFileInfo(Path("defgst3_bak.gst")).isSymLink());
    QCOMPARE(QFileInfo(Path("defgst3_bak.gst")).symLinkTarget(), strElsewhere);
    QCOMPARE(ReadAll(strElsewhere), QByteArray("game 3"));
    QVERIFY(result.m_changed.contains(Path("defgst3.gst")) && result.m_changed.contains(Path("defgst1.gst")));
#endif
}

void TestWarbirds::backupThatCannotBeMadeStopsTheInstall_data()
{
    QTest::addColumn<QString>("blocked");  // the backup whose name is held by a folder
    QTest::newRow("defgst3_bak.gst") << "defgst3_bak.gst";
    QTest::newRow("defgst1_bak.gst") << "defgst1_bak.gst";
}

void TestWarbirds::backupThatCannotBeMadeStopsTheInstall()
{
    // A backup name held by a folder that is not empty can be neither removed nor written: no
    // default is overwritten, and the report says which backup and that the defaults stayed.
    QFETCH(QString, blocked);
    QVERIFY(QDir(m_pDir->path()).mkpath(blocked + "/keep"));
    QVERIFY(WriteAll(Path("defgst3.gst"), "game 3"));
    QVERIFY(WriteAll(Path("defgst1.gst"), "game 1"));
    const CWBInstallResult result = InstallWBDefaults(m_pDir->path(), TextWriter("new"));
    QVERIFY(!result.Succeeded());
    QCOMPARE(ReadAll(Path("defgst3.gst")), QByteArray("game 3"));
    QCOMPARE(ReadAll(Path("defgst1.gst")), QByteArray("game 1"));
    QVERIFY(QFileInfo(Path(blocked)).isDir());
    QVERIFY(result.m_changed.isEmpty());
    QCOMPARE(result.Report(),
             QString("Could not change %1. A folder has that name.\nNothing was changed.").arg(Path(blocked)));
    QCOMPARE(QDir(m_pDir->path()).entryList(QDir::Files), (QStringList{"defgst1.gst", "defgst3.gst"}));
}

void TestWarbirds::missingDefaultIsNotedAndRestored()
{
    // Without defgst3.gst, the backup is the absence of one: the old backup goes, as every install
    // replaces the backups, and the note stands for the default that was not there.
    QVERIFY(WriteAll(Path("defgst3_bak.gst"), "long ago"));
    QVERIFY(WriteAll(Path("defgst1.gst"), "game 1"));
    QVERIFY(WriteAll(Path("defgst1_bak.gst"), "old 1"));
    QVERIFY(InstallWBDefaults(m_pDir->path(), TextWriter("new")).Succeeded());
    QCOMPARE(QDir(m_pDir->path()).entryList(QDir::Files),
             (QStringList{"defgst1.gst", "defgst1_bak.gst", "defgst1_orig.gst", "defgst3.gst", "defgst3_bak.none",
                          "defgst3_orig.none"}));
    QCOMPARE(ReadAll(Path("defgst1_bak.gst")), QByteArray("game 1"));

    QVERIFY(RestoreWBDefaults(m_pDir->path()).Succeeded());
    QCOMPARE(
        QDir(m_pDir->path()).entryList(QDir::Files),
        (QStringList{"defgst1.gst", "defgst1_bak.gst", "defgst1_orig.gst", "defgst3_bak.gst", "defgst3_orig.none"}));
    QCOMPARE(ReadAll(Path("defgst1.gst")), QByteArray("game 1"));
    QCOMPARE(ReadAll(Path("defgst1_bak.gst")), QByteArray("new"));
    QCOMPARE(ReadAll(Path("defgst3_bak.gst")), QByteArray("new"));

    // And back again.
    QVERIFY(RestoreWBDefaults(m_pDir->path()).Succeeded());
    QCOMPARE(QDir(m_pDir->path()).entryList(QDir::Files),
             (QStringList{"defgst1.gst", "defgst1_bak.gst", "defgst1_orig.gst", "defgst3.gst", "defgst3_bak.none",
                          "defgst3_orig.none"}));
    QCOMPARE(ReadAll(Path("defgst3.gst")), QByteArray("new"));
    QCOMPARE(ReadAll(Path("defgst1.gst")), QByteArray("new"));
}

void TestWarbirds::oneTargetThatCannotBeReplacedChangesNothing()
{
    // defgst3.gst is a folder that can be neither backed up nor replaced by a file: defgst1.gst
    // is not written either.
    QVERIFY(QDir(m_pDir->path()).mkpath("defgst3.gst/x"));
    QVERIFY(WriteAll(Path("defgst1.gst"), "game 1"));
    const CWBInstallResult result = InstallWBDefaults(m_pDir->path(), TextWriter("new"));
    QVERIFY(!result.Succeeded());
    QCOMPARE(result.Report(),
             QString("Could not change %1. A folder has that name.\nNothing was changed.").arg(Path("defgst3.gst")));
    QCOMPARE(QDir(m_pDir->path()).entryList(QDir::Files), QStringList{"defgst1.gst"});
    QCOMPARE(ReadAll(Path("defgst1.gst")), QByteArray("game 1"));
}

QTEST_GUILESS_MAIN(TestWarbirds)
#include "test_warbirds.moc"
