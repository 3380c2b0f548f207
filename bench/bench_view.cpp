// The editor's view, against floors:
// - a full paint of the drawing area at 100 %, with 10,000 segments and 99 circles and with
//   1,000,000 segments, against a plain integer line loop writing the same pixels of the same
//   segments and ticks into an image of the same size and format;
// - a full paint at 500 %, against QPainter drawing the same lines with the same pen;
// - one selection step (Next Line) over 1,000,000 segments, with the paint it asks for, against
//   a full paint of the same drawing;
// - one mouse move of a rubber band during a drag, with the repaint it triggers, against a full
//   paint: the band must not repaint the drawing.

#include "plainline.h"
#include "ratio.h"

#include "doc/kestrovadoc.h"
#include "frame/mainframe.h"
#include "framework/widgets/doctemplate.h"
#include "res/kestrovares.h"
#include "res/resource.h"
#include "support/scriptedseam.h"
#include "view/kestrovaview.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>
#include <memory>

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

// The 100 % floor: each segment and tick by the display rule, then PlainLineLoop.

void LineLoopFloor(const CKestrovaDoc& doc, QImage& image, QPoint ptOrigin, quint32 nColor)
{
    auto pixel = [](int nOrigin, int u, int nSign) { return nOrigin + nSign * (u > 0 ? u - 1 : u); };
    auto draw = [&](const CLine& l) {
        PlainLineLoop(pixel(ptOrigin.x(), l.m_x1, 1), pixel(ptOrigin.y(), l.m_y1, -1), pixel(ptOrigin.x(), l.m_x2, 1),
                      pixel(ptOrigin.y(), l.m_y2, -1), image, nColor);
    };
    for (int i = doc.GetLineCount() - 1; i >= 0; --i)
        draw(*doc.GetLine(i));
    for (int i = doc.GetCircleCount() - 1; i >= 0; --i) {
        const CCircle& circle = *doc.GetCircle(i);
        for (int j = circle.GetNumTicks() - 1; j >= 0; --j)
            draw(*circle.GetTick(j));
    }
}

// The 500 % floor's surface: each line goes straight to QPainter::drawLine.
class CPainterSurface : public CLineSurface {
public:
    explicit CPainterSurface(QPainter& painter) : m_painter(painter) {}
    void MoveTo(int x, int y) override { m_pt = QPoint(x, y); }
    void LineTo(int x, int y) override
    {
        m_painter.drawLine(m_pt, QPoint(x, y));
        m_pt = QPoint(x, y);
    }

private:
    QPainter& m_painter;
    QPoint m_pt;
};

void PainterFloor(const CKestrovaDoc& doc, QImage& image, QPoint ptOrigin, QColor color, int nZoom)
{
    QPainter painter(&image);
    painter.setPen(QPen(color, nZoom, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    CPainterSurface surface(painter);
    for (int i = doc.GetLineCount() - 1; i >= 0; --i)
        doc.GetLine(i)->Draw(surface, ptOrigin.x(), ptOrigin.y(), nZoom);
    for (int i = doc.GetCircleCount() - 1; i >= 0; --i)
        doc.GetCircle(i)->Draw(surface, ptOrigin.x(), ptOrigin.y(), nZoom);
}

void SendMouse(QWidget* pWidget, QEvent::Type type, QPoint pt, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pt), pWidget->mapToGlobal(QPointF(pt)), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(pWidget, &event);
}

void PaintAgainstFloor(benchmark::State& state, int nSegments, int nCircles, unsigned nZoomID, int nZoom,
                       const char* pszName, double dTarget)
{
    CEditor& editor = EditorWith(nSegments, nCircles, nZoomID);
    CKestrovaView& view = *editor.m_pView;
    const CKestrovaDoc& doc = *editor.m_pDoc;
    QImage floorImage(view.GetDrawImage().size(), view.GetDrawImage().format());
    floorImage.fill(Qt::white);
    const QPoint ptOrigin = view.m_ptCenter - view.m_rcDraw.TopLeft();
    const QColor color = ToQColor(view.m_crLine);
    CRatio ratio;
    for (auto _ : state) {
        const double dFloorNs = TimeNs([&] {
            if (nZoom == 1)
                LineLoopFloor(doc, floorImage, ptOrigin, color.rgb());
            else
                PainterFloor(doc, floorImage, ptOrigin, color, nZoom);
        });
        const double dNs = TimeNs([&] { FullPaint(view); });
        ratio.Add(state, dNs, dFloorNs);
        QCoreApplication::processEvents();  // the copy to the screen, apart from both
    }
    ratio.Report(state, pszName, dTarget);
}

void Paint100(benchmark::State& state)
{
    PaintAgainstFloor(state, 10000, 99, ID_ZOOM_100, 1, "full paint, 10,000 segments + 99 circles at 100 %", 1.3);
}

void Paint500(benchmark::State& state)
{
    PaintAgainstFloor(state, 10000, 99, ID_ZOOM_500, 5, "full paint, 10,000 segments + 99 circles at 500 %", 1.1);
}

void Paint100Million(benchmark::State& state)
{
    PaintAgainstFloor(state, 1000000, 0, ID_ZOOM_100, 1, "full paint, 1,000,000 segments at 100 %", 1.3);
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
}  // namespace

BENCHMARK(Paint100)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Paint500)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RubberBandMove)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(Paint100Million)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SelectionStep)->UseManualTime()->Unit(benchmark::kMicrosecond);
