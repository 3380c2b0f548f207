// `kestrova-cli render`: options, messages and exit codes, and the picture it writes.
#include "view/formlayout.h"
#include "render/gunsightrenderer.h"
#include "cli/rendercommand.h"

#include "doc/kestrovadoc.h"
#include "framework/widgets/resources.h"
#include "res/kestrovares.h"
#include "res/resource.h"

#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {
struct CRun {
    // Not a code the tests expect, as they look for 0 and 2.
    int nExit = -1;
    QString strOut;
    QString strErr;
};

// Calls the command in this process with streams over two strings, so that messages and exit code
// can be compared directly. The streams are declared after run and so are destroyed before the
// strings they write to.
CRun Render(const QStringList& args)
{
    CRun run;
    QTextStream out(&run.strOut);
    QTextStream err(&run.strErr);
    run.nExit = RunRenderCommand(args, out, err);
    return run;
}
}  // namespace

class TestRenderCommand : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void badOptions_data();
    void badOptions();
    void help();
    void unreadableInput();
    void unwritableOutput();
    void defaultsAreTheViewsStartingState();
    void optionsReachThePaint();
    void scaleEnlargesWithWholePixels();
    void farSegmentFromATinyFile_data();
    void farSegmentFromATinyFile();

private:
    QString Output(const QString& strName) const { return m_dir.filePath(strName); }
    // Runs the command on the shared gunsight with args added and loads the picture it wrote. A
    // failed run gives a null image and a warning with the error text.
    QImage RenderToImage(QStringList args);

    // Removed with everything in it when the test object goes.
    QTemporaryDir m_dir;
    QString m_strGunsight;
    CRect m_rcDraw;
};

// Qt Test runs this once before the other tests and skips them all if it fails, so they can rely
// on m_rcDraw and m_strGunsight being set.
void TestRenderCommand::initTestCase()
{
    InitKestrovaResources();
    QVERIFY(m_dir.isValid());
    // The form's drawing area in its template's own font, whatever font this system has.
    m_rcDraw = FormDrawRectInTemplateFont();
    QCOMPARE(QSize(m_rcDraw.Width(), m_rcDraw.Height()), QSize(147, 154));

    CKestrovaDoc doc;
    // Both segments have one end at the origin and no pixels in common except around it, so a
    // probe along either axis tells which of them is drawn and in what colour.
    doc.AddLine(0, 0, 21, 0);  // right of the centre
    doc.AddLine(0, 0, 0, -21);  // below it
    m_strGunsight = m_dir.filePath("sight.gst");
    QVERIFY(doc.WriteGunsight(m_strGunsight));
}

QImage TestRenderCommand::RenderToImage(QStringList args)
{
    const QString strOut = Output("out.png");
    // An old picture is removed first. Otherwise a run that reported success without writing
    // anything would be judged by the result of an earlier test.
    QFile::remove(strOut);
    CRun run = Render(QStringList{m_strGunsight, "-o", strOut} + args);
    if (run.nExit != 0)
        qWarning() << run.strErr;
    // One common format, whatever the PNG was stored in, so that pixel values from different
    // images can be compared directly.
    return run.nExit == 0 ? QImage(strOut).convertToFormat(QImage::Format_RGB32) : QImage();
}

// The message is a fragment to be found in the error text. The test creates no a.gst, yet the
// complaints expected are about the options, so these have to be checked before the file is read.
void TestRenderCommand::badOptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing") << QStringList{} << "no FILE";
    QTest::newRow("no output") << QStringList{"a.gst"} << "-o OUT.png is required";
    QTest::newRow("two files") << QStringList{"a.gst", "b.gst", "-o", "x.png"} << "one FILE only";
    QTest::newRow("unknown option") << QStringList{"a.gst", "-o", "x.png", "--frobnicate"} << "frobnicate";
    QTest::newRow("zoom 0") << QStringList{"a.gst", "-o", "x.png", "--zoom", "0"} << "--zoom takes 1 to 5";
    QTest::newRow("zoom 6") << QStringList{"a.gst", "-o", "x.png", "--zoom", "6"} << "--zoom takes 1 to 5";
    QTest::newRow("zoom word") << QStringList{"a.gst", "-o", "x.png", "--zoom", "two"} << "--zoom takes 1 to 5";
    QTest::newRow("zoom with two signs") << QStringList{"a.gst", "-o", "x.png", "--zoom", "+-2"}
                                         << "--zoom takes 1 to 5";
    QTest::newRow("zoom without value") << QStringList{"a.gst", "-o", "x.png", "--zoom"} << "zoom";
    QTest::newRow("pan one number") << QStringList{"a.gst", "-o", "x.png", "--pan", "5"} << "--pan takes PX,PY";
    QTest::newRow("pan not numbers") << QStringList{"a.gst", "-o", "x.png", "--pan", "a,b"} << "--pan takes PX,PY";
    QTest::newRow("background") << QStringList{"a.gst", "-o", "x.png", "--background", "grey"}
                                << "--background takes white|black|warbirds";
    QTest::newRow("grid") << QStringList{"a.gst", "-o", "x.png", "--grid", "dense"}
                          << "--grid takes none|coarse|normal|fine|ultrafine";
    QTest::newRow("country") << QStringList{"a.gst", "-o", "x.png", "--country", "blue"}
                             << "--country takes purple|red|green|gold";
    QTest::newRow("select") << QStringList{"a.gst", "-o", "x.png", "--select", "first"} << "--select takes";
    // 0 and 17 lie just outside the accepted range of 1 to 16, as 0 and 6 do for the zoom.
    QTest::newRow("scale 0") << QStringList{"a.gst", "-o", "x.png", "--scale", "0"} << "--scale takes 1 to 16";
    QTest::newRow("scale 17") << QStringList{"a.gst", "-o", "x.png", "--scale", "17"} << "--scale takes 1 to 16";
    QTest::newRow("twice") << QStringList{"a.gst", "-o", "x.png", "--zoom", "2", "--zoom", "3"} << "more than once";
}

void TestRenderCommand::badOptions()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    CRun run = Render(args);
    QCOMPARE(run.nExit, 2);
    QVERIFY2(run.strErr.startsWith("kestrova-cli render: "), qPrintable(run.strErr));
    QVERIFY2(run.strErr.contains(message), qPrintable(run.strErr));
    // Errors go to the error stream only, so normal output stays empty.
    QVERIFY(run.strOut.isEmpty());
}

void TestRenderCommand::help()
{
    // Help works without the FILE and -o that a rendering run requires.
    CRun run = Render({"--help"});
    QCOMPARE(run.nExit, 0);
    QVERIFY(run.strOut.startsWith("Usage: kestrova-cli render FILE -o OUT.png"));
    QCOMPARE(run.strOut, QString::fromLatin1(kRenderCommandHelp));
    QVERIFY(run.strErr.isEmpty());
}

void TestRenderCommand::unreadableInput()
{
    CRun run = Render({m_dir.filePath("missing.gst"), "-o", Output("x.png")});
    QCOMPARE(run.nExit, 2);
    QVERIFY2(run.strErr.contains("cannot read"), qPrintable(run.strErr));
    // The failed run must not leave an output file behind.
    QVERIFY(!QFile::exists(Output("x.png")));
}

void TestRenderCommand::unwritableOutput()
{
    // The input is readable, so the run gets as far as writing, and it fails there because the
    // parent folders do not exist.
    CRun run = Render({m_strGunsight, "-o", m_dir.filePath("no/such/folder/x.png")});
    QCOMPARE(run.nExit, 2);
    QVERIFY2(run.strErr.contains("cannot write"), qPrintable(run.strErr));
}

void TestRenderCommand::defaultsAreTheViewsStartingState()
{
    QImage image = RenderToImage({});
    QCOMPARE(image.size(), QSize(m_rcDraw.Width(), m_rcDraw.Height()));
    // 100 % over the whole reflector-glass picture, purple, nothing selected.
    const QImage picture = LoadWarbirdsPicture().convertToFormat(QImage::Format_RGB32);
    QVERIFY(!picture.isNull());
    // The picture is stretched to the drawing area, so its corners are compared with the image's
    // corners and not pixel by pixel.
    QCOMPARE(image.pixel(0, 0), picture.pixel(0, 0));
    QCOMPARE(image.pixel(image.width() - 1, image.height() - 1),
             picture.pixel(picture.width() - 1, picture.height() - 1));
    const QPoint c = DrawCenter(m_rcDraw) - m_rcDraw.TopLeft();
    // One probe on each segment: a selected one would show the selection colour here.
    QCOMPARE(QColor(image.pixel(c + QPoint(10, 0))), QColor(128, 0, 128));
    QCOMPARE(QColor(image.pixel(c + QPoint(0, 10))), QColor(128, 0, 128));
}

void TestRenderCommand::optionsReachThePaint()
{
    // The segment below the centre, numbered as the file gives it back.
    CKestrovaDoc doc;
    QVERIFY(doc.ReadGunsight(m_strGunsight));
    // The index is looked up from the file as read back, so the test does not depend on the order
    // in which lines are stored. The segment with the negative y2 is the one below the centre.
    const QString strBelow = QString::number(doc.GetLine(0)->GetY2() < 0 ? 0 : 1);
    QImage image = RenderToImage({"--zoom", "2", "--pan", "-4,6", "--background", "black", "--grid", "coarse",
                                  "--country", "red", "--select", strBelow});
    QVERIFY(!image.isNull());
    const QPoint c = DrawCenter(m_rcDraw) - m_rcDraw.TopLeft();
    // The pan is subtracted: with -4,6 the origin moves 4 to the right and 6 up.
    const QPoint origin = c - QPoint(-4, 6);
    QCOMPARE(QColor(image.pixel(origin + QPoint(20, 0))), QColor(255, 0, 0));
    // The selected segment is blue, so the selection colour wins over the country's red.
    QCOMPARE(QColor(image.pixel(origin + QPoint(0, 20))), QColor(0, 0, 255));
    // The grid stays on the rectangle's centre whatever the pan.
    const int gx = (m_rcDraw.left + m_rcDraw.right) / 2 - m_rcDraw.left;
    QCOMPARE(QColor(image.pixel(gx + 20, 3)), QColor(192, 192, 192));
    QCOMPARE(QColor(image.pixel(gx + 21, 3)), QColor(0, 0, 0));
}

void TestRenderCommand::scaleEnlargesWithWholePixels()
{
    const QImage plain = RenderToImage({"--background", "white", "--select", "0"});
    const QImage scaled = RenderToImage({"--background", "white", "--select", "0", "--scale", "3"});
    QCOMPARE(scaled.size(), plain.size() * 3);
    // Each source pixel must become a plain 3 x 3 block: scaled pixel (7, 4) comes from (2, 1).
    // Smoothing between neighbours would fail along the segments.
    for (int y = 0; y < scaled.height(); ++y)
        for (int x = 0; x < scaled.width(); ++x)
            if (scaled.pixel(x, y) != plain.pixel(x / 3, y / 3))
                QFAIL(qPrintable(QString("pixel %1,%2 is not its source's").arg(x).arg(y)));
}

void TestRenderCommand::farSegmentFromATinyFile_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("row");  // where the segment shows, from the centre
    QTest::newRow("100 %") << QStringList{} << 0;
    QTest::newRow("500 %") << QStringList{"--zoom", "5"} << 0;
    // The vertical pan of 7 lifts the line to row -7. The horizontal one moves it 2147483648 to
    // the right, but its left end is 5000000000 from the origin at zoom 5, so the line still
    // crosses the whole area.
    QTest::newRow("500 %, panned up") << QStringList{"--zoom", "5", "--pan", "-2147483648,7"} << -7;
    QTest::newRow("scaled") << QStringList{"--zoom", "3", "--scale", "16"} << 0;
}

void TestRenderCommand::farSegmentFromATinyFile()
{
    // One segment two thousand million units long, from a file of a few bytes: drawn across
    // the whole area, in the time and memory of the area alone.
    QFETCH(QStringList, args);
    QFETCH(int, row);
    const QString strInput = m_dir.filePath("far.gst");
    QFile file(strInput);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file starts with the number of segments, followed by one line of x1,y1,x2,y2 for each.
    file.write("1\r\n-1000000000,0,1000000000,0\r\n");
    file.close();
    const QString strOut = Output("far.png");
    CRun run = Render(QStringList{strInput, "-o", strOut, "--background", "white"} + args);
    QCOMPARE(run.nExit, 0);
    QImage image = QImage(strOut).convertToFormat(QImage::Format_RGB32);
    // The 16 repeats the value in the data's scaled row; a row with another scale would need it
    // read from args.
    const int nScale = args.contains("--scale") ? 16 : 1;
    QCOMPARE(image.size(), QSize(m_rcDraw.Width(), m_rcDraw.Height()) * nScale);
    // The row is found in unscaled pixels and then multiplied, which gives the first of the nScale
    // rows it was enlarged to.
    const int y = (DrawCenter(m_rcDraw).y() - m_rcDraw.top + row) * nScale;
    // Every column counts, the first and last included. At 100 % the reticle's horizontal spokes
    // lie on this same row, so the segment must also be drawn over them.
    for (int x = 0; x < image.width(); ++x)
        QCOMPARE(QColor(image.pixel(x, y)), QColor(128, 0, 128));
}

QTEST_MAIN(TestRenderCommand)
#include "test_rendercommand.moc"
