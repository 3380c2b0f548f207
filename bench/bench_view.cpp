// The editor's view, against floors:
// - a full paint of the drawing area at every zoom, with 10,000 segments and 99 circles and
//   with 1,000,000 segments, against the honest floor (honestfloor.h): the background's pixels
//   copied in, then the visible part of every segment and tick walked with the same pen into
//   raw memory;
// - one selection step (Next Line) over 1,000,000 segments, with the paint it asks for, against
//   a full paint of the same drawing;
// - a Select-tool click over 1,000,000 distinct segments, against a full paint of the same
//   drawing;
// - one mouse move of a rubber band during a drag, with the repaint it triggers, against a full
//   paint: the band must not repaint the drawing.
// - one edit of one segment over 1,000,000 segments, with the paint it asks for, against a full
//   paint at 100 %; and with the large preview open, against the preview's full paint.

#include "honestfloor.h"
#include "ratio.h"

#include "doc/gunsight/displayrule.h"
#include "doc/kestrovadoc.h"
#include "doc/gunsight/gstcheck.h"
#include "dialogs/docpromptsui.h"
#include "framework/widgets/dialog.h"
#include "frame/mainframe.h"
#include "framework/widgets/doctemplate.h"
#include "res/kestrovares.h"
#include "res/resource.h"
#include "support/scriptedseam.h"
#include "render/gunsightrenderer.h"
#include "view/kestrovaview.h"
#include "view/largepreview.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <memory>
#include <utility>

namespace {

// The editor as the application makes it: template, document, frame and view, shown.
struct CEditor {
    CScriptedModalSeam m_seam;  // no benchmark may wait on a dialog
    std::unique_ptr<CSingleDocTemplate> m_pTemplate;
    CKestrovaDoc* m_pDoc = nullptr;
    CKestrovaView* m_pView = nullptr;
    int m_nSegments = -1;
    int m_nCircles = -1;
};

CEditor& Editor()
{
    static CEditor* pEditor = [] {
        InitKestrovaResources();
        auto* p = new CEditor;  // lives until the process ends, as the application's does
        p->m_pTemplate = CSingleDocTemplate::Make<CKestrovaDoc, CMainFrame, CKestrovaView>(IDR_MAINFRAME);
        p->m_pDoc = dynamic_cast<CKestrovaDoc*>(p->m_pTemplate->OpenDocumentFile(QString()));
        auto* pFrame = qobject_cast<CMainFrame*>(p->m_pTemplate->GetFrame());
        p->m_pView = pFrame ? qobject_cast<CKestrovaView*>(pFrame->GetActiveView()) : nullptr;
        if (!p->m_pDoc || !p->m_pView)
            std::abort();
        QCoreApplication::processEvents();
        return p;
    }();
    return *pEditor;
}

// The editor showing nSegments short segments around the aiming point and nCircles circles
// (as the reading benchmarks make them), nothing selected, at zoom nZoom over the reflector
// glass, painted once.
CEditor& EditorWith(int nSegments, int nCircles, unsigned nZoomID)
{
    CEditor& editor = Editor();
    CKestrovaDoc& doc = *editor.m_pDoc;
    if (editor.m_nSegments != nSegments || editor.m_nCircles != nCircles) {
        doc.DeleteContents();
        for (int i = 0; i < nSegments; ++i) {
            const int a = (i * 37) % 199 - 99;
            const int b = (i * 91) % 199 - 99;
            doc.AddLine(a, b, -b, a / 2);
        }
        const QPoint c = editor.m_pView->m_ptCenter;
        for (int i = 0; i < nCircles; ++i)
            doc.AddCircle(c.x() + (i % 11 - 5) * 12, c.y() + (i / 11 - 4) * 12, 8 + (i * 7) % 60, 1);
        // As after Open: the same drawing read from its file, with nothing kept for Undo.
        const QByteArray text = doc.FormatGunsight();
        doc.DeleteContents();
        doc.ReadGunsightText(std::string_view(text.constData(), std::size_t(text.size())));
        editor.m_nSegments = nSegments;
        editor.m_nCircles = nCircles;
    }
    doc.SetSelLine(doc.GetLineCount());
    editor.m_pView->OnZoom(nZoomID);
    doc.UpdateAllViews(nullptr);
    editor.m_pView->UpdateWindow();
    QCoreApplication::processEvents();
    return editor;
}

// A full paint: the drawing area painted afresh from the document, as after any change of it
// or of a display option.
void FullPaint(CKestrovaView& view)
{
    view.InvalidateDrawing();
    view.UpdateWindow();
}

// The copy of what was painted to the screen: the window's pending widget repaints, now.
void CopyToScreen() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }

// The floor of a full paint: the background's pixels copied in as they are (the least any
// paint must do to show it), then every segment and tick by the display rule through the honest
// floor's clipped walk with the pen of the zoom, into raw memory of the area's size.
void HonestPaintFloor(const CKestrovaDoc& doc, CFloorRaster& raster, const std::vector<quint32>& background,
                      QPoint ptOrigin, quint32 nColor, const CFloorPen& pen, int nZoom)
{
    std::memcpy(raster.m_pBits, background.data(), background.size() * sizeof(quint32));
    auto draw = [&](const CLine& l) {
        pen.Line(raster, FloorPixel(ptOrigin.x(), nZoom, l.m_x1, 1), FloorPixel(ptOrigin.y(), nZoom, l.m_y1, -1),
                 FloorPixel(ptOrigin.x(), nZoom, l.m_x2, 1), FloorPixel(ptOrigin.y(), nZoom, l.m_y2, -1), nColor);
    };
    for (int i = doc.GetLineCount() - 1; i >= 0; --i)
        draw(*doc.GetLine(i));
    for (int i = doc.GetCircleCount() - 1; i >= 0; --i) {
        const CCircle& circle = *doc.GetCircle(i);
        for (int j = circle.GetNumTicks() - 1; j >= 0; --j)
            draw(*circle.GetTick(j));
    }
}

void SendMouse(QWidget* pWidget, QEvent::Type type, QPoint pt, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pt), pWidget->mapToGlobal(QPointF(pt)), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(pWidget, &event);
}

unsigned ZoomID(int nZoom)
{
    static constexpr unsigned kIDs[] = {ID_ZOOM_100, ID_ZOOM_200, ID_ZOOM_300, ID_ZOOM_400, ID_ZOOM_500};
    return kIDs[std::clamp(nZoom, 1, 5) - 1];
}

// A full paint at each zoom against the honest floor; range(0) is 0 for 10,000 segments and 99
// circles, 1 for 1,000,000 segments; range(1) is the zoom, 1 to 5. Also, for reference, what
// the same full paint costs with no segments at all: the background, the counters and the
// buttons, the paint's fixed cost.
void Paint(benchmark::State& state)
{
    const bool bMillion = state.range(0) != 0;
    const int nZoom = int(state.range(1));
    const int nSegments = bMillion ? 1000000 : 10000;
    const int nCircles = bMillion ? 0 : 99;
    CEditor& editor = EditorWith(nSegments, nCircles, ZoomID(nZoom));
    CKestrovaView& view = *editor.m_pView;
    const CKestrovaDoc& doc = *editor.m_pDoc;
    const QImage& drawn = view.GetDrawImage();
    // The background as the view shows it, painted once beforehand: the floor only copies it.
    std::vector<quint32> background(std::size_t(drawn.width()) * std::size_t(drawn.height()));
    {
        QImage image(drawn.size(), QImage::Format_RGB32);
        CDC dc(image, view.m_rcDraw.TopLeft());
        CGunsightRenderer(doc, view.m_rcDraw, view.m_ptCenter, view.GetDisplayOptions(), view.m_bmpWarbirds)
            .DrawBackground(dc);
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(&background[std::size_t(y) * std::size_t(image.width())], image.constScanLine(y),
                        std::size_t(image.width()) * 4);
    }
    std::vector<quint32> bits(background.size());
    CFloorRaster raster{bits.data(), drawn.width(), drawn.height(), drawn.width()};
    const CFloorPen pen(nZoom, raster.m_nStride);
    const QPoint ptOrigin = view.m_ptCenter - view.m_rcDraw.TopLeft();
    const quint32 nColor = 0xFF000000u | ToQColor(view.m_crLine).rgb();
    CRatio ratio;
    for (auto _ : state) {
        const double dFloorNs = TimeNs(
            [&] { HonestPaintFloor(doc, raster, background, ptOrigin, nColor, pen, nZoom); });
        const double dNs = TimeNs([&] { FullPaint(view); });
        ratio.Add(state, dNs, dFloorNs);
        QCoreApplication::processEvents();  // the copy to the screen, apart from both
    }
    benchmark::DoNotOptimize(bits.data());
    const std::string strWhat = bMillion ? "1,000,000 segments" : "10,000 segments + 99 circles";
    ratio.Report(state, "full paint, " + strWhat + " at " + std::to_string(nZoom * 100) + " %", 1.3);
}

// The paint's fixed cost: a full paint of a drawing with nothing in it, at 100 % and 500 %.
void PaintEmpty(benchmark::State& state)
{
    const int nZoom = int(state.range(0));
    CEditor& editor = EditorWith(0, 0, ZoomID(nZoom));
    CKestrovaView& view = *editor.m_pView;
    double dNs = 0;
    for (auto _ : state) {
        const double d = TimeNs([&] { FullPaint(view); });
        dNs += d;
        state.SetIterationTime(d / 1e9);
        QCoreApplication::processEvents();
    }
    if (state.iterations() > 0)
        ReportFigure(state,
                     {"full paint of an empty drawing (background, counters) at " + std::to_string(nZoom * 100) + " %",
                      dNs / 1e6 / double(state.iterations()), 0, "ms", "paint_ms"});
}

void SelectionStep(benchmark::State& state)
{
    CEditor& editor = EditorWith(1000000, 0, ID_ZOOM_100);
    CKestrovaView& view = *editor.m_pView;
    CKestrovaDoc& doc = *editor.m_pDoc;
    doc.SetSelLine(doc.GetLineCount() / 2);
    view.InvalidateDrawRect();
    view.UpdateWindow();
    double dStepNs = 0;
    double dPaintNs = 0;
    int nPaints = 0;
    int nStep = 0;
    for (auto _ : state) {
        // Forward and back in turns, so that the selection stays among the segments.
        const double dNs = TimeNs([&] {
            if (nStep++ % 2 == 0)
                view.OnNextLine();
            else
                view.OnPreviousLine();
            view.UpdateWindow();
            CopyToScreen();
        });
        dStepNs += dNs;
        state.SetIterationTime(dNs / 1e9);
        QCoreApplication::processEvents();
        if (nStep % 16 == 1) {  // a full paint now and then, timed alongside
            dPaintNs += TimeNs([&] {
                FullPaint(view);
                CopyToScreen();
            });
            ++nPaints;
            QCoreApplication::processEvents();
        }
    }
    if (nPaints > 0 && state.iterations() > 0) {
        const double dPercent = 100 * (dStepNs / double(state.iterations())) / (dPaintNs / nPaints);
        ReportFigure(state, {"selection step / full paint, 1,000,000 segments", dPercent, 5, "%", "percent_of_paint"});
    }
}

void RubberBandMove(benchmark::State& state)
{
    CEditor& editor = EditorWith(10000, 99, ID_ZOOM_500);
    CKestrovaView& view = *editor.m_pView;
    view.OnTool(ID_TOOLS_LINE);
    const QPoint start = view.m_ptCenter + QPoint(-20, 10);
    const int nLines = editor.m_pDoc->GetLineCount();
    SendMouse(&view, QEvent::MouseButtonPress, start, Qt::LeftButton);

    double dMoveNs = 0;
    double dBandNs = 0;  // the view's own part: the move's handler, band and readouts
    double dPaintNs = 0;
    int nPaints = 0;
    int nStep = 0;
    for (auto _ : state) {
        // The band's end goes round a small square, so that every move draws a new band.
        static constexpr QPoint kSteps[] = {{30, -25}, {35, -25}, {35, -20}, {30, -20}};
        const QPoint point = start + kSteps[nStep++ % 4];
        // The move and the repaint it asks for, up to the copy to the screen: the band drawn
        // into the drawing image, the image and the readouts shown.
        double dHandlerNs = 0;
        const double dNs = TimeNs([&] {
            dHandlerNs = TimeNs([&] {
                SendMouse(&view, QEvent::MouseMove, point, Qt::LeftButton);
                view.UpdateWindow();
            });
            CopyToScreen();
        });
        dMoveNs += dNs;
        dBandNs += dHandlerNs;
        state.SetIterationTime(dNs / 1e9);
        QCoreApplication::processEvents();  // the frame's own idle work, apart from both
        if (nStep % 64 == 1) {  // a full paint now and then, timed alongside
            dPaintNs += TimeNs([&] {
                FullPaint(view);
                CopyToScreen();
            });
            ++nPaints;
            QCoreApplication::processEvents();
        }
    }
    SendMouse(&view, QEvent::MouseMove, start, Qt::LeftButton);
    SendMouse(&view, QEvent::MouseButtonRelease, start, Qt::NoButton);
    while (editor.m_pDoc->GetLineCount() > nLines)
        editor.m_pDoc->DeleteLine(editor.m_pDoc->GetLineCount() - 1);
    FullPaint(view);

    if (nPaints > 0 && state.iterations() > 0) {
        const double dPercent = 100 * (dMoveNs / double(state.iterations())) / (dPaintNs / nPaints);
        ReportFigure(state, {"rubber-band move with its repaint / full paint, 10,000 segments", dPercent, 1, "%",
                             "percent_of_paint"});
        const double dBandPercent = 100 * (dBandNs / double(state.iterations())) / (dPaintNs / nPaints);
        ReportFigure(state, {"the move's handler alone (band, readouts' text) / full paint", dBandPercent, 0, "%",
                             "handler_percent_of_paint"});
    }
}
// One edit of one segment over 1,000,000 segments at a zoom, with the paint it asks for up to
// the copy to the screen, against a full paint at 100 % of the same drawing timed in the same
// run; range(0) is the edit, range(1) the zoom. The edit is taken back (untimed) after each.
// A Select-tool click is measured the same way, against its own target.
enum EEdit { editAdd, editDelete, editUndo, editRedo, editMirror, editSelectClick, editMove };

// One edit of step nStep over the document's nLines segments, timed with the paint that show
// asks for, and then taken back untimed (but for the Undo, which takes back an Add made
// before it); settle shows and lets the event loop run, untimed. Not the Select-tool click.
template <typename Show, typename Settle>
double TimeEditStep(EEdit edit, CKestrovaDoc& doc, CKestrovaView& view, int nLines, int nStep, Show&& show,
                    Settle&& settle)
{
    const int a = (nStep - 1) % 61 - 30, b = ((nStep - 1) * 7) % 61 - 30;
    double dNs = 0;
    switch (edit) {
    case editAdd:
        dNs = TimeNs([&] {
            doc.AddLine(a, b, b, -a);
            doc.SetSelLine(doc.GetLineCount());
            view.InvalidateDrawRect();
            show();
        });
        doc.OnEditUndo();
        break;
    case editDelete:
        doc.SetSelLine(nLines / 2 + nStep % 1000);
        settle();
        dNs = TimeNs([&] {
            view.OnDeleteLine();
            show();
        });
        doc.OnEditUndo();
        break;
    case editUndo:
        doc.AddLine(a, b, b, -a);
        settle();
        dNs = TimeNs([&] {
            doc.OnEditUndo();
            show();
        });
        break;
    case editRedo:
        doc.AddLine(a, b, b, -a);
        settle();
        doc.OnEditUndo();
        settle();
        dNs = TimeNs([&] {
            doc.OnEditRedo();
            show();
        });
        doc.OnEditUndo();
        break;
    case editMove:
        // The right arrow with one segment chosen by the Select tool.
        doc.SelectNone();
        doc.SelectToggleLine(nLines / 4 + nStep % 1000);
        settle();
        dNs = TimeNs([&] {
            view.MoveSelectionBy(1, 0);
            show();
        });
        doc.OnEditUndo();
        doc.SelectNone();
        break;
    case editMirror:
        doc.SetSelLine(nLines / 3 + nStep % 1000);
        settle();
        dNs = TimeNs([&] {
            doc.OnEditMirror(ID_EDIT_MIRROR_LEFT_RIGHT);
            show();
        });
        doc.OnEditUndo();
        break;
    case editSelectClick: break;
    }
    return dNs;
}

void Edit(benchmark::State& state)
{
    const EEdit edit = EEdit(state.range(0));
    const int nZoom = int(state.range(1));
    CEditor& editor = EditorWith(1000000, 0, ID_ZOOM_100);
    CKestrovaView& view = *editor.m_pView;
    CKestrovaDoc& doc = *editor.m_pDoc;
    auto show = [&] {
        view.UpdateWindow();
        CopyToScreen();
    };
    auto settle = [&] {
        show();
        QCoreApplication::processEvents();
    };
    // The full paint at 100 %, a few times, before the edits at this zoom.
    double dPaintNs = 0;
    constexpr int kPaints = 5;
    for (int i = 0; i < kPaints; ++i) {
        dPaintNs += TimeNs([&] {
            FullPaint(view);
            CopyToScreen();
        });
        QCoreApplication::processEvents();
    }
    view.OnZoom(ZoomID(nZoom));
    settle();
    const int nLines = doc.GetLineCount();
    // The Select tool's clicks land on segments: on each of the drawing's first segments, as
    // drawn at this zoom, the point nearest to one of a spread of points about the centre,
    // where it lies inside the drawing area; the selection changes with almost every click.
    std::vector<QPoint> onSegments;
    auto click = [&](QPoint point) {
        SendMouse(&view, QEvent::MouseButtonPress, point, Qt::LeftButton);
        SendMouse(&view, QEvent::MouseButtonRelease, point, Qt::NoButton);
        show();
    };
    double dFirstClickNs = 0;
    if (edit == editSelectClick) {
        const QRect rcInside = view.m_rcDraw.ToQRect().adjusted(4, 4, -4, -4);
        const auto pixel = [&](int x, int y) {
            return QPointF(view.m_ptCenter) + nZoom * QPointF(double(DisplayAdjust(x)), -double(DisplayAdjust(y)));
        };
        for (int i = 0; i < 199 && i < nLines; ++i) {
            const CLine& line = *std::as_const(doc).GetLine(i);
            const QPointF a = pixel(line.m_x1, line.m_y1), ab = pixel(line.m_x2, line.m_y2) - a;
            const QPointF target = QPointF(view.m_ptCenter) + QPointF(i % 9 - 4, i / 9 % 9 - 4) * 20;
            const double dLen2 = QPointF::dotProduct(ab, ab);
            const double t = dLen2 > 0 ? std::clamp(QPointF::dotProduct(target - a, ab) / dLen2, 0.0, 1.0) : 0.0;
            const QPoint point = (a + t * ab).toPoint();
            if (rcInside.contains(point))
                onSegments.push_back(point);
        }
        if (onSegments.empty()) {
            state.SkipWithError("no segment inside the drawing area");
            return;
        }
        // The first click after a change the gunsight's log does not note (a segment handed
        // out to be written): the pick's index is built afresh for it.
        view.OnTool(ID_TOOLS_SELECT);
        doc.GetLine(0);
        view.InvalidateDrawRect();  // the paint that change asks for, before the click
        settle();
        dFirstClickNs = TimeNs([&] { click(onSegments.back()); });
        view.OnTool(ID_TOOLS_LINE);
        settle();
    }
    double dEditNs = 0;
    int nStep = 0;
    for (auto _ : state) {
        ++nStep;
        double dNs = 0;
        if (edit == editSelectClick) {
            // A press and release of the Select tool on a point of the drawing, as a player
            // clicks a segment to choose it.
            view.OnTool(ID_TOOLS_SELECT);
            const QPoint point = onSegments[std::size_t(nStep) % onSegments.size()];
            dNs = TimeNs([&] { click(point); });
            view.OnTool(ID_TOOLS_LINE);
        } else {
            dNs = TimeEditStep(edit, doc, view, nLines, nStep, show, settle);
        }
        settle();
        dEditNs += dNs;
        state.SetIterationTime(dNs / 1e9);
    }
    view.OnZoom(ID_ZOOM_100);
    settle();
    if (doc.GetLineCount() != nLines)
        state.SkipWithError("the edits were not all taken back");
    static const char* const kNames[] = {"Add", "Delete", "Undo", "Redo", "Mirror", "Select-tool click", "Move"};
    if (state.iterations() > 0)
        ReportFigure(state, {std::string(kNames[edit]) + (edit == editSelectClick ? "" : " of one segment") + " at " +
                                 std::to_string(nZoom * 100) + " %, 1,000,000 segments / full paint at 100 %",
                             100 * (dEditNs / double(state.iterations())) / (dPaintNs / kPaints),
                             edit == editSelectClick ? 2.0 : 5.0, "%", "percent_of_paint"});
    if (edit == editSelectClick)
        ReportFigure(state, {"first Select-tool click at " + std::to_string(nZoom * 100) +
                                 " % (pick index built) / full paint at 100 %",
                             100 * dFirstClickNs / (dPaintNs / kPaints), 0, "%", "first_percent_of_paint"});
}

// One edit of one segment over 1,000,000 segments with View > Large Preview open (400 x 400
// pixels, zoom to fit), up to the preview painted, against a full paint of the preview's picture
// (Render(), which every paint of it did before it kept its picture) timed in the same run.
// range(0) is the edit: 0 Delete Line, 1 the Undo of an Add, 2 a move of one chosen segment by
// the right arrow. The edit is taken back (untimed) after each.
enum EPreviewEdit { previewDelete, previewUndo, previewMove };
void PreviewEdit(benchmark::State& state)
{
    const EPreviewEdit edit = EPreviewEdit(state.range(0));
    CEditor& editor = EditorWith(1000000, 0, ID_ZOOM_100);
    CKestrovaView& view = *editor.m_pView;
    CKestrovaDoc& doc = *editor.m_pDoc;
    view.OnViewLargePreview();
    CLargePreview* pPreview = view.GetLargePreview();
    if (!pPreview || !pPreview->isVisible()) {
        state.SkipWithError("the large preview did not open");
        return;
    }
    pPreview->resize(400, 400);
    auto show = [&] {
        view.UpdateWindow();
        pPreview->repaint();
        CopyToScreen();
    };
    auto settle = [&] {
        show();
        QCoreApplication::processEvents();
    };
    settle();
    double dPaintNs = 0;
    constexpr int kPaints = 5;
    for (int i = 0; i < kPaints; ++i)
        dPaintNs += TimeNs([&] { benchmark::DoNotOptimize(pPreview->Render()); });
    const int nLines = doc.GetLineCount();
    double dEditNs = 0;
    int nStep = 0;
    static constexpr EEdit kEdits[] = {editDelete, editUndo, editMove};
    for (auto _ : state) {
        ++nStep;
        const double dNs = TimeEditStep(kEdits[edit], doc, view, nLines, nStep, show, settle);
        settle();
        dEditNs += dNs;
        state.SetIterationTime(dNs / 1e9);
    }
    pPreview->hide();
    settle();
    if (doc.GetLineCount() != nLines)
        state.SkipWithError("the edits were not all taken back");
    static const char* const kNames[] = {"Delete", "Undo of an Add", "Move"};
    if (state.iterations() > 0)
        ReportFigure(
            state,
            {std::string("Large Preview: ") + kNames[edit] + " of one segment, 1,000,000 segments / its full paint",
             100 * (dEditNs / double(state.iterations())) / (dPaintNs / kPaints), 5.0, "%", "percent_of_paint"});
}

// A Select-tool click over 1,000,000 distinct segments, short and far apart (a grid of 20
// units' pitch), those inside the drawing area last in the list: each click's value is there
// once and its place is near the end. Against a full paint at 100 % of the same drawing, as the
// edits are; the first click, which builds the pick's index, apart.
void SelectClickDistinct(benchmark::State& state)
{
    CEditor& editor = Editor();
    CKestrovaDoc& doc = *editor.m_pDoc;
    CKestrovaView& view = *editor.m_pView;
    {
        std::vector<CLine> far, near;
        for (int i = 0; i < 1000000; ++i) {
            const int x = (i % 1000 - 500) * 20, y = (i / 1000 - 500) * 20;
            (std::abs(x) <= 60 && std::abs(y) <= 60 ? near : far).emplace_back(x, y, x + 7, y + 5 - i % 11);
        }
        // The file lists the segments last first, so what is read back is in the other order.
        near.insert(near.end(), far.begin(), far.end());
        doc.DeleteContents();
        doc.AddLines(near);
        // As after Open, as EditorWith makes its drawings; which must make its own again.
        const QByteArray text = doc.FormatGunsight();
        doc.DeleteContents();
        doc.ReadGunsightText(std::string_view(text.constData(), std::size_t(text.size())));
        editor.m_nSegments = -1;
    }
    doc.SetSelLine(doc.GetLineCount());
    view.OnZoom(ID_ZOOM_100);
    doc.UpdateAllViews(nullptr);
    view.UpdateWindow();
    QCoreApplication::processEvents();
    auto show = [&] {
        view.UpdateWindow();
        CopyToScreen();
    };
    double dPaintNs = 0;
    constexpr int kPaints = 5;
    for (int i = 0; i < kPaints; ++i) {
        dPaintNs += TimeNs([&] {
            FullPaint(view);
            CopyToScreen();
        });
        QCoreApplication::processEvents();
    }
    // The middles of the segments inside the area, as drawn.
    std::vector<QPoint> onSegments;
    const QRect rcInside = view.m_rcDraw.ToQRect().adjusted(4, 4, -4, -4);
    const std::vector<CLine>& lines = std::as_const(doc).GetGunsight().Lines();
    for (std::size_t i = lines.size() - 49; i < lines.size(); ++i) {
        const CLine& line = lines[i];
        const QPoint a = view.m_ptCenter + QPoint(int(DisplayAdjust(line.m_x1)), -int(DisplayAdjust(line.m_y1)));
        const QPoint b = view.m_ptCenter + QPoint(int(DisplayAdjust(line.m_x2)), -int(DisplayAdjust(line.m_y2)));
        if (rcInside.contains((a + b) / 2))
            onSegments.push_back((a + b) / 2);
    }
    if (onSegments.empty()) {
        state.SkipWithError("no segment inside the drawing area");
        return;
    }
    auto click = [&](QPoint point) {
        view.OnTool(ID_TOOLS_SELECT);
        SendMouse(&view, QEvent::MouseButtonPress, point, Qt::LeftButton);
        SendMouse(&view, QEvent::MouseButtonRelease, point, Qt::NoButton);
        show();
    };
    const double dFirstNs = TimeNs([&] { click(onSegments.back()); });
    show();
    QCoreApplication::processEvents();
    double dClickNs = 0;
    int nStep = 0;
    for (auto _ : state) {
        const QPoint point = onSegments[std::size_t(nStep++) % onSegments.size()];
        const double dNs = TimeNs([&] { click(point); });
        QCoreApplication::processEvents();
        dClickNs += dNs;
        state.SetIterationTime(dNs / 1e9);
    }
    view.OnTool(ID_TOOLS_LINE);
    doc.DeleteContents();
    if (state.iterations() > 0) {
        ReportFigure(state, {"Select-tool click, 1,000,000 distinct segments, those shown last / full paint",
                             100 * (dClickNs / double(state.iterations())) / (dPaintNs / kPaints), 2.0, "%",
                             "percent_of_paint"});
        ReportFigure(state, {"first such click (pick index built) / full paint", 100 * dFirstNs / (dPaintNs / kPaints),
                             0, "%", "first_percent_of_paint"});
    }
}

// The Check Gunsight floor: one pass over the segments with a hash table (open addressing,
// at most half full) of those seen, counting each that repeats an earlier one.
std::size_t CountRepeats(const std::vector<CLine>& lines)
{
    std::size_t nTable = 16;
    while (nTable < 2 * lines.size())
        nTable *= 2;
    std::vector<const CLine*> table(nTable, nullptr);
    std::size_t nRepeats = 0;
    for (const CLine& line : lines) {
        // A segment and its reverse are the same segment.
        const std::uint64_t p = std::uint64_t(std::uint32_t(line.m_x1)) << 32 | std::uint32_t(line.m_y1);
        const std::uint64_t q = std::uint64_t(std::uint32_t(line.m_x2)) << 32 | std::uint32_t(line.m_y2);
        const std::uint64_t a = std::min(p, q), b = std::max(p, q);
        const std::uint64_t h = (a * 0x9E3779B97F4A7C15ull + b) * 0xBF58476D1CE4E5B9ull;
        std::size_t k = std::size_t(h >> 20) & (nTable - 1);
        for (;; k = (k + 1) & (nTable - 1)) {
            const CLine* pSeen = table[k];
            if (!pSeen) {
                table[k] = &line;
                break;
            }
            if ((pSeen->m_x1 == line.m_x1 && pSeen->m_y1 == line.m_y1 && pSeen->m_x2 == line.m_x2 &&
                 pSeen->m_y2 == line.m_y2) ||
                (pSeen->m_x1 == line.m_x2 && pSeen->m_y1 == line.m_y2 && pSeen->m_x2 == line.m_x1 &&
                 pSeen->m_y2 == line.m_y1)) {
                ++nRepeats;
                break;
            }
        }
    }
    return nRepeats;
}

// Options > Check Gunsight over 1,000,000 segments of which 999,801 repeat earlier ones, from
// the command to its dialog filled and closed, against the floor's one hash pass.
void CheckGunsight(benchmark::State& state)
{
    CEditor& editor = EditorWith(1000000, 0, ID_ZOOM_100);
    CKestrovaDoc& doc = *editor.m_pDoc;
    static CDocPromptsUi prompts;  // the editor's own: the check's thread, its progress, the dialog
    CDocPrompts* pOld = SetDocPrompts(&prompts);
    const std::vector<CLine>& lines = std::as_const(doc).GetGunsight().Lines();
    CRatio ratio;
    std::size_t nRepeats = 0;
    for (auto _ : state) {
        const double dFloorNs = TimeNs([&] { nRepeats = CountRepeats(lines); });
        editor.m_seam.AnswerDialog([](CDialog& dlg) { CScriptedModalSeam::Click(dlg, IDOK); });
        const double dNs = TimeNs([&] { doc.OnOptionsCheckGunsight(); });
        ratio.Add(state, dNs, dFloorNs);
        QCoreApplication::processEvents();
    }
    SetDocPrompts(pOld);
    state.counters["repeats"] = benchmark::Counter(double(nRepeats));
    ratio.Report(state, "Check Gunsight, 1,000,000 segments (999,801 repeats)", 1.5);
}

// The check's own pass alone, on the calling thread, with no dialog: what the command above
// spends in finding, against the same floor.
void CheckGunsightPass(benchmark::State& state)
{
    CEditor& editor = EditorWith(1000000, 0, ID_ZOOM_100);
    const CGunsight& gunsight = std::as_const(*editor.m_pDoc).GetGunsight();
    CRatio ratio;
    for (auto _ : state) {
        const double dFloorNs = TimeNs([&] { benchmark::DoNotOptimize(CountRepeats(gunsight.Lines())); });
        std::vector<CGstFindingGroup> groups;
        std::size_t nRemovable = 0;
        const double dNs = TimeNs([&] { CheckGunsightGrouped(gunsight, groups, 100, nRemovable); });
        ratio.Add(state, dNs, dFloorNs);
    }
    ratio.Report(state, "Check Gunsight's pass alone, 1,000,000 segments", 0);
}
}  // namespace

BENCHMARK(Edit)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->ArgsProduct({{editAdd, editDelete, editUndo, editRedo, editMirror, editSelectClick, editMove}, {1, 2, 3, 4, 5}})
    ->ArgNames({"edit", "zoom"})
    ->Iterations(40);
BENCHMARK(PreviewEdit)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Arg(previewDelete)
    ->Arg(previewUndo)
    ->Arg(previewMove)
    ->ArgName("edit")
    ->Iterations(40);
BENCHMARK(CheckGunsight)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(CheckGunsightPass)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Paint)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ArgsProduct({{0, 1}, {1, 2, 3, 4, 5}})
    ->ArgNames({"million", "zoom"});
BENCHMARK(PaintEmpty)->UseManualTime()->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(5)->ArgName("zoom");
BENCHMARK(RubberBandMove)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(SelectionStep)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SelectClickDistinct)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(40);
