// The Warbirds folder file and the default installation with its one generation of backups,
// on real files in a temporary folder.

#include "warbirds/wbdir.h"
#include "warbirds/wbinstall.h"

#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Writes a fixed text, as the document's writer would write the gunsight.
WBWriter TextWriter(const QByteArray& text)
{
    return [text](const QString& strPath, QString& strReason) {
        QSaveFile file(strPath);
        if (!file.open(QIODevice::WriteOnly)) {
            strReason = file.errorString();
            return false;
        }
        file.write(text);
        return file.commit();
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
    void backupThatCannotBeDeleted();
    void failedWriteNamesTheFile();

private:
    QTemporaryDir* m_pDir = nullptr;
    QString m_strOldCurrent;
    QString Path(const QString& strName) const { return m_pDir->filePath(strName); }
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
    QString strDir = "before";
    QVERIFY(ReadWBDirIni(strDir));
    QTEST(strDir, "dir");
}

void TestWarbirds::iniRoundTrip()
{
    QString strDir = "kept?";
    QVERIFY(!ReadWBDirIni(strDir));
    QCOMPARE(strDir, QString());  // emptied even when there is no file

    const QString strChosen = Path("Warbirds 2.77 ü");
    QVERIFY(WriteWBDirIni(strChosen));
    QCOMPARE(ReadAll(Path("wbdir.ini")), strChosen.toUtf8());  // the path and no line end
    QVERIFY(ReadWBDirIni(strDir));
    QCOMPARE(strDir, strChosen);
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
    QCOMPARE(WBFilePath("/games/wb", kWBDefault3), QString("/games/wb") + QDir::separator() + "defgst3.gst");
    QCOMPARE(WBFilePath("/", kWBDefault1), QString("/defgst1.gst"));
}

void TestWarbirds::installWithNoDefaultsYet()
{
    const CWBInstallResult result = InstallWBDefaults(m_pDir->path(), TextWriter("new"));
    QVERIFY(result.Succeeded());
    QCOMPARE(ReadAll(Path("defgst3.gst")), QByteArray("new"));
    QCOMPARE(ReadAll(Path("defgst1.gst")), QByteArray("new"));
    QVERIFY(!QFile::exists(Path("defgst3_bak.gst")));
    QVERIFY(!QFile::exists(Path("defgst1_bak.gst")));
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
    QCOMPARE(QDir(m_pDir->path()).entryList(QDir::Files).size(), 4);
}

void TestWarbirds::backupOfALinkedDefault()
{
    // The write goes through the link to its file; the backup must still hold what was there.
    QVERIFY(WriteAll(Path("elsewhere.gst"), "game 3"));
    QVERIFY(QFile::link(Path("elsewhere.gst"), Path("defgst3.gst")));
    QVERIFY(InstallWBDefaults(m_pDir->path(), TextWriter("new")).Succeeded());
    QCOMPARE(ReadAll(Path("defgst3.gst")), QByteArray("new"));
    QCOMPARE(ReadAll(Path("defgst3_bak.gst")), QByteArray("game 3"));
    QVERIFY(!QFileInfo(Path("defgst3_bak.gst")).isSymLink());
}

void TestWarbirds::backupThatCannotBeDeleted()
{
    // A backup name taken by a folder that is not empty cannot be deleted or renamed onto.
    QVERIFY(QDir(m_pDir->path()).mkpath("defgst3_bak.gst/keep"));
    QVERIFY(WriteAll(Path("defgst3.gst"), "game 3"));
    QVERIFY(InstallWBDefaults(m_pDir->path(), TextWriter("new")).Succeeded());
    QCOMPARE(ReadAll(Path("defgst3.gst")), QByteArray("new"));
    QVERIFY(QFileInfo(Path("defgst3_bak.gst")).isDir());
}

void TestWarbirds::failedWriteNamesTheFile()
{
    // defgst3.gst is a folder that can be neither moved aside nor replaced by a file.
    QVERIFY(QDir(m_pDir->path()).mkpath("defgst3.gst/x"));
    QVERIFY(QDir(m_pDir->path()).mkpath("defgst3_bak.gst/x"));
    const WBWriter writer = [](const QString& strPath, QString& strReason) {
        if (QFileInfo(strPath).isDir()) {
            strReason = "It is a folder.";
            return false;
        }
        return TextWriter("new")(strPath, strReason);
    };
    const CWBInstallResult result = InstallWBDefaults(m_pDir->path(), writer);
    QVERIFY(!result.Succeeded());
    QCOMPARE(result.m_failedFiles, QStringList{Path("defgst3.gst")});
    QCOMPARE(result.Report(), QString("Could not write %1. It is a folder.").arg(Path("defgst3.gst")));
    // The other file is still written.
    QCOMPARE(ReadAll(Path("defgst1.gst")), QByteArray("new"));
}

QTEST_GUILESS_MAIN(TestWarbirds)
#include "test_warbirds.moc"
