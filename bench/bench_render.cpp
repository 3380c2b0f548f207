// `kestrova-cli render` of a file of 10,000 and of 1,000,000 segments, at each zoom and enlarged,
// against a floor that does the least such a program must: read the file with one call, parse
// and keep four numbers a line in room made from the count, draw the visible part of each
// segment with the pen of the zoom into an image of the drawing area's size (honestfloor.h),
// enlarge it the same way, and write the same PNG as the cheapest safe save does (a nameless
// file beside the target, flushed to disk, named and renamed over the file).

#include "honestfloor.h"
#include "ratio.h"

#include "doc/kestrovadoc.h"
#include "framework/widgets/resources.h"
#include "res/kestrovares.h"
#include "view/formlayout.h"
#include "cli/rendercommand.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>
#include <charconv>
#include <cstdio>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Times one in-process call of RunRenderCommand against RenderFloor, for each pair of zoom and
// scale registered at the end. Both read the single input that MillionFile writes on its first
// call, and each leaves its own PNG in the temporary folder they share. RenderFloor takes its
// segments from ParseSegments and its image size from FormDrawRect, so MillionFile, which also
// loads the resources, has to run before it.
QTemporaryDir& RenderDir()
{
    static QTemporaryDir dir;
    return dir;
}

// A file of nSegments segments around the aiming point, as the other benchmarks make them.
const QString& SegmentsFile(int nSegments)
{
    static std::map<int, QString> files;
    QString& strPath = files[nSegments];
    if (strPath.isEmpty()) {
        if (!AfxGetResources())
            InitKestrovaResources();  // the form's layout gives the drawing area's size
        CKestrovaDoc doc;
        for (int i = 0; i < nSegments; ++i) {
            const int a = (i * 37) % 199 - 99;
            const int b = (i * 91) % 199 - 99;
            doc.AddLine(a, b, -b, a / 2);
        }
        strPath = RenderDir().filePath(QStringLiteral("segments%1.gst").arg(nSegments));
        QFile file(strPath);
        const QByteArray text = doc.FormatGunsight();
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            std::abort();
    }
    return strPath;
}

struct CSegment {
    int x1, y1, x2, y2;
};

// The whole file in one read, into a buffer of the size the system gives.
std::string ReadWhole(const QString& strPath)
{
    const int fd = ::open(QFile::encodeName(strPath).constData(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0)
        std::abort();
    std::string text(std::size_t(st.st_size), '\0');
    if (::read(fd, text.data(), text.size()) != ssize_t(text.size()) || ::close(fd) != 0)
        std::abort();
    return text;
}

// Four integers a line after the count line, in room made from the count (no more than the bytes
// can hold); a line that does not hold four is passed over.
std::vector<CSegment> ParseSegments(std::string_view text)
{
    std::vector<CSegment> segments;
    const char* p = text.data();
    const char* const pEnd = p + text.size();
    int nCount = 0;
    p = std::from_chars(p, pEnd, nCount).ptr;
    segments.reserve(std::size_t(std::clamp<std::int64_t>(nCount, 0, std::int64_t(text.size() / 8))));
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

// Written as any save that keeps the old file until the new one is whole, in the cheapest way
// the system offers: a file without a name in the target's folder (which never shows half
// written and needs no clean-up), flushed to disk, then given a name beside the target and
// renamed over it, as QSaveFile does where it can. A named temporary, created, flushed and
// renamed, costs more: 0.31 to 0.49 ms on ext4 against 0.25 to 0.30 for a PNG of 4.7 kB.
void SaveSafely(const QByteArray& target, const QByteArray& data)
{
    const QByteArray temporary = target + ".new";
#ifdef O_TMPFILE
    const qsizetype nSlash = target.lastIndexOf('/');
    const QByteArray folder = nSlash > 0 ? target.left(nSlash) : QByteArray(nSlash == 0 ? "/" : ".");
    int fd = ::open(folder.constData(), O_WRONLY | O_CLOEXEC | O_TMPFILE, 0644);
    const bool bNameless = fd >= 0;
#else
    int fd = -1;
    const bool bNameless = false;
#endif
    if (!bNameless)
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, data.constData(), std::size_t(data.size())) != data.size() || ::fdatasync(fd) != 0)
        std::abort();
    if (bNameless) {
        const std::string strLink = "/proc/self/fd/" + std::to_string(fd);
        if (::linkat(AT_FDCWD, strLink.c_str(), AT_FDCWD, temporary.constData(), AT_SYMLINK_FOLLOW) != 0)
            std::abort();
    }
    if (::close(fd) != 0 || std::rename(temporary.constData(), target.constData()) != 0)
        std::abort();
}

void RenderFloor(const QString& strInput, const QString& strOutput, int nZoom, int nScale)
{
    const std::vector<CSegment> segments = ParseSegments(ReadWhole(strInput));
    const CRect rc = FormDrawRect();
    QImage image(rc.Width(), rc.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    const int cx = rc.Width() / 2;
    const int cy = rc.Height() / 2;
    CFloorRaster raster{reinterpret_cast<quint32*>(image.bits()), image.width(), image.height(),
                        int(image.bytesPerLine() / 4)};
    const CFloorPen pen(nZoom, raster.m_nStride);
    for (auto it = segments.rbegin(); it != segments.rend(); ++it)
        pen.Line(raster, FloorPixel(cx, nZoom, it->x1, 1), FloorPixel(cy, nZoom, it->y1, -1),
                 FloorPixel(cx, nZoom, it->x2, 1), FloorPixel(cy, nZoom, it->y2, -1), 0xFF800080u);
    if (nScale > 1)
        image = image.scaled(image.size() * nScale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        std::abort();
    SaveSafely(QFile::encodeName(strOutput), png);
}

void Render(benchmark::State& state)
{
    const int nZoom = int(state.range(0));
    const int nScale = int(state.range(1));
    const int nSegments = state.range(2) != 0 ? 1000000 : 10000;
    const QString& strInput = SegmentsFile(nSegments);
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
    const std::string strName = std::string("kestrova-cli render, ") + (nSegments == 10000 ? "10,000" : "1,000,000") +
                                " segments at " + std::to_string(nZoom * 100) + " %" +
                                (nScale > 1 ? ", --scale " + std::to_string(nScale) : std::string());
    ratio.Report(state, strName, nScale == 1 ? 1.3 : 1.5);
}

}  // namespace

// At 10,000 segments a render takes a few milliseconds, most of them the PNG's encoding and its
// flush to disk, and one flush of the busy machine can take ten times another: forty renders a
// case let those even out between the two sides.
BENCHMARK(Render)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"zoom", "scale", "million"})
    ->ArgsProduct({{1, 2, 3, 4, 5}, {1}, {0}})
    ->Iterations(40);
BENCHMARK(Render)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"zoom", "scale", "million"})
    ->ArgsProduct({{1, 2, 3, 4, 5}, {1}, {1}})
    ->Args({1, 8, 1})
    ->Args({5, 16, 1})
    ->Iterations(5);
