// The editor started where there is no desktop session: one line that says so and names the
// command-line tool, instead of Qt's platform plugin failing.

#include "app/desktopsession.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// These names are unset in the test process before each row and taken out of the child's
// environment in editorSaysItInOneLine(). One left out would reach the rows that expect a message
// from whatever desktop runs the tests.
const char* const kSessionVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
}

// session() calls NoDesktopSessionMessage() in this process, with an environment and an argument
// list made for each row. The other two tests start the built editor as a child and judge it by
// its exit code and standard error, each with its own copy of the environment.
class TestNoDesktop : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanupTestCase();
    void session_data();
    void session();
    void editorSaysItInOneLine();
    void modalLoopInATestEndsAtOnce();

private:
    // The values found before the first test unset them, by variable name; cleanupTestCase() puts
    // them back.
    QHash<QByteArray, QByteArray> m_saved;
};

void TestNoDesktop::init()
{
    for (const char* pszName : kSessionVariables) {
        // Qt Test calls init() again for each data row. Only the first call sees the real values,
        // so a later one must not overwrite them with the emptiness this loop leaves.
        if (!m_saved.contains(pszName))
            m_saved.insert(pszName, qgetenv(pszName));
        qunsetenv(pszName);
    }
}

void TestNoDesktop::cleanupTestCase()
{
    // qgetenv() gave an empty value for a variable that was not set. Skipping those leaves them
    // unset instead of setting them to an empty string.
    for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it)
        if (!it.value().isEmpty())
            qputenv(it.key().constData(), it.value());
}

void TestNoDesktop::session_data()
{
    QTest::addColumn<QByteArray>("variable");  // set to "value" before asking; empty for none
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");  // empty: the editor starts
    const QString kNone = QStringLiteral(
        "kestrova: the editor needs a desktop session (neither DISPLAY nor WAYLAND_DISPLAY is set); without one, "
        "try the command-line tool: %1 --help");
    QTest::newRow("X11 display") << QByteArray("DISPLAY") << QByteArray(":0") << QStringList{"kestrova"} << QString();
    QTest::newRow("Wayland socket") << QByteArray("WAYLAND_DISPLAY") << QByteArray("wayland-0")
                                    << QStringList{"kestrova"} << QString();
    QTest::newRow("platform chosen") << QByteArray("QT_QPA_PLATFORM") << QByteArray("offscreen")
                                     << QStringList{"kestrova"} << QString();
    // No variable is set here: the switch on the command line is enough for the editor to start.
    QTest::newRow("-platform switch") << QByteArray() << QByteArray() << QStringList{"kestrova", "-platform", "vnc"}
                                      << QString();
    // session() does set the variable here, since its name is not empty, so DISPLAY exists with no
    // text in it.
    QTest::newRow("empty DISPLAY counts as none")
        << QByteArray("DISPLAY") << QByteArray("") << QStringList{"kestrova"} << kNone.arg("kestrova-cli");
    QTest::newRow("none, found on the search path")
        << QByteArray() << QByteArray() << QStringList{"kestrova", "sight.gst"} << kNone.arg("kestrova-cli");
    // The tool's name is built from the program's own path, so a user who typed
    // ./build/bin/kestrova is given a command that works from the same folder.
    QTest::newRow("none, started by its path")
        << QByteArray() << QByteArray() << QStringList{"./build/bin/kestrova"} << kNone.arg("./build/bin/kestrova-cli");
    // A test for arguments that merely begin with -platform would take this file for the switch
    // and return no message.
    QTest::newRow("a file named -platform.gst is no switch")
        << QByteArray() << QByteArray() << QStringList{"kestrova", "-platform.gst"} << kNone.arg("kestrova-cli");
}

void TestNoDesktop::session()
{
#ifndef Q_OS_UNIX
    QSKIP("Windows always has a desktop session; the message is for X11 and Wayland");
#else
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    QFETCH(QStringList, args);
    if (!variable.isEmpty())
        qputenv(variable.constData(), value);
    std::vector<QByteArray> storage;
    for (const QString& strArg : args)
        storage.push_back(strArg.toLocal8Bit());
    // The pointers go into the byte arrays in storage, so they are taken once it is filled, and it
    // has to live until the call is over.
    std::vector<char*> argv;
    for (QByteArray& arg : storage)
        argv.push_back(arg.data());
    // As in main(), a null pointer ends the list and is not part of the count passed below.
    argv.push_back(nullptr);
    QTEST(NoDesktopSessionMessage(int(args.size()), argv.data()), "message");
#endif
}

// The real program, with nothing of Qt's in between: one line on standard error, a failed
// exit, and the tool it names is really there.
void TestNoDesktop::editorSaysItInOneLine()
{
#ifndef Q_OS_UNIX
    QSKIP("Windows always has a desktop session; the message is for X11 and Wayland");
#else
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* pszName : kSessionVariables)
        env.remove(QString::fromLatin1(pszName));
    // A Wayland client given no WAYLAND_DISPLAY tries the socket wayland-0 in this folder, so a
    // running session could still be found through it.
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KESTROVA_EDITOR), {});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    const QByteArray err = process.readAllStandardError();
    // Together with the start and end checked below, a single line feed shows that nothing else,
    // such as a message of Qt's, was written.
    QCOMPARE(err.count('\n'), 1);
    QVERIFY2(err.startsWith("kestrova: the editor needs a desktop session"), err.constData());
    // The child is started by its full path, so the tool it names must be the one in the same
    // folder.
    const QString strCli = QFileInfo(QStringLiteral(KESTROVA_EDITOR)).dir().filePath(QStringLiteral("kestrova-cli"));
    QVERIFY2(err.endsWith(" " + QFile::encodeName(strCli) + " --help\n"), err.constData());
    QVERIFY(QFileInfo(strCli).isExecutable());
#endif
}

// In a test run a real modal loop would wait for nobody until the watchdog: the editor opening a
// file that is not there, whose message box nobody answers, ends at once and names the box.
void TestNoDesktop::modalLoopInATestEndsAtOnce()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform gets the editor past the desktop check, so that it goes on to open
    // the file.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KESTROVA_NO_MODAL_LOOPS"), QStringLiteral("1"));
    QTemporaryDir dir;
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(KESTROVA_EDITOR), {dir.filePath(QStringLiteral("none.gst"))});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // A code of its own tells this end from the 1 of a start without a desktop.
    QCOMPARE(process.exitCode(), 70);
    const QByteArray err = process.readAllStandardError();
    QVERIFY2(err.contains("a message box opened with nobody to answer it:"), err.constData());
    QVERIFY2(err.contains("none.gst"), err.constData());
}

// No QGuiApplication is made, so the test program itself needs no desktop or platform plugin.
QTEST_GUILESS_MAIN(TestNoDesktop)
#include "test_nodesktop.moc"
