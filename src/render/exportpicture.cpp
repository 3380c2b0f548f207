#include "render/exportpicture.h"

#include "render/gunsightrenderer.h"

#include "doc/docwrite.h"
#include "doc/gunsight/editor.h"
#include "framework/safesave.h"

#include <QBuffer>

#include <algorithm>
#include <charconv>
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

// The segments of one colour in path elements of up to kSegmentsPerPath segments each ("M x y
// L x y" a segment), and those in groups of up to kPathsPerGroup paths. Readers limit the
// elements of a file (librsvg takes a million) and the bytes inside one element (libxml2 ten
// million), and cairo strokes a path of many crossing segments in time that grows faster than
// its length: a hundred segments a path drew a million segments in two thirds of the time that
// a thousand took, and in a seventh of what ten thousand took. Each segment is cut to the
// picture first, with room for the pen's round ends, so that no coordinate lies far beyond it
// (readers drop or misdraw those); what shows is the same.
class CSvgSegments {
public:
    static constexpr int kSegmentsPerPath = 100;
    static constexpr int kPathsPerGroup = 1000;

    CSvgSegments(QByteArray& svg, const CSvgPen& pen, int nWidth, int nHeight)
        : m_svg(svg), m_pen(pen), m_dMargin(pen.nZoom + 1.0), m_dRight(nWidth), m_dBottom(nHeight)
    {}
    ~CSvgSegments() { CloseGroup(); }

    void Add(const CLine& line)
    {
        const std::int64_t x1 = m_pen.X(line.m_x1), y1 = m_pen.Y(line.m_y1);
        const std::int64_t x2 = m_pen.X(line.m_x2), y2 = m_pen.Y(line.m_y2);
        if (x1 == x2 && y1 == y2)
            return;  // drawn as nothing, as in the editor
        // Pixel centres (strokes are centred on their path), cut by Liang-Barsky to the picture
        // widened by the margin. Every value here is exact in a double.
        const double ax = double(x1) + 0.5, ay = double(y1) + 0.5;
        const double dx = double(x2 - x1), dy = double(y2 - y1);
        double t0 = 0, t1 = 1;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {ax + m_dMargin, m_dRight + m_dMargin - ax, ay + m_dMargin, m_dBottom + m_dMargin - ay};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0) {
                if (q[i] < 0)
                    return;
                continue;
            }
            const double t = q[i] / p[i];
            if (p[i] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
        if (t0 >= t1)
            return;
        if (m_nInPath == kSegmentsPerPath)
            ClosePath();
        if (m_nInPath == 0 && m_nInGroup == kPathsPerGroup)
            CloseGroup();
        if (m_nInPath == 0 && m_nInGroup++ == 0)
            m_svg += " <g>\n";
        m_svg += m_nInPath == 0 ? "  <path d=\"M " : " M ";
        AppendNumber(ax + t0 * dx);
        m_svg += ' ';
        AppendNumber(ay + t0 * dy);
        m_svg += " L ";
        AppendNumber(ax + t1 * dx);
        m_svg += ' ';
        AppendNumber(ay + t1 * dy);
        ++m_nInPath;
    }

private:
    void ClosePath()
    {
        if (m_nInPath > 0)
            m_svg += "\"/>\n";
        m_nInPath = 0;
    }
    void CloseGroup()
    {
        ClosePath();
        if (m_nInGroup > 0)
            m_svg += " </g>\n";
        m_nInGroup = 0;
    }
    // Two decimals at most, trailing zeros left out: 12.5, 7, -3.25.
    void AppendNumber(double d)
    {
        char buffer[64];
        auto [pEnd, ec] = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed, 2);
        if (ec != std::errc())
            return;
        while (pEnd > buffer && pEnd[-1] == '0')
            --pEnd;
        if (pEnd > buffer && pEnd[-1] == '.')
            --pEnd;
        if (pEnd - buffer == 2 && buffer[0] == '-' && buffer[1] == '0')
            buffer[0] = '0', pEnd = buffer + 1;  // -0.001 rounds to 0, not -0
        m_svg.append(buffer, pEnd - buffer);
    }

    QByteArray& m_svg;
    const CSvgPen m_pen;
    const double m_dMargin;
    const double m_dRight;
    const double m_dBottom;
    int m_nInPath = 0;
    int m_nInGroup = 0;  // paths in the group
};

void AppendLine(QByteArray& svg, int x1, int y1, int x2, int y2)
{
    svg += "  <path d=\"M " + Centre(x1).toLatin1() + ' ' + Centre(y1).toLatin1() + " L " + Centre(x2).toLatin1() +
           ' ' + Centre(y2).toLatin1() + "\"/>\n";
}

}  // namespace

bool IsSvgName(const QString& strPath) { return strPath.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive); }

QImage ExportImage(const CGunsightEditor& doc, const CRect& rcDraw, const CExportRequest& request,
                   const QImage& picture)
{
    QImage image = RenderDrawing(doc, rcDraw, request.m_options, picture);
    if (request.m_nScale > 1)
        image = image.scaled(image.size() * request.m_nScale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return image;
}

QByteArray ExportSvg(const CGunsightEditor& doc, const CRect& rcDraw, const CExportRequest& request,
                     const QImage& picture)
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
    {
        CSvgSegments segments(svg, pen, w, h);
        for (int i = doc.GetLineCount() - 1; i >= 0; --i)
            segments.Add(*doc.GetLine(i));
        for (int i = doc.GetCircleCount() - 1; i >= 0; --i) {
            const CCircle& circle = *doc.GetCircle(i);
            for (int j = circle.GetNumTicks() - 1; j >= 0; --j)
                segments.Add(*circle.GetTick(j));
        }
    }
    svg += "</g>\n";
    if (const CLine* pSelected = doc.GetLine(doc.GetSelLine())) {
        svg += "<g id=\"selection\" fill=\"none\" stroke=\"" + Colour(options.m_crSelect).toLatin1() +
               "\" stroke-width=\"" + width + "\" stroke-linecap=\"round\">\n";
        CSvgSegments(svg, pen, w, h).Add(*pSelected);
        svg += "</g>\n";
    }
    svg += "</svg>\n";
    return svg;
}

CResult<> WriteExport(CSafeSave& file, const QString& strPath, const CGunsightEditor& doc, const CRect& rcDraw,
                      const CExportRequest& request, const QImage& picture)
{
    QByteArray data;
    if (IsSvgName(strPath)) {
        data = ExportSvg(doc, rcDraw, request, picture);
    } else {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        ExportImage(doc, rcDraw, request, picture).save(&buffer, "PNG");
    }
    return file.Save(data);
}

CResult<> WriteExport(const QString& strPath, const CGunsightEditor& doc, const CRect& rcDraw,
                      const CExportRequest& request, const QImage& picture)
{
    CSafeSave file(strPath, kGunsightSave);
    return WriteExport(file, strPath, doc, rcDraw, request, picture);
}
