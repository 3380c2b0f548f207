// View > Large Preview on the whole application: its picture is the renderer's for the same
// zoom and size, it follows the drawing as it changes, the wheel and the keys choose the zoom,
// and its place and size outlive the run in the settings.

#include "app/kestrovaapp.h"
#include "doc/docread.h"
#include "doc/kestrovadoc.h"
#include "frame/mainframe.h"
#include "render/gunsightrenderer.h"
#include "res/resource.h"
#include "view/kestrovaview.h"
#include "view/largepreview.h"

#include "framework/widgets/doctemplate.h"
#include "support/imagecompare.h"
#include "support/scriptedseam.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

namespace {
QString ShippedEntry(const QString& strName)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../share/kestrova/gallery/") + strName +
           QStringLiteral(".gst");
}

// Counts the paints a widget gets.
class CPaintCounter : public QObject {
public:
    int m_nPaints = 0;

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint)
            ++m_nPaints;
        return false;
    }
};
}  // namespace

class TestLargePreview : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void showsTheRenderersPicture_data();
    void showsTheRenderersPicture();
    void followsTheDrawing();
    void followsEditsInPlace_data();
    void followsEditsInPlace();
    void wheelAndKeysChooseTheZoom();
    void placeAndSizeKeptInTheSettings();

private:
    CMainFrame* Frame() const { return static_cast<CMainFrame*>(theApp.m_pMainWnd); }
    CKestrovaDoc* Doc() const { return static_cast<CKestrovaDoc*>(theApp.GetDocTemplate()->GetDocument()); }
    CKestrovaView* View() const { return static_cast<CKestrovaView*>(Frame()->GetActiveView()); }
    CLargePreview* OpenPreview();
    // The View menu's mark on Large Preview, as the menu shows it when it opens.
    bool PreviewChecked() const;
    void Start();

    std::unique_ptr<QTemporaryDir> m_pDir;
    std::unique_ptr<CScriptedModalSeam> m_pSeam;
};

void TestLargePreview::Start()
{
    theApp.InitNames();
    theApp.SetArguments({});
    QVERIFY(theApp.InitInstance());
    QVERIFY(QTest::qWaitForWindowExposed(Frame()));
    const CResult<> read = ReadGunsightAsOpen(*Doc(), ShippedEntry("k14-gyro"));
    QVERIFY2(read, read ? "" : qPrintable(read.Failure().Message()));
    Doc()->UpdateAllViews(nullptr, 0);
}

void TestLargePreview::init()
{
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_pDir->filePath("config")));
    qputenv("APPDATA", QFile::encodeName(m_pDir->filePath("config")));
    m_pSeam = std::make_unique<CScriptedModalSeam>();
    Start();
}

void TestLargePreview::cleanup()
{
    const QStringList failures = m_pSeam->Failures();
    theApp.DeleteDocTemplate();
    m_pSeam.reset();
    m_pDir.reset();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
}

CLargePreview* TestLargePreview::OpenPreview()
{
    if (!Frame()->SendCommand(ID_VIEW_LARGE_PREVIEW))
        return nullptr;
    CLargePreview* pPreview = View()->GetLargePreview();
    return pPreview && pPreview->isVisible() ? pPreview : nullptr;
}

bool TestLargePreview::PreviewChecked() const
{
    for (QAction* pTop : Frame()->menuBar()->actions())
        if (pTop->menu() && pTop->text() == QStringLiteral("&View"))
            Frame()->UpdateMenuCmdUI(pTop->menu());
    return Frame()->FindCommandAction(ID_VIEW_LARGE_PREVIEW)->isChecked();
}

void TestLargePreview::showsTheRenderersPicture_data()
{
    QTest::addColumn<unsigned>("background");
    QTest::addColumn<unsigned>("grid");
    QTest::addColumn<int>("chosenZoom");  // 0: zoom to fit
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("zoom");
    // The K-14 entry reaches 44 units to the side and 50 up: fitting leaves 8 pixels round it.
    QTest::newRow("fit over the glass") << ID_BACKGROUND_WARBIRDS << ID_GRID_NONE << 0 << QSize(400, 300) << 2;
    QTest::newRow("fit, tall and narrow") << ID_BACKGROUND_BLACK << ID_GRID_NONE << 0 << QSize(300, 700) << 3;
    QTest::newRow("300 % on white with a grid") << ID_BACKGROUND_WHITE << ID_GRID_COARSE << 3 << QSize(250, 420) << 3;
    QTest::newRow("100 % shows the reticle") << ID_BACKGROUND_WHITE << ID_GRID_NONE << 1 << QSize(320, 320) << 1;
}

void TestLargePreview::showsTheRenderersPicture()
{
    QFETCH(unsigned, background);
    QFETCH(unsigned, grid);
    QFETCH(int, chosenZoom);
    QFETCH(QSize, size);
    QFETCH(int, zoom);
    QVERIFY(Frame()->SendCommand(background));
    QVERIFY(Frame()->SendCommand(grid));
    QVERIFY(Frame()->SendCommand(ID_COUNTRY_GREEN));
    QVERIFY(Frame()->SendCommand(ID_ZOOM_200));  // the editor's own zoom is not the preview's
    CLargePreview* pPreview = OpenPreview();
    QVERIFY(pPreview);
    QVERIFY(PreviewChecked());
    pPreview->resize(size);
    pPreview->SetChosenZoom(chosenZoom);
    QCOMPARE(pPreview->Zoom(), zoom);

    CDisplayOptions options = View()->GetDisplayOptions();
    options.m_nZoom = zoom;
    const QImage expected = RenderDrawing(*Doc(), CRect(0, 0, size.width(), size.height()), options,
                                          View()->m_bmpWarbirds);
    const QImage shown = pPreview->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(TestCompare::ImageDifference(shown, expected.convertToFormat(QImage::Format_RGB32)), QByteArray());
    QVERIFY(pPreview->windowTitle().startsWith(QStringLiteral("Large Preview - %1%").arg(100 * zoom)));

    // The command again hides it.
    QVERIFY(Frame()->SendCommand(ID_VIEW_LARGE_PREVIEW));
    QVERIFY(!pPreview->isVisible());
    QVERIFY(!PreviewChecked());
}

void TestLargePreview::followsTheDrawing()
{
    CLargePreview* pPreview = OpenPreview();
    QVERIFY(pPreview);
    pPreview->resize(300, 300);
    QVERIFY(QTest::qWaitForWindowExposed(pPreview));
    CPaintCounter counter;
    pPreview->installEventFilter(&counter);
    QTest::qWait(20);

    // A change of the drawing and a change of the colour each paint the preview again.
    for (unsigned nChange : {0u, ID_COUNTRY_GOLD}) {
        const int nBefore = counter.m_nPaints;
        if (nChange)
            QVERIFY(Frame()->SendCommand(nChange));
        else {
            Doc()->AddLine(-60, -60, 60, 60);
            Doc()->UpdateAllViews(nullptr, 0);
        }
        QTRY_VERIFY(counter.m_nPaints > nBefore);
    }
    // The new segment reaches further: fitting shrinks the drawing.
    QCOMPARE(pPreview->Zoom(), 2);
    CDisplayOptions options = View()->GetDisplayOptions();
    options.m_nZoom = 2;
    const QImage expected = RenderDrawing(*Doc(), CRect(0, 0, 300, 300), options, View()->m_bmpWarbirds);
    QCOMPARE(TestCompare::ImageDifference(pPreview->grab().toImage().convertToFormat(QImage::Format_RGB32),
                                          expected.convertToFormat(QImage::Format_RGB32)),
             QByteArray());
}

void TestLargePreview::followsEditsInPlace_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<unsigned>("background");
    QTest::newRow("Delete") << QString("delete") << ID_BACKGROUND_WARBIRDS;
    QTest::newRow("Undo of an Add") << QString("undo") << ID_BACKGROUND_BLACK;
    QTest::newRow("move of a chosen segment") << QString("move") << ID_BACKGROUND_WHITE;
    QTest::newRow("Delete of the furthest segment") << QString("furthest") << ID_BACKGROUND_WHITE;
}

void TestLargePreview::followsEditsInPlace()
{
    // The preview keeps its picture and follows an edit of a few segments in place, over
    // segments that lie on each other; after each edit it shows what a full paint shows.
    QFETCH(QString, edit);
    QFETCH(unsigned, background);
    QVERIFY(Frame()->SendCommand(background));
    QVERIFY(Frame()->SendCommand(ID_GRID_COARSE));
    CKestrovaDoc& doc = *Doc();
    // Above the K-14 entry, which reaches 50 units up.
    for (const CLine& l : {CLine(-30, 60, 30, 60), CLine(-15, 60, 15, 60), CLine(-30, 60, 30, 60), CLine(0, 52, 0, 66)})
        doc.AddLine(l.m_x1, l.m_y1, l.m_x2, l.m_y2);
    doc.AddLine(-80, -70, 80, 70);  // the furthest of all
    doc.UpdateAllViews(nullptr, 0);
    CLargePreview* pPreview = OpenPreview();
    QVERIFY(pPreview);
    pPreview->resize(320, 300);
    auto fullPaint = [&] {
        CDisplayOptions options = View()->GetDisplayOptions();
        options.m_nZoom = pPreview->Zoom();
        return RenderDrawing(doc, CRect(0, 0, 320, 300), options, View()->m_bmpWarbirds)
            .convertToFormat(QImage::Format_RGB32);
    };
    auto shown = [&] { return pPreview->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    shown();  // the picture the edits start from
    const int nZoom = pPreview->Zoom();
    auto place = [&](const CLine& line) {
        for (int i = 0; i < doc.GetLineCount(); ++i)
            if (*std::as_const(doc).GetLine(i) == line)
                return i;
        return -1;
    };
    const int nLong = place(CLine(-30, 60, 30, 60));
    for (int nTimes = 0; nTimes < 2; ++nTimes) {
        if (edit == "delete") {
            // The short one under the long ones, then one of two alike.
            const int i = place(nTimes == 0 ? CLine(-15, 60, 15, 60) : CLine(-30, 60, 30, 60));
            QVERIFY(i >= 0);
            doc.DeleteLine(i);
        } else if (edit == "undo") {
            doc.AddLine(0, 52, 0, 66 - nTimes);  // over the upright one
            doc.SetSelLine(doc.GetLineCount());
            doc.UpdateAllViews(nullptr, 0);
            QCOMPARE(TestCompare::ImageDifference(shown(), fullPaint()), QByteArray());
            doc.OnEditUndo();
        } else if (edit == "move") {
            doc.SelectNone();
            doc.SelectToggleLine(nLong);  // one of two alike
            QVERIFY(doc.MoveSelection(1, 1));
        } else {
            doc.DeleteLine(place(nTimes == 0 ? CLine(-80, -70, 80, 70) : CLine(-30, 60, 30, 60)));
        }
        doc.UpdateAllViews(nullptr, 0);
        QCOMPARE(TestCompare::ImageDifference(shown(), fullPaint()), QByteArray());
        // Again with nothing chosen, so that no pixel of the kept picture hides under the selection.
        doc.SelectNone();
        doc.SetSelLine(doc.GetLineCount());
        QCOMPARE(TestCompare::ImageDifference(shown(), fullPaint()), QByteArray());
    }
    if (edit == "furthest")
        QVERIFY(pPreview->Zoom() > nZoom);  // fitting grew the drawing once the furthest went
}

void TestLargePreview::wheelAndKeysChooseTheZoom()
{
    CLargePreview* pPreview = OpenPreview();
    QVERIFY(pPreview);
    pPreview->resize(400, 300);
    QCOMPARE(pPreview->ChosenZoom(), 0);
    QWheelEvent up(QPointF(10, 10), pPreview->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 240), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(pPreview, &up);
    QCOMPARE(pPreview->ChosenZoom(), 4);  // two steps up from the fitted 200 %
    QTest::keyClick(pPreview, Qt::Key_Minus);
    QCOMPARE(pPreview->ChosenZoom(), 3);
    QCOMPARE(pPreview->windowTitle(), QStringLiteral("Large Preview - 300%"));
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(pPreview, Qt::Key_Plus);
    QCOMPARE(pPreview->ChosenZoom(), CLargePreview::kMaxZoom);
    QTest::keyClick(pPreview, Qt::Key_0);
    QCOMPARE(pPreview->ChosenZoom(), 0);
    QCOMPARE(pPreview->windowTitle(), QStringLiteral("Large Preview - 200% (fit)"));
}

void TestLargePreview::placeAndSizeKeptInTheSettings()
{
    CLargePreview* pPreview = OpenPreview();
    QVERIFY(pPreview);
    pPreview->resize(333, 222);
    pPreview->move(41, 37);
    const QPoint place = pPreview->pos();
    QVERIFY(Frame()->SendCommand(ID_VIEW_LARGE_PREVIEW));
    QVERIFY(!pPreview->isVisible());

    // The next run opens it where it was.
    theApp.DeleteDocTemplate();
    Start();
    pPreview = OpenPreview();
    QVERIFY(pPreview);
    QCOMPARE(pPreview->size(), QSize(333, 222));
    QCOMPARE(pPreview->pos(), place);
}

QTEST_MAIN(TestLargePreview)
#include "test_largepreview.moc"
