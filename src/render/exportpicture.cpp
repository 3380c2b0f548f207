#include "render/exportpicture.h"

#include "render/gunsightrenderer.h"

#include "doc/docwrite.h"
#include "doc/kestrovadoc.h"
#include "framework/safesave.h"

#include <QBuffer>

#include <cstdint>

namespace {

constexpr int kReticleRadius = 52;

QString Colour(COLORREF cr) { return ToQColor(cr).name(QColor::HexRgb); }

// A pixel's centre in the drawing area: SVG strokes are centred on their path.
QString Centre(std::int64_t n) { return QString::number(n) + QStringLiteral(".5"); }

// The display rule in the area's own pixels.
struct CSvgPen {
    std::int64_t ox = 0;
    std::int64_t oy = 0;
    int nZoom = 1;

    std::int64_t X(int u) const { return ox + nZoom * (u > 0 ? std::int64_t(u) - 1 : u); }
    std::int64_t Y(int u) const { return oy - nZoom * (u > 0 ? std::int64_t(u) - 1 : u); }
};

void AppendSegment(QByteArray& svg, const CSvgPen& pen, const CLine& line)
{
    const std::int64_t x1 = pen.X(line.m_x1), y1 = pen.Y(line.m_y1);
    const std::int64_t x2 = pen.X(line.m_x2), y2 = pen.Y(line.m_y2);
    if (x1 == x2 && y1 == y2)
        return;  // drawn as nothing, as in the editor
    svg += "  <path d=\"M " + Centre(x1).toLatin1() + ' ' + Centre(y1).toLatin1() + " L " + Centre(x2).toLatin1() +
           ' ' + Centre(y2).toLatin1() + "\"/>\n";
}

void AppendLine(QByteArray& svg, int x1, int y1, int x2, int y2)
{
    svg += "  <path d=\"M " + Centre(x1).toLatin1() + ' ' + Centre(y1).toLatin1() + " L " + Centre(x2).toLatin1() +
           ' ' + Centre(y2).toLatin1() + "\"/>\n";
}

}  // namespace

bool IsSvgName(const QString& strPath) { return strPath.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive); }

QImage ExportImage(const CKestrovaDoc& doc, const CRect& rcDraw, const CExportRequest& request, const QImage& picture)
{
    QImage image = RenderDrawing(doc, rcDraw, request.m_options, picture);
    if (request.m_nScale > 1)
        image = image.scaled(image.size() * request.m_nScale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return image;
}

QByteArray ExportSvg(const CKestrovaDoc& doc, const CRect& rcDraw, const CExportRequest& request, const QImage& picture)
{
    const CDisplayOptions& options = request.m_options;
    const int w = rcDraw.Width();
    const int h = rcDraw.Height();
    const CRect rcArea(0, 0, w, h);
    const QPoint c = DrawCenter(rcArea);
    QByteArray svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + QByteArray::number(w * request.m_nScale) +
           "\" height=\"" + QByteArray::number(h * request.m_nScale) + "\" viewBox=\"0 0 " + QByteArray::number(w) +
           ' ' + QByteArray::number(h) + "\">\n";
    svg += "<title>Gunsight drawn with Kestrova</title>\n";

    if (options.m_nBackground == ID_BACKGROUND_WARBIRDS) {
        // The reflector glass as the area shows it, stretched and panned as the view does.
        QImage background(w, h, QImage::Format_RGB32);
        {
            CDC dc(background);
            CGunsightRenderer(doc, rcArea, c, options, picture).DrawWarbirdsPicture(dc);
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        background.save(&buffer, "PNG");
        svg += "<image id=\"reflector\" x=\"0\" y=\"0\" width=\"" + QByteArray::number(w) + "\" height=\"" +
               QByteArray::number(h) + "\" style=\"image-rendering:pixelated\" href=\"data:image/png;base64," +
               png.toBase64() + "\"/>\n";
    } else {
        svg += "<rect id=\"background\" width=\"" + QByteArray::number(w) + "\" height=\"" + QByteArray::number(h) +
               "\" fill=\"" + Colour(options.m_crBackground).toLatin1() + "\"/>\n";
        if (options.m_nZoom == 1) {
            const QByteArray reticle =
                Colour(options.m_nBackground == ID_BACKGROUND_WHITE ? RGB(0, 0, 0) : RGB(255, 255, 255)).toLatin1();
            svg += "<g id=\"reticle\" fill=\"" + Colour(options.m_crBackground).toLatin1() + "\" stroke=\"" + reticle +
                   "\" stroke-width=\"1\">\n";
            svg += "  <circle cx=\"" + QByteArray::number(c.x()) + "\" cy=\"" + QByteArray::number(c.y()) + "\" r=\"" +
                   QByteArray::number(kReticleRadius - 0.5) + "\"/>\n";
            const int r = kReticleRadius;
            AppendLine(svg, c.x() + r, c.y(), w, c.y());
            AppendLine(svg, c.x() - r, c.y(), 0, c.y());
            AppendLine(svg, c.x(), c.y() - r, c.x(), 0);
            AppendLine(svg, c.x(), c.y() + r, c.x(), h);
            svg += "</g>\n";
        }
    }

    if (const int nStep = GridStep(options.m_nGrid, options.m_nZoom); nStep > 0) {
        svg += "<g id=\"grid\" stroke=\"#c0c0c0\" stroke-width=\"1\">\n";
        for (int y = c.y() % nStep; y < h; y += nStep)
            if (y > 0)
                AppendLine(svg, 0, y, w, y);
        for (int x = c.x() % nStep; x < w; x += nStep)
            if (x > 0)
                AppendLine(svg, x, 0, x, h);
        svg += "</g>\n";
    }

    const CSvgPen pen{std::int64_t(c.x()) - options.m_nPanX, std::int64_t(c.y()) - options.m_nPanY, options.m_nZoom};
    const QByteArray width = QByteArray::number(options.m_nZoom);
    svg += "<g id=\"segments\" fill=\"none\" stroke=\"" + Colour(options.m_crLine).toLatin1() + "\" stroke-width=\"" +
           width + "\" stroke-linecap=\"round\">\n";
    // In the paint's order: the last segment first, then the circles' ticks.
    for (int i = doc.GetLineCount() - 1; i >= 0; --i)
        AppendSegment(svg, pen, *doc.GetLine(i));
    for (int i = doc.GetCircleCount() - 1; i >= 0; --i) {
        const CCircle& circle = *doc.GetCircle(i);
        for (int j = circle.GetNumTicks() - 1; j >= 0; --j)
            AppendSegment(svg, pen, *circle.GetTick(j));
    }
    svg += "</g>\n";
    if (const CLine* pSelected = doc.GetLine(doc.GetSelLine())) {
        svg += "<g id=\"selection\" fill=\"none\" stroke=\"" + Colour(options.m_crSelect).toLatin1() +
               "\" stroke-width=\"" + width + "\" stroke-linecap=\"round\">\n";
        AppendSegment(svg, pen, *pSelected);
        svg += "</g>\n";
    }
    svg += "</svg>\n";
    return svg;
}

QString WriteExport(const QString& strPath, const CKestrovaDoc& doc, const CRect& rcDraw, const CExportRequest& request,
                    const QImage& picture, CSaveFailure* pFailure, QString* pSystemReason)
{
    QByteArray data;
    if (IsSvgName(strPath)) {
        data = ExportSvg(doc, rcDraw, request, picture);
    } else {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        ExportImage(doc, rcDraw, request, picture).save(&buffer, "PNG");
    }
    CSafeSave file(strPath, kGunsightSave);
    if (file.Save(data))
        return {};
    if (pFailure)
        *pFailure = file.Failure();
    if (pSystemReason)
        *pSystemReason = file.ErrorString();
    return file.Reason();
}
