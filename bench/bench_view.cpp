// The editor's view, against floors:
// - a full paint of the drawing area with 10,000 segments and 99 circles at 500 %, against
//   drawing the same lines straight with QPainter, with the same pen, on an image of the
//   same size;
// - one mouse move of a rubber band during a drag over that drawing, against the full paint:
//   the band must not repaint the drawing.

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
#include <memory>

namespace {
constexpr int kZoom = 5;

// The editor as the application makes it: template, document, frame and view, shown.
struct CEditor {
    CScriptedModalSeam m_seam;  // no benchmark may wait on a dialog
    std::unique_ptr<CSingleDocTemplate> m_pTemplate;
    CKestrovaDoc* m_pDoc = nullptr;
    CKestrovaView* m_pView = nullptr;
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

        CKestrovaDoc& doc = *p->m_pDoc;
        for (int i = 0; i < 10000; ++i) {
            const int a = (i * 37) % 199 - 99;
            const int b = (i * 91) % 199 - 99;
            doc.AddLine(a, b, -b, a / 2);
        }
        const QPoint c = p->m_pView->m_ptCenter;
        for (int i = 0; i < 99; ++i)
            doc.AddCircle(c.x() + (i % 11 - 5) * 12, c.y() + (i / 11 - 4) * 12, 8 + (i * 7) % 60, 1);
        doc.SetSelLine(doc.GetLineCount());
        p->m_pView->OnZoom(ID_ZOOM_500);
        p->m_pView->UpdateWindow();
        QCoreApplication::processEvents();
        return p;
    }();
    return *pEditor;
}

void FullPaint(CKestrovaView& view)
{
    view.InvalidateDrawRect();
    view.UpdateWindow();
}

// The floor's surface: each line goes straight to QPainter::drawLine.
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

void DrawLinesStraight(const CKestrovaDoc& doc, QImage& image, QPoint ptOrigin, QColor color)
{
    QPainter painter(&image);
    painter.setPen(QPen(color, kZoom, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    CPainterSurface surface(painter);
    for (int i = doc.GetLineCount() - 1; i >= 0; --i)
        doc.GetLine(i)->Draw(surface, ptOrigin.x(), ptOrigin.y(), kZoom);
    for (int i = doc.GetCircleCount() - 1; i >= 0; --i)
        doc.GetCircle(i)->Draw(surface, ptOrigin.x(), ptOrigin.y(), kZoom);
}

void SendMouse(QWidget* pWidget, QEvent::Type type, QPoint pt, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pt), pWidget->mapToGlobal(QPointF(pt)), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(pWidget, &event);
}

void Paint(benchmark::State& state)
{
    CEditor& editor = Editor();
    CKestrovaView& view = *editor.m_pView;
    QImage floorImage(view.GetDrawImage().size(), view.GetDrawImage().format());
    floorImage.fill(Qt::white);
    const QPoint ptOrigin = view.m_ptCenter - view.m_rcDraw.TopLeft();
    const QColor color(Qt::darkMagenta);
    CRatio ratio;
    for (auto _ : state) {
        const double dFloorNs = TimeNs([&] { DrawLinesStraight(*editor.m_pDoc, floorImage, ptOrigin, color); });
        const double dNs = TimeNs([&] { FullPaint(view); });
        ratio.Add(state, dNs, dFloorNs);
        QCoreApplication::processEvents();  // the copy to the screen, apart from both
    }
    ratio.Report(state, "full paint, 10,000 segments + 99 circles at 500 %", 1.3);
}

void RubberBandMove(benchmark::State& state)
{
    CEditor& editor = Editor();
    CKestrovaView& view = *editor.m_pView;
    view.OnTool(ID_TOOLS_LINE);
    const QPoint start = view.m_ptCenter + QPoint(-20, 10);
    const int nLines = editor.m_pDoc->GetLineCount();
    SendMouse(&view, QEvent::MouseButtonPress, start, Qt::LeftButton);

    double dMoveNs = 0;
    double dPaintNs = 0;
    int nPaints = 0;
    int nStep = 0;
    for (auto _ : state) {
        // The band's end goes round a small square, so that every move draws a new band.
        static constexpr QPoint kSteps[] = {{30, -25}, {35, -25}, {35, -20}, {30, -20}};
        const QPoint point = start + kSteps[nStep++ % 4];
        const double dNs = TimeNs([&] { SendMouse(&view, QEvent::MouseMove, point, Qt::LeftButton); });
        dMoveNs += dNs;
        state.SetIterationTime(dNs / 1e9);
        QCoreApplication::processEvents();
        if (nStep % 64 == 1) {  // a full paint now and then, timed alongside
            dPaintNs += TimeNs([&] { FullPaint(view); });
            ++nPaints;
        }
    }
    SendMouse(&view, QEvent::MouseMove, start, Qt::LeftButton);
    SendMouse(&view, QEvent::MouseButtonRelease, start, Qt::NoButton);
    while (editor.m_pDoc->GetLineCount() > nLines)
        editor.m_pDoc->DeleteLine(editor.m_pDoc->GetLineCount() - 1);
    FullPaint(view);

    if (nPaints > 0 && state.iterations() > 0) {
        const double dPercent = 100 * (dMoveNs / double(state.iterations())) / (dPaintNs / nPaints);
        ReportFigure(state, {"rubber-band move / full paint, 10,000 segments", dPercent, 1, "%", "percent_of_paint"});
    }
}
}  // namespace

BENCHMARK(Paint)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RubberBandMove)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
