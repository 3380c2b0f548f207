// `kestrova-cli render` of a file of 1,000,000 segments, at each zoom and enlarged, against a
// floor that does the least such a program must: read the file, parse and keep four numbers a
// line, draw each segment with a plain integer line loop into an image of the drawing area's
// size, enlarge it the same way, and write the same PNG.

#include "plainline.h"
#include "ratio.h"

#include "doc/kestrovadoc.h"
#include "framework/widgets/resources.h"
#include "res/kestrovares.h"
#include "view/formlayout.h"
#include "cli/rendercommand.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>
#include <charconv>
#include <cstring>
#include <cstdlib>
#include <vector>

namespace {

QTemporaryDir& RenderDir()
{
    static QTemporaryDir dir;
    return dir;
}

const QString& MillionFile()
{
    static const QString strPath = [] {
        if (!AfxGetResources())
            InitKestrovaResources();  // the form's layout gives the drawing area's size
        CKestrovaDoc doc;
        for (int i = 0; i < 1000000; ++i) {
            const int a = (i * 37) % 199 - 99;
            const int b = (i * 91) % 199 - 99;
            doc.AddLine(a, b, -b, a / 2);
        }
        const QString strFile = RenderDir().filePath(QStringLiteral("million.gst"));
        QFile file(strFile);
        const QByteArray text = doc.FormatGunsight();
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            std::abort();
        return strFile;
    }();
    return strPath;
}

struct CSegment {
    int x1, y1, x2, y2;
};

// Four integers a line after the count line; a line that does not hold four is passed over.
std::vector<CSegment> ParseSegments(const QByteArray& text)
{
    std::vector<CSegment> segments;
    const char* p = text.constData();
    const char* const pEnd = p + text.size();
    p = static_cast<const char*>(std::memchr(p, '\n', std::size_t(pEnd - p)));
    p = p ? p + 1 : pEnd;
    while (p < pEnd) {
        const char* pLineEnd = static_cast<const char*>(std::memchr(p, '\n', std::size_t(pEnd - p)));
        if (!pLineEnd)
            pLineEnd = pEnd;
        int v[4];
        int n = 0;
        const char* q = p;
        while (n < 4 && q < pLineEnd) {
            auto [next, ec] = std::from_chars(q, pLineEnd, v[n]);
            if (ec != std::errc())
                break;
            ++n;
            q = next + 1;  // past the comma
        }
        if (n == 4)
            segments.push_back({v[0], v[1], v[2], v[3]});
        p = pLineEnd + 1;
    }
    return segments;
}

void RenderFloor(const QString& strInput, const QString& strOutput, int nZoom, int nScale)
{
    QFile file(strInput);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    const std::vector<CSegment> segments = ParseSegments(file.readAll());
    const CRect rc = FormDrawRect();
    QImage image(rc.Width(), rc.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    const int cx = rc.Width() / 2;
    const int cy = rc.Height() / 2;
    auto pixel = [&](int nOrigin, int u, int nSign) { return nOrigin + nSign * nZoom * (u > 0 ? u - 1 : u); };
    for (auto it = segments.rbegin(); it != segments.rend(); ++it)
        PlainLineLoop(pixel(cx, it->x1, 1), pixel(cy, it->y1, -1), pixel(cx, it->x2, 1), pixel(cy, it->y2, -1), image,
                      0xFF800080u);
    if (nScale > 1)
        image = image.scaled(image.size() * nScale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!image.save(strOutput, "PNG"))
        std::abort();
}

void Render(benchmark::State& state)
{
    const int nZoom = int(state.range(0));
    const int nScale = int(state.range(1));
    const QString& strInput = MillionFile();
    const QString strOut = RenderDir().filePath(QStringLiteral("out.png"));
    const QString strFloorOut = RenderDir().filePath(QStringLiteral("floor.png"));
    const QStringList args{strInput,
                           QStringLiteral("-o"),
                           strOut,
                           QStringLiteral("--zoom"),
                           QString::number(nZoom),
                           QStringLiteral("--scale"),
                           QString::number(nScale),
                           QStringLiteral("--background"),
                           QStringLiteral("white")};
    CRatio ratio;
    for (auto _ : state) {
        const double dFloorNs = TimeNs([&] { RenderFloor(strInput, strFloorOut, nZoom, nScale); });
        QString strOutText, strErrText;
        QTextStream out(&strOutText), err(&strErrText);
        int nExit = -1;
        const double dNs = TimeNs([&] { nExit = RunRenderCommand(args, out, err); });
        if (nExit != 0) {
            state.SkipWithError("render failed");
            return;
        }
        ratio.Add(state, dNs, dFloorNs);
    }
    const std::string strName = "kestrova-cli render, 1,000,000 segments at " + std::to_string(nZoom * 100) + " %" +
                                (nScale > 1 ? ", --scale " + std::to_string(nScale) : std::string());
    ratio.Report(state, strName, 1.5);
}

}  // namespace

BENCHMARK(Render)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({3, 1})
    ->Args({4, 1})
    ->Args({5, 1})
    ->Args({1, 8})
    ->Args({5, 16})
    ->Iterations(5);
