// File > Export Picture, driven as a player would: the command from the menu's route, the real
// options dialog answered through the scripted seam by choosing in its lists and typing the
// scale factor, the file's name given, and the file written checked against what
// `kestrova-cli render` writes for the same gunsight and options.
#include "render/exportpicture.h"
#include "view/formlayout.h"
#include "render/gunsightrenderer.h"
#include "cli/rendercommand.h"

#include "support/editorfixture.h"

#include "res/kestrovares.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QtTest>

class TestExport : public QObject, protected CEditorFixture {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dialogOpensOnTheViewsSettings();
    void exportWritesWhatRenderWrites_data();
    void exportWritesWhatRenderWrites();
    void svgHasEverySegmentAndTick();
    void svgSegmentsAreCutToThePicture_data();
    void svgSegmentsAreCutToThePicture();
    void svgPathsHoldManySegments();
    void cancelWritesNothing();
    void scaleOutOfRangeIsRefused_data();
    void scaleOutOfRangeIsRefused();
    void unwritableFileIsReported();

private:
    // Answers the options dialog: each list set to its item, the scale typed, Export... clicked.
    void AnswerOptions(int nZoomIndex, int nBackgroundIndex, int nGridIndex, int nCountryIndex,
                       const QString& strScale);
    void Render(const QStringList& args);
    void MakeDrawing();

    // Replaced in init, which deletes the previous test's folder and everything written in it.
    std::unique_ptr<QTemporaryDir> m_pDir;
    // Path of the saved gunsight. Only MakeDrawing sets it, and it points into the current folder,
    // so call MakeDrawing before using it.
    QString m_strGunsight;
};

void TestExport::initTestCase() { InitKestrovaResources(); }

void TestExport::init()
{
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
    OpenEditor();
}

void TestExport::cleanup()
{
    // An answer left in the queue means an expected dialog never appeared, so the test fails even
    // if its own checks passed.
    QCOMPARE(m_pSeam->PendingAnswers(), 0);
    CloseEditor();
}

void TestExport::MakeDrawing()
{
    m_pDoc->AddLine(-40, 10, 40, 10);
    m_pDoc->AddLine(0, -30, 0, 30);
    m_pDoc->AddLine(5, 5, 5, 5);  // no length: drawn as nothing
    m_pDoc->AddLine(-25, -25, 30, 22);
    // The circle is placed from the view's centre point, where y grows downwards: -4 is four
    // pixels up, unlike the y of the segments above.
    m_pDoc->AddCircle(m_pView->m_ptCenter.x() + 6, m_pView->m_ptCenter.y() - 4, 20, 1);
    m_strGunsight = m_pDir->filePath("sight.gst");
    QVERIFY(m_pDoc->WriteGunsight(m_strGunsight));
    m_pDoc->SetModifiedFlag(false);
    // Opened again as the player would, so that the editor holds what render reads.
    QVERIFY(m_pTemplate->OpenDocumentFile(m_strGunsight) == m_pDoc);
    // Select after reopening, not before: a write followed by a read reverses the order of the
    // segments. Number 1 is now the segment that render's --select 1 picks from the file.
    m_pDoc->SetSelLine(1);
    m_pView->InvalidateDrawRect();
}

void TestExport::AnswerOptions(int nZoomIndex, int nBackgroundIndex, int nGridIndex, int nCountryIndex,
                               const QString& strScale)
{
    // Captured by value, because this runs when the dialog opens, after AnswerOptions has returned
    // and its parameters are gone.
    m_pSeam->AnswerDialog([=](CDialog& dlg) {
        const std::pair<int, int> choices[] = {{IDC_EXPORT_ZOOM, nZoomIndex},
                                               {IDC_EXPORT_BACKGROUND, nBackgroundIndex},
                                               {IDC_EXPORT_GRID, nGridIndex},
                                               {IDC_EXPORT_COUNTRY, nCountryIndex}};
        for (auto [nID, nIndex] : choices) {
            auto* pCombo = qobject_cast<QComboBox*>(dlg.GetDlgItem(nID));
            QVERIFY(pCombo);
            pCombo->setFocus();
            // As with the keyboard: Home, then Down to the item.
            QTest::keyClick(pCombo, Qt::Key_Home);
            for (int i = 0; i < nIndex; ++i)
                QTest::keyClick(pCombo, Qt::Key_Down);
            // Down stops at the last item, so a list shorter than expected is caught here instead
            // of quietly exporting another choice.
            QCOMPARE(pCombo->currentIndex(), nIndex);
        }
        auto* pScale = qobject_cast<QLineEdit*>(dlg.GetDlgItem(IDC_EXPORT_SCALE));
        QVERIFY(pScale);
        // Typing replaces the selection. Without it the digits would be added to the 1 the dialog
        // opens with, and a scale of 3 would become a two-digit number.
        pScale->selectAll();
        QTest::keyClicks(pScale, strScale);
        CScriptedModalSeam::Click(dlg, IDOK);
    });
}

void TestExport::Render(const QStringList& args)
{
    QString strOut, strErr;
    QTextStream out(&strOut), err(&strErr);
    QCOMPARE(RunRenderCommand(args, out, err), 0);
}

void TestExport::dialogOpensOnTheViewsSettings()
{
    QVERIFY(m_pFrame->SendCommand(ID_ZOOM_300));
    QVERIFY(m_pFrame->SendCommand(ID_BACKGROUND_BLACK));
    QVERIFY(m_pFrame->SendCommand(ID_GRID_FINE));
    QVERIFY(m_pFrame->SendCommand(ID_COUNTRY_GOLD));
    QStringList seen;
    m_pSeam->AnswerDialog([&](CDialog& dlg) {
        // A list that is missing adds nothing to seen, so the comparison below fails on the
        // length.
        for (int nID : {IDC_EXPORT_ZOOM, IDC_EXPORT_BACKGROUND, IDC_EXPORT_GRID, IDC_EXPORT_COUNTRY})
            if (auto* pCombo = qobject_cast<QComboBox*>(dlg.GetDlgItem(nID)))
                seen << pCombo->currentText();
        seen << dlg.GetDlgItemText(IDC_EXPORT_SCALE);
        // Cancelled, so no file dialog follows and no answer is queued for one.
        CScriptedModalSeam::Click(dlg, IDCANCEL);
    });
    QVERIFY(m_pFrame->SendCommand(ID_FILE_EXPORT_PICTURE));
    QCOMPARE(seen, (QStringList{"300%", "Black", "Fine", "Gold", "1"}));
    QCOMPARE(m_pSeam->Shown().back().strCaption, QString("Export Picture"));
}

void TestExport::exportWritesWhatRenderWrites_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("zoom");  // list index: 0 is 100 %
    QTest::addColumn<int>("background");  // White, Black, Warbirds
    QTest::addColumn<int>("grid");  // None, Coarse, Normal, Fine, UltraFine
    QTest::addColumn<int>("country");  // Purple, Red, Green, Gold
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QStringList>("render");  // the same choices for kestrova-cli render
    QTest::newRow("png at 100 %") << "a.png" << 0 << 2 << 0 << 0 << "1" << QStringList{};
    QTest::newRow("png at 300 %, black, coarse grid, red, scale 3")
        << "b.png" << 2 << 1 << 1 << 1 << "3"
        << QStringList{"--zoom", "3", "--background", "black", "--grid", "coarse", "--country", "red", "--scale", "3"};
    QTest::newRow("svg at 200 %, white, fine grid, gold")
        << "c.svg" << 1 << 0 << 3 << 3 << "2"
        << QStringList{"--zoom", "2", "--background", "white", "--grid", "fine", "--country", "gold", "--scale", "2"};
    QTest::newRow("svg over the reflector glass")
        << "d.SVG" << 0 << 2 << 0 << 2 << "1" << QStringList{"--country", "green"};
    // The view panned at 300 %: at 100 % the picture is unpanned, as the view at 100 % shows it.
    QTest::newRow("png at 100 % from a panned view")
        << "panned.png" << 0 << 0 << 0 << 0 << "1" << QStringList{"--background", "white"};
}

void TestExport::exportWritesWhatRenderWrites()
{
    QFETCH(QString, name);
    QFETCH(int, zoom);
    QFETCH(int, background);
    QFETCH(int, grid);
    QFETCH(int, country);
    QFETCH(QString, scale);
    QFETCH(QStringList, render);
    // kestrova-cli draws at the form's size in its own font; the editor at the size the system's
    // dialog font gives, and the two are one picture only where that is the same.
    const CRect rcTemplate = FormDrawRectInTemplateFont();
    if (m_pView->m_rcDraw.Width() != rcTemplate.Width() || m_pView->m_rcDraw.Height() != rcTemplate.Height())
        QSKIP("the system's dialog font lays the form out at another size than the form's own font");
    MakeDrawing();
    if (name == "panned.png") {
        QVERIFY(m_pFrame->SendCommand(ID_ZOOM_300));
        m_pView->m_nPanX = 30;
        m_pView->m_nPanY = -20;
    }
    const QString strPath = m_pDir->filePath(name);
    AnswerOptions(zoom, background, grid, country, scale);
    m_pSeam->AnswerFileDialog(strPath);
    QVERIFY(m_pFrame->SendCommand(ID_FILE_EXPORT_PICTURE));
    QVERIFY(QFile::exists(strPath));
    const CScriptedModalSeam::Record& file = m_pSeam->Shown().back();
    QCOMPARE(file.kind, CScriptedModalSeam::FileDialogKind);
    QVERIFY(!file.bOpen);

    // kestrova-cli render of the saved gunsight with the same choices, selection included.
    const QString strRendered = m_pDir->filePath(IsSvgName(name) ? "rendered.svg" : "rendered.png");
    Render(QStringList{m_strGunsight, "-o", strRendered, "--select", "1"} + render);
    QFile exported(strPath), rendered(strRendered);
    QVERIFY(exported.open(QIODevice::ReadOnly) && rendered.open(QIODevice::ReadOnly));
    if (IsSvgName(name)) {
        QCOMPARE(exported.readAll(), rendered.readAll());
    } else {
        const QImage image(strPath);
        QCOMPARE(image.size(), QSize(m_pView->m_rcDraw.Width(), m_pView->m_rcDraw.Height()) * scale.toInt());
        QCOMPARE(image.convertToFormat(QImage::Format_RGB32),
                 QImage(strRendered).convertToFormat(QImage::Format_RGB32));
    }
}

// The segments group of an SVG file: its path elements and, in order, every segment in them
// ("M x y L x y").
struct CSvgSegmentPaths {
    QSize size;
    QString strStroke;
    int nElements = 0;
    int nGroups = 0;
    QStringList segments;
};

CSvgSegmentPaths ReadSvgSegments(const QString& strPath)
{
    CSvgSegmentPaths result;
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    QXmlStreamReader xml(&file);
    QString strGroup;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"svg")
            result.size = QSize(xml.attributes().value("width").toInt(), xml.attributes().value("height").toInt());
        if (xml.name() == u"g" && xml.attributes().hasAttribute("id")) {
            strGroup = xml.attributes().value("id").toString();
            if (strGroup == "segments")
                result.strStroke = xml.attributes().value("stroke").toString();
        } else if (xml.name() == u"g" && strGroup == "segments") {
            ++result.nGroups;  // a group of paths inside it
        }
        if (xml.name() == u"path" && strGroup == "segments") {
            ++result.nElements;
            for (const QString& strSegment : xml.attributes().value("d").toString().split('M', Qt::SkipEmptyParts))
                result.segments << "M " + strSegment.trimmed();
        }
    }
    if (xml.hasError())
        result.segments = QStringList{"unreadable: " + xml.errorString()};
    return result;
}

void TestExport::scaleOutOfRangeIsRefused_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("message");
    const QString strRange = QStringLiteral("Please enter an integer between 1 and 16.");
    QTest::newRow("0") << "0" << strRange;
    QTest::newRow("17") << "17" << strRange;
    QTest::newRow("-2") << "-2" << strRange;
    QTest::newRow("not a number") << "1.5" << QStringLiteral("Please enter an integer.");
}

// A scale the export cannot make is refused in the dialog, which stays open; no file is asked for.
void TestExport::scaleOutOfRangeIsRefused()
{
    QFETCH(QString, scale);
    QFETCH(QString, message);
    MakeDrawing();
    bool bStayed = false;
    m_pSeam->AnswerDialog([&](CDialog& dlg) {
        auto* pScale = qobject_cast<QLineEdit*>(dlg.GetDlgItem(IDC_EXPORT_SCALE));
        QVERIFY(pScale);
        pScale->selectAll();
        QTest::keyClicks(pScale, scale);
        CScriptedModalSeam::Click(dlg, IDOK);
        bStayed = !dlg.IsEnded();
        QCOMPARE(dlg.focusWidget(), static_cast<QWidget*>(pScale));
        CScriptedModalSeam::Click(dlg, IDCANCEL);
    });
    m_pSeam->AnswerMessageBox(IDOK);
    QVERIFY(m_pFrame->SendCommand(ID_FILE_EXPORT_PICTURE));
    QVERIFY(bStayed);
    QCOMPARE(m_pSeam->Shown().size(), std::size_t(2));
    QCOMPARE(m_pSeam->Shown()[1].kind, CScriptedModalSeam::MessageBoxKind);
    QCOMPARE(m_pSeam->Shown()[1].strText, message);
}

void TestExport::svgHasEverySegmentAndTick()
{
    MakeDrawing();
    const QString strPath = m_pDir->filePath("paths.svg");
    AnswerOptions(1, 0, 0, 1, "4");  // 200 %, white, no grid, red, 4 times
    m_pSeam->AnswerFileDialog(strPath);
    QVERIFY(m_pFrame->SendCommand(ID_FILE_EXPORT_PICTURE));
    const CSvgSegmentPaths svg = ReadSvgSegments(strPath);
    QCOMPARE(svg.size, QSize(m_pView->m_rcDraw.Width(), m_pView->m_rcDraw.Height()) * 4);
    QCOMPARE(svg.strStroke, QString("#ff0000"));
    // The three segments with a length, then the 36 ticks.
    QCOMPARE(svg.nElements, 1);
    QCOMPARE(svg.nGroups, 1);
    QCOMPARE(svg.segments.size(), 3 + 36);
    // (-25, -25) to (30, 22) at 200 %: the display rule puts unit 30 at 29 steps, 22 at 21.
    const QPoint c = m_pView->m_ptCenter - m_pView->m_rcDraw.TopLeft();
    const QString strExpected =
        QString("M %1.5 %2.5 L %3.5 %4.5").arg(c.x() - 50).arg(c.y() + 50).arg(c.x() + 58).arg(c.y() - 42);
    QVERIFY2(svg.segments.mid(0, 3).contains(strExpected), qPrintable(svg.segments.mid(0, 3).join(" | ")));
}

void TestExport::svgSegmentsAreCutToThePicture_data()
{
    QTest::addColumn<int>("zoom");
    QTest::newRow("100 %") << 1;
    QTest::newRow("500 %") << 5;
}

void TestExport::svgSegmentsAreCutToThePicture()
{
    // Ends two billion units away are drawn in the PNG; in the SVG, coordinates that large are
    // dropped by its readers. Each segment is cut to the picture, with room for the pen's round
    // ends, and a segment wholly beside it is left out.
    QFETCH(int, zoom);
    constexpr int kFar = 2147483647;
    m_pDoc->AddLine(-kFar, 10, kFar, 10);
    m_pDoc->AddLine(-3, kFar, -3, -kFar);
    m_pDoc->AddLine(-kFar, -kFar, kFar, kFar);
    m_pDoc->AddLine(3000000, 3000000, 3000001, 3000005);  // beside the picture
    m_strGunsight = m_pDir->filePath("far.gst");
    QVERIFY(m_pDoc->WriteGunsight(m_strGunsight));
    const QString strSvg = m_pDir->filePath("far.svg");
    Render({m_strGunsight, "-o", strSvg, "--zoom", QString::number(zoom), "--background", "white"});
    const CSvgSegmentPaths svg = ReadSvgSegments(strSvg);
    const QSize area = svg.size;
    const QPoint c(area.width() / 2, area.height() / 2);  // the area's centre, as the view takes it
    const int m = zoom + 1;  // the room left for the pen's round ends
    QCOMPARE(svg.segments.size(), 3);
    QCOMPARE(svg.segments[0], QString("M %1 %2.5 L %3 %2.5").arg(-m).arg(c.y() - 9 * zoom).arg(area.width() + m));
    QCOMPARE(svg.segments[1], QString("M %1.5 %2 L %1.5 %3").arg(c.x() - 3 * zoom).arg(-m).arg(area.height() + m));
    // The diagonal through the pixel of unit 0, from the lower left to the upper right: each end
    // on the widened picture's edge.
    const QStringList diagonal = svg.segments[2].split(' ');
    QCOMPARE(diagonal.size(), 6);
    const double x1 = diagonal[1].toDouble(), y1 = diagonal[2].toDouble();
    const double x2 = diagonal[4].toDouble(), y2 = diagonal[5].toDouble();
    QCOMPARE(x1 + y1, c.x() + c.y() + 1.0);
    QCOMPARE(x2 + y2, c.x() + c.y() + 1.0);
    QVERIFY2((x1 == -m || y1 == area.height() + m) && (x2 == area.width() + m || y2 == -m),
             qPrintable(svg.segments[2]));
}

void TestExport::svgPathsHoldManySegments()
{
    // One element a segment is more than readers take for a large sight: a path holds a
    // hundred, a group a thousand paths.
    for (int i = 0; i < 100001; ++i)
        m_pDoc->AddLine(-40 + i % 80, -30, 40 - i % 80, 30);
    m_strGunsight = m_pDir->filePath("many.gst");
    QVERIFY(m_pDoc->WriteGunsight(m_strGunsight));
    const QString strSvg = m_pDir->filePath("many.svg");
    Render({m_strGunsight, "-o", strSvg, "--background", "white"});
    const CSvgSegmentPaths svg = ReadSvgSegments(strSvg);
    QCOMPARE(svg.segments.size(), 100001);
    QCOMPARE(svg.nElements, 1001);
    QCOMPARE(svg.nGroups, 2);
}

void TestExport::cancelWritesNothing()
{
    MakeDrawing();
    // First run: the options dialog is cancelled, so the command must end without asking for a
    // name.
    m_pSeam->AnswerDialogButton(IDCANCEL);
    QVERIFY(m_pFrame->SendCommand(ID_FILE_EXPORT_PICTURE));
    AnswerOptions(0, 2, 0, 0, "1");
    m_pSeam->AnswerFileDialog(QString());  // the file dialog cancelled
    QVERIFY(m_pFrame->SendCommand(ID_FILE_EXPORT_PICTURE));
    // Lists the whole folder, so a stray file under any name fails the test too.
    QCOMPARE(QDir(m_pDir->path()).entryList(QDir::Files), QStringList{"sight.gst"});
}

void TestExport::unwritableFileIsReported()
{
    MakeDrawing();
    // The parent folders do not exist, so the file cannot be created.
    const QString strPath = m_pDir->filePath("no/such/folder/x.png");
    AnswerOptions(0, 2, 0, 0, "1");
    m_pSeam->AnswerFileDialog(strPath);
    m_pSeam->AnswerMessageBox(IDOK);
    QVERIFY(m_pFrame->SendCommand(ID_FILE_EXPORT_PICTURE));
    const CScriptedModalSeam::Record& message = m_pSeam->Shown().back();
    QCOMPARE(message.kind, CScriptedModalSeam::MessageBoxKind);
    // Only the beginning is fixed; the reason after the colon may vary.
    QVERIFY2(message.strText.startsWith("Cannot write " + strPath + ": "), qPrintable(message.strText));
}

QTEST_MAIN(TestExport)
#include "test_export.moc"
