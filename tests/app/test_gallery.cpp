// File > New from Gallery and Options > Gallery Folder through the command route, on the whole
// application: the dialog's pictures, the new document it starts, and the designer's folder
// kept in the settings.

#include "app/kestrovaapp.h"
#include "doc/docread.h"
#include "doc/kestrovadoc.h"
#include "frame/mainframe.h"
#include "res/resource.h"
#include "view/kestrovaview.h"

#include "framework/widgets/dialog.h"
#include "framework/widgets/doctemplate.h"
#include "support/imagecompare.h"
#include "support/scriptedseam.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <numeric>

namespace {

QString ShippedEntry(const QString& strName)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../share/kestrova/gallery/") + strName +
           QStringLiteral(".gst");
}

QListWidget* GalleryList(CDialog& dlg) { return qobject_cast<QListWidget*>(dlg.GetDlgItem(IDC_GALLERY_LIST)); }

// Makes the entry named strName the list's current one; false when it is not listed.
bool ChooseEntry(CDialog& dlg, const QString& strName)
{
    QListWidget* pList = GalleryList(dlg);
    for (int i = 0; pList && i < pList->count(); ++i)
        if (pList->item(i)->data(Qt::UserRole).toString() == strName) {
            pList->setCurrentRow(i);
            return true;
        }
    return false;
}
}  // namespace

class TestGallery : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newFromGalleryStartsAnUntitledDocument();
    void cancelledGalleryKeepsTheDocument();
    void designersFolderIsKeptAndListed();
    void insertFromGalleryIsOneChangeChosen();

private:
    CMainFrame* Frame() const { return static_cast<CMainFrame*>(theApp.m_pMainWnd); }
    CKestrovaDoc* Doc() const { return static_cast<CKestrovaDoc*>(theApp.GetDocTemplate()->GetDocument()); }
    CKestrovaView* View() const { return static_cast<CKestrovaView*>(Frame()->GetActiveView()); }

    std::unique_ptr<QTemporaryDir> m_pDir;
    std::unique_ptr<CScriptedModalSeam> m_pSeam;
};

void TestGallery::init()
{
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_pDir->filePath("config")));
    qputenv("APPDATA", QFile::encodeName(m_pDir->filePath("config")));
    m_pSeam = std::make_unique<CScriptedModalSeam>();
    theApp.InitNames();
    theApp.SetArguments({});
    QVERIFY(theApp.InitInstance());
    QVERIFY(QTest::qWaitForWindowExposed(Frame()));
}

void TestGallery::cleanup()
{
    const QStringList failures = m_pSeam->Failures();
    const int nPending = m_pSeam->PendingAnswers();
    theApp.DeleteDocTemplate();
    m_pSeam.reset();
    m_pDir.reset();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    QCOMPARE(nPending, 0);
}

void TestGallery::newFromGalleryStartsAnUntitledDocument()
{
    // The entry as Open reads the shipped file (before the command: a read names its file as the
    // one Save writes to).
    CKestrovaDoc expected;
    const CResult<> read = ReadGunsightAsOpen(expected, ShippedEntry("revi-c12d"));
    QVERIFY2(read, read ? "" : qPrintable(read.Failure().Message()));

    QVERIFY(Frame()->SendCommand(ID_BACKGROUND_BLACK));
    QVERIFY(Frame()->SendCommand(ID_COUNTRY_RED));
    Doc()->AddLine(-5, -5, 5, 5);
    Doc()->SetModifiedFlag(true);

    QImage shown;
    m_pSeam->AnswerDialog([&shown](CDialog& dlg) {
        QVERIFY(ChooseEntry(dlg, QStringLiteral("revi-c12d")));
        QListWidget* pList = GalleryList(dlg);
        shown = pList->currentItem()->icon().pixmap(pList->iconSize()).toImage();
        CScriptedModalSeam::Click(dlg, IDOK);
    });
    m_pSeam->AnswerMessageBox(IDNO);  // Save changes to Untitled?
    QVERIFY(Frame()->SendCommand(ID_FILE_NEW_FROM_GALLERY));

    // The entry's gunsight in a new untitled document that is not modified and has no file:
    // Save asks for a name.
    QCOMPARE(Doc()->FormatGunsight(), expected.FormatGunsight());
    QCOMPARE(Frame()->windowTitle(), QStringLiteral("Untitled - Kestrova"));
    QVERIFY(!Doc()->IsModified());
    QVERIFY(Doc()->GetSaveTarget().isEmpty());

    // The dialog's picture is what the drawing area now shows, on black in red.
    View()->UpdateWindow();
    const QImage area = View()->GetDrawImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(TestCompare::ImageDifference(shown.convertToFormat(QImage::Format_RGB32), area), QByteArray());
    QCOMPARE(QColor(area.pixel(area.width() / 2 + 20, area.height() / 2)), QColor(Qt::red));

    const QString strSaved = QDir::toNativeSeparators(m_pDir->filePath("my-revi.gst"));
    m_pSeam->AnswerFileDialog(strSaved);
    QVERIFY(Frame()->SendCommand(ID_FILE_SAVE));
    QCOMPARE(m_pSeam->Shown().back().kind, CScriptedModalSeam::FileDialogKind);
    QVERIFY(!m_pSeam->Shown().back().bOpen);
    QVERIFY(QFile::exists(strSaved));
}

void TestGallery::cancelledGalleryKeepsTheDocument()
{
    Doc()->AddLine(-5, -5, 5, 5);
    Doc()->SetModifiedFlag(true);
    m_pSeam->AnswerDialogButton(IDCANCEL);
    QVERIFY(Frame()->SendCommand(ID_FILE_NEW_FROM_GALLERY));
    QCOMPARE(Doc()->GetLineCount(), 1);
    QVERIFY(Doc()->IsModified());
}

void TestGallery::designersFolderIsKeptAndListed()
{
    const QString strOwn = m_pDir->filePath("own");
    QVERIFY(QDir().mkpath(strOwn));
    QVERIFY(QFile::copy(ShippedEntry("dot"), strOwn + "/my dot.gst"));
    m_pSeam->AnswerFolderDialog(QDir::toNativeSeparators(strOwn));
    QVERIFY(Frame()->SendCommand(ID_OPTIONS_GALLERY_FOLDER));
    QFile settings(theApp.GetProfilePath());
    QVERIFY(settings.open(QIODevice::ReadOnly));
    const QByteArray text = settings.readAll();
    QVERIFY2(text.contains("[Gallery]") &&
                 text.contains("Folder=" + QFile::encodeName(QDir::toNativeSeparators(strOwn))),
             text.constData());

    // The designer's entries come after the gallery's own, named after their files.
    const int nShipped = int(QDir(QFileInfo(ShippedEntry("dot")).path()).entryList({"*.gst"}).size());
    m_pSeam->AnswerDialog([nShipped](CDialog& dlg) {
        QListWidget* pList = GalleryList(dlg);
        QCOMPARE(pList->count(), nShipped + 1);
        QCOMPARE(pList->item(nShipped)->text(), QStringLiteral("my dot"));
        QVERIFY(ChooseEntry(dlg, QStringLiteral("my dot")));
        CScriptedModalSeam::Click(dlg, IDOK);
    });
    QVERIFY(Frame()->SendCommand(ID_FILE_NEW_FROM_GALLERY));
    QCOMPARE(Doc()->GetLineCount(), 8);
}

void TestGallery::insertFromGalleryIsOneChangeChosen()
{
    CKestrovaDoc expected;
    const CResult<> read = ReadGunsightAsOpen(expected, ShippedEntry("mk8-navy"));
    QVERIFY2(read, read ? "" : qPrintable(read.Failure().Message()));
    Doc()->AddLine(-70, -70, -60, -60);

    m_pSeam->AnswerDialog([](CDialog& dlg) {
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Insert from Gallery"));
        QCOMPARE(dlg.GetDlgItemText(IDOK), QStringLiteral("Insert"));
        QVERIFY(ChooseEntry(dlg, QStringLiteral("mk8-navy")));
        CScriptedModalSeam::Click(dlg, IDOK);
    });
    QVERIFY(Frame()->SendCommand(ID_EDIT_INSERT_FROM_GALLERY));

    // The entry's segments where the entry has them (about the aiming point), its circle a
    // circle, after what was there; all of it chosen, and nothing else.
    QCOMPARE(Doc()->GetLineCount(), 1 + expected.GetLineCount());
    QCOMPARE(Doc()->GetCircleCount(), 1);
    QCOMPARE(Doc()->GetCircle(0)->GetR(), expected.GetCircle(0)->GetR());
    QVector<QList<int>> inserted, shipped;
    for (int i = 0; i < expected.GetLineCount(); ++i) {
        const CLine* pIn = Doc()->GetLine(1 + i);
        const CLine* pShipped = expected.GetLine(i);
        inserted << QList<int>{pIn->m_x1, pIn->m_y1, pIn->m_x2, pIn->m_y2};
        shipped << QList<int>{pShipped->m_x1, pShipped->m_y1, pShipped->m_x2, pShipped->m_y2};
    }
    QCOMPARE(inserted, shipped);
    std::vector<int> chosen(std::size_t(expected.GetLineCount()));
    std::iota(chosen.begin(), chosen.end(), 1);
    QCOMPARE(Doc()->GetSelection().GetLines(), chosen);
    QCOMPARE(Doc()->GetSelection().GetCircles(), std::vector<int>{0});
    QVERIFY(Doc()->IsModified());

    // One Undo takes all of it away.
    QCOMPARE(Doc()->GetUndoName(), std::string("Insert from Gallery"));
    QVERIFY(Frame()->SendCommand(ID_EDIT_UNDO));
    QCOMPARE(Doc()->GetLineCount(), 1);
    QCOMPARE(Doc()->GetCircleCount(), 0);
}

QTEST_MAIN(TestGallery)
#include "test_gallery.moc"
