// kestrova-cli from the outside, and the operation parser of its build command.

#include "cli/buildops.h"
#include "doc/kestrovadoc.h"

#include "support/smalldisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QElapsedTimer>
#include <QMap>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif
#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
// What one run of the program leaves behind. An exit status of -1 is what a default object holds,
// so a child that never started, ran past its time or died of a signal compares unequal to the 0,
// 1 and 2 the tests expect.
struct CRun {
    int m_nExit = -1;
    QByteArray m_out;
    QByteArray m_err;
};

// What the child does after fork, before it runs kestrova-cli: drop to an unprivileged user,
// limit the file size.
using ChildSetup = std::function<void()>;

// Starts the program, feeds it the whole input, closes its standard input and collects both output
// streams apart. A run that cannot start, takes longer than 30 seconds or ends by a signal comes
// back as an empty CRun, whatever it had printed until then.
CRun Run(const QStringList& args, const QByteArray& input = {},
         const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(), const ChildSetup& setup = {},
         const QString& strProgram = QStringLiteral(KESTROVA_BIN_DIR "/kestrova-cli"))
{
    QProcess process;
    process.setProcessEnvironment(env);
#ifdef Q_OS_UNIX
    // QProcess offers this hook on Unix only. It runs in the child between fork and exec, so a
    // user change or a size limit made there binds kestrova-cli and leaves the test program as it
    // was.
    if (setup)
        process.setChildProcessModifier(setup);
#endif
    process.start(strProgram, args);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    // Without this the child would see no end of file, and a command that reads its operations to
    // the end, as build does, would wait until the 30 seconds are over. QProcess still delivers
    // what was written before it closes the channel.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// A file that does not open reads as empty, the same as an empty file. A comparison of two results
// therefore says something only where one side is known to have contents.
QByteArray ReadAll(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The reference gunsight: two plain segments, 5,0 to 10,0 and -10,0 to -5,0, and one circle of
// radius 20 about 0,0 with 36 ticks, which makes a count of 38 on its first line. Many expected
// values in these tests are written for just these contents.
const QString kExample = QStringLiteral(TEST_DATA_DIR "/example.gst");

#ifdef Q_OS_LINUX
// Sets or clears the mark that lets nobody, root included, change or remove the file.
bool SetImmutable(const QString& strPath, bool bOn)
{
    // Reading rights are enough to ask for the flags and to set them. Setting this one takes a
    // privilege an ordinary user lacks and a file system that knows it, so failure is a normal
    // answer that the caller has to handle.
    const int fd = ::open(QFile::encodeName(strPath).constData(), O_RDONLY | O_CLOEXEC);
    int nFlags = 0;
    // A chain of steps in one expression, each tried only if the one before succeeded: open, read
    // the flags, change the one bit, write them back. The comma operator puts the new value into
    // nFlags before the second ioctl reads it. Starting from the flags read keeps the file's other
    // marks.
    const bool bDone = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &nFlags) == 0 &&
                       (nFlags = bOn ? nFlags | FS_IMMUTABLE_FL : nFlags & ~FS_IMMUTABLE_FL,
                        ::ioctl(fd, FS_IOC_SETFLAGS, &nFlags) == 0);
    if (fd >= 0)
        ::close(fd);
    return bDone;
}
#endif

// A Warbirds folder described in one line, "name=contents" for each entry in name order:
// "defgst3.gst=game3" is a file holding "game3"; "=/" a folder; "=@game1" a link to a file
// elsewhere holding "game1"; a trailing "!ro" a read-only file, "!immutable" one that may be
// neither changed nor removed. The gunsights installed, A and B, are written as "A" and "B".
struct CWBFolder {
    QString m_strDir;
    QString m_strElsewhere;
    QByteArray m_a, m_b;

    // Turns the one-letter names into the real bytes of the installed gunsights and takes any
    // other token as its own text. m_a and m_b must be filled before Make or Describe is called,
    // since an empty m_a would make each empty file read as "A".
    QByteArray Bytes(const QString& strToken) const
    {
        return strToken == "A" ? m_a : strToken == "B" ? m_b : strToken.toUtf8();
    }
    // The inverse of Bytes, for Describe: contents equal to an installed gunsight become "A" or
    // "B" again, other bytes appear as text. An empty file gives an empty token, which is how the
    // marker files show up, as in "defgst1_orig.none=".
    QString Token(const QByteArray& bytes) const
    {
        return bytes == m_a ? "A" : bytes == m_b ? "B" : QString::fromUtf8(bytes);
    }
    // False when the system cannot make the entry (no links, no immutable mark).
    bool Make(const QString& strSpec, QStringList& immutable) const
    {
        // Entries are separated by spaces, so neither a name nor its contents may hold one. An
        // empty description makes no entries and succeeds, which gives the empty folder one of the
        // rows starts from.
        for (const QString& strEntry : strSpec.split(u' ', Qt::SkipEmptyParts)) {
            const QString strName = strEntry.section(u'=', 0, 0);
            // Everything after the first "=" is the value, marks included. For "defgst1.gst=g1!ro"
            // the name is "defgst1.gst" and the value "g1!ro"; the marks are noted first and then
            // cut off at the "!", leaving "g1".
            QString strValue = strEntry.section(u'=', 1);
            const QString strPath = QDir(m_strDir).filePath(strName);
            const bool bReadOnly = strValue.endsWith("!ro"), bImmutable = strValue.endsWith("!immutable");
            strValue = strValue.section(u'!', 0, 0);
            if (strValue == "/") {
                // The folder gets a subfolder x, so it is not empty: a program can then neither
                // remove it with a plain rmdir nor rename something over it, and the default under
                // that name really is in the way.
                if (!QDir().mkpath(strPath + "/x"))
                    return false;
                continue;
            }
            if (strValue.startsWith(u'@')) {
                // The target's file name is made from its contents: "@g1" writes "g1" to g1.gst in
                // the other folder. The test uses this at the end to tell from the name alone what
                // the target must still hold.
                const QString strTarget = QDir(m_strElsewhere).filePath(strValue.mid(1) + ".gst");
                QFile file(strTarget);
                if (!file.open(QIODevice::WriteOnly) || file.write(Bytes(strValue.mid(1))) < 0)
                    return false;
                file.close();
                // A link the system follows (QFile::link makes a shortcut file on Windows).
                std::error_code ec;
                std::filesystem::create_symlink(strTarget.toStdU16String(), strPath.toStdU16String(), ec);
                if (ec)
                    return false;
                continue;
            }
            QFile file(strPath);
            if (!file.open(QIODevice::WriteOnly) || file.write(Bytes(strValue)) < 0)
                return false;
            // Closing comes before the permissions and the mark, so the contents have reached the
            // file by then; once it is immutable, nothing more could be written to it.
            file.close();
            if (bReadOnly)
                QFile::setPermissions(strPath, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
#ifdef Q_OS_LINUX
            if (bImmutable && !SetImmutable(strPath, true))
                return false;
#else
            if (bImmutable)
                return false;
#endif
            // Listed only once the mark is set. The caller must clear the mark from these paths,
            // also when Make fails at a later entry, or the temporary folder cannot be deleted.
            if (bImmutable)
                immutable << strPath;
        }
        return true;
    }
    // Reads the folder back into the notation Make takes, so that states before and after compare
    // as strings. Marks are not shown: "g1!ro" comes back as "g1". Entries are in name order, so
    // expected strings must list them in that order too.
    QString Describe() const
    {
        QStringList entries;
        // Hidden and system entries are asked for as well, so a temporary file left under a dot
        // name, or a link whose target is gone, appears in the description and fails the
        // comparison.
        for (const QFileInfo& info : QDir(m_strDir).entryInfoList(
                 QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name)) {
            QString strValue;
            // The link test comes first because the other questions follow a link: a linked
            // default would otherwise be described as the plain file or folder it points to.
            if (info.isSymLink())
                strValue = "@" + Token(ReadAll(info.symLinkTarget()));
            else if (info.isDir())
                strValue = "/";
            else
                strValue = Token(ReadAll(info.filePath()));
            entries << info.fileName() + "=" + strValue;
        }
        return entries.join(u' ');
    }
};
// Draws the example file. addcircle counts in view pixels, and its centre 200 150 is the very
// point the origin line sets, so the circle lands at 0,0 in units; at zoom 1 the radius of 20
// pixels is 20 units.
const QByteArray kExampleOps = "origin 200 150\naddline -10 0 -5 0\naddline 5 0 10 0\naddcircle 200 150 20 1\n";
}  // namespace

// Qt Test calls the private slots one after another on a single object. A slot ending in _data
// fills the table for the slot named without that ending, which then runs once for each row and
// picks up its values with QFETCH.
class TestCli : public QObject {
    Q_OBJECT
private slots:
    void buildPrintsExample();
    void buildVariantsGiveExample_data();
    void buildVariantsGiveExample();
    void buildDrawsWithTheDesignersTools();
    void buildRejectsBadLine_data();
    void buildRejectsBadLine();
    void parserReportsFirstError();
    void dumpShowsModelOrder();
    void dumpCannotRead();
    void dumpTellsWhatDoesNotRead_data();
    void dumpTellsWhatDoesNotRead();
    void buildWarnsOfACircleKeptAsSegments();
    void check_data();
    void check();
    void helpAndVersion_data();
    void helpAndVersion();
    void installKeepsOneGenerationOfBackups();
    void windowsSwitches_data();
    void windowsSwitches();
    void installRefuses_data();
    void installRefuses();
    void plainTerminalGetsNothingOfQt_data();
    void plainTerminalGetsNothingOfQt();
    void examplesAreWhatTheirScriptDraws();
    void failuresGiveTheReason_data();
    void failuresGiveTheReason();
    void fullDiskKeepsEveryFile_data();
    void fullDiskKeepsEveryFile();
    void nonRegularFilesRefusedAtOnce_data();
    void nonRegularFilesRefusedAtOnce();
    void readmeBuildExampleRuns();
    void installRestoreSwapsBackAndForth();
    void installChangesAllOrNothing_data();
    void installChangesAllOrNothing();
    void buildAppliesEachLineAsRead();
    void deleteRunsMatchOneByOne();
    void galleryEntriesAreWhatTheirScriptsDraw();
    void galleryListsAndWritesEntries();
    void installForAPlane();
    void installForAPlaneRefuses_data();
    void installForAPlaneRefuses();

private:
    // One folder shared by the tests that use it, for the object's whole life, so files outlive
    // the test that wrote them. missing.gst, none.gst and bad.gst must stay absent here: tests
    // rely on their not existing.
    QTemporaryDir m_dir;
};

// Without -o the gunsight goes to standard output. The comparison is byte for byte, so the line
// ends count as well: the example has CR LF, and a stream that translated line feeds would show up
// here.
void TestCli::buildPrintsExample()
{
    const CRun run = Run({QStringLiteral("build")}, kExampleOps);
    QCOMPARE(run.m_nExit, 0);
    QCOMPARE(run.m_out, ReadAll(kExample));
    QCOMPARE(run.m_err, QByteArray());
}

void TestCli::buildVariantsGiveExample_data()
{
    // Every row is another way to reach the same drawing. The rows cover a centre given in units
    // instead of pixels, loose layout with a plus sign and no final line feed, deletions, and a
    // start from a file.
    QTest::addColumn<QByteArray>("ops");
    QTest::newRow("circle about a centre in units")
        << QByteArray("origin 200 150\naddline -10 0 -5 0\naddline 5 0 10 0\ncircle 0 0 20\n");
    QTest::newRow("comments, blanks, CR LF and tabs")
        << QByteArray("# the example\r\n\r\norigin\t200 150\r\n  addline -10 0 -5 0\r\n   # a note\naddline +5 0 10 "
                      "0\naddcircle 200 150 20 1");
    // The deletions trace to the example's two lines. With lines -10 0 -5 0, then 1 1 1 1, then 5
    // 0 10 0, deleteline 1 removes the middle one; 7 and -1 name nothing and are passed over
    // without an error. deletecircle 0 drops the first circle before the real one is added.
    QTest::newRow("deletions") << QByteArray(
        "origin 200 150\naddline -10 0 -5 0\naddline 1 1 1 1\naddcircle 0 0 5 1\n"
        "addline 5 0 10 0\ndeleteline 1\ndeleteline 7\ndeletecircle 0\ndeletecircle -1\n"
        "addcircle 200 150 20 1\n");
    // The line drawn before the read must be gone from the result, because read puts the file's
    // contents in place of what was there.
    QTest::newRow("read replaces the document") << QByteArray("addline 1 2 3 4\nread " TEST_DATA_DIR "/example.gst\n");
}

void TestCli::buildVariantsGiveExample()
{
    QFETCH(QByteArray, ops);
    const QString strOut = m_dir.filePath(QStringLiteral("variant.gst"));
    // The rows share one output name. Removing the file first makes sure a run that writes nothing
    // cannot pass on the result of the row before.
    QFile::remove(strOut);
    const CRun run = Run({QStringLiteral("build"), QStringLiteral("-o"), strOut}, ops);
    QCOMPARE(run.m_err, QByteArray());
    QCOMPARE(run.m_nExit, 0);
    QCOMPARE(run.m_out, QByteArray());
    QByteArray expected = ReadAll(kExample);
    // A read file's segments come back in reverse, and saving reverses them once more.
    if (ops.contains("read "))
        expected.replace("5,0,10,0\r\n-10,0,-5,0\r\n", "-10,0,-5,0\r\n5,0,10,0\r\n");
    QCOMPARE(ReadAll(strOut), expected);
}

// Draws the same things twice, once through the document's own calls and once through the build
// command, in the same order, and compares the saved bytes. Order matters, since it decides the
// order of the segments in the file.
void TestCli::buildDrawsWithTheDesignersTools()
{
    // The same document as the editor's own operations make.
    CKestrovaDoc doc;
    doc.SetOriginX(370);
    doc.SetOriginY(127);
    doc.AddLineMirrored(8, 0, 40, 0, EMirror::eightWays);
    doc.AddLineMirrored(5, 5, 30, 30, EMirror::fourWays);
    doc.AddLineMirrored(-3, 2, 12, 20, EMirror::leftRight);
    CRing solid;
    solid.m_x = 2;
    solid.m_y = -3;
    solid.m_r = 25;
    solid.m_nStyle = CRing::solid;
    doc.InsertRing(solid);
    // The copy keeps centre 2,-3 and radius 25; only the style and the zoom of the ticks change.
    // This is the tickring 2 -3 25 4 of the script below.
    CRing ticks = solid;
    ticks.m_nStyle = CRing::ticks;
    ticks.m_nTickZoom = 4;
    doc.InsertRing(ticks);
    // The sum counts the different segments the three mirrored lines can give. The line from 8,0
    // to 40,0 lies on an axis, so its eight images fall together in pairs and leave 4; the
    // diagonal one gives 4 and the left-right one 2. More than 10 means that the solid ring added
    // plain segments too.
    QVERIFY(doc.GetLineCount() > 4 + 4 + 2);

    const CRun run = Run({QStringLiteral("build")}, "addline8 8 0 40 0\naddline4 5 5 30 30\naddline2 -3 2 12 20\n"
                                                    "solidring 2 -3 25\ntickring 2 -3 25 4\n");
    QCOMPARE(run.m_err, QByteArray());
    QCOMPARE(run.m_nExit, 0);
    QCOMPARE(run.m_out, doc.FormatGunsight());
    QCOMPARE(Run({QStringLiteral("build")}, "tickring 1 1 1 6\n").m_err,
             QByteArray("kestrova-cli build: line 1: zoom must be 1 to 5, not 6\n"));
}

void TestCli::buildRejectsBadLine_data()
{
    QTest::addColumn<QByteArray>("ops");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("unknown word") << QByteArray("addline 1 2 3 4\n\nmoveline 1 2\n")
                                  << QByteArray("line 3: unknown operation 'moveline'");
    QTest::newRow("too few") << QByteArray("addline 1 2 3\n")
                             << QByteArray("line 1: too few values: addline X1 Y1 X2 Y2");
    QTest::newRow("too many") << QByteArray("# c\norigin 1 2 3\n")
                              << QByteArray("line 2: too many values: origin OX OY");
    // The first two numbers are good, so the message must pick out the third word and quote it,
    // not report the line in general.
    QTest::newRow("not a number") << QByteArray("circle 1 2 x\n") << QByteArray("line 1: 'x' is not a whole number");
    QTest::newRow("not a whole number") << QByteArray("deleteline 1.5\n")
                                        << QByteArray("line 1: '1.5' is not a whole number");
    // One sign only: what every command takes as a whole number.
    QTest::newRow("two signs") << QByteArray("addline +1 -2 3 4\norigin +-1 2\n")
                               << QByteArray("line 2: '+-1' is not a whole number");
    QTest::newRow("beyond int") << QByteArray("deletecircle 2147483648\n")
                                << QByteArray("line 1: '2147483648' is not a whole number");
    // The word comes back as it was written, whatever its bytes.
    QTest::newRow("word not in UTF-8") << QByteArray("addline 1 2 3 4\nmov\xff 1 2\n")
                                       << QByteArray("line 2: unknown operation 'mov\xff'");
    QTest::newRow("zoom 0") << QByteArray("addcircle 1 2 3 0\n") << QByteArray("line 1: zoom must be 1 to 5, not 0");
    QTest::newRow("zoom 6") << QByteArray("addline 1 2 3 4\naddcircle 1 2 3 6\n")
                            << QByteArray("line 2: zoom must be 1 to 5, not 6");
    // Two spaces and nothing else follow the word. Blanks alone do not make a file name, so this
    // is refused before any file is looked for.
    QTest::newRow("read without a name") << QByteArray("read  \n")
                                         << QByteArray("line 1: missing file name: read FILE");
    QTest::newRow("read of a missing file") << QByteArray("addline 1 2 3 4\nread /no/such/file.gst\n")
                                            << QByteArray("line 2: cannot read /no/such/file.gst");
}

// A bad line anywhere means exit status 2 and no result, even where good lines came before it:
// nothing on standard output, and with -o no file. The output file is not removed beforehand,
// because no row may ever create it.
void TestCli::buildRejectsBadLine()
{
    QFETCH(QByteArray, ops);
    QFETCH(QByteArray, message);
    const QString strOut = m_dir.filePath(QStringLiteral("bad.gst"));
    const CRun toStdout = Run({QStringLiteral("build")}, ops);
    QCOMPARE(toStdout.m_nExit, 2);
    QCOMPARE(toStdout.m_out, QByteArray());
    // Only the message is looked for, since the program puts its own name in front of it. On a
    // mismatch the whole of standard error is shown as the failure text.
    QVERIFY2(toStdout.m_err.contains(message), toStdout.m_err.constData());
    const CRun toFile = Run({QStringLiteral("build"), QStringLiteral("-o"), strOut}, ops);
    QCOMPARE(toFile.m_nExit, 2);
    QVERIFY(!QFile::exists(strOut));
}

// Calls the parser directly, without a process, so the kind of failure and the parsed values can
// be checked as well as the text.
void TestCli::parserReportsFirstError()
{
    auto parsed = ParseBuildOps("origin 1 2\naddline a b c d\nbogus\n");
    QVERIFY(!parsed);
    QCOMPARE(parsed.Failure().Kind(), EFailure::badInput);
    QCOMPARE(parsed.Failure().Message(), QStringLiteral("line 2: 'a' is not a whole number in the int range"));

    parsed = ParseBuildOps("addcircle 210 140 40 2\nread  my gunsight.gst \n");
    QVERIFY(parsed);
    // A reference into parsed, not a copy, so parsed must not be assigned again while ops is in
    // use.
    const std::vector<CBuildOp>& ops = parsed.Value();
    QCOMPARE(ops.size(), std::size_t(2));
    QCOMPARE(ops[0].m_kind, CBuildOp::addcircle);
    // The arguments are a fixed array of five whatever the operation; addcircle fills four, and
    // the fifth stays 0.
    QCOMPARE(ops[0].m_args, (std::array<int, 5>{210, 140, 40, 2, 0}));
    // The file name is the rest of the line with the blanks around it cut off and those inside it
    // kept, so names with spaces need no quotes.
    QCOMPARE(ops[1].m_strFile, std::string("my gunsight.gst"));
    QCOMPARE(ops[1].m_nLine, 2);
}

// Reads the printed text back as JSON, so this test does not depend on spacing. The segments must
// come in the order in which the file lists them, and the circle's ticks apart from the plain
// segments.
void TestCli::dumpShowsModelOrder()
{
    const CRun run = Run({QStringLiteral("dump"), kExample});
    QCOMPARE(run.m_nExit, 0);
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(run.m_out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(root.value(QStringLiteral("lines")).toArray(),
             QJsonDocument::fromJson("[[5,0,10,0],[-10,0,-5,0]]").array());
    const QJsonArray circles = root.value(QStringLiteral("circles")).toArray();
    QCOMPARE(circles.size(), 1);
    const QJsonObject circle = circles[0].toObject();
    // Circles are numbered from 1, like the CIRCLE1= line in the file, although deletecircle
    // counts from 0.
    QCOMPARE(circle.value(QStringLiteral("number")).toInt(), 1);
    QCOMPARE(circle.value(QStringLiteral("x")).toInt(), 0);
    QCOMPARE(circle.value(QStringLiteral("y")).toInt(), 0);
    QCOMPARE(circle.value(QStringLiteral("r")).toInt(), 20);
    const QJsonArray ticks = circle.value(QStringLiteral("ticks")).toArray();
    // The file's 38 segments less the 2 plain ones. The first tick runs along the x axis from the
    // radius of 20 in to 17, and the last is its neighbour on the other side, so the two together
    // show that the order survived the reading.
    QCOMPARE(ticks.size(), 36);
    QCOMPARE(ticks[0].toArray(), QJsonDocument::fromJson("[20,0,17,0]").array());
    QCOMPARE(ticks[35].toArray(), QJsonDocument::fromJson("[19,4,16,3]").array());

    const QString strEmpty = m_dir.filePath(QStringLiteral("empty.gst"));
    QFile empty(strEmpty);
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    // An empty file is an empty gunsight, not an error. Here the exact text is compared, down to
    // the line feed at the end.
    const CRun emptyRun = Run({QStringLiteral("dump"), strEmpty});
    QCOMPARE(emptyRun.m_nExit, 0);
    QCOMPARE(emptyRun.m_out, QByteArray("{\"lines\": [], \"circles\": []}\n"));
}

void TestCli::dumpCannotRead()
{
    const CRun run = Run({QStringLiteral("dump"), m_dir.filePath(QStringLiteral("missing.gst"))});
    QCOMPARE(run.m_nExit, 2);
    QCOMPARE(run.m_out, QByteArray());
    QVERIFY(run.m_err.contains("cannot read"));
    // A missing argument has the same exit status as a file that cannot be read.
    QCOMPARE(Run({QStringLiteral("dump")}).m_nExit, 2);
}

void TestCli::check_data()
{
    // Most rows make a small change to the example's text and name the findings it must cause.
    // They depend on its spelling, padding included, as in "CIRCLES= 1": if the example is written
    // differently, the replacements no longer find their place.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QByteArrayList>("findings");

    const QByteArray example = ReadAll(kExample);
    // The example cut off just before its last "CIRCLES=", so the count, the segments, the
    // comments and the circle line remain and only the trailer is missing.
    const QByteArray noTrailer = example.left(example.lastIndexOf("CIRCLES="));
    QTest::newRow("as written") << example << 0 << QByteArrayList{};
    QTest::newRow("empty gunsight") << QByteArray() << 0 << QByteArrayList{};
    QTest::newRow("bare line feeds") << QByteArray(example).replace("\r\n", "\n") << 0 << QByteArrayList{};
    QTest::newRow("no trailer") << noTrailer << 1 << QByteArrayList{"no trailer"};
    QTest::newRow("unrecognised trailer") << noTrailer + "CIRCLES = 1,LINES_EACH=36\r\n"
                                          << 1 << QByteArrayList{"trailer not recognised: 'CIRCLES = 1,LINES_EACH=36'"};
    // The count covers plain segments and ticks together: 2 + 36 = 38. Announcing 40 leaves the
    // count at odds with the lines that follow.
    QTest::newRow("count too large") << QByteArray(example).replace("38\r\n", "40\r\n") << 1
                                     << QByteArrayList{"line 1: the count is 40 but 38 segment lines follow"};
    // Two segments of its own replace the example's, while its comments, circle line and trailer
    // stay, with ticks set to 0. The tick count is a problem and makes the exit status 1; values
    // beyond 99 are only warnings.
    QTest::newRow("values out of range")
        << QByteArray("2\r\n100,0,5,0\r\n1,2,3,4\r\n" + example.mid(example.indexOf("! This")))
               .replace("CIRCLE1= 0, 0,20", "CIRCLE1=-120, 0,20")
               .replace("CIRCLES= 1,LINES_EACH=36", "CIRCLES= 1,LINES_EACH= 0")
        << 1
        << QByteArrayList{"the trailer announces 0 ticks a circle",
                          "warning: line 2: segment 100,0,5,0 has a value outside -99 to 99",
                          "warning: circle 1: centre -120,0 radius 20 has a value outside -99 to 99"};
    // Trailers the reader accepts but that make it misread.
    QTest::newRow("no circles announced, circle lines present")
        << QByteArray(example).replace("CIRCLES= 1,", "CIRCLES= 0,") << 1
        << QByteArrayList{"the trailer announces 0 circles but 1 circle lines are present"};
    QTest::newRow("negative circles announced")
        << QByteArray(example).replace("CIRCLES= 1,", "CIRCLES=-1,") << 1
        << QByteArrayList{"the trailer announces -1 circles but 1 circle lines are present"};
    QTest::newRow("negative ticks a circle") << QByteArray(example).replace("LINES_EACH=36", "LINES_EACH=-3") << 1
                                             << QByteArrayList{"the trailer announces -3 ticks a circle"};
    // 74 is the count that two circles of 36 ticks would need beside the 2 plain segments: 2 + 2 *
    // 36. The file still holds 38 segments and one circle line, so one wrong trailer leads to
    // several findings.
    QTest::newRow("more circles announced than lines")
        << QByteArray(example).replace("38\r\n", "74\r\n").replace("CIRCLES= 1,", "CIRCLES= 2,") << 1
        << QByteArrayList{"line 1: the count is 74 but 38 segment lines follow",
                          "the trailer announces 2 circles but 1 circle lines were found",
                          "circle 1 has 5 ticks, the trailer announces 36"};
    // Warnings alone leave the exit status at 0.
    QTest::newRow("warnings only: zero length and duplicates")
        << QByteArray("4\r\n1,1,1,1\r\n5,0,10,0\r\n5,0,10,0\r\n10,0,5,0\r\n" + example.mid(example.indexOf("! This")))
               .replace("CIRCLE1= 0, 0,20\r\n", "")
               .replace("CIRCLES= 1,LINES_EACH=36", "CIRCLES= 0,LINES_EACH= 0")
        << 0
        << QByteArrayList{"warning: line 2: segment 1,1,1,1 has length zero",
                          "warning: line 4: segment 5,0,10,0 is the same as line 3",
                          "warning: line 5: segment 10,0,5,0 is the same as line 3"};
    // Ticks announced for a second circle run into the comments and end with the file.
    QTest::newRow("a circle short of ticks")
        << QByteArray(example).replace("38\r\n", "74\r\n").replace("CIRCLES= 1,", "CIRCLE2= 1, 1, 1\r\nCIRCLES= 2,")
        << 1
        << QByteArrayList{"line 1: the count is 74 but 38 segment lines follow",
                          "circle 2 has 6 ticks, the trailer announces 36"};
}

// Runs the check twice on the same file, plainly and with --strict. The findings named in the row
// must be there, no other problem may be, and --strict may change the exit status but not the
// printed text.
void TestCli::check()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArrayList, findings);
    const QString strPath = m_dir.filePath(QStringLiteral("check.gst"));
    QFile file(strPath);
    // Truncating matters because the rows share one path: a shorter text would otherwise keep the
    // tail of the longer one before it.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
    file.close();
    const CRun run = Run({QStringLiteral("check"), strPath});
    QTEST(run.m_nExit, "exit");
    for (const QByteArray& finding : findings)
        QVERIFY2(run.m_out.contains(finding), run.m_out.constData());
    // The problems exactly; warnings may come on top of those named (the comment lines of a
    // misread file, read as segments, are of length zero).
    const auto problems = [](const QByteArrayList& lines) {
        QByteArrayList result;
        for (const QByteArray& line : lines)
            if (!line.isEmpty() && !line.startsWith("warning: "))
                result << line;
        return result;
    };
    // Each expected finding was seen above, so equal numbers of problem lines mean that no further
    // problem was printed. Lines beginning with "warning: " are left out on both sides.
    QCOMPARE(problems(run.m_out.split('\n')).size(), problems(findings).size());
    // With --strict, warnings count too.
    const CRun strict = Run({QStringLiteral("check"), QStringLiteral("--strict"), strPath});
    QCOMPARE(strict.m_out, run.m_out);
    // Under --strict a single finding of either sort gives 1. A row without findings must
    // therefore print no warning at all, or it fails here even though the loop above had nothing
    // to look for.
    QCOMPARE(strict.m_nExit, findings.isEmpty() ? 0 : 1);
}

void TestCli::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exit");
    // A part of what standard output must hold, and err the same for standard error. An empty
    // value means the stream must be silent. Help that was asked for goes to standard output with
    // status 0, while a wrong call is answered on standard error with status 2.
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << QByteArray("Usage: kestrova-cli COMMAND") << QByteArray();
    QTest::newRow("--version") << QStringList{"--version"} << 0 << QByteArray("kestrova-cli " KESTROVA_VERSION_TEXT)
                               << QByteArray();
    QTest::newRow("dump --help") << QStringList{"dump", "--help"} << 0 << QByteArray("Usage: kestrova-cli dump FILE")
                                 << QByteArray();
    QTest::newRow("build --help") << QStringList{"build", "--help"} << 0 << QByteArray("addcircle PX PY RADIUS ZOOM")
                                  << QByteArray();
    QTest::newRow("check -h") << QStringList{"check", "-h"} << 0
                              << QByteArray("Usage: kestrova-cli check [--strict] FILE") << QByteArray();
    QTest::newRow("help check") << QStringList{"help", "check"} << 0
                                << QByteArray("Usage: kestrova-cli check [--strict] FILE") << QByteArray();
    // With no command at all the usage text is a complaint, so it goes to standard error with
    // status 2, unlike the same text after --help.
    QTest::newRow("nothing") << QStringList{} << 2 << QByteArray() << QByteArray("Usage: kestrova-cli");
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2 << QByteArray()
                                     << QByteArray("unknown command 'frobnicate'");
    QTest::newRow("install --help") << QStringList{"install", "--help"} << 0
                                    << QByteArray("Usage: kestrova-cli install FILE --wbdir DIR") << QByteArray();
    QTest::newRow("build with a stray argument")
        << QStringList{"build", "x.gst"} << 2 << QByteArray() << QByteArray("unexpected argument 'x.gst'");
    // Every command reads its arguments with the same parser; each names the argument as given.
    QTest::newRow("build -o without OUT")
        << QStringList{"build", "-o"} << 2 << QByteArray()
        << QByteArray("kestrova-cli build: unexpected argument '-o'; see kestrova-cli build --help\n");
    QTest::newRow("check flag with a value")
        << QStringList{"check", "--strict=1", "x.gst"} << 2 << QByteArray()
        << QByteArray("kestrova-cli check: unknown option '--strict=1'; see kestrova-cli check --help\n");
    QTest::newRow("install --wbdir without DIR")
        << QStringList{"install", "x.gst", "--wbdir"} << 2 << QByteArray()
        << QByteArray("kestrova-cli install: --wbdir needs a DIR; see kestrova-cli install --help\n");
    QTest::newRow("dump with an option")
        << QStringList{"dump", "--frob", "x.gst"} << 2 << QByteArray()
        << QByteArray("kestrova-cli dump: unknown option '--frob'; see kestrova-cli dump --help\n");
}

void TestCli::helpAndVersion()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    const CRun run = Run(args);
    QTEST(run.m_nExit, "exit");
    // The empty case needs its own test, since a search for empty text succeeds in any output and
    // would let unwanted output pass.
    QVERIFY2(out.isEmpty() ? run.m_out.isEmpty() : run.m_out.contains(out), run.m_out.constData());
    QVERIFY2(err.isEmpty() ? run.m_err.isEmpty() : run.m_err.contains(err), run.m_err.constData());
}

void TestCli::dumpTellsWhatDoesNotRead_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("json");  // the start of what is printed
    QTest::addColumn<QByteArray>("err");  // standard error, %F the file
    const QByteArray example = ReadAll(kExample);
    // Ends after the first tick, because the output is compared with startsWith: enough to prove
    // segments, circle and tick order without listing all 36 ticks.
    const QByteArray exampleJson = "{\"lines\": [[5,0,10,0], [-10,0,-5,0]], \"circles\": [{\"number\": 1, \"x\": 0, "
                                   "\"y\": 0, \"r\": 20, \"ticks\": [[20,0,17,0], ";
    QTest::newRow("the example") << example << exampleJson << QByteArray();
    // The three bytes in front of the count must not spoil the first line: the result is that of
    // the example, and nothing is said about them.
    QTest::newRow("a byte-order mark") << "\xEF\xBB\xBF" + example << exampleJson << QByteArray();
    // Only the announced number is wrong, so the drawing is read in full as before and the
    // mismatch is told on standard error.
    QTest::newRow("more circles announced")
        << QByteArray(example).replace("CIRCLES= 1", "CIRCLES= 4") << exampleJson
        << QByteArray("kestrova-cli dump: %F: the trailer announces 4 circles but 1 "
                      "circle lines were found\n");
    // The count decides how many segments are read: with a count of 1 the second, 3,3 to 4,4, is
    // missing from the output, and the message is the only sign of it.
    QTest::newRow("a count smaller than the lines")
        << QByteArray("1\r\n1,1,2,2\r\n3,3,4,4\r\n! by hand\r\nCIRCLES= 0,LINES_EACH= 0\r\n")
        << QByteArray("{\"lines\": [[1,1,2,2]], \"circles\": []}")
        << QByteArray("kestrova-cli dump: %F: line 1: the count is 1 but 2 segment lines follow\n");
    // Even a text that holds no drawing at all ends with status 0 and valid, empty JSON. What is
    // wrong with it is told in two separate lines, both beginning with the command and the file.
    QTest::newRow("no gunsight") << QByteArray("hello\n") << QByteArray("{\"lines\": [], \"circles\": []}")
                                 << QByteArray("kestrova-cli dump: %F: nothing reads as a segment or a circle: this is "
                                               "not a gunsight\n"
                                               "kestrova-cli dump: %F: no trailer (CIRCLES=n,LINES_EACH=L) on the "
                                               "last line: circles read as plain segments\n");
}

// dump shows what the editor's Open reads, and says on standard error what its Notice says.
void TestCli::dumpTellsWhatDoesNotRead()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, err);
    const QString strFile = m_dir.filePath("told.gst");
    QFile file(strFile);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    file.close();
    const CRun run = Run({"dump", strFile});
    QCOMPARE(run.m_nExit, 0);
    // The failure text is cut to 200 characters, as the output with its ticks can be long.
    QVERIFY2(run.m_out.startsWith(json), run.m_out.left(200).constData());
    // An exact comparison, so a further message, or a message where none is expected, fails the
    // row. The replacement changes err itself, which is a copy belonging to this run of the test.
    QCOMPARE(run.m_err, err.replace("%F", QFile::encodeName(strFile)));
}

// A file's circles have 12 ticks, and one of 36 is added: it can be written only as segments.
void TestCli::buildWarnsOfACircleKeptAsSegments()
{
    // Twelve ticks from 10,i to 8,i and no plain segments, so the count 12 is used up by the one
    // circle. The trailer's LINES_EACH holds for the circles of the whole file, and the circle
    // command's 36 ticks cannot share it with 12.
    QByteArray text = "12\r\n";
    for (int i = 0; i < 12; ++i)
        text += "10," + QByteArray::number(i) + ",8," + QByteArray::number(i) + "\r\n";
    text += "! by hand\r\nCIRCLE1= 0, 0,10\r\nCIRCLES= 1,LINES_EACH=12\r\n";
    const QString strIn = m_dir.filePath("twelve.gst"), strOut = m_dir.filePath("twelve-out.gst");
    QFile file(strIn);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    file.close();
    const CRun run = Run({"build", "-o", strOut}, "read " + QFile::encodeName(strIn) + "\ncircle 0 0 20\n");
    // A warning only: the file is written, and its trailer still announces one circle of 12 ticks,
    // with the segments of the second kept as plain lines.
    QCOMPARE(run.m_nExit, 0);
    QCOMPARE(run.m_err, QByteArray("kestrova-cli build: warning: circle 2 has 36 ticks where circle 1 has 12: it is "
                                   "written as plain segments, without its centre and radius\n"));
    QVERIFY(ReadAll(strOut).endsWith("CIRCLES= 1,LINES_EACH=12\r\n"));
}

// Installs three times into the same folder and follows the contents from the defaults into the
// _bak files. A backup holds just what the last install replaced; after the third install the file
// from the first is in the defaults again and the second is in the backups.
void TestCli::installKeepsOneGenerationOfBackups()
{
    QTemporaryDir dir;
    const QString strWB = dir.filePath("Warbirds");
    QVERIFY(QDir().mkpath(strWB));
    const QString strFirst = dir.filePath("first.gst");
    QCOMPARE(Run({"build", "-o", strFirst}, "addline 1 2 3 4\n").m_nExit, 0);

    // No defaults yet: both are written new.
    CRun run = Run({"install", strFirst, "--wbdir", strWB});
    QCOMPARE(run.m_nExit, 0);
    QCOMPARE(run.m_err, QByteArray());
    QCOMPARE(ReadAll(strWB + "/defgst3.gst"), ReadAll(strFirst));
    QCOMPARE(ReadAll(strWB + "/defgst1.gst"), ReadAll(strFirst));
    // The empty .none files record that there was nothing to back up: no default before this
    // install, and none of the game's own. A later restore needs them to tell "there was no file"
    // from "no backup was made".
    QCOMPARE(QDir(strWB).entryList(QDir::Files), (QStringList{"defgst1.gst", "defgst1_bak.none", "defgst1_orig.none",
                                                              "defgst3.gst", "defgst3_bak.none", "defgst3_orig.none"}));

    // The second install moves the first to the backups. What is written is the gunsight as
    // read, so its plain segments come out reversed, as from any save of a file read.
    const QByteArray second = Run({"build"}, "read " + QFile::encodeName(kExample) + "\n").m_out;
    // The folder is given as --wbdir=DIR here and as two arguments above, so both spellings are
    // run.
    run = Run({"install", kExample, "--wbdir=" + strWB});
    QCOMPARE(run.m_nExit, 0);
    QCOMPARE(ReadAll(strWB + "/defgst3.gst"), second);
    QCOMPARE(ReadAll(strWB + "/defgst1.gst"), second);
    QCOMPARE(ReadAll(strWB + "/defgst3_bak.gst"), ReadAll(strFirst));
    QCOMPARE(ReadAll(strWB + "/defgst1_bak.gst"), ReadAll(strFirst));

    // The third: the backups hold the second, the first is gone.
    QCOMPARE(Run({"install", strFirst, "--wbdir", strWB}).m_nExit, 0);
    QCOMPARE(ReadAll(strWB + "/defgst3_bak.gst"), second);
    QCOMPARE(ReadAll(strWB + "/defgst1_bak.gst"), second);
    QCOMPARE(ReadAll(strWB + "/defgst3.gst"), ReadAll(strFirst));
}

// On Windows a switch may begin with "/" as the editor's do; what is refused is named as given.
void TestCli::windowsSwitches_data()
{
    // The written column names a file that must exist with some contents after the run; an empty
    // name means there is nothing to look for. An install writes both defaults, and the two rows
    // that install look at one each.
    QTest::addColumn<QStringList>("args");  // %D is the temporary folder
    QTest::addColumn<int>("exit");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<QString>("written");
    QTest::newRow("/version") << QStringList{"/version"} << 0 << QByteArray("kestrova-cli " KESTROVA_VERSION_TEXT)
                              << QByteArray() << QString();
    QTest::newRow("/?") << QStringList{"/?"} << 0 << QByteArray("Usage: kestrova-cli COMMAND") << QByteArray()
                        << QString();
    QTest::newRow("install /?") << QStringList{"install", "/?"} << 0
                                << QByteArray("Usage: kestrova-cli install FILE --wbdir DIR") << QByteArray()
                                << QString();
    QTest::newRow("install /wbdir DIR") << QStringList{"install", kExample, "/wbdir", "%D"} << 0
                                        << QByteArray("defgst1.gst") << QByteArray() << "defgst1.gst";
    QTest::newRow("install /wbdir=DIR") << QStringList{"install", kExample, "/wbdir=%D"} << 0
                                        << QByteArray("defgst3.gst") << QByteArray() << "defgst3.gst";
    QTest::newRow("render /o /zoom") << QStringList{"render", kExample, "/o", "%D/x.png", "/zoom", "2"} << 0
                                     << QByteArray() << QByteArray() << "x.png";
    QTest::newRow("unknown switch") << QStringList{"check", "/frob", kExample} << 2 << QByteArray()
                                    << QByteArray("unknown option '/frob'") << QString();
}

void TestCli::windowsSwitches()
{
#ifndef Q_OS_WIN
    // QSKIP leaves the test function, so the rest runs on Windows only. Elsewhere "/version" would
    // be an ordinary path.
    QSKIP("a leading / names a full path here");
#endif
    QFETCH(QStringList, args);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(QString, written);
    QTemporaryDir dir;
    // args is this row's own copy, so the placeholder can be replaced in place. Native separators
    // make the arguments look as they would when typed there.
    for (QString& strArg : args)
        strArg.replace("%D", QDir::toNativeSeparators(dir.path()));
    const CRun run = Run(args);
    QTEST(run.m_nExit, "exit");
    QVERIFY2(out.isEmpty() ? run.m_out.isEmpty() : run.m_out.contains(out), run.m_out.constData());
    QVERIFY2(err.isEmpty() ? run.m_err.isEmpty() : run.m_err.contains(err), run.m_err.constData());
    if (!written.isEmpty())
        QVERIFY(QFileInfo(dir.filePath(written)).size() > 0);
}

void TestCli::installRefuses_data()
{
    QTest::addColumn<QStringList>("args");  // %D is the temporary folder
    // The rows tell two sorts of refusal apart: 1 where the command is well formed but the folder
    // does not allow it, 2 where the arguments are wrong or the gunsight cannot be read.
    QTest::addColumn<int>("exit");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("folder not there") << QStringList{kExample, "--wbdir", "%D/none"} << 1
                                      << QByteArray("does not exist");
    // An empty name must count as a folder that does not exist, and not as the current folder,
    // where the files would otherwise land.
    QTest::newRow("empty folder name") << QStringList{kExample, "--wbdir", ""} << 1 << QByteArray("does not exist");
    QTest::newRow("a default cannot be written")
        << QStringList{kExample, "--wbdir", "%D/locked"} << 1
        << QByteArray("cannot change %D/locked/defgst3.gst: A folder has that name");
    QTest::newRow("no folder given") << QStringList{kExample} << 2 << QByteArray("no --wbdir DIR given");
    QTest::newRow("no file given") << QStringList{"--wbdir", "%D"} << 2 << QByteArray("no FILE given");
    QTest::newRow("file not readable") << QStringList{"%D/none.gst", "--wbdir", "%D"} << 2 << QByteArray("cannot read");
    QTest::newRow("unknown option") << QStringList{kExample, "--force"} << 2 << QByteArray("unknown option '--force'");
}

void TestCli::installRefuses()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, err);
    QTemporaryDir dir;
    // defgst3.gst is a folder, and so is its backup name: it can be neither moved nor replaced.
    QVERIFY(QDir().mkpath(dir.filePath("locked/defgst3.gst/x")));
    // Both names are taken by folders that are not empty. With the backup name free, the program
    // could move the folder aside and go on.
    QVERIFY(QDir().mkpath(dir.filePath("locked/defgst3_bak.gst/x")));
    for (QString& strArg : args)
        strArg.replace("%D", dir.path());
    err.replace("%D", QFile::encodeName(dir.path()));
    // The expected text went through an encoded file name above, so it is decoded, given the
    // system's separators and encoded again before it is compared with the program's bytes.
    err = QFile::encodeName(QDir::toNativeSeparators(QFile::decodeName(err)));  // paths as the program shows them
    const CRun run = Run(QStringList{"install"} + args);
    QTEST(run.m_nExit, "exit");
    QVERIFY2(run.m_err.contains(err), run.m_err.constData());
    // No row changes a file, so standard output, where changed files are named, must stay empty.
    QCOMPARE(run.m_out, QByteArray());
    // Nothing was written where there was no folder.
    QVERIFY(!QFile::exists(dir.filePath("defgst3.gst")));
}

void TestCli::plainTerminalGetsNothingOfQt_data()
{
    // Rendering is the main case, as it is where the graphics part of Qt comes in. The last rows
    // add a failure, whose message must stand alone, and a command that draws nothing.
    QTest::addColumn<QStringList>("args");  // %D is the temporary folder
    QTest::addColumn<int>("exit");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<QString>("written");
    QTest::newRow("render") << QStringList{"render", kExample, "-o", "%D/sight.png"} << 0 << QByteArray()
                            << "sight.png";
    QTest::newRow("render over the glass")
        << QStringList{"render", kExample, "-o", "%D/glass.png", "--background", "warbirds", "--zoom", "2"} << 0
        << QByteArray() << "glass.png";
    QTest::newRow("render of a file not there")
        << QStringList{"render", "%D/none.gst", "-o", "%D/none.png"} << 2
        << QByteArray("kestrova-cli render: cannot read %D/none.gst: No such file or directory\n") << QString();
    QTest::newRow("check") << QStringList{"check", kExample} << 0 << QByteArray() << QString();
}

// A terminal with no desktop session: no display, no runtime folder, no platform chosen. Qt has
// things to say about that; only the tool's own results and messages may show.
void TestCli::plainTerminalGetsNothingOfQt()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, err);
    QFETCH(QString, written);
    QTemporaryDir dir;
    for (QString& strArg : args)
        strArg.replace("%D", dir.path());
    err.replace("%D", QFile::encodeName(dir.path()));
#ifdef Q_OS_WIN
    // Windows words the reason its own way.
    QFile missing(dir.filePath("none.gst"));
    // The attempt is meant to fail: it makes the system state its own reason for a missing file,
    // which then takes the place of the Unix wording in the expected message.
    QVERIFY(!missing.open(QIODevice::ReadOnly));
    err.replace("No such file or directory", missing.errorString().toUtf8());
#endif
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These variables tell Qt where a desktop is and which platform to use. They are taken out of
    // a copy of the environment, so the tests that follow still see them.
    for (const char* pszName : {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(QString::fromLatin1(pszName));
    const CRun run = Run(args, {}, env);
    QTEST(run.m_nExit, "exit");
    // Equality, not a search: a single extra line from Qt on standard error would fail the row.
    QCOMPARE(run.m_err, err);
    if (!written.isEmpty())
        QVERIFY(QFileInfo(dir.filePath(written)).size() > 0);
    // The picture goes to the file, so render leaves standard output empty; check is left out of
    // this.
    if (args.first() == "render")
        QCOMPARE(run.m_out, QByteArray());
}

void TestCli::failuresGiveTheReason_data()
{
    QTest::addColumn<QStringList>("args");  // %D is a temporary folder
    // "small files" may also be followed by ", small write", which asks for less input. The test
    // looks at the beginning and the end of this text, so the wording matters.
    QTest::addColumn<QString>("setup");  // "" or "unprivileged" or "small files"
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("folder may not be written") << QStringList{"build", "-o", "%D/locked/x.gst"} << "unprivileged"
                                               << QByteArray("cannot write %D/locked/x.gst: Permission denied");
    QTest::newRow("read-only file") << QStringList{"build", "-o", "%D/readonly.gst"} << "unprivileged"
                                    << QByteArray("cannot write %D/readonly.gst: Permission denied");
    QTest::newRow("a folder's name") << QStringList{"build", "-o", "%D/locked"} << ""
                                     << QByteArray("cannot write %D/locked: A folder has that name");
    QTest::newRow("no folder") << QStringList{"build", "-o", "%D/none/x.gst"} << ""
                               << QByteArray("cannot write %D/none/x.gst: No such folder");
    QTest::newRow("over the size limit") << QStringList{"build", "-o", "%D/big.gst"} << "small files"
                                         << QByteArray("cannot write %D/big.gst: File too large");
    // Smaller than the file's buffer: the write itself returns in full, its flush fails.
    QTest::newRow("over the size limit, a small write")
        << QStringList{"build", "-o", "%D/big.gst"} << "small files, small write"
        << QByteArray("cannot write %D/big.gst: File too large");
    // 300 characters and the extension are more than the 255 that usual Unix file systems allow
    // for one name.
    const QString strLongName = QString(300, u'n') + ".gst";
    // 2500 times "p/" is 5000 characters, above Linux's limit of 4096 for a path, while each
    // single name stays short. It is the path as a whole that is refused.
    const QString strLongPath = QString("p/").repeated(2500) + "x.gst";
    // Runs the two rows for each way of writing a file: "-o" stands for build with an output file,
    // "render" for a picture. Both must give the same reasons in the same words.
    for (const char* pszOutput : {"-o", "render"}) {
        const bool bRender = QByteArray(pszOutput) == "render";
        const QStringList head = bRender ? QStringList{"render", kExample, "-o"} : QStringList{"build", "-o"};
        QTest::addRow("%s: a name too long", pszOutput)
            << head + QStringList{"%D/" + strLongName} << ""
            << ("cannot write %D/" + strLongName.toUtf8() + ": File name too long");
        QTest::addRow("%s: a path too long", pszOutput)
            << head + QStringList{"%D/" + strLongPath} << ""
            << ("cannot write %D/" + strLongPath.toUtf8() + ": File name too long");
    }
    QTest::newRow("install into a path too long")
        << QStringList{"install", kExample, "--wbdir", "%D/" + QString("p/").repeated(2500)} << ""
        << QByteArray("the Warbirds folder '%D/" + QString("p/").repeated(2500).toUtf8() +
                      "' cannot be used: File name too long");
    QTest::newRow("onto a pipe") << QStringList{"build", "-o", "%D/fifo"} << ""
                                 << QByteArray("cannot write %D/fifo: not a regular file");
    // wb/defgst3.gst is a pipe the test makes. Opening it for writing would wait for a reader, so
    // the refusal has to come from the type of the file.
    QTest::newRow("install onto a pipe") << QStringList{"install", kExample, "--wbdir", "%D/wb"} << ""
                                         << QByteArray("cannot change %D/wb/defgst3.gst: It is not a regular file");
    QTest::newRow("read a missing file") << QStringList{"dump", "%D/none.gst"} << ""
                                         << QByteArray("cannot read %D/none.gst: No such file or directory");
    QTest::newRow("read a pipe") << QStringList{"dump", "%D/fifo"} << ""
                                 << QByteArray("cannot read %D/fifo: not a regular file");
    QTest::newRow("render into no folder") << QStringList{"render", kExample, "-o", "%D/none/x.png"} << ""
                                           << QByteArray("cannot write %D/none/x.png: No such folder");
    QTest::newRow("render a pipe") << QStringList{"render", "%D/fifo", "-o", "%D/x.png"} << ""
                                   << QByteArray("cannot read %D/fifo: not a regular file");
    QTest::newRow("render onto a pipe") << QStringList{"render", kExample, "-o", "%D/fifo"} << ""
                                        << QByteArray("cannot write %D/fifo: not a regular file");
    QTest::newRow("render onto a folder") << QStringList{"render", kExample, "-o", "%D/locked"} << ""
                                          << QByteArray("cannot write %D/locked: A folder has that name");
}

void TestCli::failuresGiveTheReason()
{
    QFETCH(QStringList, args);
    QFETCH(QString, setup);
    QFETCH(QByteArray, err);
#ifndef Q_OS_UNIX
    // The rows that need a pipe are known by their arguments: those that name fifo, and the one
    // that installs into wb, where a default is a pipe.
    if (!setup.isEmpty() || args.join(u' ').contains("fifo") || args.contains("%D/wb"))
        QSKIP("no pipes, file-size limits or unprivileged child processes on Windows");
    if (QByteArray(QTest::currentDataTag()).contains("path too long"))
        QSKIP("a path longer than Windows takes (32,767 characters) is longer than its command line");
#endif
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir().mkdir(dir.filePath("locked")));
    QVERIFY(QDir().mkdir(dir.filePath("wb")));
#ifdef Q_OS_UNIX
    // A pipe is made in both places for every row, whether the row uses it or not, so the folder
    // looks the same each time.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0666), 0);
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("wb/defgst3.gst")).constData(), 0666), 0);
#else
    // Windows words the reason its own way.
    QFile missing(dir.filePath("none.gst"));
    QVERIFY(!missing.open(QIODevice::ReadOnly));
    err.replace("No such file or directory", missing.errorString().toUtf8());
#endif
    {
        // The block closes the file at its end, so it exists, empty and closed, before its
        // permissions are taken away.
        QFile readOnly(dir.filePath("readonly.gst"));
        QVERIFY(readOnly.open(QIODevice::WriteOnly));
    }
    QFile::setPermissions(dir.filePath("readonly.gst"), QFile::ReadOwner | QFile::ReadOther);
    // Reading and entering stay allowed and only writing is not, so the failure comes from making
    // the file and not from reaching the folder.
    QFile::setPermissions(dir.filePath("locked"),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // The unprivileged user must reach into the folder.
    QFile::setPermissions(dir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    for (QString& strArg : args)
        strArg.replace("%D", dir.path());
    err.replace("%D", QFile::encodeName(dir.path()));

    ChildSetup childSetup;
    QString strProgram = QStringLiteral(KESTROVA_BIN_DIR "/kestrova-cli");
#ifdef Q_OS_UNIX
    // Permissions do not stop root, so only then must the child become someone else. An ordinary
    // user is already held back by them and runs the program directly.
    if (setup == "unprivileged" && geteuid() == 0) {
        childSetup = [] {
            // The group goes first, because after giving up the user the process may no longer
            // change it. _exit ends the child without running what the test program registered for
            // its own end, and 99 is a status the check below does not accept.
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(99);
        };
        // The build may lie in a folder that only its owner may enter (a clone in a private
        // temporary folder): the unprivileged user runs a copy from the test's own folder.
        const QString strCopy = dir.filePath("kestrova-cli");
        QVERIFY(QFile::copy(strProgram, strCopy));
        QVERIFY(QFile::setPermissions(strCopy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                   QFile::ReadOther | QFile::ExeOther));
        strProgram = strCopy;
    } else if (setup.startsWith("small files")) {
        childSetup = [] {
            // Passing the limit raises this signal, which would kill the program. Ignored, and
            // that carries over exec, it lets the write fail with the error "File too large",
            // which the program can then report.
            std::signal(SIGXFSZ, SIG_IGN);
            // At most 4096 bytes in any file the child writes, as both the soft and the hard
            // limit.
            rlimit limit{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limit);
        };
    }
#endif
    // Each repeated line saves as "-10,-20,-30,-40" with CR LF, 17 bytes. 400 of them are about
    // 6,800 bytes, over the limit but under the 16 KiB file buffer, so the error shows at the
    // flush; 2000 are about 34,000, so it comes from a write.
    QByteArray ops = "addline 1 2 3 4\n";
    if (setup.startsWith("small files"))
        for (int i = 0; i < (setup.endsWith("small write") ? 400 : 2000); ++i)
            ops += "addline -10 -20 -30 -40\n";
    const CRun run = Run(args, ops, QProcessEnvironment::systemEnvironment(), childSetup, strProgram);
    // Gives the owner back the right to write before the temporary folder is cleared away.
    QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Either refusal status will do, but a crash or timeout (-1) or a child that could not change
    // its user (99) will not.
    QVERIFY2(run.m_nExit == 1 || run.m_nExit == 2, run.m_err.constData());
    QVERIFY2(run.m_err.contains(err), run.m_err.constData());
}

void TestCli::fullDiskKeepsEveryFile_data()
{
    // %S, also used in the rows, is the source gunsight, which lies outside the full disk. For
    // build the same drawing arrives on standard input instead.
    QTest::addColumn<QStringList>("args");  // %D is the full disk
    QTest::addColumn<QStringList>("files");  // the files there before, which must stay as they were
    QTest::addColumn<QByteArray>("err");
    // Each writes some 9 KB, less than the buffer of the file being saved.
    QTest::newRow("build") << QStringList{"build", "-o", "%D/sight.gst"} << QStringList{"sight.gst"}
                           << QByteArray("cannot write %D/sight.gst: No space left on device");
    QTest::newRow("install") << QStringList{"install", "%S", "--wbdir", "%D"}
                             << QStringList{"defgst3.gst", "defgst1.gst"} << QByteArray("No space left on device");
    QTest::newRow("render") << QStringList{"render", "%S", "-o", "%D/sight.png"} << QStringList{"sight.png"}
                            << QByteArray("cannot write %D/sight.png: No space left on device");
}

// A nearly full disk: a real tmpfs of one page, with the old files on it.
void TestCli::fullDiskKeepsEveryFile()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, files);
    QFETCH(QByteArray, err);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strDisk = dir.filePath("disk");
    QVERIFY(QDir().mkdir(strDisk));
    // The size depends on how many old files the row has: one for build and render, two for
    // install. The old files must be written before the command runs, because only they make the
    // disk full.
    CSmallDisk disk(strDisk, int(files.size()));  // full once the old files are there
    REQUIRE_SMALL_DISK(disk);
    QByteArray ops;
    // Saved, a line such as "499,-499,300,-300" with CR LF is 19 bytes, and the 500 together come
    // to about 9,280. Changing the number of lines or their values can move the file out of the
    // range checked below.
    for (int i = 0; i < 500; ++i)
        ops += "addline " + QByteArray::number(i) + " -" + QByteArray::number(i) + " 300 -300\n";
    const QString strSource = dir.filePath("source.gst");
    QCOMPARE(Run({"build", "-o", strSource}, ops).m_nExit, 0);
    // More than the free space, less than the buffer of the file being saved (16 KiB).
    QVERIFY(QFileInfo(strSource).size() > 8192 && QFileInfo(strSource).size() < 16384);
    for (const QString& strName : files) {
        QFile file(QDir(strDisk).filePath(strName));
        // The flush makes the write reach the disk here, so an old file that does not fit fails
        // the test's own preparation and not the comparison at the end.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("old " + strName.toUtf8()) > 0 && file.flush());
    }
    for (QString& strArg : args)
        strArg.replace("%D", strDisk).replace("%S", strSource);
    err.replace("%D", QFile::encodeName(strDisk));

    const CRun run = Run(args, ops);
    QVERIFY2(run.m_nExit == 1 || run.m_nExit == 2, run.m_err.constData());
    QVERIFY2(run.m_err.contains(err), run.m_err.constData());
    // Hidden files are listed too: a temporary file begun under a dot name and left behind after
    // the failure would show as one too many.
    QStringList onDisk = QDir(strDisk).entryList(QDir::Files | QDir::Hidden);
    QStringList expected = files;
    onDisk.sort();
    expected.sort();
    QCOMPARE(onDisk, expected);
    for (const QString& strName : files)
        QCOMPARE(ReadAll(QDir(strDisk).filePath(strName)), "old " + strName.toUtf8());
}

void TestCli::nonRegularFilesRefusedAtOnce_data()
{
    QTest::addColumn<QStringList>("args");  // %F is the file
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("file");  // "fifo", "/dev/zero", "link to /dev/zero" or "folder"
    // Four kinds of file with four commands that read one, 16 rows. For build the name travels in
    // the input, as a read operation; for the others it is an argument.
    for (const char* pszFile : {"fifo", "/dev/zero", "link to /dev/zero", "folder"}) {
        const QString strFile = QString::fromLatin1(pszFile);
        QTest::addRow("dump %s", pszFile) << QStringList{"dump", "%F"} << QByteArray() << strFile;
        QTest::addRow("check %s", pszFile) << QStringList{"check", "%F"} << QByteArray() << strFile;
        QTest::addRow("build read %s", pszFile) << QStringList{"build"} << QByteArray("read %F\n") << strFile;
        QTest::addRow("install %s", pszFile)
            << QStringList{"install", "%F", "--wbdir", "%D"} << QByteArray() << strFile;
    }
}

// A pipe would keep the reader waiting for a writer and /dev/zero would be read until memory
// runs out: both are refused from their type, at once.
void TestCli::nonRegularFilesRefusedAtOnce()
{
#ifndef Q_OS_UNIX
    QSKIP("no pipes and no /dev/zero on Windows");
#else
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QString, file);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString strFile = file;
    if (file == "fifo") {
        strFile = dir.filePath("sight.gst");
        QCOMPARE(::mkfifo(QFile::encodeName(strFile).constData(), 0666), 0);
    } else if (file == "link to /dev/zero") {
        // The link itself looks harmless by name; it is the type of its target that counts. The
        // message must still give the link's own path.
        strFile = dir.filePath("zero.gst");
        QVERIFY(QFile::link("/dev/zero", strFile));
    } else if (file == "folder") {
        strFile = dir.filePath("folder.gst");
        QVERIFY(QDir().mkdir(strFile));
    }
    for (QString& strArg : args)
        strArg.replace("%F", strFile).replace("%D", dir.path());
    input.replace("%F", QFile::encodeName(strFile));

    // Started by hand and not through Run, because here the time is measured and a child that
    // hangs must be stopped after 5 seconds instead of 30.
    QProcess process;
    process.start(QStringLiteral(KESTROVA_BIN_DIR "/kestrova-cli"), args);
    QVERIFY(process.waitForStarted());
    QElapsedTimer timer;
    timer.start();
    process.write(input);
    process.closeWriteChannel();
    const bool bFinished = process.waitForFinished(5000);
    const qint64 nMs = timer.elapsed();
    // A child still waiting on a pipe would not end by itself, so it is killed and collected
    // before the test reports the failure.
    if (!bFinished) {
        process.kill();
        process.waitForFinished();
    }
    QVERIFY2(bFinished, "kestrova-cli was still reading after 5 s");
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 2);
    const QByteArray err = process.readAllStandardError();
    QVERIFY2(err.contains("cannot read " + QFile::encodeName(strFile) + ": not a regular file"), err.constData());
    // Five seconds is the point of giving up; a real answer must come within one. In between, the
    // program ended but did not refuse at once.
    QVERIFY2(nMs < 1000, qPrintable(QString("answered after %1 ms").arg(nMs)));
#endif
}

void TestCli::readmeBuildExampleRuns()
{
    // The README shows build fed by printf; what it shows must run, with circles in units.
    const QByteArray readme = ReadAll(QStringLiteral(KESTROVA_SOURCE_DIR "/README.md"));
    QVERIFY(!readme.isEmpty());
    // Takes the text between the single quotes of each printf that is piped into build. An example
    // in the README written in another form is not found by this pattern.
    const QRegularExpression example(QStringLiteral("printf '([^']*)' \\| kestrova-cli build"));
    QRegularExpressionMatchIterator it = example.globalMatch(QString::fromUtf8(readme));
    int nExamples = 0;
    while (it.hasNext()) {
        // The README has a backslash and an n where printf would print a line feed, so the two
        // characters are turned into one.
        const QString strOps = it.next().captured(1).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        ++nExamples;
        const QString strOut = m_dir.filePath(QStringLiteral("readme-%1.gst").arg(nExamples));
        const CRun run = Run({"build", "-o", strOut}, strOps.toUtf8());
        QVERIFY2(run.m_nExit == 0, run.m_err.constData());
        int nCircles = 0;
        for (const QString& strOp : strOps.split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList words = strOp.split(u' ', Qt::SkipEmptyParts);
            // addcircle takes its centre in view pixels, so its numbers would not come back in the
            // dump; the README is held to circle, whose numbers are units.
            QVERIFY2(words.value(0) != u"addcircle", qPrintable(strOp + QStringLiteral(": a circle in view pixels")));
            if (words.value(0) != u"circle")
                continue;
            // The dump shows the circle where the example put it, in units.
            const QByteArray expected = QStringLiteral("\"x\": %1, \"y\": %2, \"r\": %3")
                                            .arg(words.value(1), words.value(2), words.value(3))
                                            .toUtf8();
            // The words are compared as text: "circle 0 0 20" must appear in the dump as "x": 0,
            // "y": 0, "r": 20. A number written with a plus sign in the README would therefore not
            // match.
            QVERIFY2(Run({"dump", strOut}).m_out.contains(expected), expected.constData());
            ++nCircles;
        }
        // Each example must draw at least one circle, or the comparison above would have checked
        // nothing; the test after the loop does the same for the examples themselves.
        QVERIFY2(nCircles > 0, qPrintable(strOps));
    }
    QVERIFY(nExamples > 0);
}

// The gunsights in examples/ are the script's, drawn by this build's kestrova-cli: a change to
// the script or to the writer that leaves them stale shows here. Their pictures follow the
// look, which changes more often; `make pictures` draws them again.
void TestCli::examplesAreWhatTheirScriptDraws()
{
#ifndef Q_OS_UNIX
    QSKIP("the examples are drawn by a bash script, which Windows does not have");
#else
    const QDir examples(QStringLiteral(KESTROVA_SOURCE_DIR "/examples"));
    QTemporaryDir dir;
    QProcess process;
    // What the script prints goes straight to the test's own output, so its error messages are
    // there to read when it fails.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral("bash"),
                  {examples.filePath("make-examples.sh"), QStringLiteral(KESTROVA_BIN_DIR), dir.path()});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    const QStringList names = examples.entryList({QStringLiteral("*.gst")}, QDir::Files, QDir::Name);
    // The lists of names must agree, so a gunsight added to the folder without the script, or to
    // the script without the folder, fails before any contents are compared.
    QCOMPARE(names, QDir(dir.path()).entryList({QStringLiteral("*.gst")}, QDir::Files, QDir::Name));
    QCOMPARE(names.size(), 3);
    for (const QString& strName : names) {
        QCOMPARE(ReadAll(dir.filePath(strName)), ReadAll(examples.filePath(strName)));
        const QString strPicture = QFileInfo(strName).completeBaseName() + QStringLiteral(".png");
        // Pictures are not compared byte for byte: the shipped one must exist and the one just
        // drawn must not be empty.
        QVERIFY2(QFileInfo::exists(examples.filePath(strPicture)), qPrintable(strPicture));
        QVERIFY(QFileInfo(dir.filePath(strPicture)).size() > 0);
    }
#endif
}

void TestCli::installRestoreSwapsBackAndForth()
{
    QTemporaryDir dir;
    const QString strWB = dir.filePath("wb");
    QVERIFY(QDir().mkdir(strWB));
    // A gunsight with a comment no program here would write. If a restore read and saved it
    // instead of moving the file, the bytes would differ.
    const QByteArray old = "1\r\n-7,-7,7,7\r\n! the game's own\r\nCIRCLES= 0,LINES_EACH= 0\r\n";
    for (const char* pszName : {"/defgst3.gst", "/defgst1.gst"}) {
        QFile file(strWB + pszName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    QCOMPARE(Run({"install", kExample, "--wbdir", strWB}).m_nExit, 0);
    const QByteArray installed = ReadAll(strWB + "/defgst3.gst");
    // If both were the same, the comparisons below could not tell a swap from nothing having
    // happened.
    QVERIFY(installed != old);

    CRun run = Run({"install", "--restore", "--wbdir", strWB});
    QCOMPARE(run.m_nExit, 0);
    QCOMPARE(ReadAll(strWB + "/defgst3.gst"), old);
    QCOMPARE(ReadAll(strWB + "/defgst1.gst"), old);
    // The file taken out of use becomes the backup, so nothing is lost and the same command undoes
    // itself. The installed defaults and the old ones just change places.
    QCOMPARE(ReadAll(strWB + "/defgst3_bak.gst"), installed);
    QVERIFY(Run({"dump", strWB + "/defgst3.gst"}).m_out.contains("[-7,-7,7,7]"));
    // A second restore swaps back.
    QCOMPARE(Run({"install", "--wbdir=" + strWB, "--restore"}).m_nExit, 0);
    QCOMPARE(ReadAll(strWB + "/defgst3.gst"), installed);
    QCOMPARE(ReadAll(strWB + "/defgst1_bak.gst"), old);

    // Without backups nothing changes, and each default is named.
    QTemporaryDir fresh;
    // Only one of the two defaults exists here and neither has a backup or a .none marker. The
    // restore must refuse with status 1 and leave the existing file alone.
    QFile file(fresh.filePath("defgst3.gst"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(old);
    file.close();
    run = Run({"install", "--restore", "--wbdir", fresh.path()});
    QCOMPARE(run.m_nExit, 1);
    QVERIFY2(run.m_err.contains("cannot change " +
                                QFile::encodeName(QDir::toNativeSeparators(fresh.filePath("defgst3.gst"))) +
                                ": There is no backup"),
             run.m_err.constData());
    QCOMPARE(ReadAll(fresh.filePath("defgst3.gst")), old);
    // Naming a file to install and asking for a restore contradict each other. That is a wrong
    // call, status 2, and not a folder that does not allow it.
    QCOMPARE(Run({"install", kExample, "--restore", "--wbdir", fresh.path()}).m_nExit, 2);
}

void TestCli::installChangesAllOrNothing_data()
{
    QTest::addColumn<QString>("before");  // the folder, as CWBFolder describes it
    QTest::addColumn<QStringList>("commands");  // "install A", "install B", "install junk", "restore",
        // "restore-originals"; the last one's exit is checked
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("err");  // in the last command's standard error, %D the folder

    // Contents stand for their origin: g1 and g3 are the game's own defaults, o1 and o3 older
    // backups, A and B installed gunsights. "after" must be in name order and leaves out the
    // marks.
    const QString strGame = "defgst1.gst=g1 defgst3.gst=g3";
    const QString strGameAndOld = "defgst1.gst=g1 defgst1_bak.gst=o1 defgst3.gst=g3 defgst3_bak.gst=o3";
    // The old backups o1 and o3 are gone, replaced by what the install displaced. _orig gets the
    // same contents the first time, and from then on it stays.
    const QString strInstalledA = "defgst1.gst=A defgst1_bak.gst=g1 defgst1_orig.gst=g1 "
                                  "defgst3.gst=A defgst3_bak.gst=g3 defgst3_orig.gst=g3";
    QTest::newRow("read-only defaults in a folder that may be written")
        << "defgst1.gst=g1!ro defgst1_bak.gst=o1 defgst3.gst=g3!ro defgst3_bak.gst=o3" << QStringList{"install A"} << 0
        << strInstalledA << "";
    QTest::newRow("a folder under a default's name")
        << "defgst1.gst=g1 defgst1_bak.gst=o1 defgst3.gst=/ defgst3_bak.gst=o3" << QStringList{"install A"} << 1
        << "defgst1.gst=g1 defgst1_bak.gst=o1 defgst3.gst=/ defgst3_bak.gst=o3"
        << "cannot change %D/defgst3.gst: A folder has that name";
    QTest::newRow("a backup that may not be replaced")
        << "defgst1.gst=g1 defgst1_bak.gst=o1!immutable defgst3.gst=g3 defgst3_bak.gst=o3" << QStringList{"install A"}
        << 1 << strGameAndOld << "cannot change %D/defgst1_bak.gst: It is marked";
    QTest::newRow("a linked default")
        << "defgst1.gst=@g1 defgst3.gst=g3" << QStringList{"install A"} << 0
        << "defgst1.gst=A defgst1_bak.gst=@g1 defgst1_orig.gst=g1 defgst3.gst=A defgst3_bak.gst=g3 "
           "defgst3_orig.gst=g3"
        << "";
    // Shows why there are two sorts of copy. After A and then B, _bak holds A, the last one
    // replaced, while _orig still holds g1 and g3 from before the first install.
    QTest::newRow("two installs keep the game's own") << strGame << QStringList{"install A", "install B"} << 0
                                                      << "defgst1.gst=B defgst1_bak.gst=A defgst1_orig.gst=g1 "
                                                         "defgst3.gst=B defgst3_bak.gst=A defgst3_orig.gst=g3"
                                                      << "";
    QTest::newRow("the game's own back after two installs")
        << strGame << QStringList{"install A", "install B", "restore-originals"} << 0
        << "defgst1.gst=g1 defgst1_bak.gst=B defgst1_orig.gst=g1 defgst3.gst=g3 defgst3_bak.gst=B "
           "defgst3_orig.gst=g3"
        << "";
    // The plain restore goes back one step, to A, and puts B into the backup. The copy of the
    // game's own takes no part in it.
    QTest::newRow("restore after two installs") << strGame << QStringList{"install A", "install B", "restore"} << 0
                                                << "defgst1.gst=A defgst1_bak.gst=B defgst1_orig.gst=g1 "
                                                   "defgst3.gst=A defgst3_bak.gst=B defgst3_orig.gst=g3"
                                                << "";
    // The first install finds no defgst1.gst, so the long-ago backup must give way to a marker.
    // The restore then takes the default away again, with A kept as its backup, and does not bring
    // back "long-ago" as if it were the file just replaced.
    QTest::newRow("restore where there was no default and a backup from long ago")
        << "defgst1_bak.gst=long-ago defgst3.gst=g3" << QStringList{"install A", "restore"} << 0
        << "defgst1_bak.gst=A defgst1_orig.none= defgst3.gst=g3 defgst3_bak.gst=A defgst3_orig.gst=g3"
        << "";
    // Install leaves A with a .none marker. The first restore moves A to the backup and leaves no
    // default; the second brings A back and writes the marker again, so the end is the state right
    // after the install.
    QTest::newRow("restore where there were no defaults, twice")
        << "" << QStringList{"install A", "restore", "restore"} << 0
        << "defgst1.gst=A defgst1_bak.none= defgst1_orig.none= defgst3.gst=A defgst3_bak.none= defgst3_orig.none="
        << "";
    // The game had no defgst1.gst: going back to the game's own takes it away.
    QTest::newRow("the game's own where the game had none")
        << "defgst3.gst=g3" << QStringList{"install A", "install B", "restore-originals"} << 0
        << "defgst1_bak.gst=B defgst1_orig.none= defgst3.gst=g3 defgst3_bak.gst=B defgst3_orig.gst=g3"
        << "";
    QTest::newRow("a file that is no gunsight")
        << strGameAndOld << QStringList{"install junk"} << 2 << strGameAndOld << "does not read as a gunsight";
    // Without a _bak file or marker there is nothing to go back to: status 1, and the folder stays
    // as it was.
    QTest::newRow("restore without backups")
        << strGame << QStringList{"restore"} << 1 << strGame << "There is no backup";
    // The o1 and o3 backups are there but must not be taken for the game's own, which only an
    // install records.
    QTest::newRow("the game's own before any install") << strGameAndOld << QStringList{"restore-originals"} << 1
                                                       << strGameAndOld << "There is no copy of the game's own";
}

// What kestrova-cli install and its restores leave in the Warbirds folder, and that a failed
// one leaves it as it was.
void TestCli::installChangesAllOrNothing()
{
    QFETCH(QString, before);
    QFETCH(QStringList, commands);
    QFETCH(QString, after);
    QFETCH(QString, err);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The gunsights are still empty here and are filled in below from real builds. That has to
    // happen before Make and Describe, which translate "A" and "B" by these bytes.
    CWBFolder folder{dir.filePath("wb"), dir.filePath("elsewhere"), {}, {}};
    QVERIFY(QDir().mkdir(folder.m_strDir) && QDir().mkdir(folder.m_strElsewhere));
    const QString strA = dir.filePath("a.gst"), strB = dir.filePath("b.gst"), strJunk = dir.filePath("junk.txt");
    QCOMPARE(Run({"build", "-o", strA}, "addline 1 1 2 2\n").m_nExit, 0);
    QCOMPARE(Run({"build", "-o", strB}, "addline 3 3 4 4\n").m_nExit, 0);
    folder.m_a = ReadAll(strA);
    folder.m_b = ReadAll(strB);
    {
        QFile junk(strJunk);
        QVERIFY(junk.open(QIODevice::WriteOnly) && junk.write("hello\nthis is no gunsight\n") > 0);
    }
    QStringList immutable;
    const bool bMade = folder.Make(before, immutable);
    // Declared after the temporary folder, so it runs before the folder is deleted, on every way
    // out, including a skip or a failed check. It holds the list by reference, so it also covers
    // marks set before Make gave up.
    const auto clearMarks = qScopeGuard([&immutable] {
#ifdef Q_OS_LINUX
        for (const QString& strPath : immutable)
            SetImmutable(strPath, false);
#endif
    });
    // Making the folder may fail only for want of the immutable mark or of links. Failure in a row
    // that uses neither is an error in the test and must not be skipped over.
    if (!bMade) {
        if (before.contains("!immutable"))
            QSKIP("no mark here that keeps a file from being changed");
        QVERIFY(before.contains("@"));
        QSKIP("no links here that the system follows");
    }
    // Checks the starting state itself, without the marks Describe cannot show. A wrong start
    // would otherwise look like a fault of the command.
    QCOMPARE(folder.Describe(), QString(before).remove(QRegularExpression("!\\w+")));

    CRun run;
    // Only the last run is kept for the checks below. An earlier command that fails shows through
    // the folder's final state, not through its own status.
    for (const QString& strCommand : commands) {
        const QString strWhat = strCommand.section(u' ', 1);
        QStringList args{"install"};
        if (strCommand.startsWith("install"))
            args << (strWhat == "A" ? strA : strWhat == "B" ? strB : strJunk);
        else
            args << "--" + strCommand;
        run = Run(args + QStringList{"--wbdir", folder.m_strDir});
    }
    QTEST(run.m_nExit, "exit");
    QCOMPARE(folder.Describe(), after);
    // Rows that expect success have an empty text here, which any output contains. For the others
    // the separators are made native, as the program prints them.
    QVERIFY2(run.m_err.contains(QDir::toNativeSeparators(QString(err).replace("%D", folder.m_strDir)).toUtf8()),
             run.m_err.constData());
    // Every file that changed is named.
    if (run.m_nExit == 0)
        QVERIFY2(run.m_out.contains("changed: "), run.m_out.constData());
    else
        QVERIFY2(run.m_err.contains("nothing was changed") || run.m_nExit == 2, run.m_err.constData());
    // The file a link names is never written.
    for (const QString& strName : QDir(folder.m_strElsewhere).entryList(QDir::Files))
        QCOMPARE(ReadAll(QDir(folder.m_strElsewhere).filePath(strName)), strName.section(u'.', 0, 0).toUtf8());
}

// Each operation is applied as its line comes, not after the whole input: a bad read answers
// while standard input is still open.
void TestCli::buildAppliesEachLineAsRead()
{
    QProcess process;
    process.start(QStringLiteral(KESTROVA_BIN_DIR "/kestrova-cli"), {"build"});
    QVERIFY(process.waitForStarted());
    process.write("addline 1 2 3 4\nread " + QFile::encodeName(m_dir.filePath("none.gst")) + "\n");
    QVERIFY(process.waitForBytesWritten());
    const bool bFinished = process.waitForFinished(5000);
    if (!bFinished) {
        process.kill();
        process.waitForFinished();
    }
    QVERIFY2(bFinished, "build waited for the end of its input");
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(process.readAllStandardError().contains("line 2: cannot read"));
    // The line drawn before the failure must not be printed as half a result.
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
}

// Runs of deletes go at once, found among the segments still there: the result is what deleting
// one at a time gives, for deletes at the front, the back, anywhere and past the end.
void TestCli::deleteRunsMatchOneByOne()
{
    // A fixed seed gives the same operations in every run, so a failure can be repeated.
    QRandomGenerator random(12345);
    std::vector<CBuildOp> ops;
    // Adds an operation with the next line number, starting at 1, as the parser would number them.
    const auto op = [&ops](CBuildOp::Kind kind, std::array<int, 5> args) {
        CBuildOp o;
        o.m_kind = kind;
        o.m_args = args;
        o.m_nLine = int(ops.size()) + 1;
        ops.push_back(o);
    };
    // The number of lines that should exist at this point. It is the generator's own bookkeeping,
    // so the two documents are checked against a third count as well.
    int nCount = 0;
    for (int nRound = 0; nRound < 40; ++nRound) {
        // The upper bound is not included: 1 to 59 lines are added in a round, and below 0 to 49
        // deletes follow. Some rounds thus end with more lines than they began with and others
        // with fewer.
        const int nAdds = random.bounded(1, 60);
        for (int i = 0; i < nAdds; ++i, ++nCount)
            op(CBuildOp::addline, {nCount, -nCount, nRound, i});
        const int nDeletes = random.bounded(0, 50);
        for (int i = 0; i < nDeletes; ++i) {
            const int nKind = random.bounded(4);
            // Four sorts of delete: first, last, anywhere and three past the last valid index plus
            // one. With no lines left, "last" becomes -1 and "anywhere" becomes 0, both out of
            // range; std::max keeps the random bound from being 0.
            const int nIndex = nKind == 0   ? 0
                               : nKind == 1 ? nCount - 1
                               : nKind == 2 ? random.bounded(std::max(nCount, 1))
                                            : nCount + 3;
            op(CBuildOp::deleteline, {nIndex, 0, 0, 0});
            // Mirrors the rule that a delete out of range does nothing, so the count only drops
            // when a line really goes.
            if (nIndex >= 0 && nIndex < nCount)
                --nCount;
        }
        // Rounds 0, 7, 14, 21, 28 and 35 end with a delete of -1, so a run of deletes closes with
        // an index that names nothing.
        if (nRound % 7 == 0)
            op(CBuildOp::deleteline, {-1, 0, 0, 0});
    }

    CKestrovaDoc streamed;
    // All the operations go in as one list, which lets runs of deletes be handled together. The
    // second document below gets the same list one call at a time and serves as the reference.
    QVERIFY(ApplyBuildOps(streamed, ops).Ok());
    CKestrovaDoc oneByOne;
    for (const CBuildOp& o : ops) {
        if (o.m_kind == CBuildOp::addline)
            oneByOne.AddLine(o.m_args[0], o.m_args[1], o.m_args[2], o.m_args[3]);
        else
            oneByOne.DeleteLine(o.m_args[0]);
    }
    QCOMPARE(streamed.GetLineCount(), oneByOne.GetLineCount());
    QCOMPARE(streamed.GetLineCount(), nCount);
    for (int i = 0; i < nCount; ++i) {
        const CLine& a = *streamed.GetLine(i);
        const CLine& b = *oneByOne.GetLine(i);
        QVERIFY2(a.m_x1 == b.m_x1 && a.m_y1 == b.m_y1 && a.m_x2 == b.m_x2 && a.m_y2 == b.m_y2,
                 qPrintable(QString::number(i)));
    }
    // The selected line is part of the result too: handling deletes together must leave the
    // selection where single deletes would.
    QCOMPARE(streamed.GetSelLine(), oneByOne.GetSelLine());
}

// A main function without a graphical application, so the tests run where there is no display. The
// moc file included after it belongs to the Q_OBJECT class above, which is declared in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"

void TestCli::galleryEntriesAreWhatTheirScriptsDraw()
{
    // Every entry shipped is built from its script to the very bytes shipped, in the source tree
    // and in the copy the programs find; passes the strict check; and draws something no other
    // entry draws (the same segments in another order count as the same drawing).
    const QDir source(QStringLiteral(KESTROVA_SOURCE_DIR "/gallery"));
    // The path is taken from the folder of the programs, where a copy of the gallery lies beside
    // them under share.
    const QDir shipped(QStringLiteral(KESTROVA_BIN_DIR "/../share/kestrova/gallery"));
    const QStringList scripts = source.entryList({QStringLiteral("*.ops")}, QDir::Files, QDir::Name);
    QVERIFY2(scripts.size() >= 12, qPrintable(QString::number(scripts.size())));
    // Equal counts together with the comparison by name in the loop mean that each script has its
    // gunsight in both places and that no gunsight is there without a script.
    QCOMPARE(source.entryList({QStringLiteral("*.gst")}, QDir::Files).size(), scripts.size());
    QCOMPARE(shipped.entryList({QStringLiteral("*.gst")}, QDir::Files).size(), scripts.size());
    // Small letters and digits in groups joined by single dashes, as in "mk8-navy". A dash at
    // either end, two in a row, a space or a capital is refused.
    const QRegularExpression plainName(QStringLiteral("^[a-z0-9]+(-[a-z0-9]+)*$"));
    QMap<QByteArray, QString> drawings;
    for (const QString& strScript : scripts) {
        const QString strName = QFileInfo(strScript).completeBaseName();
        QVERIFY2(plainName.match(strName).hasMatch(), qPrintable(strName));
        const QByteArray ops = ReadAll(source.filePath(strScript));
        QVERIFY2(ops.contains("\n# title: ") || ops.startsWith("# title: "), qPrintable(strName));
        const qsizetype nNote = ops.indexOf("# note: ");
        QVERIFY2(nNote >= 0, qPrintable(strName));
        // Looks only at the note's own line, from "# note: " up to the next line feed, so the
        // words cannot come from another comment of the script.
        QVERIFY2(ops.mid(nNote, ops.indexOf('\n', nNote) - nNote).contains("the project's choice"),
                 qPrintable(strName));

        const CRun build = Run({QStringLiteral("build")}, ops);
        QVERIFY2(build.m_nExit == 0, build.m_err.constData());
        QVERIFY2(build.m_out == ReadAll(source.filePath(strName + ".gst")), qPrintable(strName));
        QVERIFY2(build.m_out == ReadAll(shipped.filePath(strName + ".gst")), qPrintable(strName));

        const CRun check = Run(
            {QStringLiteral("check"), QStringLiteral("--strict"), shipped.filePath(strName + ".gst")});
        // Not only status 0 but no output at all: an entry may not have a single warning.
        QVERIFY2(check.m_nExit == 0 && check.m_out.isEmpty(), qPrintable(strName + ": " + check.m_out));

        QByteArrayList segments = build.m_out.split('\n');
        // The first line is the count. With it gone and the rest sorted, two entries with the same
        // segments in another order give the same key and are reported with both names.
        segments.removeFirst();
        std::sort(segments.begin(), segments.end());
        const QByteArray drawing = segments.join('\n');
        QVERIFY2(!drawings.contains(drawing),
                 qPrintable(strName + " draws what " + drawings.value(drawing) + " draws"));
        drawings.insert(drawing, strName);
    }
}

void TestCli::galleryListsAndWritesEntries()
{
    const CRun list = Run({QStringLiteral("gallery")});
    QCOMPARE(list.m_nExit, 0);
    QCOMPARE(list.m_err, QByteArray());
    // Trimming removes the last line feed, which would otherwise give an empty line at the end and
    // make the number of lines one too large.
    const QByteArrayList lines = list.m_out.trimmed().split('\n');
    const QDir source(QStringLiteral(KESTROVA_SOURCE_DIR "/gallery"));
    QCOMPARE(lines.size(), source.entryList({QStringLiteral("*.gst")}, QDir::Files).size());
    // Name, segments, circles and title, in the order of the names.
    const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Splitting at runs of blanks checks the fields without their padding; the words of the title
    // come apart with them. The line looked for below checks the exact columns.
    QCOMPARE(QString::fromUtf8(lines.first()).split(blanks),
             QStringList({"chevron", "9", "0", "Chevron", "and", "dot"}));
    QVERIFY(lines.contains(QByteArray("mk8-navy        74   1  Mk 8-style ring inside a ring of ticks")));

    const QString strOut = m_dir.filePath(QStringLiteral("from-gallery.gst"));
    QCOMPARE(Run({"gallery", "revi-c12d", "-o", strOut}).m_nExit, 0);
    QCOMPARE(ReadAll(strOut), ReadAll(source.filePath("revi-c12d.gst")));

    // A folder of the designer's own: its files after the gallery's, named after themselves.
    QTemporaryDir own;
    QVERIFY(QFile::copy(kExample, own.filePath("my sight.gst")));
    const CRun withOwn = Run({"gallery", "--folder", own.path()});
    QCOMPARE(withOwn.m_nExit, 0);
    // The example counts as 2 segments and 1 circle: its 36 ticks belong to the circle and are not
    // in the first number. Without a title of its own, the entry shows its file name twice.
    QVERIFY2(withOwn.m_out.endsWith("my sight         2   1  my sight\n"), withOwn.m_out.constData());
    QCOMPARE(Run({"gallery", "my sight", "--folder", own.path(), "-o", strOut}).m_nExit, 0);
    // The file comes out byte for byte. Reading and saving it, as install does, would have turned
    // the order of its plain segments around.
    QCOMPARE(ReadAll(strOut), ReadAll(kExample));

    const CRun unknown = Run({"gallery", "no-such-sight", "-o", strOut});
    QCOMPARE(unknown.m_nExit, 2);
    QVERIFY(unknown.m_err.contains("no entry 'no-such-sight'"));
    // Naming an entry without saying where to write it is a wrong call, even though the entry
    // exists.
    QCOMPARE(Run({"gallery", "revi-c12d"}).m_nExit, 2);
}

void TestCli::installForAPlane()
{
    QTemporaryDir dir;
    const QString strWB = dir.filePath("wb");
    QVERIFY(QDir().mkdir(strWB));
    // Only the 640 file of the plane exists before, with contents no install would write. It must
    // turn up in the backup unchanged, while the 1024 file is made new.
    const QByteArray old = "1\r\n-7,-7,7,7\r\n! the player's own\r\nCIRCLES= 0,LINES_EACH= 0\r\n";
    {
        QFile file(strWB + "/p381.gst");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // What the default install writes is what each of the plane's files gets.
    QCOMPARE(Run({"install", kExample, "--wbdir", strWB}).m_nExit, 0);
    // Taken from the default just installed and not from the example file, because an install
    // saves the gunsight as read, with its plain segments in reverse order.
    const QByteArray installed = ReadAll(strWB + "/defgst1.gst");
    QVERIFY(!installed.isEmpty());

    CRun run = Run({"install", kExample, "--plane", "p38", "--wbdir", strWB});
    QVERIFY2(run.m_nExit == 0, run.m_err.constData());
    QVERIFY(run.m_out.contains("changed: " + QFile::encodeName(QDir::toNativeSeparators(strWB + "/p381.gst"))));
    QCOMPARE(ReadAll(strWB + "/p381.gst"), installed);
    // For both resolutions the file name is the plane's name and one digit: p381.gst for 640 and
    // p383.gst for 1024, the same digits as in defgst1.gst and defgst3.gst.
    QCOMPARE(ReadAll(strWB + "/p383.gst"), installed);
    QCOMPARE(ReadAll(strWB + "/p381_bak.gst"), old);
    QCOMPARE(ReadAll(strWB + "/p381_orig.gst"), old);

    // One resolution only; the listing names every plane's files.
    QCOMPARE(Run({"install", kExample, "--plane", "Spit9", "--resolution", "640", "--wbdir", strWB}).m_nExit, 0);
    QVERIFY(QFile::exists(strWB + "/Spit91.gst"));
    QVERIFY(!QFile::exists(strWB + "/Spit93.gst"));
    run = Run({"install", "--planes", "--wbdir", strWB});
    QCOMPARE(run.m_nExit, 0);
    // Backups, copies of the original and the default sight are in the folder too, but are not
    // listed. p38 comes before Spit9, so letter case does not decide the order.
    QCOMPARE(run.m_out, QByteArray("p38 640:p381.gst 1024:p383.gst\nSpit9 640:Spit91.gst\n"));

    // Removed, the plane's files are its backups and the plane flies the default.
    run = Run({"install", "--remove", "--plane", "p38", "--wbdir", strWB});
    QVERIFY2(run.m_nExit == 0, run.m_err.constData());
    QVERIFY(!QFile::exists(strWB + "/p381.gst"));
    QVERIFY(!QFile::exists(strWB + "/p383.gst"));
    // Removing moves the file to the backup, so the backup now holds the installed gunsight where
    // it held the player's old one before. The default sight is not touched.
    QCOMPARE(ReadAll(strWB + "/p381_bak.gst"), installed);
    QCOMPARE(ReadAll(strWB + "/p383_bak.gst"), installed);
    QCOMPARE(ReadAll(strWB + "/defgst1.gst"), installed);
    QCOMPARE(Run({"install", "--planes", "--wbdir", strWB}).m_out, QByteArray("Spit9 640:Spit91.gst\n"));
}

void TestCli::installForAPlaneRefuses_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("err");
    // Shared by the rows for a dash, an extension and a path. The name becomes part of a file
    // name, so "../p38" would otherwise write outside the Warbirds folder.
    const QByteArray notPlain = "is not a plane's art-file name";
    QTest::newRow("a dash") << QStringList{kExample, "--plane", "p-38"} << notPlain;
    QTest::newRow("an extension") << QStringList{kExample, "--plane", "p38.gst"} << notPlain;
    QTest::newRow("a folder") << QStringList{kExample, "--plane", "../p38"} << notPlain;
    QTest::newRow("empty") << QStringList{kExample, "--plane", ""}
                           << QByteArray("Please enter the plane's art-file name");
    // Written in capitals on purpose: the stem of the default files is refused in any letter case,
    // since such a name would mean the defaults and not a plane.
    QTest::newRow("the defaults' stem") << QStringList{kExample, "--plane", "DEFGST"}
                                        << QByteArray("defgst names the default sight");
    QTest::newRow("no such resolution") << QStringList{kExample, "--plane", "p38", "--resolution", "800"}
                                        << QByteArray("--resolution is 640 or 1024, not '800'");
    QTest::newRow("remove with a file") << QStringList{kExample, "--plane", "p38", "--remove"}
                                        << QByteArray("--remove takes no FILE");
    QTest::newRow("remove without a plane") << QStringList{"--remove"} << QByteArray("need --plane NAME");
}

void TestCli::installForAPlaneRefuses()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, err);
    QTemporaryDir dir;
    // The folder is real and the example can be read, so a refusal can only come from the
    // arguments in the row.
    const CRun run = Run(QStringList{"install"} + args + QStringList{"--wbdir", dir.path()});
    QCOMPARE(run.m_nExit, 2);
    QVERIFY2(run.m_err.contains(err), run.m_err.constData());
    // Nothing at all may be in the folder afterwards, neither a gunsight nor a marker nor a
    // subfolder: the arguments are judged before anything is written.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}
