#pragma once
// A device context over QPainter on an image, with the drawing semantics the editor's paint
// and rubber bands rely on: lines leave out their end pixel, fills and ellipses leave out their
// right and bottom edges, and an inverting mode lets a figure drawn twice restore the image.
// Pens and brushes are values selected into the context; SelectObject hands back the previous
// one so that callers can put it back.

#include "framework/dc/colorref.h"
#include "framework/dc/rect.h"
#include "framework/linesurface.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRegion>

#include <cstdint>
#include <memory>
#include <vector>

class CPen {
public:
    // A solid pen; width 1 draws one-pixel lines, wider pens have round ends.
    constexpr CPen(int nWidth = 1, COLORREF cr = RGB(0, 0, 0)) : m_nWidth(nWidth < 1 ? 1 : nWidth), m_cr(cr) {}
    constexpr int GetWidth() const { return m_nWidth; }
    constexpr COLORREF GetColor() const { return m_cr; }
    constexpr bool operator==(const CPen&) const = default;

private:
    int m_nWidth;
    COLORREF m_cr;
};

class CBrush {
public:
    constexpr CBrush(COLORREF cr = RGB(255, 255, 255)) : m_cr(cr) {}
    // The hollow brush: figures are outlined only.
    static constexpr CBrush Hollow()
    {
        CBrush b;
        b.m_bHollow = true;
        return b;
    }
    constexpr bool IsHollow() const { return m_bHollow; }
    constexpr COLORREF GetColor() const { return m_cr; }
    constexpr bool operator==(const CBrush&) const = default;

private:
    COLORREF m_cr;
    bool m_bHollow = false;
};

enum { R2_NOT = 6, R2_COPYPEN = 13 };

// How many strokes cover each pixel of an image drawn in one colour over a picture of its own,
// one count a pixel in the image's layout. Kept beside such an image, it lets a stroke be taken
// away again: where the last stroke over a pixel goes, the picture under the strokes shows.
class CCoverCount {
public:
    // Every count 0, for an image of that size.
    void Reset(const QImage& image);
    bool Fits(const QImage& image) const
    {
        return m_nWidth == image.width() && m_nHeight == image.height() && m_nStride == image.bytesPerLine() / 4;
    }
    std::uint32_t At(int x, int y) const { return m_counts[std::size_t(y * m_nStride + x)]; }
    std::uint32_t* Data() { return m_counts.data(); }

private:
    std::vector<std::uint32_t> m_counts;
    int m_nWidth = 0;
    int m_nHeight = 0;
    qsizetype m_nStride = 0;
};

// What a line does with the pixels it covers: colours them; colours them and counts itself over
// each in a cover count (every time the walk comes over it); only counts; or takes its counts
// away again, putting back the picture under the strokes where a count comes down to 0. The
// count and its taking away walk the very pixels a colouring line writes, as often, so a line
// counted and then taken away leaves the count as it was, whatever the pen.
enum class ECover { paint, count, countOnly, uncount };
enum { TRANSPARENT = 1, OPAQUE = 2 };

class CDC : public CLineSurface {
public:
    // Draws on image; the point ptOrigin of the caller's coordinates is the image's pixel (0, 0),
    // so a view can keep an image of part of its client area and draw in client pixels.
    explicit CDC(QImage& image, QPoint ptOrigin = {});
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    CPen SelectObject(const CPen& pen);
    CBrush SelectObject(const CBrush& brush);

    // R2_COPYPEN or R2_NOT (every covered pixel inverted); returns the previous mode.
    int SetROP2(int nDrawMode);
    // How the lines drawn from now on cover their pixels (the pen's colour for the count and
    // nothing else): in count, of the image's size, with under (the picture under the strokes, of
    // the image's size and format) for uncount. One-pixel and wide lines alike, copied, on an
    // RGB32 image. ECover::paint lets go of both.
    void SetCover(ECover nCover, CCoverCount* pCount = nullptr, const QImage* pUnder = nullptr);
    // Kept for callers that set it; nothing drawn here has gaps for a background to show through.
    int SetBkMode(int nBkMode);

    void MoveTo(int x, int y) override;
    void MoveTo(QPoint pt) { MoveTo(pt.x(), pt.y()); }
    void LineTo(int x, int y) override;
    void LineTo(QPoint pt) { LineTo(pt.x(), pt.y()); }
    // Clipped to the image before anything is rasterised, so that a line's cost is bounded by
    // what of it can show, whatever its ends. One-pixel lines are written straight into the
    // image's scan lines; wider ones go to QPainter, cut to a margin round the image first.
    void DrawLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) override;

    // Fills left..right-1 by top..bottom-1 with the brush, whatever the drawing mode.
    void FillRect(const CRect& rc, const CBrush& brush);
    // The ellipse inside the box, right and bottom edges excluded, outlined with the current pen
    // and filled with the current brush. A box with no area draws nothing.
    void Ellipse(int left, int top, int right, int bottom);
    void Ellipse(const CRect& rc) { Ellipse(rc.left, rc.top, rc.right, rc.bottom); }
    // Copies the source rectangle of src stretched onto the destination rectangle (plain copy,
    // nearest pixel). Source rectangles reaching outside src are clipped the way QPainter clips them.
    void StretchBlt(int x, int y, int nWidth, int nHeight, const QImage& src, int xSrc, int ySrc, int nSrcWidth,
                    int nSrcHeight);
    // The same with fractional rectangles, for a picture whose scale is not a whole number.
    void StretchBlt(const QRectF& target, const QImage& src, const QRectF& source);

private:
    void ApplyPen();
    void ApplyBrush();
    // The two kinds of line, in the image's own pixels.
    void DrawThinLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);
    void DrawWideLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);
    // The pen's stamp along the one-pixel line, written straight into an RGB32 image: each
    // covered pixel once when inverting, else by StampLineOver.
    void StampLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);
    void StampLineOver(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);
    template <class Put>
    void StampLineWith(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, Put&& put);
    // The pixel operation of the current cover, for each pixel a line covers.
    template <class Walk>
    void WithCover(Walk&& walk);
    void PrepareStamp();

    QImage& m_image;
    QPoint m_ptOrigin;
    QPainter m_painter;
    int m_nWidth = 0;
    int m_nHeight = 0;
    quint32* m_pBits = nullptr;  // an RGB32 image's pixels, written straight; null for other formats
    qsizetype m_nStride = 0;  // pixels a row
    CPen m_pen;
    CBrush m_brush;
    int m_nDrawMode = R2_COPYPEN;
    int m_nBkMode = OPAQUE;
    QPoint m_ptCurrent;
    ECover m_nCover = ECover::paint;
    std::uint32_t* m_pCounts = nullptr;
    const quint32* m_pUnder = nullptr;
    // The pen's stamp row by row (offsets from its pixel), for its width.
    struct CStampRow {
        int dy, from, count;
    };
    // The stamp's pixels as offsets from its pixel and in the image's memory: the whole disc,
    // and what it gains by a move of one pixel (by (sx, sy) at (sy + 1) * 3 + sx + 1).
    struct CStampPixels {
        std::vector<QPoint> m_offsets;
        std::vector<qsizetype> m_linear;
    };
    struct CStampTables {
        int m_nWidth = 0;
        qsizetype m_nStride = 0;
        std::vector<CStampRow> m_rows;
        CStampPixels m_whole;
        CStampPixels m_gain[9];
        int m_nReach = 0;  // how far from its pixel the stamp reaches
    };
    // Worked out once a thread for a width and a stride, and shared by every context drawing
    // with them: a rubber band's move makes a context of its own.
    std::shared_ptr<const CStampTables> m_pStamp;
    // StampLine's run in each row of the image, empty between lines.
    std::vector<int> m_runFrom;
    std::vector<int> m_runTo;
};
