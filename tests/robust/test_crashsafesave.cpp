// Saving over an existing file survives being killed: a child process saves a 100,000-segment
// gunsight over the old one and is killed with SIGKILL at 20 moments, from before the save
// starts to after it ends. The target then holds the whole old file or the whole new one, and
// nothing else is left in the folder but, at most, a save's own temporary beside the target.
// The same holds for the game's two default files, written by `kestrova-cli install` as by
// Save As WB Default. Neither a save nor a read lists the folder.

#include "savedocument.h"

#include "framework/fileexception.h"

#include "support/testfiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace {
constexpr int kOldSeed = 1;
constexpr int kNewSeed = 2;
constexpr int kMoments = 20;
constexpr int kWaitMs = 60000;

QByteArray Gunsight(int nSeed)
{
    CKestrovaDoc doc;
    BuildLargeGunsight(doc, nSeed);
    return doc.FormatGunsight();
}

// The child, started and waiting for the word to save.
class CSaveChild {
public:
    explicit CSaveChild(const QString& strTarget)
    {
        m_process.start(QStringLiteral(KESTROVA_BIN_DIR "/../tests/kestrova_save_child"),
                        {strTarget, QString::number(kNewSeed)});
        m_bReady = m_process.waitForStarted(kWaitMs) && WaitFor("ready\n");
    }
    ~CSaveChild()
    {
        m_process.kill();
        m_process.waitForFinished(kWaitMs);
    }
    bool IsReady() const { return m_bReady; }
    void Save()
    {
        m_process.write("go\n");
        m_process.waitForBytesWritten(kWaitMs);
    }
    bool WaitFor(const QByteArray& word)
    {
        while (!m_output.contains(word)) {
            if (!m_process.waitForReadyRead(kWaitMs))
                return false;
            m_output += m_process.readAllStandardOutput();
        }
        return true;
    }
    void Kill()
    {
        m_process.kill();
        m_process.waitForFinished(kWaitMs);
    }

private:
    QProcess m_process;
    QByteArray m_output;
    bool m_bReady = false;
};

QStringList OtherFiles(const QString& strDir)
{
    QStringList names = QDir(strDir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeOne(QStringLiteral("sight.gst"));
    return names;
}

// What a killed save may leave: its temporary, the target's name and six random characters
// (a system without unnamed temporary files names it from the start; others only for the last
// instant before the rename).
bool IsSaveTemporary(const QString& strName, const QString& strTarget)
{
    return strName.size() == strTarget.size() + 7 && strName.startsWith(strTarget + u'.');
}
}  // namespace

class TestCrashSafeSave : public QObject {
    Q_OBJECT
private slots:
    void killedSaveLeavesOldOrNewFile();
    void killedInstallLeavesOldOrNewDefaults_data();
    void killedInstallLeavesOldOrNewDefaults();
    void saveAndReadListNoFolder_data();
    void saveAndReadListNoFolder();
};

void TestCrashSafeSave::killedSaveLeavesOldOrNewFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strTarget = dir.filePath(QStringLiteral("sight.gst"));
    const QByteArray oldFile = Gunsight(kOldSeed);
    const QByteArray newFile = Gunsight(kNewSeed);
    QVERIFY(oldFile != newFile && oldFile.size() != newFile.size());

    // How long a whole save takes here, so that the moments spread over it.
    qint64 nSaveNs = 0;
    {
        QVERIFY(WriteAll(strTarget, oldFile));
        CSaveChild child(strTarget);
        QVERIFY(child.IsReady());
        QElapsedTimer timer;
        timer.start();
        child.Save();
        QVERIFY(child.WaitFor("saved\n"));
        nSaveNs = timer.nsecsElapsed();
        QCOMPARE(ReadAll(strTarget), newFile);
    }

    int nOld = 0;
    int nNew = 0;
    int nLeftovers = 0;
    for (int k = 0; k < kMoments; ++k) {
        QVERIFY(WriteAll(strTarget, oldFile));
        CSaveChild child(strTarget);
        QVERIFY(child.IsReady());
        // The first moment is before the save begins, the last after it has ended; the others
        // are spread evenly over the save.
        if (k == kMoments - 1) {
            child.Save();
            QVERIFY(child.WaitFor("saved\n"));
        } else if (k > 0) {
            child.Save();
            QThread::usleep(static_cast<unsigned long>(nSaveNs * (k - 1) / (kMoments - 3) / 1000));
        }
        child.Kill();

        const QByteArray onDisk = ReadAll(strTarget);
        if (onDisk == oldFile)
            ++nOld;
        else if (onDisk == newFile)
            ++nNew;
        else
            QFAIL(qPrintable(
                QStringLiteral("moment %1: the target holds %2 bytes, neither file").arg(k).arg(onDisk.size())));

        const QStringList leftovers = OtherFiles(dir.path());
        for (const QString& strName : leftovers) {
            QVERIFY2(IsSaveTemporary(strName, QStringLiteral("sight.gst")), qPrintable(strName));
            QFile::remove(dir.filePath(strName));
        }
        nLeftovers += int(!leftovers.isEmpty());
    }
    qInfo("%d kills over a save of %lld us: %d left the old file, %d the new one, %d a temporary", kMoments,
          nSaveNs / 1000, nOld, nNew, nLeftovers);
    QVERIFY(nOld > 0 && nNew > 0);
}

void TestCrashSafeSave::killedInstallLeavesOldOrNewDefaults_data()
{
    QTest::addColumn<bool>("bLinked");  // the defaults are links to files elsewhere
    QTest::newRow("regular defaults") << false;
    QTest::newRow("linked defaults") << true;
}

void TestCrashSafeSave::killedInstallLeavesOldOrNewDefaults()
{
    QFETCH(bool, bLinked);
#ifdef Q_OS_WIN
    if (bLinked)
        QSKIP("QFile::link makes a shortcut file on Windows, not a link the system follows");
#endif
    // kestrova-cli.exe on Windows.
    const QString strCli = QStandardPaths::findExecutable(QStringLiteral("kestrova-cli"),
                                                          {QStringLiteral(KESTROVA_BIN_DIR)});
    if (strCli.isEmpty())
        QSKIP("kestrova-cli is not built");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strWBDir = dir.filePath(QStringLiteral("Warbirds"));
    QVERIFY(QDir().mkpath(strWBDir));
    const QString strSource = dir.filePath(QStringLiteral("new.gst"));
    QVERIFY(WriteAll(strSource, Gunsight(kNewSeed)));
    // What install writes: the source as the editor reads it back.
    QByteArray newFile;
    {
        CKestrovaDoc doc;
        QVERIFY(doc.ReadGunsight(strSource));
        newFile = doc.FormatGunsight();
    }
    const QByteArray oldFile = Gunsight(kOldSeed);
    const QByteArray olderFile = "1\r\n1,1,2,2\r\n! the backups of an earlier install\r\n";
    const QStringList defaults = {QStringLiteral("defgst3.gst"), QStringLiteral("defgst1.gst")};
    const auto path = [&](const QString& strName) { return QDir(strWBDir).filePath(strName); };
    const auto bak = [](const QString& strDefault) { return QString(strDefault).replace(".gst", "_bak.gst"); };
    const auto orig = [](const QString& strDefault) { return QString(strDefault).replace(".gst", "_orig.gst"); };
    const auto setUp = [&] {
        QDir(strWBDir).removeRecursively();
        QVERIFY(QDir().mkpath(strWBDir));
        for (const QString& strDefault : defaults) {
            if (bLinked) {
                const QString strElsewhere = dir.filePath(strDefault);
                QVERIFY(WriteAll(strElsewhere, oldFile));
                QVERIFY(QFile::link(strElsewhere, path(strDefault)));
            } else {
                QVERIFY(WriteAll(path(strDefault), oldFile));
            }
            QVERIFY(WriteAll(path(bak(strDefault)), olderFile));
        }
    };
    const QStringList args = {QStringLiteral("install"), strSource, QStringLiteral("--wbdir"), strWBDir};

    // How long a whole install takes here, and what it leaves.
    setUp();
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(QProcess::execute(strCli, args), 0);
    const qint64 nInstallNs = timer.nsecsElapsed();
    for (const QString& strDefault : defaults) {
        QCOMPARE(ReadAll(path(strDefault)), newFile);
        QVERIFY(!QFileInfo(path(strDefault)).isSymLink());
        QCOMPARE(ReadAll(path(bak(strDefault))), oldFile);
        QCOMPARE(QFileInfo(path(bak(strDefault))).isSymLink(), bLinked);
        QCOMPARE(ReadAll(path(orig(strDefault))), oldFile);
    }

    constexpr int kInstallMoments = 40;
    int nFinished = 0;
    QStringList faults;
    for (int k = 0; k < kInstallMoments; ++k) {
        setUp();
        QProcess process;
#ifdef Q_OS_WIN
        // No console of its own: under Wine the console host of a program killed while starting
        // can stay behind, holding the test's output open after the test has ended.
        process.setCreateProcessArgumentsModifier(
            [](QProcess::CreateProcessArguments* pArgs) { pArgs->flags |= DETACHED_PROCESS; });
#endif
        process.start(strCli, args);
        QVERIFY(process.waitForStarted(kWaitMs));
        // From right after the start to a little past the whole install's time as measured; the
        // last install is left to end, however long a busy machine makes it take.
        if (k < kInstallMoments - 1) {
            QThread::usleep(static_cast<unsigned long>(nInstallNs * k / (kInstallMoments - 8) / 1000));
            process.kill();
        }
        process.waitForFinished(kWaitMs);
        nFinished += process.exitStatus() == QProcess::NormalExit;

        // Each default is there, the old or the new; each backup is the older one or the old.
        const auto check = [&](const QString& strName, const QByteArray& was, const QByteArray& becomes) {
            const QFileInfo info(path(strName));
            const QByteArray bytes = info.exists() || info.isSymLink() ? ReadAll(path(strName)) : "<missing>";
            if (bytes != was && bytes != becomes)
                faults
                    << QStringLiteral("moment %1: %2 holds %3").arg(k).arg(strName, QString::fromLatin1(bytes.left(9)));
        };
        for (const QString& strDefault : defaults) {
            check(strDefault, oldFile, newFile);
            check(bak(strDefault), olderFile, oldFile);
            if (bLinked)
                QCOMPARE(ReadAll(dir.filePath(strDefault)), oldFile);  // what the link names is never written
        }
        for (const QString& strName : QDir(strWBDir).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            bool bKnown = strName.endsWith(".kestrova-new") || strName.endsWith(".kestrova-old");
            for (const QString& strDefault : defaults)
                bKnown = bKnown || strName == strDefault || strName == bak(strDefault) || strName == orig(strDefault) ||
                         strName.startsWith(strDefault + u'.') || strName.startsWith(bak(strDefault) + u'.') ||
                         strName.startsWith(orig(strDefault) + u'.');
            QVERIFY2(bKnown, qPrintable(strName));
        }
    }
    qInfo("%d kills over an install of %lld us; %d installs had ended", kInstallMoments, nInstallNs / 1000, nFinished);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QVERIFY(nFinished > 0);
}

void TestCrashSafeSave::saveAndReadListNoFolder_data()
{
    QTest::addColumn<bool>("bSave");
    QTest::newRow("save") << true;
    QTest::newRow("read") << false;
}

// Listing the folder costs as much as the folder is large: next to many other files, an open or
// a save must cost what it costs alone. The folder is watched for being opened as a folder.
void TestCrashSafeSave::saveAndReadListNoFolder()
{
#ifndef Q_OS_LINUX
    QSKIP("watches the folder with inotify");
#else
    QFETCH(bool, bSave);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strTarget = dir.filePath(QStringLiteral("sight.gst"));
    QVERIFY(WriteAll(strTarget, "1\r\n1,2,3,4\r\n! a comment to make it long enough\r\n"));
    for (int i = 0; i < 20; ++i)
        QVERIFY(WriteAll(dir.filePath(QStringLiteral("other%1.gst").arg(i)), "x"));

    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(fd >= 0);
    QVERIFY(inotify_add_watch(fd, QFile::encodeName(dir.path()).constData(), IN_OPEN) >= 0);
    CKestrovaDoc doc;
    if (bSave) {
        doc.AddLine(1, 2, 3, 4);
        QVERIFY(doc.WriteGunsight(strTarget));
    } else {
        QVERIFY(doc.ReadGunsight(strTarget));
    }
    int nFolderOpens = 0;
    alignas(inotify_event) char buffer[8192];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        for (ssize_t i = 0; i < n;) {
            const auto* pEvent = reinterpret_cast<const inotify_event*>(buffer + i);
            // The watched folder itself opened (no name): it was listed.
            nFolderOpens += (pEvent->mask & IN_ISDIR) && pEvent->len == 0;
            i += ssize_t(sizeof(inotify_event) + pEvent->len);
        }
    ::close(fd);
    QCOMPARE(nFolderOpens, 0);
    QCOMPARE(OtherFiles(dir.path()).size(), 20);
#endif
}

QTEST_GUILESS_MAIN(TestCrashSafeSave)
#include "test_crashsafesave.moc"
