// The .gst reader and writer, on real files.

#include "doc/docpaths.h"
#include "doc/docwrite.h"
#include "doc/gunsight/gstparse.h"
#include "doc/kestrovadoc.h"

#include "support/docstate.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <functional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {
// Reads the fixture afresh from the test data folder on each call. TEST_DATA_DIR has to be a
// string literal, since it is joined to the file name at compile time.
QByteArray Example() { return ReadAll(QStringLiteral(TEST_DATA_DIR "/example.gst")); }

// The document the example file was written from.
void BuildExample(CKestrovaDoc& doc)
{
    // The origin has to be set before the circle is added: with it at 200,150 a circle added at
    // 200,150 is stored with centre 0,0, which is what readsExample expects. The segments keep the
    // coordinates they are given here.
    doc.SetOriginX(200);
    doc.SetOriginY(150);
    doc.AddLine(-10, 0, -5, 0);
    doc.AddLine(5, 0, 10, 0);
    doc.AddCircle(200, 150, 20, 1);
}

// A selection no read sets, to show that reading leaves it alone.
constexpr int kSelUnchanged = 5;

// The end points in the order the file has them on a line, so a segment can be compared with a
// literal list.
QList<int> Values(const CLine* pLine) { return {pLine->GetX1(), pLine->GetY1(), pLine->GetX2(), pLine->GetY2()}; }

// Compares ticks pairwise in their stored order, so the same ticks in another order count as
// different. The counts are compared first because the loop indexes both circles by the count of
// a.
bool SameTicks(const CCircle& a, const CCircle& b)
{
    if (a.GetNumTicks() != b.GetNumTicks())
        return false;
    for (int i = 0; i < a.GetNumTicks(); ++i)
        if (Values(a.GetTick(i)) != Values(b.GetTick(i)))
            return false;
    return true;
}

// Runs fn where file permissions hold. Root ignores them, so there a child process drops to the
// unprivileged user first. Returns fn's result, or -1 when it could not run.
int RunWithPermissions(const std::function<bool()>& fn)
{
#ifndef Q_OS_UNIX
    return fn() ? 1 : 0;
#else
    if (geteuid() != 0)
        return fn() ? 1 : 0;
    // Under root fn runs in a forked copy of the process. What it changes in captured objects is
    // lost with the child; the parent sees its effects on files and a yes or no. Callers must
    // therefore check files, or work out the answer inside fn.
    const pid_t pid = fork();
    if (pid == 0) {
        // The group goes first: once the user id is no longer root, the process may not change its
        // group any more.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(3);
        // An exception must not climb out of here, or the child would go on running the tests as a
        // second copy. _exit also skips static destructors and exit handlers, which belong to the
        // parent. Statuses 2 and 3 lie above the two results of fn, so the parent turns them into
        // -1.
        try {
            _exit(fn() ? 1 : 0);
        } catch (...) {
            _exit(2);
        }
    }
    int nStatus = 0;
    // The failed fork is tested first, because waitpid with -1 would wait for whichever child ends
    // next. A child ended by a signal, or with a status above 1, gives no result either.
    if (pid < 0 || waitpid(pid, &nStatus, 0) != pid || !WIFEXITED(nStatus) || WEXITSTATUS(nStatus) > 1)
        return -1;
    return WEXITSTATUS(nStatus);
#endif
}

#ifdef Q_OS_UNIX
// Files may not grow beyond nBytes while this lives; a larger write fails instead of
// stopping the process.
class CFileSizeLimit {
public:
    // Ignoring SIGXFSZ makes an oversized write return an error instead of ending the process, so
    // that is done before the limit drops. Only the soft limit is lowered; the hard one stays as
    // it was, so that an ordinary user can raise the soft limit again. Both settings hold for the
    // whole process.
    explicit CFileSizeLimit(rlim_t nBytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = nBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the constructor in reverse: the limit is lifted before the signal gets its old
    // handler back, so at no point can a low limit meet a handler that ends the process.
    ~CFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    // Holds the soft and the hard limit found at construction; the destructor puts this pair back.
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};
#endif
}  // namespace

// Checks the gunsight reader and writer from single line parsers up to whole files, mostly by
// building a document, saving it, and reading the file back. Qt Test runs the private slots; one
// whose name ends in _data supplies the rows for the slot without that ending, and init runs
// before every row. The temporary folder is shared by the whole run, so files from earlier tests
// may still be there. Tests that list a whole folder, or need odd permissions, make a folder of
// their own.
class TestGunsightFile : public QObject {
    Q_OBJECT
private slots:
    void init();

    void writesExampleByteForByte();
    void readsExample();
    void parseFourInts_data();
    void parseFourInts();
    void parseCircleLine_data();
    void parseCircleLine();
    void parseTrailer_data();
    void parseTrailer();
    void writesEdgeDocuments_data();
    void writesEdgeDocuments();
    void roundTrip_data();
    void roundTrip();
    void counterFollowsRead();
    void read_data();
    void read();
    void readLeavesUnreadableFileAlone();
    void mixedTickCountsKeepCountAndDrawing();
    void mixedTickCountsKeepCountAndDrawing_data();
    void writableFileInLockedFolderIsWrittenInPlace();
    void saveKeepsOwnerAndGroup();
    void saveReplacesOnlyRegularFiles_data();
    void saveReplacesOnlyRegularFiles();
    void saveThroughLinksWritesWhatTheSystemResolves_data();
    void saveThroughLinksWritesWhatTheSystemResolves();
    void writeToReadOnlyFileKeepsIt();
    void failedWriteKeepsOldFileAndThrows_data();
    void failedWriteKeepsOldFileAndThrows();
    void writeToMissingFolder();

private:
    QString Path(const QString& strName) const { return m_dir.filePath(strName); }
    // Puts the bytes through a real file and hands back the document read, or null.
    std::unique_ptr<CKestrovaDoc> ReadBytes(const QByteArray& data);

    // Made with the test object and deleted with it, so tests need not remove their files. That
    // deletion needs write access to the folders inside.
    QTemporaryDir m_dir;
};

void TestGunsightFile::init()
{
    QVERIFY(m_dir.isValid());
    // The save path is a global that a successful read sets. Without this a path left by one test
    // could satisfy the check in the next.
    g_strSavePath.clear();
}

// Null stands for a failed write of the input as well as a failed read. Each call overwrites the
// same in.gst, and read() relies on that name when it checks the save path.
std::unique_ptr<CKestrovaDoc> TestGunsightFile::ReadBytes(const QByteArray& data)
{
    const QString strPath = Path(QStringLiteral("in.gst"));
    auto pDoc = std::make_unique<CKestrovaDoc>();
    if (!WriteAll(strPath, data) || !pDoc->ReadGunsight(strPath))
        return nullptr;
    return pDoc;
}

void TestGunsightFile::writesExampleByteForByte()
{
    CKestrovaDoc doc;
    BuildExample(doc);
    // Building the document may mark it modified, so the flag is cleared here; the check after the
    // save then tells about the save alone.
    doc.SetModifiedFlag(false);
    const int nLastAdd = doc.GetLastAdd();
    const QString strPath = Path(QStringLiteral("example.gst"));
    QVERIFY(doc.WriteGunsight(strPath));
    QCOMPARE(ReadAll(strPath), Example());
    // The 44 line ends are 1 count line, 38 segments (2 plain and 36 ticks), 3 comment lines, 1
    // circle line and 1 trailer. This also shows that the fixture still has its CR LF ends, which
    // a text conversion on checkout would change.
    QCOMPARE(Example().count("\r\n"), 44);
    // Writing changes nothing of the document.
    QVERIFY(!doc.IsModified());
    QCOMPARE(doc.GetLastAdd(), nLastAdd);
}

void TestGunsightFile::readsExample()
{
    const QString strPath = QStringLiteral(TEST_DATA_DIR "/example.gst");
    CKestrovaDoc doc;
    doc.SetSelLine(kSelUnchanged);
    QVERIFY(doc.ReadGunsight(strPath));
    QCOMPARE(g_strSavePath, strPath);

    // The plain segments come back in the reverse of the order they were added in.
    QCOMPARE(doc.GetLineCount(), 2);
    // The writer puts out the last added segment first and the reader keeps the order of the file,
    // so the segment added second has index 0.
    QCOMPARE(Values(doc.GetLine(0)), (QList<int>{5, 0, 10, 0}));
    QCOMPARE(Values(doc.GetLine(1)), (QList<int>{-10, 0, -5, 0}));
    QCOMPARE(doc.GetCircleCount(), 1);
    const CCircle& circle = *doc.GetCircle(0);
    // The centre is 0,0 rather than 200,150 because the file holds it relative to the origin.
    QCOMPARE((QList<int>{circle.GetNumber(), circle.GetX(), circle.GetY(), circle.GetR()}), (QList<int>{1, 0, 0, 20}));
    CKestrovaDoc built;
    BuildExample(built);
    // The ticks taken from the file must equal those AddCircle computes for the same circle.
    QVERIFY(SameTicks(circle, *built.GetCircle(0)));

    QCOMPARE(doc.GetCircleCounter(), 1);
    // The last-add kind is addLine after this read, although the file holds a circle too.
    QCOMPARE(doc.GetLastAdd(), int(CKestrovaDoc::addLine));
    QCOMPARE(doc.GetSelLine(), kSelUnchanged);
    QVERIFY(doc.IsModified());  // the Open command clears it afterwards
}

// A field counts as one of the first three only if a comma ends it; whatever text is left becomes
// the fourth. That is why "1,2" gives 1,0,0,2 and a lone "7" ends up in the last place, with 0 for
// the fields not there.
void TestGunsightFile::parseFourInts_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QList<int>>("fields");
    QTest::newRow("four") << QByteArray("1,2,3,4") << QList<int>{1, 2, 3, 4};
    QTest::newRow("five: the fourth field is 4,5") << QByteArray("1,2,3,4,5") << QList<int>{1, 2, 3, 4};
    QTest::newRow("two") << QByteArray("1,2") << QList<int>{1, 0, 0, 2};
    QTest::newRow("one") << QByteArray("7") << QList<int>{0, 0, 0, 7};
    QTest::newRow("empty") << QByteArray("") << QList<int>{0, 0, 0, 0};
    // Leading blanks and tabs are skipped, a plus or minus sign is taken, and the number ends at
    // the first other character, so " 5x" is 5.
    QTest::newRow("blanks, tabs and signs") << QByteArray(" -3,\t+4, 5x,-0") << QList<int>{-3, 4, 5, 0};
    QTest::newRow("not numbers") << QByteArray("! This is,a,comment,line") << QList<int>{0, 0, 0, 0};
    // The first two values lie outside int and are held at its limits; the last two are the limits
    // themselves and must come through unchanged.
    QTest::newRow("beyond int saturates") << QByteArray("99999999999,-99999999999,2147483647,-2147483648")
                                          << QList<int>{INT_MAX, INT_MIN, INT_MAX, INT_MIN};
}

void TestGunsightFile::parseFourInts()
{
    QFETCH(QByteArray, line);
    // The view is built from pointer and length and points into the fetched array, which has to
    // outlive the call.
    const std::array<int, 4> f = ParseFourInts(std::string_view(line.constData(), std::size_t(line.size())));
    QTEST((QList<int>{f[0], f[1], f[2], f[3]}), "fields");
}

// The number comes from the digits after CIRCLE, not from the position of the line, so CIRCLE12
// gives 12 even as the first circle. The values after the equals sign are centre x, centre y and
// radius, with padding blanks allowed and negative values kept.
void TestGunsightFile::parseCircleLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QList<int>>("circle");  // number, x, y, r
    QTest::newRow("as written") << QByteArray("CIRCLE1= 0, 0,20") << QList<int>{1, 0, 0, 20};
    QTest::newRow("negative centre") << QByteArray("CIRCLE2=-5,12,30") << QList<int>{2, -5, 12, 30};
    QTest::newRow("wide values") << QByteArray("CIRCLE12=123,-45,-7") << QList<int>{12, 123, -45, -7};
    // With no equals sign the same digits serve twice, as number and as radius, and the centre is
    // 0,0.
    QTest::newRow("no equals sign") << QByteArray("CIRCLE3") << QList<int>{3, 0, 0, 3};
}

void TestGunsightFile::parseCircleLine()
{
    QFETCH(QByteArray, line);
    CKestrovaDoc doc;
    doc.ParseCircleLine(std::string_view(line.constData(), std::size_t(line.size())));
    QCOMPARE(doc.GetCircleCount(), 1);
    const CCircle& c = *doc.GetCircle(0);
    QTEST((QList<int>{c.GetNumber(), c.GetX(), c.GetY(), c.GetR()}), "circle");
    // A circle line brings no ticks. They stand among the segments higher up in the file and are
    // attached by the whole-file read.
    QCOMPARE(c.GetNumTicks(), 0);
}

// Both keys and the comma must match exactly, or the line is no trailer and both counts stay 0.
// Only the numbers may vary in width: " 1" is padded to two places, while 100 takes three.
void TestGunsightFile::parseTrailer_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("recognised");
    QTest::addColumn<int>("circles");
    QTest::addColumn<int>("linesEach");
    QTest::newRow("as written") << QByteArray("CIRCLES= 1,LINES_EACH=36") << true << 1 << 36;
    QTest::newRow("none") << QByteArray("CIRCLES= 0,LINES_EACH= 0") << true << 0 << 0;
    QTest::newRow("three digits") << QByteArray("CIRCLES=100,LINES_EACH=36") << true << 100 << 36;
    QTest::newRow("blank before =") << QByteArray("CIRCLES = 1,LINES_EACH=36") << false << 0 << 0;
    QTest::newRow("other key") << QByteArray("CIRCLES= 1,LINES=36") << false << 0 << 0;
    QTest::newRow("no comma") << QByteArray("CIRCLES= 1 LINES_EACH=36") << false << 0 << 0;
}

void TestGunsightFile::parseTrailer()
{
    QFETCH(QByteArray, line);
    const CGstTrailer t = ParseTrailer(std::string_view(line.constData(), std::size_t(line.size())));
    QTEST(t.m_bRecognised, "recognised");
    QTEST(t.m_nCircles, "circles");
    QTEST(t.m_nLinesEach, "linesEach");
}

void TestGunsightFile::writesEdgeDocuments_data()
{
    QTest::addColumn<bool>("withLines");
    QTest::addColumn<bool>("withCircle");
    QTest::addColumn<QByteArray>("expected");
    // The first tick starts on the circle at 20,0 and runs inwards to 17,0, for radius 20 and a
    // stored centre of 0,0.
    const QByteArray firstTick = "20,0,17,0\r\n";
    const QByteArray tail = "! This is a KestrovaV2.6b generated gunsight file.\r\n"
                            "! Please do not erase the lines below. They are used\r\n"
                            "! to make it easier to edit circles in the Kestrova editor.\r\n";
    // A document with nothing in it gives an empty file, without even a count line or a trailer.
    QTest::newRow("empty: 0 bytes") << false << false << QByteArray();
    // Without circles the comments and the trailer are still written, with both numbers 0. The
    // segment added second comes first.
    QTest::newRow("only segments") << true << false
                                   << QByteArray("2\r\n5,0,10,0\r\n-10,0,-5,0\r\n" + tail +
                                                 "CIRCLES= 0,LINES_EACH= 0\r\n");
    // This row holds just the start of the file. The count of 36 is made up of ticks alone, and no
    // blank or plain segment stands before the first of them.
    QTest::newRow("only a circle: first tick on line 2") << false << true << QByteArray("36\r\n" + firstTick);
}

void TestGunsightFile::writesEdgeDocuments()
{
    QFETCH(bool, withLines);
    QFETCH(bool, withCircle);
    QFETCH(QByteArray, expected);
    CKestrovaDoc doc;
    doc.SetOriginX(200);
    doc.SetOriginY(150);
    if (withLines) {
        doc.AddLine(-10, 0, -5, 0);
        doc.AddLine(5, 0, 10, 0);
    }
    if (withCircle)
        doc.AddCircle(200, 150, 20, 1);
    const QString strPath = Path(QStringLiteral("edge.gst"));
    // An older file is put there first, so the empty document must really leave 0 bytes and not
    // the old text.
    QVERIFY(WriteAll(strPath, "old contents"));
    QVERIFY(doc.WriteGunsight(strPath));
    const QByteArray written = ReadAll(strPath);
    // With a circle the expected bytes are a prefix, so comparing the whole file would fail.
    if (withCircle)
        QVERIFY(written.startsWith(expected));
    else
        QCOMPARE(written, expected);

    CKestrovaDoc back;
    // Each of these files, the one of 0 bytes included, must also be accepted by the reader.
    QVERIFY(back.ReadGunsight(strPath));
    QCOMPARE(back.GetLineCount(), doc.GetLineCount());
    QCOMPARE(back.GetCircleCount(), doc.GetCircleCount());
}

// The rows lie on both sides of the step from two to three digits in the trailer. At 36 ticks a
// circle, 250 circles also make a file of 9000 ticks.
void TestGunsightFile::roundTrip_data()
{
    QTest::addColumn<int>("circles");
    QTest::newRow("99 circles") << 99;
    QTest::newRow("100 circles: a wider trailer") << 100;
    QTest::newRow("250 circles") << 250;
}

void TestGunsightFile::roundTrip()
{
    QFETCH(int, circles);
    CKestrovaDoc doc;
    doc.SetOriginX(370);
    doc.SetOriginY(127);
    // The formulas mix signs and widths: i = 2 gives -2,6,-6,-97.
    for (int i = 0; i < 5; ++i)
        doc.AddLine(-i, i * 3, i * 7 - 20, -99 + i);
    // The radii run from -10 through 0 to 39, so negative and zero radii must survive the trip as
    // well.
    for (int i = 0; i < circles; ++i)
        doc.AddCircle(300 + i % 140, 60 + (i * 7) % 130, (i % 50) - 10, 1 + i % 5);
    const QString strPath = Path(QStringLiteral("round.gst"));
    QVERIFY(doc.WriteGunsight(strPath));

    CKestrovaDoc back;
    QVERIFY(back.ReadGunsight(strPath));
    QCOMPARE(back.GetLineCount(), 5);
    // One save and read turns the plain segments round, so index i matches 4 - i.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(Values(back.GetLine(i)), Values(doc.GetLine(4 - i)));
    QCOMPARE(back.GetCircleCount(), circles);
    for (int i = 0; i < circles; ++i) {
        const CCircle& a = *doc.GetCircle(i);
        const CCircle& b = *back.GetCircle(i);
        // Circles, unlike plain segments, keep their order, and circle i carries the number i + 1.
        QCOMPARE((QList<int>{b.GetNumber(), b.GetX(), b.GetY(), b.GetR()}),
                 (QList<int>{i + 1, a.GetX(), a.GetY(), a.GetR()}));
        QVERIFY(SameTicks(a, b));
    }
    QCOMPARE(back.GetCircleCounter(), circles);

    // Written again, the file is the same but for the order of the plain segments.
    const QString strAgain = Path(QStringLiteral("again.gst"));
    QVERIFY(back.WriteGunsight(strAgain));
    CKestrovaDoc third;
    QVERIFY(third.ReadGunsight(strAgain));
    // Each save reverses the plain segments. The first file holds them as 4 to 0, the second as 0
    // to 4, and this third save as 4 to 0 again, so its bytes can be compared with those of the
    // first.
    QVERIFY(third.WriteGunsight(strAgain));
    QCOMPARE(ReadAll(strAgain), ReadAll(strPath));
}

void TestGunsightFile::counterFollowsRead()
{
    CKestrovaDoc doc;
    for (int i = 0; i < 3; ++i)
        doc.AddCircle(0, 0, 10 + i, 1);
    const QString strPath = Path(QStringLiteral("three.gst"));
    QVERIFY(doc.WriteGunsight(strPath));
    CKestrovaDoc back;
    // A stale counter of 40 shows that the read sets the value from the file instead of adding to
    // it or leaving it.
    CKestrovaDocState::SetCircleCounter(back, 40);
    QVERIFY(back.ReadGunsight(strPath));
    QCOMPARE(back.GetCircleCounter(), 3);
    back.AddCircle(0, 0, 30, 1);
    // The next circle is number 4, following the three that were read; with the stale counter it
    // would have been 41.
    QCOMPARE(back.GetCircle(3)->GetNumber(), 4);
    QCOMPARE(back.GetCircle(3)->GetNumTicks(), 36);
    QCOMPARE(back.GetLastAdd(), int(CKestrovaDoc::addCircle));
}

void TestGunsightFile::read_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("circles");
    QTest::addColumn<int>("ticks");  // of each circle read
    QTest::addColumn<QList<int>>("firstLine");

    const QByteArray example = Example();
    QByteArray bareLf = example;
    bareLf.replace("\r\n", "\n");
    // Cuts the trailer off but keeps the CIRCLE1 line before it, so rows can append a trailer of
    // their own.
    const QByteArray exampleNoTrailer = example.left(example.lastIndexOf("CIRCLES="));
    const QList<int> first{5, 0, 10, 0};
    const QList<int> none;

    // Short files read like any other.
    QTest::newRow("0 bytes: empty document") << QByteArray() << 0 << 0 << 0 << none;
    QTest::newRow("count and one short segment")
        << QByteArray("1\r\n1,2,3,4\r\n") << 1 << 0 << 0 << QList<int>{1, 2, 3, 4};
    QTest::newRow("same, padded past 26 bytes")
        << QByteArray("1\r\n1,2,3,4\r\n! padding comment\r\n! more\r\n") << 1 << 0 << 0 << QList<int>{1, 2, 3, 4};
    // The last line counts even when the file ends without a line end.
    QTest::newRow("no line end at all") << QByteArray("1\r\n-1,-2,-3,-4") << 1 << 0 << 0 << QList<int>{-1, -2, -3, -4};

    // The trailer is the last line that is not empty.
    QTest::newRow("as written") << example << 2 << 1 << 36 << first;
    QTest::newRow("bare line feeds") << bareLf << 2 << 1 << 36 << first;
    QTest::newRow("empty lines after the trailer") << example + "\r\n\n\r\n" << 2 << 1 << 36 << first;
    QTest::newRow("blanks and tabs after the trailer") << example + " \t \r\n\t\n  \r\n" << 2 << 1 << 36 << first;
    // The trailer is never read as a circle; one that announces more circles than there are
    // gets the circles there, with their ticks, so the file reads as it was written.
    QTest::newRow("more circles announced than present") << exampleNoTrailer + "CIRCLES= 2,LINES_EACH=36\r\n"
                                                         << 2 << 1 << 36 << first;
    // Three digits, as a file with 100 circles would have; 001 is still the value 1.
    QTest::newRow("100 circles' trailer width") << exampleNoTrailer + "CIRCLES=001,LINES_EACH=36\r\n"
                                                << 2 << 1 << 36 << first;
    // The last line with text is now "x", so the trailer above it is not looked at and the ticks
    // come in as plain segments.
    QTest::newRow("text after the trailer hides it") << example + "x\r\n" << 38 << 0 << 0 << first;
    QTest::newRow("no trailer") << exampleNoTrailer << 38 << 0 << 0 << first;
    QTest::newRow("unrecognised key") << exampleNoTrailer + "CIRCLES = 1,LINES_EACH=36\r\n" << 38 << 0 << 0 << first;
    // A well-formed trailer is not enough: without a line for circle 1 the file is read as one
    // without circles.
    QTest::newRow("circles announced, no CIRCLE1 line")
        << QByteArray(example).replace("CIRCLE1=", "CIRCLEX=") << 38 << 0 << 0 << first;

    // Reading stops at the end of the file.
    QTest::newRow("count beyond the lines") << QByteArray("5\r\n1,2,3,4\r\n") << 1 << 0 << 0 << QList<int>{1, 2, 3, 4};
    // The count is an upper bound for the loop, not an amount to expect; two lines are there, so
    // two segments are read.
    QTest::newRow("count 2147483647") << QByteArray("2147483647\n1,2,3,4\n5,6,7,8\n") << 2 << 0 << 0
                                      << QList<int>{1, 2, 3, 4};
    // The sum asks for 100 - 36 = 64 plain segments, but only 43 lines follow the count. All of
    // them are used up as segments, comment, circle and trailer lines included, which leaves the
    // circle without ticks.
    QTest::newRow("count beyond, with circles: the rest read as segments")
        << QByteArray(example).replace("38\r\n", "100\r\n") << 43 << 1 << 0 << first;
    // Lines past the count are not segments, so the second one is dropped.
    QTest::newRow("count below the lines")
        << QByteArray("1\r\n1,2,3,4\r\n5,6,7,8\r\n") << 1 << 0 << 0 << QList<int>{1, 2, 3, 4};
    // The ticks announced far exceed the count of 38, so nothing remains for plain segments. How
    // many ticks the circle gets is left open.
    QTest::newRow("huge counts in the trailer") << exampleNoTrailer + "CIRCLES=2147483647,LINES_EACH=2147483647\r\n"
                                                << 0 << 1 << -1 << none;
    // Here 38 - (-2147483648) is 2147483686, more than an int can hold. As in the row with count
    // 100, the 43 lines all become plain segments.
    QTest::newRow("huge negative ticks each") << exampleNoTrailer + "CIRCLES= 1,LINES_EACH=-2147483648\r\n"
                                              << 43 << 1 << 0 << first;
}

void TestGunsightFile::read()
{
    QFETCH(QByteArray, data);
    QFETCH(int, ticks);
    QFETCH(QList<int>, firstLine);
    const std::unique_ptr<CKestrovaDoc> pDoc = ReadBytes(data);
    QVERIFY(pDoc);
    QCOMPARE(g_strSavePath, Path(QStringLiteral("in.gst")));
    QTEST(pDoc->GetLineCount(), "lines");
    QTEST(pDoc->GetCircleCount(), "circles");
    // In every row the counter must equal the number of circles really read, not the number the
    // trailer announces.
    QCOMPARE(pDoc->GetCircleCounter(), pDoc->GetCircleCount());
    // Rows with -1 skip this check; in the others all circles must have the same number of ticks.
    if (ticks >= 0)
        for (int i = 0; i < pDoc->GetCircleCount(); ++i)
            QCOMPARE(pDoc->GetCircle(i)->GetNumTicks(), ticks);
    if (!firstLine.isEmpty())
        QCOMPARE(Values(pDoc->GetLine(0)), firstLine);
}

void TestGunsightFile::readLeavesUnreadableFileAlone()
{
    // A path that is not empty shows whether a failed read touches it; after init alone it would
    // be empty either way.
    g_strSavePath = QStringLiteral("earlier.gst");
    CKestrovaDoc doc;
    QVERIFY(!doc.ReadGunsight(Path(QStringLiteral("missing.gst"))));
    // The folder exists but cannot be read as a file, a different failure from the missing name
    // above.
    QVERIFY(!doc.ReadGunsight(m_dir.path()));
    QCOMPARE(g_strSavePath, QStringLiteral("earlier.gst"));
    QCOMPARE(doc.GetLineCount(), 0);
    QVERIFY(!doc.IsModified());
}

void TestGunsightFile::mixedTickCountsKeepCountAndDrawing()
{
    // A circle of 10 ticks read from a file, then one of 36 made in the editor, in either order:
    // the file has one tick count, so the circle that does not match circle 0 is written with
    // the plain segments. Nothing is lost from the drawing and nothing is added to it.
    QFETCH(bool, bReadFirst);
    // Makes the same circle by hand that the other row reads from a file: AppendCircle adds it
    // without ticks, and the ten ticks then go to the last circle, which is the new one.
    const auto addFileCircle = [](CKestrovaDoc& doc) {
        doc.AppendCircle(1, 5, 5, 5);
        for (int i = 0; i < 10; ++i)
            doc.GetCircle(doc.GetCircleCount() - 1)->AddTick(i, 0, i, 1);
    };
    auto pDoc = std::make_unique<CKestrovaDoc>();
    if (bReadFirst) {
        QByteArray data = "10\r\n";
        for (int i = 0; i < 10; ++i)
            data += QByteArray::number(i) + ",0," + QByteArray::number(i) + ",1\r\n";
        // The count of 10 equals the ticks the trailer announces, so the input has no plain
        // segments.
        data += "CIRCLE1= 5, 5, 5\r\nCIRCLES= 1,LINES_EACH=10\r\n";
        pDoc = ReadBytes(data);
        QVERIFY(pDoc);
        QCOMPARE(pDoc->GetCircleCount(), 1);
    }
    pDoc->AddLine(1, 1, 2, 2);
    pDoc->AddCircle(0, 0, 20, 1);
    if (!bReadFirst)
        addFileCircle(*pDoc);
    // Circle 0 sets the tick count for the file: 10 when the file's circle came first, 36
    // otherwise.
    const int nKeptTicks = pDoc->GetCircle(0)->GetNumTicks();

    // Flattens plain segments and ticks into one sorted list, so it does not matter which of the
    // two a segment is stored as or in what order. Duplicates stay in the list, so a segment lost
    // or written twice shows up.
    const auto drawing = [](const CKestrovaDoc& doc) {
        QList<QList<int>> segments;
        const auto add = [&](const CLine& l) { segments.append({l.GetX1(), l.GetY1(), l.GetX2(), l.GetY2()}); };
        for (int i = 0; i < doc.GetLineCount(); ++i)
            add(*doc.GetLine(i));
        for (int i = 0; i < doc.GetCircleCount(); ++i)
            for (int j = 0; j < doc.GetCircle(i)->GetNumTicks(); ++j)
                add(*doc.GetCircle(i)->GetTick(j));
        std::sort(segments.begin(), segments.end());
        return segments;
    };

    const QString strPath = Path(QStringLiteral("mixed.gst"));
    QVERIFY(pDoc->WriteGunsight(strPath));
    // Splitting at the line feed leaves the CR at the end of each piece. Index 0 is the count, 1
    // to 47 are segments, 48 to 50 comments, 51 the one circle line and 52 the trailer.
    const QList<QByteArray> lines = ReadAll(strPath).split('\n');
    // Every segment written is counted, so nothing after them is taken for one.
    QCOMPARE(lines[0], QByteArray("47\r"));
    QVERIFY(lines[48].startsWith("! This is"));
    QCOMPARE(lines[51], QByteArray(bReadFirst ? "CIRCLE1= 5, 5, 5\r" : "CIRCLE1= 0, 0,20\r"));
    QCOMPARE(lines[52], QByteArray(bReadFirst ? "CIRCLES= 1,LINES_EACH=10\r" : "CIRCLES= 1,LINES_EACH=36\r"));

    CKestrovaDoc back;
    QVERIFY(back.ReadGunsight(strPath));
    QCOMPARE(back.GetCircleCount(), 1);
    QCOMPARE(back.GetCircle(0)->GetNumTicks(), nKeptTicks);
    // The 47 segments are 1 plain, 10 and 36. Keeping the circle of 10 leaves 37 plain ones (1 +
    // 36); keeping the circle of 36 leaves 11 (1 + 10).
    QCOMPARE(back.GetLineCount(), 47 - nKeptTicks);
    QCOMPARE(drawing(back), drawing(*pDoc));
}

void TestGunsightFile::mixedTickCountsKeepCountAndDrawing_data()
{
    QTest::addColumn<bool>("bReadFirst");
    QTest::newRow("file's circle first") << true;
    QTest::newRow("new circle first") << false;
}

void TestGunsightFile::writableFileInLockedFolderIsWrittenInPlace()
{
#ifndef Q_OS_UNIX
    QSKIP("a folder's mode does not keep files from being made in it on Windows");
#else
    QDir(m_dir.path()).mkdir(QStringLiteral("ro"));
    const QString strPath = Path(QStringLiteral("ro/sight.gst"));
    QVERIFY(WriteAll(strPath, "old contents\r\n"));
    // Only the folder stands in the way: the file itself may be written by anyone, so it is
    // written where it is, as a plain write would.
    QFile::setPermissions(strPath, QFileDevice::Permissions(0x6666));
    // The unprivileged child has to pass through the outer folder to reach the inner one, so
    // others get read and search rights here.
    QFile::setPermissions(m_dir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // Without write permission on the folder no file can be created in it or renamed into place,
    // which rules out saving by way of a new file beside the old one.
    QFile::setPermissions(Path(QStringLiteral("ro")),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);

    CKestrovaDoc doc;
    BuildExample(doc);
    const int nWritten = RunWithPermissions([&] { return doc.WriteGunsight(strPath).Ok(); });
    // A new file cannot be made there, and the reason says so.
    const int nNewWritten = RunWithPermissions(
        [&] { return doc.WriteGunsight(Path(QStringLiteral("ro/new.gst"))).Ok(); });
    // The child can pass back a yes or no but not the failure itself, so the kind is compared
    // inside the function.
    const int nReasonRight = RunWithPermissions([&] {
        const CResult<> written = doc.WriteGunsight(Path(QStringLiteral("ro/new.gst")));
        return !written && written.Failure().Kind() == EFailure::permissionDenied;
    });
    // Write access comes back before the first check, because a failing check leaves the test at
    // once and the temporary folder could then not be emptied.
    QFile::setPermissions(Path(QStringLiteral("ro")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(nWritten, 1);
    QCOMPARE(ReadAll(strPath), Example());
    // The expected value is 0, not merely something other than 1: -1 would mean that the attempt
    // could not be made.
    QCOMPARE(nNewWritten, 0);
    QCOMPARE(nReasonRight, 1);
    // Hidden files are listed too, so a temporary file left behind would be noticed.
    QCOMPARE(QDir(Path(QStringLiteral("ro"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("sight.gst")});
#endif
}

void TestGunsightFile::saveKeepsOwnerAndGroup()
{
#ifndef Q_OS_UNIX
    QSKIP("no file owners and groups on Windows");
#else
    if (geteuid() != 0)
        QSKIP("only root may save a file that belongs to someone else");
    const QString strPath = Path(QStringLiteral("players.gst"));
    QVERIFY(WriteAll(strPath, "old contents\r\n"));
    const QByteArray path = QFile::encodeName(strPath);
    QCOMPARE(::chown(path.constData(), 65534, 65534), 0);
    QCOMPARE(::chmod(path.constData(), 0640), 0);
    CKestrovaDoc doc;
    BuildExample(doc);
    // This process is root, so a new file put under the name would belong to root unless the save
    // carries owner, group and mode over.
    QVERIFY(doc.WriteGunsight(strPath));
    QCOMPARE(ReadAll(strPath), Example());
    struct stat st;
    QCOMPARE(::stat(path.constData(), &st), 0);
    QCOMPARE(int(st.st_uid), 65534);
    QCOMPARE(int(st.st_gid), 65534);
    // The mask removes the file type bits and keeps the permissions with the setuid, setgid and
    // sticky bits.
    QCOMPARE(int(st.st_mode & 07777), 0640);
#endif
}

void TestGunsightFile::saveReplacesOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("bThroughLink");
    // Makes eight rows, every kind once directly and once through a link. The test compares these
    // names as text, and a name it does not know would be treated as a folder.
    for (bool bLink : {false, true})
        for (const char* pszKind : {"fifo", "device", "socket", "folder"})
            QTest::addRow("%s%s", pszKind, bLink ? " through a link" : "") << QString::fromLatin1(pszKind) << bLink;
}

// A name that is a pipe, a device, a socket or a folder (after links) is refused and stays what
// it was; nothing beside it is written either.
void TestGunsightFile::saveReplacesOnlyRegularFiles()
{
#ifndef Q_OS_UNIX
    QSKIP("no pipes, device nodes or local sockets in the file system on Windows");
#else
    // A folder of its own, so that what lies in it is only this test's.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto Local = [&dir](const QString& strName) { return dir.filePath(strName); };
    QFETCH(QString, kind);
    QFETCH(bool, bThroughLink);
    const QString strNode = Local(QStringLiteral("node"));
    const QByteArray node = QFile::encodeName(strNode);
    EFailure expected = EFailure::notRegular;
    if (kind == QLatin1String("fifo")) {
        // Opening a pipe to write normally waits until someone reads it, so a save that opened it
        // without looking at its type would hang here.
        QCOMPARE(::mkfifo(node.constData(), 0666), 0);
    } else if (kind == QLatin1String("device")) {
        if (geteuid() != 0)
            QSKIP("only root may make a device node");
        QCOMPARE(::mknod(node.constData(), S_IFCHR | 0666, makedev(1, 3)), 0);  // a null device
    } else if (kind == QLatin1String("socket")) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Strictly less leaves room for the closing zero, which the zeroed structure already
        // supplies.
        QVERIFY(std::size_t(node.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, node.constData(), std::size_t(node.size()));
        // bind is what creates the node in the file system; the node stays there after the
        // descriptor is closed.
        QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    } else {
        QVERIFY(QDir().mkdir(strNode));
        expected = EFailure::folderHasName;
    }
    QString strTarget = strNode;
    if (bThroughLink) {
        strTarget = Local(QStringLiteral("link.gst"));
        // The link text is relative, so it resolves from the folder the link lies in.
        QVERIFY(QFile::link(QStringLiteral("node"), strTarget));
    }
    struct stat before;
    QCOMPARE(::stat(node.constData(), &before), 0);

    CKestrovaDoc doc;
    BuildExample(doc);
    const CResult<> written = doc.WriteGunsight(strTarget);
    QVERIFY(!written);
    QCOMPARE(int(written.Failure().Kind()), int(expected));
    const QString strReason = written.Failure().Message();
    QVERIFY2(expected == EFailure::folderHasName ? strReason == QStringLiteral("A folder has that name.")
                                                 : strReason.contains(QStringLiteral("not a regular file")),
             qPrintable(strReason));

    struct stat after;
    // lstat does not follow links, so a link put in place of the node would show up as well.
    QCOMPARE(::lstat(node.constData(), &after), 0);
    // The same inode means the node was not removed and made anew; the mode covers its type and
    // permissions.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    if (bThroughLink)
        QVERIFY(QFileInfo(strTarget).isSymLink());
    QStringList expectedNames{QStringLiteral("node")};
    if (bThroughLink)
        expectedNames << QStringLiteral("link.gst");
    expectedNames.sort();
    // System is needed for pipes, sockets and devices to be listed at all, and Hidden shows
    // leftovers. The expected names are sorted because entryList returns them by name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             expectedNames);
#endif
}

void TestGunsightFile::saveThroughLinksWritesWhatTheSystemResolves_data()
{
    QTest::addColumn<bool>("bTargetExists");
    QTest::newRow("link to an existing file") << true;
    QTest::newRow("link to a file not there yet") << false;
}

// real/sub/sight.gst -> ../target.gst names real/target.gst; reached through the linked folder
// "linked" (-> real/sub), a cleaning of the path text alone would make that linked/../target.gst,
// a stray file beside "linked".
void TestGunsightFile::saveThroughLinksWritesWhatTheSystemResolves()
{
#ifndef Q_OS_UNIX
    QSKIP("QFile::link makes a shortcut file on Windows, not a link the system follows");
#else
    // A folder of its own, so that what lies in it is only this test's.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto Local = [&dir](const QString& strName) { return dir.filePath(strName); };
    QFETCH(bool, bTargetExists);
    QVERIFY(QDir().mkpath(Local(QStringLiteral("real/sub"))));
    QVERIFY(QFile::link(QStringLiteral("real/sub"), Local(QStringLiteral("linked"))));
    // The link may be made before its target exists; in the second row the save has to create
    // real/target.gst through it.
    QVERIFY(QFile::link(QStringLiteral("../target.gst"), Local(QStringLiteral("real/sub/sight.gst"))));
    const QString strReal = Local(QStringLiteral("real/target.gst"));
    if (bTargetExists)
        QVERIFY(WriteAll(strReal, "old contents\r\n"));

    CKestrovaDoc doc;
    BuildExample(doc);
    const QString strThroughLinks = Local(QStringLiteral("linked/sight.gst"));
    QVERIFY(doc.WriteGunsight(strThroughLinks));
    QCOMPARE(ReadAll(strReal), Example());
    // This is where the file would land if "linked/.." were shortened as text.
    QVERIFY(!QFileInfo::exists(Local(QStringLiteral("target.gst"))));
    // The save must write the target and leave the link a link, not put a regular file in its
    // place.
    QVERIFY(QFileInfo(Local(QStringLiteral("real/sub/sight.gst"))).isSymLink());
    CKestrovaDoc back;
    QVERIFY(back.ReadGunsight(strThroughLinks));
    QCOMPARE(back.GetLineCount(), 2);
#endif
}

void TestGunsightFile::writeToReadOnlyFileKeepsIt()
{
    QDir(m_dir.path()).mkdir(QStringLiteral("rw"));
    const QString strPath = Path(QStringLiteral("rw/sight.gst"));
    QVERIFY(WriteAll(strPath, "old contents\r\n"));
    // Nobody gets write permission, so the refusal holds for an ordinary owner as well as for the
    // child that gave up root.
    QFile::setPermissions(strPath, QFile::ReadOwner | QFile::ReadOther);
    QFile::setPermissions(m_dir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // The folder is open to everyone, so replacing the file by a rename would succeed. What must
    // stop the save is the mode of the file itself.
    QFile::setPermissions(Path(QStringLiteral("rw")), QFileDevice::Permissions(0x7777));

    CKestrovaDoc doc;
    BuildExample(doc);
    QCOMPARE(RunWithPermissions([&] { return doc.WriteGunsight(strPath).Ok(); }), 0);
    QCOMPARE(ReadAll(strPath), QByteArray("old contents\r\n"));
}

void TestGunsightFile::failedWriteKeepsOldFileAndThrows_data()
{
    QTest::addColumn<int>("nLines");
    // The two rows fail at different moments: with much data a write in the middle already hits
    // the limit.
    QTest::newRow("more than the file's buffer") << 5000;
    // The write returns in full; only the flush at the end fails.
    QTest::newRow("less than the file's buffer") << 300;
}

void TestGunsightFile::failedWriteKeepsOldFileAndThrows()
{
#ifndef Q_OS_UNIX
    QSKIP("no file-size limit to make a write fail on Windows");
#else
    QFETCH(int, nLines);
    const QString strPath = Path(QStringLiteral("full.gst"));
    QVERIFY(WriteAll(strPath, "old contents\r\n"));
    CKestrovaDoc doc;
    for (int i = 0; i < nLines; ++i)
        doc.AddLine(i, -i, i * 3, -i * 3);

    {
        // The 300 short segments alone come to 5402 bytes, so both rows pass 4096. The block ends
        // the limit before the file is read back, and also when a check inside it fails and
        // returns.
        CFileSizeLimit limit(4096);
        const CResult<> written = doc.WriteGunsight(strPath);
        QVERIFY(!written);
        // Exceeding the size limit is reported as the same kind as a full disk; the second line of
        // the message gives the system's reason.
        QCOMPARE(written.Failure().Kind(), EFailure::diskFull);
        QCOMPARE(written.Failure().Message(),
                 QStringLiteral("Disk full while accessing %1.\nFile too large.").arg(strPath));
    }
    QCOMPARE(ReadAll(strPath), QByteArray("old contents\r\n"));
    // The folder is shared with other tests, so the listing is narrowed to names that begin with
    // "full", where a leftover beside the target would show.
    QCOMPARE(QDir(m_dir.path()).entryList(QStringList{QStringLiteral("full*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("full.gst")});
#endif
}

void TestGunsightFile::writeToMissingFolder()
{
    CKestrovaDoc doc;
    BuildExample(doc);
    // The save must fail rather than create the folders on the way; the second call names a folder
    // that exists.
    QVERIFY(!doc.WriteGunsight(Path(QStringLiteral("no/such/folder/sight.gst"))));
    QVERIFY(!doc.WriteGunsight(m_dir.path()));
}

// Runs the tests without a GUI application, so no display is needed. The moc file is included
// below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestGunsightFile)
#include "test_gunsightfile.moc"
