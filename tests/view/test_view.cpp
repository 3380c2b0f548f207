// The editor view in its frame: the initial update, the paint's counters and button states,
// pixels on the view's own image, mouse drags with rubber bands, and the option commands.
// Pixel positions come from the laid-out form, never from numbers typed in here.
#include "view/formlayout.h"
#include "render/gunsightrenderer.h"
#include "view/kestrovaview.h"

#include "doc/kestrovadoc.h"
#include "frame/mainframe.h"
#include "framework/widgets/cmdui.h"
#include "framework/widgets/dialog.h"
#include "framework/widgets/groupbox.h"
#include "framework/widgets/doctemplate.h"
#include "res/kestrovares.h"
#include "res/resource.h"
#include "support/editorfixture.h"
#include "support/imagecompare.h"
#include "support/scriptedseam.h"
#include "support/testcompare.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QToolButton>
#include <QtTest>
#include <set>

namespace {
constexpr const char* kPanNotice =
    "This background does not perform well with panning. Please switch to a Black or White "
    "background for proper pan viewing.";
}  // namespace

class TestView : public QObject, protected CEditorFixture {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Form and initial update.
    void formPlacesTheControls();
    void initialUpdateMeasuresTheDrawingArea();
    void startsFromTheDefaults();
    void initialUpdateRunsAgainForNew();

    // Paint.
    void paintSetsCountersAndButtons();
    void paintLeavesPreviousAloneAtSelectionZero();
    void repaintRequests();
    void clicksInOneTurnPaintOnce();
    void keptDrawingPaintsWhatAFullPaintDoes_data();
    void keptDrawingPaintsWhatAFullPaintDoes();
    void formPaintsBeforeALargeDrawing();
    void screenShowsTheImage();
    void formOnScreenAsPlainWidgetsPaintIt();
    void gridStaysWhileThePanMovesSegments();
    void viewShowsWhatRenderDraws_data();
    void viewShowsWhatRenderDraws();
    void pannedPictureAgreesWithRender_data();
    void pannedPictureAgreesWithRender();
    void pictureMovesWithThePan_data();
    void pictureMovesWithThePan();
    void redIsRed();

    // Mouse.
    void edgePixelStartsNoDrag_data();
    void edgePixelStartsNoDrag();
    void lineAtFullSize();
    void lineAtDoubleZoomPanned();
    void dragStoresWhatTheReadoutShows_data();
    void dragStoresWhatTheReadoutShows();
    void circleDragged_data();
    void circleDragged();
    void pressAndReleaseWithoutMove();
    void panDrag();
    void rubberBandErasedExactly_data();
    void rubberBandErasedExactly();
    void pointerKeptInsideTheFrame();
    void rightButtonDoesNothing();
    void tabStopsAreControlsThatShowFocus();

    // Option commands.
    void optionStatesAtStart();
    void optionStatesAfterEachChange();
    void panNotice();
    void checkMarksOnMenuAndToolBar();
    void checkMarksDrawnOnlyWhenChecked_data();
    void checkMarksDrawnOnlyWhenChecked();

private:
    QPoint C() const { return m_pView->m_ptCenter; }
    CRect Area() const { return m_pView->m_rcDraw; }
    QImage Image();
    QImage FormOnScreen(bool bWholeDrawing);
    QList<QImage> FormOnScreenThroughMovesAndDrags(bool bWholeDrawing);
    QColor Pixel(QPoint client);
    PixelSet PixelsOf(COLORREF cr);
    QString Text(int nID) const { return m_pView->GetDlgItemText(nID); }
    bool Enabled(int nID) const { return m_pView->IsDlgItemEnabled(nID); }
    bool Command(unsigned nID) { return m_pFrame->SendCommand(nID); }
    CCmdUIState State(unsigned nID);
    void Press(QPoint pt) { QTest::mousePress(m_pView, Qt::LeftButton, {}, pt); }
    void Move(QPoint pt) { QTest::mouseMove(m_pView, pt); }
    // A move with no button held is the pointer's own: it moves there from a pixel beside it, so
    // that a pointer already there from an earlier test still sends a move.
    void Hover(QPoint pt)
    {
        Move(pt + QPoint(1, 1));
        Move(pt);
    }
    void Release(QPoint pt) { QTest::mouseRelease(m_pView, Qt::LeftButton, {}, pt); }
    void Drag(QPoint from, QPoint to);
    void PanBy(int dx, int dy);  // in pan mode over a plain background, then pan mode off
};

void TestView::initTestCase() { InitKestrovaResources(); }

void TestView::init()
{
    // No test may wait on a real modal loop: an unexpected dialog is answered and recorded.
    OpenEditor();
}

void TestView::cleanup() { CloseEditor(); }

QImage TestView::Image()
{
    m_pView->UpdateWindow();
    return m_pView->GetDrawImage();
}

QColor TestView::Pixel(QPoint client) { return QColor(Image().pixel(client - Area().TopLeft())); }

PixelSet TestView::PixelsOf(COLORREF cr)
{
    const QImage image = Image();
    const QRgb rgb = ToQColor(cr).rgb();
    const QPoint c = C() - Area().TopLeft();
    PixelSet pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == rgb)
                pixels.insert({x - c.x(), y - c.y()});
    return pixels;
}

CCmdUIState TestView::State(unsigned nID)
{
    CCmdUIState state(nID);
    m_pFrame->DoUpdate(&state);
    return state;
}

void TestView::Drag(QPoint from, QPoint to)
{
    Press(from);
    Move((from + to) / 2);
    Move(to);
    Release(to);
}

void TestView::PanBy(int dx, int dy)
{
    const unsigned nBackground = m_pView->m_nBackground;
    QVERIFY(Command(ID_BACKGROUND_BLACK));
    QVERIFY(Command(ID_VIEW_PAN));
    Drag(C(), C() - QPoint(dx, dy));
    QVERIFY(Command(ID_VIEW_PAN));
    QVERIFY(Command(nBackground));
}

// ---- Form and initial update ----

void TestView::formPlacesTheControls()
{
    QWidget* pArea = m_pView->GetDlgItem(IDC_DRAW_AREA);
    QVERIFY(pArea);
    const QRect area = pArea->geometry();
    auto label = [&](const QString& strText) -> QRect {
        for (QLabel* pLabel : m_pView->findChildren<QLabel*>())
            if (pLabel->text() == strText)
                return pLabel->geometry();
        return {};
    };
    QVERIFY(label("+y").bottom() < area.top());
    QVERIFY(label("-y").top() >= area.bottom());
    QVERIFY(label("-x").right() < area.left());
    QVERIFY(label("+x").left() > area.right());
    // The second point's ids are crossed: X2 is 1007 and sits above Y2, 1006.
    QVERIFY(m_pView->GetDlgItem(IDC_X2)->y() < m_pView->GetDlgItem(IDC_Y2)->y());
    QCOMPARE(IDC_X2, 1007);
    QCOMPARE(IDC_Y2, 1006);
    QCOMPARE(Text(IDC_ADD_LINE), QString("Add Line"));
}

void TestView::initialUpdateMeasuresTheDrawingArea()
{
    QWidget* pArea = m_pView->GetDlgItem(IDC_DRAW_AREA);
    const CRect rc = CRect::FromQRect(QRect(pArea->mapTo(m_pView, QPoint(0, 0)), pArea->size()));
    QCOMPARE(Area(), rc);
    QCOMPARE(m_pView->m_nLeft, rc.left);
    QCOMPARE(m_pView->m_nTop, rc.top);
    QCOMPARE(m_pView->m_nRight, rc.right);
    QCOMPARE(m_pView->m_nBottom, rc.bottom);
    QCOMPARE(C(), QPoint(rc.left + rc.Width() / 2, rc.top + rc.Height() / 2));
    QCOMPARE(m_pDoc->GetOriginX(), C().x());
    QCOMPARE(m_pDoc->GetOriginY(), C().y());
    QCOMPARE(Image().size(), QSize(rc.Width(), rc.Height()));
    // kestrova-cli render measures the same rectangle without making the form.
    QCOMPARE(FormDrawRect(), rc);
    // The frame's client area fits the form exactly.
    QCOMPARE(m_pFrame->centralWidget()->size(), m_pView->GetFormSize());

    QVERIFY(!Enabled(IDC_PREVIOUS_LINE));
    QVERIFY(!Enabled(IDC_NEXT_LINE));
    QCOMPARE(Text(IDC_CURRENT_X), QString("0"));
    QCOMPARE(Text(IDC_CURRENT_Y), QString("0"));
}

void TestView::startsFromTheDefaults()
{
    QCOMPARE(m_pView->m_nZoom, 1);
    QCOMPARE(m_pView->m_nPanX, 0);
    QCOMPARE(m_pView->m_nPanY, 0);
    QCOMPARE(m_pView->m_bPan, false);
    QCOMPARE(m_pView->m_nRadius, 0);
    QCOMPARE(m_pView->m_nTool, ID_TOOLS_LINE);
    QCOMPARE(m_pView->m_nGrid, ID_GRID_NONE);
    QCOMPARE(m_pView->m_nCountry, ID_COUNTRY_PURPLE);
    QCOMPARE(m_pView->m_nBackground, ID_BACKGROUND_WARBIRDS);
    QCOMPARE(m_pView->m_crSelect, COLORREF(0xFF0000));
    QCOMPARE(m_pView->m_crLine, COLORREF(0x800080));
    QCOMPARE(m_pView->m_crBackground, COLORREF(0xFFFFFF));
    QCOMPARE(m_pView->m_bDragging, false);
    const QImage picture = LoadWarbirdsPicture();
    QVERIFY(!picture.isNull());
    QCOMPARE(m_pView->m_nBmpWidth, picture.width());
    QCOMPARE(m_pView->m_nBmpHeight, picture.height());
}

void TestView::initialUpdateRunsAgainForNew()
{
    QVERIFY(Command(ID_ZOOM_300));
    QVERIFY(Command(ID_COUNTRY_GOLD));
    QVERIFY(Command(ID_TOOLS_CIRCLE));
    Move(C() + QPoint(9, -9));
    QCOMPARE(Text(IDC_CURRENT_X), QString("4"));
    m_pView->EnableDlgItem(IDC_PREVIOUS_LINE, true);
    m_pView->EnableDlgItem(IDC_NEXT_LINE, true);
    m_pDoc->SetOriginX(0);

    QCOMPARE(m_pTemplate->OpenDocumentFile(QString()), m_pDoc);
    QCOMPARE(Text(IDC_CURRENT_X), QString("0"));
    QCOMPARE(Text(IDC_CURRENT_Y), QString("0"));
    QVERIFY(!Enabled(IDC_PREVIOUS_LINE));
    QVERIFY(!Enabled(IDC_NEXT_LINE));
    QCOMPARE(m_pDoc->GetOriginX(), C().x());
    // The display options are the view's and outlive the document.
    QCOMPARE(m_pView->m_nZoom, 3);
    QCOMPARE(m_pView->m_nCountry, ID_COUNTRY_GOLD);
    QCOMPARE(m_pView->m_nTool, ID_TOOLS_CIRCLE);
}

// ---- Paint ----

void TestView::paintSetsCountersAndButtons()
{
    Image();
    QCOMPARE(Text(IDC_LINE_COUNT), QString("0 Lines"));
    QCOMPARE(Text(IDC_CIRCLE_COUNT), QString("0 Circles"));
    QVERIFY(!Enabled(IDC_PREVIOUS_LINE));
    QVERIFY(!Enabled(IDC_DELETE_LINE));
    QVERIFY(!Enabled(IDC_MODIFY));

    m_pDoc->AddLine(0, 0, 5, 5);
    m_pDoc->SetSelLine(1);
    m_pView->InvalidateDrawRect();
    Image();
    QCOMPARE(Text(IDC_LINE_COUNT), QString("1 Lines"));  // no singular form
    QVERIFY(Enabled(IDC_DELETE_LINE));
    QVERIFY(Enabled(IDC_MODIFY));
    QVERIFY(Enabled(IDC_PREVIOUS_LINE));

    m_pDoc->DeleteLine(0);
    m_pDoc->AddCircle(C().x(), C().y(), 20, 1);
    m_pDoc->SetSelLine(0);
    m_pView->InvalidateDrawRect();
    Image();
    QCOMPARE(Text(IDC_LINE_COUNT), QString("0 Lines"));
    QCOMPARE(Text(IDC_CIRCLE_COUNT), QString("1 Circles"));
    QVERIFY(!Enabled(IDC_DELETE_LINE));
    QVERIFY(!Enabled(IDC_PREVIOUS_LINE));
    QVERIFY(Enabled(IDC_MODIFY));
    // No segments disables Previous, but a selection index other than 0 enables it after that.
    m_pDoc->SetSelLine(1);
    m_pView->InvalidateDrawRect();
    Image();
    QVERIFY(Enabled(IDC_PREVIOUS_LINE));
}

void TestView::paintLeavesPreviousAloneAtSelectionZero()
{
    m_pDoc->AddLine(0, 0, 5, 5);
    m_pDoc->SetSelLine(0);
    m_pView->InvalidateDrawRect();
    Image();
    QVERIFY(!Enabled(IDC_PREVIOUS_LINE));  // as the initial update left it
    m_pView->EnableDlgItem(IDC_PREVIOUS_LINE, true);
    m_pView->InvalidateDrawRect();
    Image();
    QVERIFY(Enabled(IDC_PREVIOUS_LINE));

    m_pDoc->SetSelLine(-1);  // highlights nothing but enables Previous
    m_pView->EnableDlgItem(IDC_PREVIOUS_LINE, false);
    m_pView->InvalidateDrawRect();
    QVERIFY(PixelsOf(m_pView->m_crSelect).empty());
    QVERIFY(Enabled(IDC_PREVIOUS_LINE));
}

void TestView::repaintRequests()
{
    Image();
    QVERIFY(!m_pView->IsDrawPending());
    m_pDoc->UpdateAllViews(nullptr);  // what a read, Save or Undo sends
    QVERIFY(m_pView->IsDrawPending());
    Image();
    Drag(C(), C() + QPoint(8, 0));
    QVERIFY(m_pView->IsDrawPending());
    // (0, 0) to (9, 0): drawn up to the release pixel, which a line's end leaves out.
    QCOMPARE(PixelsOf(m_pView->m_crLine).size(), std::size_t(8));
}

void TestView::clicksInOneTurnPaintOnce()
{
    // Clicks that arrive together (read in one turn of the event loop) are answered by one
    // paint after them, not one each: a pressed button repaints its window at once, and that
    // must not paint the drawing.
    for (int i = 0; i < 30; ++i)
        m_pDoc->AddLine(i - 15, -20, i - 14, 20);
    m_pDoc->SetSelLine(0);
    m_pView->InvalidateForm();
    const QImage before = Image();
    auto* pDelete = qobject_cast<QPushButton*>(m_pView->GetDlgItem(IDC_DELETE_LINE));
    QVERIFY(pDelete && pDelete->isEnabled());
    for (int i = 0; i < 12; ++i)
        QTest::mouseClick(pDelete, Qt::LeftButton);
    QCOMPARE(m_pDoc->GetLineCount(), 18);
    QVERIFY(m_pView->IsDrawPending());
    QVERIFY(m_pView->GetDrawImage() == before);
    QCOMPARE(Text(IDC_LINE_COUNT), QString("30 Lines"));

    QCoreApplication::processEvents();  // the next turn of the loop
    QVERIFY(!m_pView->IsDrawPending());
    QCOMPARE(Text(IDC_LINE_COUNT), QString("18 Lines"));
    QCOMPARE(m_pView->GetDrawImage(),
             RenderDrawing(*m_pDoc, Area(), m_pView->GetDisplayOptions(), m_pView->m_bmpWarbirds));
}

namespace {
// What keptDrawingPaintsWhatAFullPaintDoes does to the drawing: random steps, or one kind of
// edit over a small drawing made for it.
enum EKeptEdits { randomSteps, deleteUnderOthers, undoOfAnAdd, moveOfOneSelected, tickUnderRemoved };
}  // namespace

void TestView::keptDrawingPaintsWhatAFullPaintDoes_data()
{
    QTest::addColumn<int>("edits");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<unsigned>("background");
    QTest::addColumn<unsigned>("grid");
    QTest::addColumn<quint32>("seed");
    const unsigned kBackgrounds[] = {ID_BACKGROUND_WARBIRDS, ID_BACKGROUND_WHITE, ID_BACKGROUND_BLACK};
    const unsigned kGrids[] = {ID_GRID_NONE, ID_GRID_COARSE, ID_GRID_FINE};
    for (int nZoom = 1; nZoom <= 5; ++nZoom)
        for (int i = 0; i < 3; ++i)
            QTest::addRow("%d00 %%, case %d", nZoom, i) << int(randomSteps) << nZoom << kBackgrounds[(nZoom + i) % 3]
                                                        << kGrids[(nZoom * 2 + i) % 3] << quint32(nZoom * 101 + i);
    const char* const kNames[] = {"", "Delete of a segment under others", "Undo of an Add",
                                  "move of one selected segment", "a tick under a removed segment"};
    for (int nEdits : {deleteUnderOthers, undoOfAnAdd, moveOfOneSelected, tickUnderRemoved})
        for (int nZoom : {1, 2, 3})
            QTest::addRow("%s, %d00 %%", kNames[nEdits], nZoom)
                << nEdits << nZoom << kBackgrounds[(nZoom + nEdits) % 3] << kGrids[nEdits % 3] << quint32(0);
}

void TestView::keptDrawingPaintsWhatAFullPaintDoes()
{
    // The paint keeps the drawing under the selection between paints and, for a step of the
    // selection, only puts back the old selected segment's place and draws the new one; after
    // an edit of a few segments it follows the edit in place. On random drawings whose segments
    // and ticks cross each other, after random steps, drags, additions, deletions and option
    // changes, and after each kind of edit over segments and ticks that lie on each other, the
    // view must show exactly what a full paint from nothing shows.
    QFETCH(int, edits);
    QFETCH(int, zoom);
    QFETCH(unsigned, background);
    QFETCH(unsigned, grid);
    QFETCH(quint32, seed);
    constexpr unsigned kZooms[] = {ID_ZOOM_100, ID_ZOOM_200, ID_ZOOM_300, ID_ZOOM_400, ID_ZOOM_500};
    auto fullPaint = [&] {
        return RenderDrawing(*m_pDoc, Area(), m_pView->GetDisplayOptions(), m_pView->m_bmpWarbirds);
    };
    if (edits != randomSteps) {
        // Segments over each other: one inside another, one twice, crossings at the aiming point.
        const int r = 60 / zoom;
        const CLine kDrawing[] = {{-r, 0, r, 0},         {-r, -r / 2, r, r / 2}, {0, -r, 0, r},
                                  {-r / 2, 0, r / 2, 0}, {-r, -r / 2, r, r / 2}, {-r / 2, -r, r / 2, r}};
        for (const CLine& l : kDrawing)
            m_pDoc->AddLine(l.m_x1, l.m_y1, l.m_x2, l.m_y2);
        QVERIFY(Command(kZooms[zoom - 1]));
        QVERIFY(Command(background));
        QVERIFY(Command(grid));
        const int nNone = m_pDoc->GetLineCount() + 1;
        m_pDoc->SetSelLine(nNone);
        QVERIFY(Image() == fullPaint());
        // After each edit with what it leaves selected, and again with nothing selected, so that
        // no pixel of the kept drawing hides under the selection.
        auto same = [&] {
            if (Image() != fullPaint())
                return false;
            m_pDoc->SelectNone();
            m_pDoc->SetSelLine(m_pDoc->GetLineCount() + 1);
            m_pView->InvalidateDrawRect();
            return Image() == fullPaint();
        };
        auto deleteLine = [&](int nLine) {
            m_pDoc->SetSelLine(nLine);
            m_pView->InvalidateDrawRect();
            Image();
            m_pView->OnDeleteLine();
        };
        switch (edits) {
        case deleteUnderOthers:
            deleteLine(3);  // inside the first
            QVERIFY2(same(), "Delete of a segment inside another");
            deleteLine(1);  // one of the two alike
            QVERIFY2(same(), "Delete of one of two alike");
            deleteLine(1);  // across all the others
            QVERIFY2(same(), "Delete across the others");
            m_pDoc->OnEditUndo();
            QVERIFY2(same(), "Undo of the Delete");
            m_pDoc->OnEditRedo();
            QVERIFY2(same(), "Redo of the Delete");
            break;
        case undoOfAnAdd:
            for (const CLine& l : {CLine(-r, 0, r / 2, 0), CLine(0, r, 0, -r), CLine(1, 1, r, r)}) {
                m_pDoc->AddLine(l.m_x1, l.m_y1, l.m_x2, l.m_y2);
                m_pView->InvalidateDrawRect();
                QVERIFY2(same(), "an Add");
                m_pDoc->OnEditUndo();
                QVERIFY2(same(), "the Undo of an Add");
            }
            m_pDoc->OnEditRedo();
            QVERIFY2(same(), "the Redo of an Add");
            break;
        case moveOfOneSelected: {
            // The arrow keys, then the Select tool's drag of the segment chosen.
            auto choose = [&] {
                m_pDoc->SelectNone();
                m_pDoc->SelectToggleLine(2);
            };
            choose();
            m_pView->MoveSelectionBy(1, 0);
            QVERIFY2(same(), "a move by an arrow key");
            choose();
            m_pView->MoveSelectionBy(0, -10);
            QVERIFY2(same(), "a move by ten");
            m_pDoc->OnEditUndo();
            QVERIFY2(same(), "the Undo of a move");
            choose();
            QVERIFY(Command(ID_TOOLS_SELECT));
            // A pixel of the segment (at unit 1 across, drawn where unit 0 is) far from the others.
            const QPoint from = C() - QPoint(0, zoom * (r - 4));
            const CLine before = *std::as_const(*m_pDoc).GetLine(2);
            Drag(from, from + QPoint(2 * zoom, zoom));
            const CLine moved = *std::as_const(*m_pDoc).GetLine(2);
            QVERIFY(moved.m_x1 > before.m_x1 && moved.m_y1 < before.m_y1);  // moved right and down
            QVERIFY2(same(), "a drag of the selected segment");
            break;
        }
        case tickUnderRemoved: {
            m_pDoc->AddCircle(C().x() + 8 * zoom, C().y() - 4 * zoom, 16 * zoom, zoom);
            const CLine tick = *std::as_const(*m_pDoc).GetCircle(0)->GetTick(0);
            m_pDoc->AddLine(tick.m_x1, tick.m_y1, tick.m_x2, tick.m_y2);
            m_pDoc->AddLine(tick.m_x1 - 10, tick.m_y1, tick.m_x2 + 10, tick.m_y2);
            m_pView->InvalidateDrawRect();
            QVERIFY(Image() == fullPaint());
            deleteLine(6);  // the tick's own copy
            QVERIFY2(same(), "Delete of a segment over a tick");
            deleteLine(6);  // along the tick and beyond
            QVERIFY2(same(), "Delete of a segment along a tick");
            m_pDoc->OnEditUndo();
            QVERIFY2(same(), "Undo of the Delete");
            break;
        }
        default: QFAIL("no such edits");
        }
        return;
    }
    QRandomGenerator random(seed);
    auto unit = [&](int nReach) { return int(random.bounded(2 * nReach + 1)) - nReach; };
    const int nReach = 70 / zoom;
    for (int i = 0; i < 40; ++i)
        m_pDoc->AddLine(unit(nReach), unit(nReach), unit(nReach), unit(nReach));
    for (int i = 0; i < 3; ++i)
        m_pDoc->AddCircle(C().x() + unit(20), C().y() + unit(20), 10 + unit(8), zoom);
    QVERIFY(Command(kZooms[zoom - 1]));
    QVERIFY(Command(background));
    QVERIFY(Command(grid));

    for (int nStep = 0; nStep < 80; ++nStep) {
        const int nAction = int(random.bounded(24));
        QString strAction;
        if (nAction < 10) {
            m_pDoc->SetSelLine(int(random.bounded(m_pDoc->GetLineCount() + 4)) - 2);
            m_pView->InvalidateDrawRect();
            strAction = "selection set";
        } else if (nAction < 14) {
            if (nAction % 2)
                m_pView->OnNextLine();
            else
                m_pView->OnPreviousLine();
            strAction = "Next or Previous";
        } else if (nAction == 14) {
            Image();
            Drag(C() + QPoint(unit(40), unit(40)), C() + QPoint(unit(40), unit(40)));
            strAction = "a drag";
        } else if (nAction == 15) {
            m_pDoc->AddLine(unit(nReach), unit(nReach), unit(nReach), unit(nReach));
            m_pView->InvalidateDrawRect();
            strAction = "an addition";
        } else if (nAction == 16) {
            m_pView->OnDeleteLine();
            strAction = "Delete Line";
        } else if (nAction == 17 && zoom > 1) {
            m_pView->m_nPanX = unit(30);
            m_pView->m_nPanY = unit(30);
            m_pView->InvalidateDrawRect();
            strAction = "a pan";
        } else if (nAction == 18) {
            // The backdrop (background and grid) is kept apart from the segments, for the options.
            constexpr unsigned kOptions[] = {
                ID_COUNTRY_GOLD,        ID_BACKGROUND_BLACK, ID_GRID_COARSE,      ID_COUNTRY_PURPLE,
                ID_BACKGROUND_WARBIRDS, ID_GRID_NONE,        ID_BACKGROUND_WHITE, ID_GRID_FINE};
            QVERIFY(Command(kOptions[nStep % 8]));
            strAction = "a display option";
        } else if (nAction == 20) {
            // Undo, Redo and Mirror change a few segments: the kept drawing follows them.
            m_pDoc->OnEditUndo();
            strAction = "Undo";
        } else if (nAction == 21) {
            m_pDoc->OnEditRedo();
            strAction = "Redo";
        } else if (nAction == 22) {
            Command(nStep % 2 ? ID_EDIT_MIRROR_LEFT_RIGHT : ID_EDIT_MIRROR_FOUR_WAYS);
            strAction = "a mirror";
        } else if (nAction == 23) {
            m_pDoc->DeleteLine(int(random.bounded(m_pDoc->GetLineCount() + 1)));
            m_pView->InvalidateDrawRect();
            strAction = "a deletion from the document";
        } else {
            Image();  // nothing asked: the next paint changes nothing
            strAction = "nothing";
        }
        if (Image() != fullPaint())
            QFAIL(qPrintable(QString("step %1 (%2, selection %3) differs from a full paint")
                                 .arg(nStep)
                                 .arg(strAction)
                                 .arg(m_pDoc->GetSelLine())));
    }
}

void TestView::formPaintsBeforeALargeDrawing()
{
    // The form shows at once; the drawing follows in the next turn of the event loop.
    for (int i = 0; i < 2000; ++i)
        m_pDoc->AddLine(i % 90 - 45, -30, 45 - i % 90, 30);
    m_pView->InvalidateForm();
    QVERIFY(m_pView->IsDrawPending());
    m_pView->grab();  // the whole form painted, as the window system asks when it is shown
    QVERIFY(m_pView->IsDrawPending());
    QCoreApplication::processEvents();
    QVERIFY(!m_pView->IsDrawPending());
    QCOMPARE(Text(IDC_LINE_COUNT), QString("2000 Lines"));
}

void TestView::screenShowsTheImage()
{
    // Nothing of the form may paint over the drawing: not the group box around it, whose
    // style tints what lies under it. Only the frame control's one-pixel outline is on top.
    m_pDoc->AddLine(-30, 10, 30, -10);
    m_pDoc->SetSelLine(1);
    for (unsigned nBackground : {ID_BACKGROUND_WHITE, ID_BACKGROUND_WARBIRDS}) {
        QVERIFY(Command(nBackground));
        const QImage image = Image();
        const QImage screen = m_pView->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const CRect rc = Area();
        for (int y = rc.top + 1; y < rc.bottom - 1; ++y)
            for (int x = rc.left + 1; x < rc.right - 1; ++x)
                if (screen.pixel(x, y) != image.pixel(x - rc.left, y - rc.top))
                    QFAIL(qPrintable(QString("pixel %1,%2 differs on screen").arg(x).arg(y)));
        QCOMPARE(QColor(screen.pixel(rc.left, C().y())), QColor(Qt::black));
    }
}

// What the window holds of the form, its own pixels as the screen gets them: a grab would paint
// the whole form afresh, never a part of it. bWholeDrawing shows the whole drawing area again,
// the drawing and the frame over it, as the view did for every change of the drawing image, and
// the rest of the form painted whole, its readouts and group boxes too.
QImage TestView::FormOnScreen(bool bWholeDrawing)
{
    QCoreApplication::processEvents();  // the posted drawing, then the repaints it asks for
    if (bWholeDrawing) {
        for (QWidget* pChild : m_pView->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (pChild->geometry() == Area().ToQRect())
                pChild->update();
        m_pView->update();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    const QImage window = m_pFrame->screen()->grabWindow(m_pFrame->winId()).toImage();
    return window.copy(QRect(m_pView->mapTo(m_pFrame, QPoint()), m_pView->size()))
        .convertToFormat(QImage::Format_RGB32);
}

// The form on screen after the first paint and after each step: pointer moves that change the
// readouts, and drags of lines and circles whose bands cross the drawing, at 100 % and at 500 %.
QList<QImage> TestView::FormOnScreenThroughMovesAndDrags(bool bWholeDrawing)
{
    if (QWidget* pFocus = QApplication::focusWidget())
        pFocus->clearFocus();  // no blinking text cursor in X1
    QList<QImage> shots{FormOnScreen(bWholeDrawing)};
    const QPoint corner(Area().right - 3, Area().bottom - 3);
    for (unsigned nZoom : {ID_ZOOM_100, ID_ZOOM_500}) {
        Command(nZoom);
        shots << FormOnScreen(bWholeDrawing);
        for (QPoint pt : {QPoint(10, 5), QPoint(15, 5), QPoint(15, 10)}) {
            Move(C() + pt);
            shots << FormOnScreen(bWholeDrawing);
        }
        for (unsigned nTool : {ID_TOOLS_LINE, ID_TOOLS_CIRCLE}) {
            Command(nTool);
            Press(C() + QPoint(-20, 10));
            for (QPoint pt : {C() + QPoint(10, -15), C() + QPoint(30, -20), C() + QPoint(-5, 10), corner}) {
                Move(pt);
                shots << FormOnScreen(bWholeDrawing);
            }
            Release(corner);
            shots << FormOnScreen(bWholeDrawing);
        }
        Command(ID_TOOLS_LINE);
    }
    Move(Area().TopLeft() - QPoint(20, 20));
    shots << FormOnScreen(bWholeDrawing);
    return shots;
}

void TestView::formOnScreenAsPlainWidgetsPaintIt()
{
    // The drawing frame repaints only where its outline lies, a band's move shows only the
    // pixels around the bands, and a group box under a readout copies back what it painted
    // before; on screen the form must look, pixel for pixel, as it does with an unmasked frame,
    // the whole drawing shown and the group boxes painted by their style, at the first paint
    // and after every repaint that a move or a drag asks for.
    const QList<QImage> shots = FormOnScreenThroughMovesAndDrags(false);

    CloseEditor();
    OpenEditor();
    m_pView->GetDlgItem(IDC_DRAW_AREA)->clearMask();
    for (CGroupBox* pGroup : m_pView->findChildren<CGroupBox*>())
        pGroup->SetKeepPicture(false);
    const QList<QImage> plain = FormOnScreenThroughMovesAndDrags(true);

    QCOMPARE(shots.size(), plain.size());
    for (qsizetype i = 0; i < shots.size(); ++i)
        QVERIFY2(TestCompare::ImageDifference(shots[i], plain[i]).isEmpty(),
                 qPrintable(QString("step %1: %2").arg(i).arg(TestCompare::ImageDifference(shots[i], plain[i]))));
}

void TestView::viewShowsWhatRenderDraws_data()
{
    // The pixel rules are the renderer's, tested in test_render.cpp; the view, brought to each
    // state by its own commands, must show exactly the renderer's picture of that state.
    QTest::addColumn<QList<unsigned>>("commands");
    QTest::addColumn<int>("sel");  // the selected segment; 7 is past the last
    QTest::addColumn<QPoint>("pan");
    QTest::newRow("white") << QList<unsigned>{ID_BACKGROUND_WHITE} << 0 << QPoint();
    QTest::newRow("black") << QList<unsigned>{ID_BACKGROUND_BLACK} << 0 << QPoint();
    QTest::newRow("Warbirds picture") << QList<unsigned>{ID_BACKGROUND_WARBIRDS} << 0 << QPoint();
    QTest::newRow("white at 200 %") << QList<unsigned>{ID_BACKGROUND_WHITE, ID_ZOOM_200} << 2 << QPoint();
    QTest::newRow("black at 200 %, nothing selected")
        << QList<unsigned>{ID_BACKGROUND_BLACK, ID_ZOOM_200} << 7 << QPoint();
    QTest::newRow("black at 500 %, fine grid")
        << QList<unsigned>{ID_BACKGROUND_BLACK, ID_ZOOM_500, ID_GRID_FINE} << 4 << QPoint();
    QTest::newRow("white at 300 %, coarse grid, panned")
        << QList<unsigned>{ID_BACKGROUND_WHITE, ID_ZOOM_300, ID_GRID_COARSE} << 5 << QPoint(6, -4);
    QTest::newRow("red on white, ultrafine grid")
        << QList<unsigned>{ID_BACKGROUND_WHITE, ID_COUNTRY_RED, ID_GRID_ULTRAFINE} << 3 << QPoint();
    QTest::newRow("gold on black at 400 %, panned")
        << QList<unsigned>{ID_BACKGROUND_BLACK, ID_COUNTRY_GOLD, ID_ZOOM_400} << 1 << QPoint(-9, 12);
    QTest::newRow("green over the picture at 200 %, panned")
        << QList<unsigned>{ID_BACKGROUND_WARBIRDS, ID_COUNTRY_GREEN, ID_ZOOM_200} << 0 << QPoint(30, 20);
}

void TestView::viewShowsWhatRenderDraws()
{
    QFETCH(QList<unsigned>, commands);
    QFETCH(int, sel);
    QFETCH(QPoint, pan);
    // Segments through unit 1, at 0, negative, of zero length, across the centre, and a circle.
    m_pDoc->AddLine(1, 1, 5, 5);
    m_pDoc->AddLine(0, 0, 4, 4);
    m_pDoc->AddLine(-3, -3, -1, -1);
    m_pDoc->AddLine(6, -2, 6, -2);
    m_pDoc->AddLine(-20, 0, 20, 0);
    m_pDoc->AddLine(0, -20, 0, 20);
    m_pDoc->AddCircle(C().x(), C().y(), 20, 1);
    for (unsigned nID : commands)
        QVERIFY(Command(nID));
    m_pDoc->SetSelLine(sel);
    m_pView->m_nPanX = pan.x();
    m_pView->m_nPanY = pan.y();
    m_pView->InvalidateDrawRect();
    const QImage rendered = RenderDrawing(*m_pDoc, Area(), m_pView->GetDisplayOptions(), m_pView->m_bmpWarbirds);
    QCOMPARE(TestCompare::ImageDifference(Image(), rendered), QByteArray());
}

void TestView::pannedPictureAgreesWithRender_data()
{
    QTest::addColumn<int>("zoom");
    for (int nZoom = 2; nZoom <= 5; ++nZoom)
        QTest::addRow("%d00 %%", nZoom) << nZoom;
}

void TestView::pannedPictureAgreesWithRender()
{
    // Panned over the reflector glass, the part of the area that the picture no longer covers
    // must not keep the previous frame: at every pan the editor shows what render writes.
    QFETCH(int, zoom);
    m_pDoc->AddLine(-60, 0, 60, 0);
    m_pDoc->AddLine(0, -60, 0, 60);
    m_pDoc->AddLine(-50, -50, 50, 50);
    m_pDoc->SetSelLine(1);
    constexpr unsigned kZooms[] = {ID_ZOOM_100, ID_ZOOM_200, ID_ZOOM_300, ID_ZOOM_400, ID_ZOOM_500};
    QVERIFY(Command(kZooms[zoom - 1]));
    QCOMPARE(m_pView->m_nZoom, zoom);
    QCOMPARE(m_pView->m_nBackground, unsigned(ID_BACKGROUND_WARBIRDS));
    for (QPoint pan : {QPoint(0, 0), QPoint(60, 40), QPoint(150, 150), QPoint(400, 0), QPoint(-30, 200),
                       QPoint(-200, -200), QPoint(5000, 5000), QPoint(0, 0)}) {
        m_pView->m_nPanX = pan.x();
        m_pView->m_nPanY = pan.y();
        m_pView->InvalidateDrawRect();
        const QImage rendered = RenderDrawing(*m_pDoc, Area(), m_pView->GetDisplayOptions(), m_pView->m_bmpWarbirds);
        const TestCompare::FailureNote note(QByteArray("pan ") + QByteArray::number(pan.x()) + ',' +
                                            QByteArray::number(pan.y()));
        QCOMPARE(TestCompare::ImageDifference(Image(), rendered), QByteArray());
    }
}

void TestView::pictureMovesWithThePan_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("pan");
    QTest::addColumn<QString>("past");  // the picture's edge the pan goes past, by 60 pixels
    QTest::newRow("200 %, a little") << 2 << QPoint(10, 4) << "";
    QTest::newRow("200 %, back") << 2 << QPoint(-9, -3) << "";
    QTest::newRow("300 %, a little") << 3 << QPoint(-40, 25) << "";
    QTest::newRow("300 %, past the left edge") << 3 << QPoint() << "left";
    QTest::newRow("500 %, past the bottom edge") << 5 << QPoint() << "bottom";
}

// Panned over the reflector glass, the picture keeps its size and moves with the drawing; past
// its edge the edge's colour goes on, never a white strip.
void TestView::pictureMovesWithThePan()
{
    QFETCH(int, zoom);
    QFETCH(QPoint, pan);
    QFETCH(QString, past);
    constexpr unsigned kZooms[] = {ID_ZOOM_100, ID_ZOOM_200, ID_ZOOM_300, ID_ZOOM_400, ID_ZOOM_500};
    QVERIFY(Command(kZooms[zoom - 1]));
    // Zoomed, the picture is the area's size times the zoom about the area's centre, so its edge
    // lies half the growth beyond the area's edge; the area itself follows the dialog font.
    if (past == "left")
        pan = QPoint(-(Area().Width() * (zoom - 1) / 2 + 60), 0);
    else if (past == "bottom")
        pan = QPoint(0, Area().Height() * (zoom - 1) / 2 + 60);
    const QImage unpanned = Image();
    m_pView->m_nPanX = pan.x();
    m_pView->m_nPanY = pan.y();
    m_pView->InvalidateDrawRect();
    const QImage panned = Image();
    int nCompared = 0;
    int nOutside = 0;
    for (int y = 0; y < panned.height(); ++y)
        for (int x = 0; x < panned.width(); ++x) {
            const QPoint from(x + pan.x(), y + pan.y());
            if (unpanned.rect().contains(from)) {
                QCOMPARE(panned.pixel(x, y), unpanned.pixel(from));
                ++nCompared;
            }
        }
    if (qAbs(pan.x()) < panned.width() && qAbs(pan.y()) < panned.height())
        QVERIFY(nCompared > 0);
    // Beyond the picture: each row (or column) keeps the colour the picture has at its edge.
    const QImage& picture = m_pView->m_bmpWarbirds;
    QSet<QRgb> edge;
    for (int i = 0; i < picture.height(); ++i)
        edge << picture.pixel(0, i) << picture.pixel(picture.width() - 1, i);
    for (int i = 0; i < picture.width(); ++i)
        edge << picture.pixel(i, 0) << picture.pixel(i, picture.height() - 1);
    if (past == "left") {
        for (int y = 0; y < panned.height(); ++y) {
            QVERIFY(edge.contains(panned.pixel(0, y)));
            for (int x = 1; x < 20; ++x)
                QCOMPARE(panned.pixel(x, y), panned.pixel(0, y));
            ++nOutside;
        }
    }
    if (past == "bottom") {
        for (int x = 0; x < panned.width(); ++x) {
            const int yLast = panned.height() - 1;
            QVERIFY(edge.contains(panned.pixel(x, yLast)));
            for (int y = yLast - 20; y < yLast; ++y)
                QCOMPARE(panned.pixel(x, y), panned.pixel(x, yLast));
            ++nOutside;
        }
    }
    QCOMPARE(nOutside > 0, !past.isEmpty());
}

void TestView::gridStaysWhileThePanMovesSegments()
{
    QVERIFY(Command(ID_BACKGROUND_WHITE));
    QVERIFY(Command(ID_ZOOM_200));
    QVERIFY(Command(ID_GRID_COARSE));
    m_pDoc->AddLine(0, 0, 3, 0);
    m_pDoc->SetSelLine(1);
    const PixelSet grid = PixelsOf(RGB(192, 192, 192));
    const PixelSet segment = PixelsOf(m_pView->m_crLine);
    // Coarse at 200 %: every 20 pixels from the rectangle's centre.
    const int gx = (m_pView->m_nLeft + m_pView->m_nRight) / 2 - C().x();
    QVERIFY(grid.count({gx + 20, 7}) && grid.count({gx - 40, 7}) && !grid.count({gx + 10, 7}));

    PanBy(6, -4);
    QCOMPARE(m_pView->m_nPanX, 6);
    QCOMPARE(m_pView->m_nPanY, -4);
    PixelSet moved;
    for (auto [x, y] : segment)
        moved.insert({x - 6, y + 4});
    const PixelSet after = PixelsOf(m_pView->m_crLine);
    QCOMPARE(after, moved);
    // The grid is where it was, apart from the pixels either segment covers.
    auto uncovered = [&](PixelSet pixels) {
        for (auto p : segment)
            pixels.erase(p);
        for (auto p : moved)
            pixels.erase(p);
        return pixels;
    };
    QCOMPARE(uncovered(PixelsOf(RGB(192, 192, 192))), uncovered(grid));
}

void TestView::redIsRed()
{
    QVERIFY(Command(ID_BACKGROUND_WHITE));
    QVERIFY(Command(ID_COUNTRY_RED));
    m_pDoc->AddLine(-20, 0, 20, 0);
    m_pDoc->SetSelLine(1);
    QCOMPARE(Pixel(C() + QPoint(5, 0)), QColor(255, 0, 0));
    QVERIFY(Command(ID_COUNTRY_GOLD));
    QCOMPARE(Pixel(C() + QPoint(5, 0)), QColor(255, 190, 0));
}

// ---- Mouse ----

void TestView::edgePixelStartsNoDrag_data()
{
    QTest::addColumn<int>("edge");  // 0 left, 1 top, 2 right, 3 bottom
    QTest::newRow("left") << 0;
    QTest::newRow("top") << 1;
    QTest::newRow("right") << 2;
    QTest::newRow("bottom") << 3;
}

void TestView::edgePixelStartsNoDrag()
{
    QFETCH(int, edge);
    const CRect rc = Area();
    const QPoint onEdge[] = {{rc.left, C().y()}, {C().x(), rc.top}, {rc.right, C().y()}, {C().x(), rc.bottom}};
    const QPoint inside[] = {
        {rc.left + 1, C().y()}, {C().x(), rc.top + 1}, {rc.right - 1, C().y()}, {C().x(), rc.bottom - 1}};
    Move(C() + QPoint(4, -4));
    QCOMPARE(Text(IDC_CURRENT_X), QString("5"));
    m_pView->setCursor(Qt::CrossCursor);
    Move(onEdge[edge]);
    QCOMPARE(Text(IDC_CURRENT_X), QString("5"));  // the readout keeps its value on the edge
    QCOMPARE(Text(IDC_CURRENT_Y), QString("5"));
    QCOMPARE(m_pView->cursor().shape(), Qt::ArrowCursor);
    Press(onEdge[edge]);
    QVERIFY(!m_pView->m_bDragging);
    QCOMPARE(Text(IDC_X1), QString());
    Release(onEdge[edge]);
    QCOMPARE(m_pDoc->GetLineCount(), 0);

    Press(inside[edge]);  // one pixel in is inside
    QVERIFY(m_pView->m_bDragging);
    Release(inside[edge]);
    QCOMPARE(m_pDoc->GetLineCount(), 1);
}

void TestView::lineAtFullSize()
{
    const QPoint press = C() + QPoint(10, -10);
    const QPoint release = C() + QPoint(20, 5);
    Move(press);
    QCOMPARE(Text(IDC_CURRENT_X), QString("11"));
    QCOMPARE(Text(IDC_CURRENT_Y), QString("11"));
    Press(press);
    QCOMPARE(Text(IDC_X1), QString("11"));  // what the readout showed there
    QCOMPARE(Text(IDC_Y1), QString("11"));
    Move(release);
    QCOMPARE(Text(IDC_CURRENT_X), QString("21"));  // the readout follows the drag
    QCOMPARE(Text(IDC_CURRENT_Y), QString("-5"));
    Release(release);
    QVERIFY(!m_pView->m_bDragging);
    QCOMPARE(m_pDoc->GetLineCount(), 1);
    const CLine* pLine = m_pDoc->GetLine(0);
    QCOMPARE(QRect(QPoint(pLine->GetX1(), pLine->GetY1()), QPoint(pLine->GetX2(), pLine->GetY2())),
             QRect(QPoint(11, 11), QPoint(21, -5)));
    QCOMPARE(m_pDoc->GetSelLine(), 1);  // nothing highlighted
    for (int nID : {IDC_X1, IDC_Y1, IDC_X2, IDC_Y2})
        QCOMPARE(Text(nID), QString());
    QVERIFY(m_pDoc->IsModified());
}

void TestView::lineAtDoubleZoomPanned()
{
    QVERIFY(Command(ID_ZOOM_200));
    PanBy(5, -3);
    QCOMPARE(m_pView->m_nPanX, 5);
    QCOMPARE(m_pView->m_nPanY, -3);
    Hover(C() + QPoint(10, -10));
    QCOMPARE(Text(IDC_CURRENT_X), QString("8"));  // (10 + 5) / 2 + 1
    QCOMPARE(Text(IDC_CURRENT_Y), QString("7"));  // (10 + 3) / 2 + 1
    Press(C() + QPoint(10, -10));
    QCOMPARE(Text(IDC_X1), QString("8"));
    QCOMPARE(Text(IDC_Y1), QString("7"));
    Move(C() + QPoint(20, 5));
    QCOMPARE(Text(IDC_CURRENT_X), QString("13"));
    QCOMPARE(Text(IDC_CURRENT_Y), QString("-1"));
    Release(C() + QPoint(20, 5));
    QCOMPARE(m_pDoc->GetLineCount(), 1);
    const CLine* pLine = m_pDoc->GetLine(0);
    QCOMPARE(QRect(QPoint(pLine->GetX1(), pLine->GetY1()), QPoint(pLine->GetX2(), pLine->GetY2())),
             QRect(QPoint(8, 7), QPoint(13, -1)));
}

void TestView::dragStoresWhatTheReadoutShows_data()
{
    QTest::addColumn<unsigned>("tool");
    QTest::addColumn<unsigned>("zoom");
    QTest::addColumn<QPoint>("pan");
    QTest::addColumn<unsigned>("symmetry");
    QTest::addColumn<QPoint>("press");  // from the centre, y downward
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<QList<int>>("stored");  // the segment, or the circle's x, y and radius
    using L = QList<int>;
    const unsigned line = ID_TOOLS_LINE;
    const unsigned circle = ID_TOOLS_CIRCLE;
    const unsigned off = ID_SYMMETRY_OFF;
    QTest::newRow("line 100 %") << line << unsigned(ID_ZOOM_100) << QPoint() << off << QPoint(10, -10) << QPoint(20, 5)
                                << L{11, 11, 21, -5};
    QTest::newRow("line 300 %, up-right to down-left")
        << line << unsigned(ID_ZOOM_300) << QPoint() << off << QPoint(7, -7) << QPoint(-8, 4) << L{3, 3, -2, -1};
    QTest::newRow("line 200 %, panned") << line << unsigned(ID_ZOOM_200) << QPoint(5, -3) << off << QPoint(10, -10)
                                        << QPoint(20, 5) << L{8, 7, 13, -1};
    QTest::newRow("line 500 %, panned the other way") << line << unsigned(ID_ZOOM_500) << QPoint(-12, 8) << off
                                                      << QPoint(31, -3) << QPoint(-4, 22) << L{4, -1, -3, -6};
    QTest::newRow("circle 100 %") << circle << unsigned(ID_ZOOM_100) << QPoint() << off << QPoint(6, -4)
                                  << QPoint(36, -4) << L{7, 5, 30};
    QTest::newRow("circle 300 % at Y:2") << circle << unsigned(ID_ZOOM_300) << QPoint() << off << QPoint(0, -4)
                                         << QPoint(31, -4) << L{0, 2, 10};
    QTest::newRow("circle 200 %, panned")
        << circle << unsigned(ID_ZOOM_200) << QPoint(5, -3) << off << QPoint(6, -4) << QPoint(30, 0) << L{6, 4, 12};
    QTest::newRow("circle 200 %, panned, down-left")
        << circle << unsigned(ID_ZOOM_200) << QPoint(5, -3) << off << QPoint(-9, 9) << QPoint(-29, 9) << L{-2, -3, -10};
    QTest::newRow("line 100 %, four ways")
        << line << unsigned(ID_ZOOM_100) << QPoint() << unsigned(ID_SYMMETRY_FOUR_WAYS) << QPoint(10, -10)
        << QPoint(30, -25) << L{11, 11, 31, 26, -10, 11, -30, 26, 11, -10, 31, -25, -10, -10, -30, -25};
    QTest::newRow("line 300 %, panned, left-right")
        << line << unsigned(ID_ZOOM_300) << QPoint(6, 0) << unsigned(ID_SYMMETRY_LEFT_RIGHT) << QPoint(9, -9)
        << QPoint(30, -20) << L{6, 4, 13, 7, -5, 4, -12, 7};
}

// What the readouts show at the press and the release is what is stored, whatever the zoom and
// the pan, and the rubber band lies where the stored figure is drawn.
void TestView::dragStoresWhatTheReadoutShows()
{
    QFETCH(unsigned, tool);
    QFETCH(unsigned, zoom);
    QFETCH(QPoint, pan);
    QFETCH(unsigned, symmetry);
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(QList<int>, stored);
    QVERIFY(Command(ID_BACKGROUND_WHITE));
    QVERIFY(Command(zoom));
    if (!pan.isNull())
        PanBy(pan.x(), pan.y());
    QCOMPARE(QPoint(m_pView->m_nPanX, m_pView->m_nPanY), pan);
    QVERIFY(Command(tool));
    QVERIFY(Command(symmetry));
    const QImage before = Image();

    Hover(C() + press);
    const QString strX1 = Text(IDC_CURRENT_X);
    const QString strY1 = Text(IDC_CURRENT_Y);
    QCOMPARE(QList<int>({strX1.toInt(), strY1.toInt()}), stored.mid(0, 2));
    Press(C() + press);
    QCOMPARE(Text(IDC_X1), strX1);
    QCOMPARE(Text(IDC_Y1), strY1);
    Move(C() + (press + release) / 2);
    Move(C() + release);
    // The pixels the band covers: those it inverted.
    const QImage band = m_pView->GetDrawImage();
    PixelSet banded;
    for (int y = 0; y < band.height(); ++y)
        for (int x = 0; x < band.width(); ++x)
            if (band.pixel(x, y) != before.pixel(x, y))
                banded.insert({x, y});
    QVERIFY(!banded.empty());
    Release(C() + release);

    const QPoint corner = Area().TopLeft();
    if (tool == ID_TOOLS_LINE) {
        QList<int> got;
        for (int i = 0; i < m_pDoc->GetLineCount(); ++i) {
            const CLine* p = m_pDoc->GetLine(i);
            got << p->GetX1() << p->GetY1() << p->GetX2() << p->GetY2();
        }
        QCOMPARE(got, stored);
        // The readout at the release, as it showed during the drag.
        Hover(C() + release);
        QCOMPARE(QList<int>({Text(IDC_CURRENT_X).toInt(), Text(IDC_CURRENT_Y).toInt()}), stored.mid(2, 2));
        // The band covered exactly what the stored segments draw.
        const QImage after = Image();
        const QRgb rgb = ToQColor(m_pView->m_crLine).rgb();
        PixelSet drawn;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.pixel(x, y) == rgb)
                    drawn.insert({x, y});
        QCOMPARE(banded, drawn);
    } else {
        QCOMPARE(m_pDoc->GetCircleCount(), 1);
        const CCircle* pCircle = m_pDoc->GetCircle(0);
        QCOMPARE(QList<int>({pCircle->GetX(), pCircle->GetY(), pCircle->GetR()}), stored);
        // The band is the outline round the pixel the stored centre is drawn at, with the stored
        // radius in whole zoom steps: the same ellipse drawn on a blank picture covers the same
        // pixels.
        const int z = m_pView->m_nZoom;
        const auto display = [](int u) { return u > 0 ? u - 1 : u; };
        const QPoint c = C() - QPoint(m_pView->m_nPanX, m_pView->m_nPanY) +
                         QPoint(z * display(stored[0]), -z * display(stored[1])) - corner;
        const int r = stored[2] * z;
        QImage blank(band.size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        {
            CDC dc(blank, QPoint());
            dc.SetROP2(R2_NOT);
            const CPen oldPen = dc.SelectObject(CPen(z, m_pView->m_crLine));
            const CBrush oldBrush = dc.SelectObject(CBrush::Hollow());
            dc.Ellipse(c.x() - r, c.y() - r, c.x() + r, c.y() + r);
            dc.SelectObject(oldBrush);
            dc.SelectObject(oldPen);
        }
        PixelSet expected;
        for (int y = 0; y < blank.height(); ++y)
            for (int x = 0; x < blank.width(); ++x)
                if (blank.pixel(x, y) != qRgb(255, 255, 255))
                    expected.insert({x, y});
        QCOMPARE(banded, expected);
    }
}

void TestView::circleDragged_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<unsigned>("zoom");
    QTest::addColumn<QPoint>("centre");  // what the readout shows at the press
    QTest::newRow("30 right") << 30 << unsigned(ID_ZOOM_100) << QPoint(7, 5);
    QTest::newRow("30 left") << -30 << unsigned(ID_ZOOM_100) << QPoint(7, 5);
    QTest::newRow("24 right at 200 %") << 24 << unsigned(ID_ZOOM_200) << QPoint(4, 3);
}

void TestView::circleDragged()
{
    QFETCH(int, dx);
    QFETCH(unsigned, zoom);
    QFETCH(QPoint, centre);
    QVERIFY(Command(zoom));
    QVERIFY(Command(ID_TOOLS_CIRCLE));
    const QPoint press = C() + QPoint(6, -4);
    Press(press);
    Move(press + QPoint(dx / 2, 7));  // only the horizontal distance counts
    Move(press + QPoint(dx, -9));
    Release(press + QPoint(dx, -9));
    QCOMPARE(m_pView->m_nRadius, dx);
    QCOMPARE(m_pDoc->GetCircleCount(), 1);
    const CCircle* pCircle = m_pDoc->GetCircle(0);
    const int z = m_pView->m_nZoom;
    QCOMPARE(pCircle->GetR(), dx / z);
    QCOMPARE(QPoint(pCircle->GetX(), pCircle->GetY()), centre);
    QCOMPARE(pCircle->GetNumTicks(), 36);
    QCOMPARE(m_pDoc->GetLineCount(), 0);
    QCOMPARE(Text(IDC_X1), QString::number(centre.x()));  // the press values stay
}

void TestView::pressAndReleaseWithoutMove()
{
    // Line tool: a segment of no length, even at the centre.
    Press(C());
    Release(C());
    QCOMPARE(m_pDoc->GetLineCount(), 1);
    const CLine* pLine = m_pDoc->GetLine(0);
    QCOMPARE(QRect(QPoint(pLine->GetX1(), pLine->GetY1()), QPoint(pLine->GetX2(), pLine->GetY2())),
             QRect(QPoint(0, 0), QPoint(0, 0)));

    // Circle tool: the radius of the previous circle drag, 0 when there was none.
    QVERIFY(Command(ID_TOOLS_CIRCLE));
    Press(C() + QPoint(3, 3));
    Release(C() + QPoint(3, 3));
    QCOMPARE(m_pDoc->GetCircle(0)->GetR(), 0);
    Drag(C(), C() + QPoint(17, 0));
    Press(C() - QPoint(5, 5));
    Release(C() - QPoint(5, 5));
    QCOMPARE(m_pDoc->GetCircleCount(), 3);
    QCOMPARE(m_pDoc->GetCircle(2)->GetR(), 17);
}

void TestView::panDrag()
{
    QVERIFY(Command(ID_BACKGROUND_WHITE));
    QVERIFY(Command(ID_ZOOM_200));
    QVERIFY(Command(ID_VIEW_PAN));
    QVERIFY(m_pView->m_bPan);
    const QPoint press = C() + QPoint(10, 0);
    Press(press);
    QCOMPARE(Text(IDC_X1), QString("6"));
    Move(press + QPoint(-10, 5));
    Move(press + QPoint(-20, 10));
    Release(press + QPoint(-20, 10));
    QCOMPARE(m_pView->m_nPanX, 20);  // the drawing follows the pointer
    QCOMPARE(m_pView->m_nPanY, -10);
    QCOMPARE(m_pDoc->GetLineCount(), 0);
    QCOMPARE(m_pDoc->GetCircleCount(), 0);
    QCOMPARE(Text(IDC_X1), QString("6"));
    QCOMPARE(Text(IDC_Y1), QString("0"));
    QVERIFY(m_pView->IsDrawPending());
    QVERIFY(!m_pDoc->IsModified());
}

void TestView::rubberBandErasedExactly_data()
{
    QTest::addColumn<unsigned>("tool");
    QTest::addColumn<unsigned>("zoom");
    QTest::addColumn<bool>("pan");
    QTest::addColumn<unsigned>("symmetry");
    QTest::addColumn<QPoint>("onBand");  // a pixel the band covers, from the centre
    // Bands start at the pixel the press's units are drawn at: at 300 % (-7, 5) reads (-2, -1),
    // drawn 6 left and 3 down; a circle's radius is whole zoom steps (25 at 200 % shows 24).
    QTest::newRow("line 100 %") << unsigned(ID_TOOLS_LINE) << unsigned(ID_ZOOM_100) << false
                                << unsigned(ID_SYMMETRY_OFF) << QPoint(-7, 5);
    QTest::newRow("line 300 %") << unsigned(ID_TOOLS_LINE) << unsigned(ID_ZOOM_300) << false
                                << unsigned(ID_SYMMETRY_OFF) << QPoint(-6, 3);
    QTest::newRow("circle 100 %") << unsigned(ID_TOOLS_CIRCLE) << unsigned(ID_ZOOM_100) << false
                                  << unsigned(ID_SYMMETRY_OFF) << QPoint(-32, 5);
    QTest::newRow("circle 200 %") << unsigned(ID_TOOLS_CIRCLE) << unsigned(ID_ZOOM_200) << false
                                  << unsigned(ID_SYMMETRY_OFF) << QPoint(-30, 4);
    QTest::newRow("pan line 200 %") << unsigned(ID_TOOLS_LINE) << unsigned(ID_ZOOM_200) << true
                                    << unsigned(ID_SYMMETRY_OFF) << QPoint(-7, 5);
    // The image's start: x -7 mirrors to 8, drawn at 7.
    QTest::newRow("line 100 %, four ways, the image")
        << unsigned(ID_TOOLS_LINE) << unsigned(ID_ZOOM_100) << false << unsigned(ID_SYMMETRY_FOUR_WAYS) << QPoint(7, 5);
}

void TestView::rubberBandErasedExactly()
{
    QFETCH(unsigned, tool);
    QFETCH(unsigned, zoom);
    QFETCH(bool, pan);
    QFETCH(unsigned, symmetry);
    QFETCH(QPoint, onBand);
    // Over the picture and a drawing, where a wrong erase would show.
    m_pDoc->AddLine(-30, 10, 30, 10);
    m_pDoc->SetSelLine(1);
    QVERIFY(Command(tool));
    QVERIFY(Command(symmetry));
    QVERIFY(Command(zoom));
    if (pan) {
        QVERIFY(Command(ID_BACKGROUND_BLACK));  // no notice there
        QVERIFY(Command(ID_VIEW_PAN));
    }
    const QImage before = Image();

    const QPoint start = C() + QPoint(-7, 5);
    Press(start);
    Move(start + QPoint(25, -30));
    const QImage band = m_pView->GetDrawImage();
    QVERIFY(band != before);
    // The band inverts what it covers.
    const QPoint pt = C() + onBand - Area().TopLeft();
    QCOMPARE(band.pixel(pt) & 0xFFFFFF, ~before.pixel(pt) & 0xFFFFFF);
    Move(start + QPoint(40, 12));
    Move(start + QPoint(-3, 33));
    Move(start);  // a band of no size: everything drawn so far is erased
    QVERIFY(!m_pView->IsDrawPending());
    QCOMPARE(m_pView->GetDrawImage(), before);
    Release(start);
}

void TestView::pointerKeptInsideTheFrame()
{
    const CRect rc = Area();
    Press(C());
    Move(QPoint(rc.right + 40, C().y() - 3));
    QCOMPARE(m_pView->m_ptLast, QPoint(rc.right - 1, C().y() - 3));
    Move(QPoint(rc.left - 40, rc.bottom + 9));
    QCOMPARE(m_pView->m_ptLast, QPoint(rc.left, rc.bottom - 1));
    Move(QPoint(rc.right + 40, C().y() - 3));
    // The release counts where the pointer was held: on the frame's last column.
    Release(QPoint(rc.right + 40, C().y() - 3));
    const CLine* pLine = m_pDoc->GetLine(0);
    QVERIFY(pLine);
    QCOMPARE(pLine->GetX2(), rc.right - C().x());  // as the readout there: the last column plus 1
    QCOMPARE(pLine->GetY2(), 4);
}

// Tab goes round the panel's fields and buttons only: every stop is a control that shows it has
// the focus, none is the drawing area, the scrolling frame or the form itself.
void TestView::tabStopsAreControlsThatShowFocus()
{
    m_pDoc->AddLine(1, 2, 3, 4);  // so that Delete Line and Modify are enabled
    m_pView->InvalidateForm();
    m_pView->UpdateWindow();
    QWidget* pFirst = m_pView->GetDlgItem(IDC_X1);
    m_pFrame->activateWindow();
    pFirst->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), pFirst);
    QStringList stops;
    for (int i = 0; i < 30; ++i) {
        QWidget* pFocus = QApplication::focusWidget();
        QVERIFY(pFocus);
        const bool bShowsFocus = qobject_cast<QLineEdit*>(pFocus) || qobject_cast<QPushButton*>(pFocus);
        QVERIFY2(bShowsFocus, pFocus->metaObject()->className());
        stops << (qobject_cast<QLineEdit*>(pFocus) ? QStringLiteral("field")
                                                   : qobject_cast<QPushButton*>(pFocus)->text());
        QTest::keyClick(pFocus, Qt::Key_Tab);
        if (QApplication::focusWidget() == pFirst)
            break;
    }
    QCOMPARE(QApplication::focusWidget(), pFirst);
    QCOMPARE(stops, (QStringList{"field", "field", "field", "field", "Add Line", "Delete Line", "Modify",
                                 "Recenter Pan", "Refresh Screen"}));
}

void TestView::rightButtonDoesNothing()
{
    QTest::mousePress(m_pView, Qt::RightButton, {}, C());
    QVERIFY(!m_pView->m_bDragging);
    QTest::mouseMove(m_pView, C() + QPoint(10, 10));
    QTest::mouseRelease(m_pView, Qt::RightButton, {}, C() + QPoint(10, 10));
    QCOMPARE(m_pDoc->GetLineCount(), 0);
    QCOMPARE(Text(IDC_X1), QString());
    QVERIFY(!m_pDoc->IsModified());
}

// ---- Option commands ----

void TestView::optionStatesAtStart()
{
    const std::set<unsigned> checked = {ID_COUNTRY_PURPLE, ID_ZOOM_100, ID_BACKGROUND_WARBIRDS, ID_GRID_NONE,
                                        ID_TOOLS_LINE};
    for (unsigned nID :
         {ID_COUNTRY_PURPLE, ID_COUNTRY_RED, ID_COUNTRY_GREEN, ID_COUNTRY_GOLD, ID_ZOOM_100, ID_ZOOM_200, ID_ZOOM_300,
          ID_ZOOM_400, ID_ZOOM_500, ID_BACKGROUND_WHITE, ID_BACKGROUND_BLACK, ID_BACKGROUND_WARBIRDS, ID_GRID_NONE,
          ID_GRID_COARSE, ID_GRID_NORMAL, ID_GRID_FINE, ID_GRID_ULTRAFINE, ID_TOOLS_LINE, ID_TOOLS_CIRCLE}) {
        const CCmdUIState state = State(nID);
        QVERIFY(state.m_bEnabled);
        QCOMPARE(state.m_nCheck, checked.count(nID) ? 1 : 0);
    }
    const CCmdUIState pan = State(ID_VIEW_PAN);
    QVERIFY(!pan.m_bEnabled);
    QCOMPARE(pan.m_nCheck, 0);
    QVERIFY(!Command(ID_VIEW_PAN));  // a disabled command never runs
    QVERIFY(!m_pView->m_bPan);
    for (unsigned nID : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP})
        QVERIFY(!State(nID).m_bEnabled);
}

void TestView::optionStatesAfterEachChange()
{
    // Each step: the command, then the one checked item of its group and whether it repainted.
    struct Step {
        unsigned nID;
        std::vector<unsigned> group;
        bool bRepaints;
    };
    const std::vector<unsigned> countries = {ID_COUNTRY_PURPLE, ID_COUNTRY_RED, ID_COUNTRY_GREEN, ID_COUNTRY_GOLD};
    const std::vector<unsigned> zooms = {ID_ZOOM_100, ID_ZOOM_200, ID_ZOOM_300, ID_ZOOM_400, ID_ZOOM_500};
    const std::vector<unsigned> backgrounds = {ID_BACKGROUND_WHITE, ID_BACKGROUND_BLACK, ID_BACKGROUND_WARBIRDS};
    const std::vector<unsigned> grids = {ID_GRID_NONE, ID_GRID_COARSE, ID_GRID_NORMAL, ID_GRID_FINE, ID_GRID_ULTRAFINE};
    const std::vector<unsigned> tools = {ID_TOOLS_LINE, ID_TOOLS_CIRCLE};
    const Step steps[] = {
        {ID_COUNTRY_RED, countries, true},
        {ID_COUNTRY_GREEN, countries, true},
        {ID_COUNTRY_GOLD, countries, true},
        {ID_COUNTRY_PURPLE, countries, true},
        {ID_ZOOM_300, zooms, true},
        {ID_ZOOM_500, zooms, true},
        {ID_ZOOM_400, zooms, true},
        {ID_ZOOM_200, zooms, true},
        {ID_BACKGROUND_BLACK, backgrounds, true},
        {ID_BACKGROUND_WHITE, backgrounds, true},
        {ID_BACKGROUND_WARBIRDS, backgrounds, true},
        {ID_GRID_COARSE, grids, true},
        {ID_GRID_NORMAL, grids, true},
        {ID_GRID_FINE, grids, true},
        {ID_GRID_ULTRAFINE, grids, true},
        {ID_GRID_NONE, grids, true},
        {ID_GRID_NONE, grids, true},  // chosen again: repaints again
        {ID_TOOLS_CIRCLE, tools, false},
        {ID_TOOLS_LINE, tools, false},
    };
    for (const Step& step : steps) {
        Image();
        QVERIFY(Command(step.nID));
        QCOMPARE(m_pView->IsDrawPending(), step.bRepaints);
        for (unsigned nOther : step.group)
            QCOMPARE(State(nOther).m_nCheck, nOther == step.nID ? 1 : 0);
    }
    QCOMPARE(m_pView->m_crLine, COLORREF(0x800080));

    const std::pair<unsigned, COLORREF> colours[] = {{ID_COUNTRY_RED, 0x0000FF},
                                                     {ID_COUNTRY_GREEN, 0x00FF00},
                                                     {ID_COUNTRY_GOLD, 0x00BEFF},
                                                     {ID_COUNTRY_PURPLE, 0x800080}};
    for (auto [nID, cr] : colours) {
        QVERIFY(Command(nID));
        QCOMPARE(m_pView->m_nCountry, nID);
        QCOMPARE(m_pView->m_crLine, cr);
    }
    const std::pair<unsigned, COLORREF> fills[] = {
        {ID_BACKGROUND_BLACK, 0x000000}, {ID_BACKGROUND_WHITE, 0xFFFFFF}, {ID_BACKGROUND_WARBIRDS, 0xFFFFFF}};
    for (auto [nID, cr] : fills) {
        QVERIFY(Command(nID));
        QCOMPARE(m_pView->m_crBackground, cr);
    }

    // Pan: enabled above 100 %, checked while on, no repaint; the offsets survive 200 % to 500 %.
    QVERIFY(Command(ID_BACKGROUND_BLACK));
    QVERIFY(State(ID_VIEW_PAN).m_bEnabled);
    Image();
    QVERIFY(Command(ID_VIEW_PAN));
    QVERIFY(!m_pView->IsDrawPending());
    QCOMPARE(State(ID_VIEW_PAN).m_nCheck, 1);
    Drag(C(), C() + QPoint(-8, 6));
    QVERIFY(Command(ID_ZOOM_300));
    QCOMPARE(m_pView->m_nPanX, 8);
    QCOMPARE(m_pView->m_nPanY, -6);
    QVERIFY(m_pView->m_bPan);
    QCOMPARE(State(ID_VIEW_PAN).m_nCheck, 1);

    // 100 % clears pan mode and both offsets in the same step.
    Image();
    QVERIFY(Command(ID_ZOOM_100));
    QVERIFY(m_pView->IsDrawPending());
    QCOMPARE(m_pView->m_nZoom, 1);
    QCOMPARE(m_pView->m_nPanX, 0);
    QCOMPARE(m_pView->m_nPanY, 0);
    QVERIFY(!m_pView->m_bPan);
    const CCmdUIState pan = State(ID_VIEW_PAN);
    QVERIFY(!pan.m_bEnabled);
    QCOMPARE(pan.m_nCheck, 0);
}

void TestView::panNotice()
{
    CScriptedModalSeam seam;
    QString strShown;
    QVERIFY(Command(ID_ZOOM_200));

    // On over Warbirds: the notice, and pan mode is on after it.
    seam.AnswerDialog([&](CDialog& dlg) {
        strShown = dlg.GetDlgItemText(IDC_NOTICE_TEXT);
        CScriptedModalSeam::Click(dlg, IDOK);
    });
    QVERIFY(Command(ID_VIEW_PAN));
    QCOMPARE(strShown, QString(kPanNotice));
    QCOMPARE(seam.Shown().size(), std::size_t(1));
    QCOMPARE(seam.Shown().front().nIDTemplate, unsigned(IDD_NOTICE));
    QVERIFY(m_pView->m_bPan);

    // Off over Warbirds, on and off over Black and White, Warbirds chosen while on: no notice.
    QVERIFY(Command(ID_VIEW_PAN));
    for (unsigned nBackground : {ID_BACKGROUND_BLACK, ID_BACKGROUND_WHITE}) {
        QVERIFY(Command(nBackground));
        QVERIFY(Command(ID_VIEW_PAN));
        QVERIFY(m_pView->m_bPan);
        QVERIFY(Command(ID_VIEW_PAN));
    }
    QVERIFY(Command(ID_VIEW_PAN));
    QVERIFY(Command(ID_BACKGROUND_WARBIRDS));
    QVERIFY(m_pView->m_bPan);
    QCOMPARE(seam.Shown().size(), std::size_t(1));
    QVERIFY2(seam.Failures().isEmpty(), qPrintable(seam.Failures().join('\n')));
}

void TestView::checkMarksOnMenuAndToolBar()
{
    QVERIFY(Command(ID_COUNTRY_RED));
    QVERIFY(Command(ID_ZOOM_300));
    m_pFrame->OnIdleUpdateCmdUI();
    auto button = [&](unsigned nID) {
        return qobject_cast<QToolButton*>(m_pFrame->GetToolBar().widgetForAction(m_pFrame->FindCommandAction(nID)));
    };
    QVERIFY(button(ID_COUNTRY_RED) && button(ID_COUNTRY_RED)->isChecked());
    QVERIFY(!button(ID_COUNTRY_PURPLE)->isChecked());
    QVERIFY(button(ID_TOOLS_LINE)->isChecked());
    QVERIFY(button(ID_VIEW_PAN)->isEnabled());
    QVERIFY(!button(ID_VIEW_PAN)->isChecked());

    // Menu-only items get their marks when their menu is shown.
    QAction* pZoom300 = m_pFrame->FindCommandAction(ID_ZOOM_300);
    QVERIFY(pZoom300);
    for (QAction* pTop : m_pFrame->menuBar()->actions())
        if (pTop->menu() && pTop->menu()->actions().contains(pZoom300))
            m_pFrame->UpdateMenuCmdUI(pTop->menu());
    QVERIFY(pZoom300->isChecked());
    QVERIFY(!m_pFrame->FindCommandAction(ID_ZOOM_100)->isChecked());
}

void TestView::checkMarksDrawnOnlyWhenChecked_data()
{
    // A menu by its path of titles, and the items shown checked at start.
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QStringList>("checked");
    QTest::newRow("View") << QStringList{"&View"}
                          << QStringList{"&Toolbar", "&Status Bar", "&Reference Reticle", "Symmetry A&xes"};
    QTest::newRow("GridLines") << QStringList{"&View", "&GridLines"} << QStringList{"&None"};
    QTest::newRow("Zoom") << QStringList{"&Zoom"} << QStringList{"&100%"};
    QTest::newRow("Tools") << QStringList{"&Tools"} << QStringList{"&Line"};
    QTest::newRow("Symmetry") << QStringList{"&Tools", "S&ymmetry"} << QStringList{"&Off"};
    QTest::newRow("Country") << QStringList{"Cou&ntry"} << QStringList{"&Purple"};
    QTest::newRow("Background") << QStringList{"&Background"} << QStringList{"W&arbirds"};
}

void TestView::checkMarksDrawnOnlyWhenChecked()
{
    QFETCH(QStringList, path);
    QFETCH(QStringList, checked);
    QMenu* pMenu = nullptr;
    QList<QAction*> actions = m_pFrame->menuBar()->actions();
    for (const QString& strTitle : path) {
        pMenu = nullptr;
        for (QAction* pAction : actions)
            if (pAction->text() == strTitle)
                pMenu = pAction->menu();
        QVERIFY2(pMenu, qPrintable(strTitle));
        actions = pMenu->actions();
    }
    pMenu->popup(m_pFrame->mapToGlobal(QPoint(m_pFrame->width(), 0)));
    QVERIFY(QTest::qWaitForWindowExposed(pMenu));
    pMenu->setActiveAction(nullptr);
    const QImage image = pMenu->grab().toImage();
    pMenu->hide();

    // The check column of each item: what lies left of the item's text.
    const auto checkColumn = [&](QAction* pAction) {
        const QRect rc = pMenu->actionGeometry(pAction);
        const qreal dDpr = image.devicePixelRatio();
        const QRect rcCell(rc.left() + 1, rc.top() + 1, qMin(22, rc.height()), rc.height() - 2);
        return image.copy(QRect(rcCell.topLeft() * dDpr, rcCell.size() * dDpr));
    };
    const auto marked = [](const QImage& cell) {
        int n = 0;
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x)
                n += cell.pixel(x, y) != cell.pixel(0, 0);
        return n;
    };
    QImage firstMark;
    int nItems = 0;
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->isSeparator() || pAction->menu())
            continue;
        ++nItems;
        const QImage cell = checkColumn(pAction);
        const bool bChecked = checked.contains(pAction->text());
        QCOMPARE(pAction->isChecked(), bChecked);
        if (!bChecked) {
            // Nothing at all: no empty box, checkable or not.
            QVERIFY2(marked(cell) == 0, qPrintable(pAction->text()));
            continue;
        }
        QVERIFY2(marked(cell) > 10, qPrintable(pAction->text()));
        if (firstMark.isNull())
            firstMark = cell;
        // Every checked item shows the same mark, whichever group it belongs to.
        QCOMPARE(cell, firstMark);
    }
    QVERIFY(nItems > 1);
    static QImage s_mark;
    if (s_mark.isNull())
        s_mark = firstMark;
    QCOMPARE(firstMark, s_mark);
}

QTEST_MAIN(TestView)
#include "test_view.moc"
