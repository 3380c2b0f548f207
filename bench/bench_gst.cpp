// Reading and writing .gst files, against floors:
// - reading: splitting the same bytes into lines and converting and storing four integers a
//   line, as any reader must;
// - writing: formatting the same numbers into one buffer and writing it to a file once, with
//   the same flush to disk that a save makes (a save also writes a temporary and renames it over
//   the target);
// - opening and saving in a folder that holds 100,000 other files: the same in a folder of its
//   own.
// Reading also reports the peak heap it takes beyond the file's own bytes, per segment.

#include "countingalloc.h"
#include "ratio.h"

#include "doc/docwrite.h"
#include "doc/gunsight/gstformat.h"
#include "doc/kestrovadoc.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {
// Segments as gunsights have them: short values around the aiming point.
void AddPlainSegments(CKestrovaDoc& doc, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        const int a = (i * 37) % 199 - 99;
        const int b = (i * 91) % 199 - 99;
        doc.AddLine(a, b, -b, a / 2);
    }
}

struct CCase {
    std::string m_strName;
    std::unique_ptr<CKestrovaDoc> m_pDoc = std::make_unique<CKestrovaDoc>();
    QByteArray m_text;
    QString m_strPath;
    std::int64_t m_nSegments = 0;  // plain segments and ticks
};

QTemporaryDir& BenchDir()
{
    static QTemporaryDir dir;
    return dir;
}

CCase MakeCase(const std::string& strName, int nSegments, int nCircles)
{
    CCase c;
    c.m_strName = strName;
    AddPlainSegments(*c.m_pDoc, nSegments);
    c.m_pDoc->SetOriginX(370);
    c.m_pDoc->SetOriginY(127);
    for (int i = 0; i < nCircles; ++i)
        c.m_pDoc->AddCircle(370 + (i % 11 - 5) * 12, 127 + (i / 11 - 4) * 12, 8 + (i * 7) % 60, 1 + i % 5);
    c.m_text = c.m_pDoc->FormatGunsight();
    c.m_nSegments = nSegments + std::int64_t(nCircles) * 36;
    c.m_strPath = BenchDir().filePath(QString::fromStdString(strName) + QStringLiteral(".gst"));
    QFile file(c.m_strPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(c.m_text) != c.m_text.size())
        std::abort();
    return c;
}

CCase& Plain()
{
    static CCase c = MakeCase("1,000,000 segments", 1000000, 0);
    return c;
}

CCase& Plain10k()
{
    static CCase c = MakeCase("10,000 segments", 10000, 0);
    return c;
}

CCase& Circles()
{
    static CCase c = MakeCase("99 circles + 10,000 segments", 10000, 99);
    return c;
}

std::string_view View(const QByteArray& data) { return {data.constData(), std::size_t(data.size())}; }

// The reading floor: every line split into four numbers with std::from_chars and stored, in room
// made from the count on line 1 (no more than the bytes can hold), as any reader must.
using Segments = std::vector<std::array<int, 4>>;
void SplitConvertAndStore(std::string_view text, Segments& segments)
{
    const char* p = text.data();
    const char* const pEnd = p + text.size();
    int nCount = 0;
    p = std::from_chars(p, pEnd, nCount).ptr;
    segments.reserve(std::size_t(std::clamp<std::int64_t>(nCount, 0, std::int64_t(text.size() / 8))));
    p = static_cast<const char*>(std::memchr(p, '\n', std::size_t(pEnd - p)));
    p = p ? p + 1 : pEnd;
    while (p < pEnd) {
        const char* pEol = static_cast<const char*>(std::memchr(p, '\n', std::size_t(pEnd - p)));
        if (!pEol)
            pEol = pEnd;
        std::array<int, 4> f{};
        for (int k = 0; k < 4; ++k) {
            p = std::from_chars(p, pEol, f[std::size_t(k)]).ptr;
            if (p < pEol && *p == ',')
                ++p;
        }
        segments.push_back(f);
        p = pEol + 1;
    }
}

// The writing floor: the same bytes as the writer's, from the same numbers, formatted into one
// buffer made ready beforehand (allocated and touched outside the timing) and written with one
// call.
class CFloorWriter {
public:
    explicit CFloorWriter(const CKestrovaDoc& doc) : m_doc(doc)
    {
        std::int64_t nLines = m_doc.GetLineCount() + m_doc.GetCircleCount() + 8;
        for (int i = 0; i < m_doc.GetCircleCount(); ++i)
            nLines += m_doc.GetCircle(i)->GetNumTicks();
        m_nCapacity = std::size_t(nLines) * 64;
        m_buffer = std::make_unique<char[]>(m_nCapacity);
        std::memset(m_buffer.get(), 0, m_nCapacity);
    }

    std::string_view Format()
    {
        std::int64_t nSegments = m_doc.GetLineCount();
        for (int i = 0; i < m_doc.GetCircleCount(); ++i)
            nSegments += m_doc.GetCircle(i)->GetNumTicks();
        char* p = m_buffer.get();
        const auto num = [&p](int n) { p = std::to_chars(p, p + 11, n).ptr; };
        const auto num2 = [&](int n) {
            if (n >= 0 && n < 10)
                *p++ = ' ';
            num(n);
        };
        const auto text = [&p](std::string_view s) {
            std::memcpy(p, s.data(), s.size());
            p += s.size();
        };
        const auto segment = [&](const CLine& l) {
            num(l.m_x1), *p++ = ',', num(l.m_y1), *p++ = ',', num(l.m_x2), *p++ = ',', num(l.m_y2), text("\r\n");
        };
        num(int(nSegments)), text("\r\n");
        for (int i = m_doc.GetLineCount() - 1; i >= 0; --i)
            segment(*m_doc.GetLine(i));
        for (int i = 0; i < m_doc.GetCircleCount(); ++i)
            for (const CLine& tick : m_doc.GetCircle(i)->m_ticks)
                segment(tick);
        text("! This is a KestrovaV2.6b generated gunsight file.\r\n"
             "! Please do not erase the lines below. They are used\r\n"
             "! to make it easier to edit circles in the Kestrova editor.\r\n");
        for (int i = 0; i < m_doc.GetCircleCount(); ++i) {
            const CCircle& c = *m_doc.GetCircle(i);
            text("CIRCLE"), num(i + 1), text("="), num2(c.m_x), text(","), num2(c.m_y), text(","), num2(c.m_r),
                text("\r\n");
        }
        const int L = m_doc.GetCircleCount() > 0 ? m_doc.GetCircle(0)->GetNumTicks() : 0;
        text("CIRCLES="), num2(m_doc.GetCircleCount()), text(",LINES_EACH="), num2(L), text("\r\n");
        return {m_buffer.get(), std::size_t(p - m_buffer.get())};
    }

    void Write(const QString& strPath)
    {
        const std::string_view text = Format();
        const int fd = ::open(QFile::encodeName(strPath).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, text.data(), text.size()) != ssize_t(text.size()) || ::fdatasync(fd) != 0)
            std::abort();
        ::close(fd);
    }

private:
    const CKestrovaDoc& m_doc;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_nCapacity = 0;
};

void Read(benchmark::State& state, CCase& (*pfnCase)())
{
    CCase& c = pfnCase();
    // Peak heap of a whole Open of the file, from disk into an empty document.
    {
        CKestrovaDoc doc;
        heap::ResetPeak();
        const std::int64_t nBefore = heap::Live();
        if (!doc.ReadGunsight(c.m_strPath) || doc.GetLineCount() != c.m_pDoc->GetLineCount() ||
            doc.GetCircleCount() != c.m_pDoc->GetCircleCount()) {
            state.SkipWithError("the file did not read back as written");
            return;
        }
        const double dBeyond = double(heap::Peak() - nBefore - c.m_text.size()) / double(c.m_nSegments);
        ReportFigure(state, {"read " + c.m_strName + ": peak heap beyond the file", dBeyond, 48, "B/segment",
                             "peak_B_per_segment"});
    }
    std::unique_ptr<CKestrovaDoc> pDoc;
    std::size_t nStored = 0;
    CRatio ratio;
    for (auto _ : state) {
        pDoc = std::make_unique<CKestrovaDoc>();
        Segments segments;
        const double dFloorNs = TimeNs([&] { SplitConvertAndStore(View(c.m_text), segments); });
        const double dNs = TimeNs([&] { pDoc->ReadGunsightText(View(c.m_text)); });
        ratio.Add(state, dNs, dFloorNs);
        nStored += segments.size();
        pDoc.reset();
    }
    benchmark::DoNotOptimize(nStored);
    ratio.Report(state, "read " + c.m_strName, 1.3);
}

void Write(benchmark::State& state, CCase& (*pfnCase)())
{
    CCase& c = pfnCase();
    CFloorWriter floor(*c.m_pDoc);
    if (floor.Format() != View(c.m_text)) {
        state.SkipWithError("the floor does not write the same bytes");
        return;
    }
    const QString strFloorPath = c.m_strPath + QStringLiteral(".floor");
    CRatio ratio;
    for (auto _ : state) {
        const double dFloorNs = TimeNs([&] { floor.Write(strFloorPath); });
        const double dNs = TimeNs([&] {
            if (!c.m_pDoc->WriteGunsight(c.m_strPath))
                std::abort();
        });
        ratio.Add(state, dNs, dFloorNs);
    }
    ratio.Report(state, "write " + c.m_strName, 1.5);
}
// The gunsight library alone, beside the editor's document: the text read into a new value, and
// the value saved as Save saves the document, against the same floors.
void ValueRead(benchmark::State& state, CCase& (*pfnCase)())
{
    CCase& c = pfnCase();
    if (!(GunsightFromText(View(c.m_text)) == GunsightFromText(View(c.m_pDoc->FormatGunsight())))) {
        state.SkipWithError("the text did not read back as written");
        return;
    }
    std::size_t nStored = 0;
    CRatio ratio;
    for (auto _ : state) {
        auto pGunsight = std::make_unique<CGunsight>();
        Segments segments;
        const double dFloorNs = TimeNs([&] { SplitConvertAndStore(View(c.m_text), segments); });
        const double dNs = TimeNs([&] { ReadGunsightText(View(c.m_text), *pGunsight); });
        ratio.Add(state, dNs, dFloorNs);
        nStored += segments.size() + std::size_t(pGunsight->GetLineCount());
    }
    benchmark::DoNotOptimize(nStored);
    ratio.Report(state, "read " + c.m_strName + " into a gunsight value", 1.3);
}

void ValueWrite(benchmark::State& state, CCase& (*pfnCase)())
{
    CCase& c = pfnCase();
    CFloorWriter floor(*c.m_pDoc);
    const CGunsight& gunsight = c.m_pDoc->GetGunsight();
    const QString strFloorPath = c.m_strPath + QStringLiteral(".floor");
    const QString strPath = c.m_strPath + QStringLiteral(".value");
    CRatio ratio;
    for (auto _ : state) {
        const double dFloorNs = TimeNs([&] { floor.Write(strFloorPath); });
        const double dNs = TimeNs([&] {
            if (!WriteGunsight(gunsight, strPath))
                std::abort();
        });
        ratio.Add(state, dNs, dFloorNs);
    }
    ratio.Report(state, "write " + c.m_strName + " from a gunsight value", 1.5);
}

// For reference, the writing without the file: the text alone against the floor's formatting
// into its buffer made ready beforehand, where the writer makes a new one each time.
void Format(benchmark::State& state, CCase& (*pfnCase)())
{
    CCase& c = pfnCase();
    CFloorWriter floor(*c.m_pDoc);
    CRatio ratio;
    for (auto _ : state) {
        std::string_view floorText;
        QByteArray text;
        const double dFloorNs = TimeNs([&] { floorText = floor.Format(); });
        const double dNs = TimeNs([&] { text = c.m_pDoc->FormatGunsight(); });
        ratio.Add(state, dNs, dFloorNs);
        benchmark::DoNotOptimize(text.size() + floorText.size());
    }
    ratio.Report(state, "format " + c.m_strName + " (no file)", 0);
}
// A folder holding the case's file beside 100,000 others, and one holding the file alone.
struct CCrowd {
    QTemporaryDir m_crowded;
    QTemporaryDir m_alone;
    QString m_strCrowded;
    QString m_strAlone;
};

CCrowd& Crowd()
{
    static CCrowd* pCrowd = [] {
        auto* p = new CCrowd;
        const QByteArray& text = Circles().m_text;
        p->m_strCrowded = p->m_crowded.filePath(QStringLiteral("sight.gst"));
        p->m_strAlone = p->m_alone.filePath(QStringLiteral("sight.gst"));
        for (const QString& strPath : {p->m_strCrowded, p->m_strAlone}) {
            QFile file(strPath);
            if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
                std::abort();
        }
        const QByteArray dir = QFile::encodeName(p->m_crowded.path());
        for (int i = 0; i < 100000; ++i) {
            const std::string strName = dir.toStdString() + "/other" + std::to_string(i) + ".gst";
            const int fd = ::open(strName.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (fd < 0)
                std::abort();
            ::close(fd);
        }
        return p;
    }();
    return *pCrowd;
}

// Open as the editor's Open reads (from disk into an emptied document), beside 100,000 files.
void OpenInCrowdedFolder(benchmark::State& state)
{
    CCrowd& crowd = Crowd();
    CRatio ratio;
    for (auto _ : state) {
        CKestrovaDoc alone;
        CKestrovaDoc crowded;
        const double dFloorNs = TimeNs([&] {
            if (!alone.ReadGunsight(crowd.m_strAlone))
                std::abort();
        });
        const double dNs = TimeNs([&] {
            if (!crowded.ReadGunsight(crowd.m_strCrowded))
                std::abort();
        });
        ratio.Add(state, dNs, dFloorNs);
    }
    ratio.Report(state, "open beside 100,000 files", 1.1);
}

// Save over the file beside 100,000 files, for reference.
void SaveInCrowdedFolder(benchmark::State& state)
{
    CCrowd& crowd = Crowd();
    const CKestrovaDoc& doc = *Circles().m_pDoc;
    CRatio ratio;
    for (auto _ : state) {
        const double dFloorNs = TimeNs([&] {
            if (!doc.WriteGunsight(crowd.m_strAlone))
                std::abort();
        });
        const double dNs = TimeNs([&] {
            if (!doc.WriteGunsight(crowd.m_strCrowded))
                std::abort();
        });
        ratio.Add(state, dNs, dFloorNs);
    }
    ratio.Report(state, "save beside 100,000 files (reference)", 0);
}
}  // namespace

BENCHMARK(OpenInCrowdedFolder)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SaveInCrowdedFolder)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, plain_1M, &Plain)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, circles_99_plus_10k, &Circles)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, plain_10k, &Plain10k)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Write, plain_1M, &Plain)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Write, circles_99_plus_10k, &Circles)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ValueRead, plain_1M, &Plain)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ValueRead, circles_99_plus_10k, &Circles)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ValueWrite, plain_1M, &Plain)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ValueWrite, circles_99_plus_10k, &Circles)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Format, plain_1M, &Plain)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Format, circles_99_plus_10k, &Circles)->UseManualTime()->Unit(benchmark::kMillisecond);
