#pragma once
// The part of a drawing surface that the model's records draw on: a current position and
// straight lines from it. The widget framework's device context implements it over QPainter,
// so the records can draw without knowing of windows.

#include <algorithm>
#include <cstdint>
#include <limits>

class CLineSurface {
public:
    virtual ~CLineSurface() = default;
    virtual void MoveTo(int x, int y) = 0;
    // A line from the current position to (x, y); the end pixel is not drawn. (x, y) becomes current.
    virtual void LineTo(int x, int y) = 0;

    // A line between two pixels that may lie anywhere, far outside any surface and beyond the
    // range of int (a segment's units times the zoom, plus the pan): the first pixel is drawn,
    // the end pixel is not. A surface that can clip overrides it to draw the visible part only,
    // exactly as the whole line would cover it; this one clamps both ends into int and draws
    // with MoveTo and LineTo.
    virtual void DrawLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
    {
        MoveTo(Clamp(x0), Clamp(y0));
        LineTo(Clamp(x1), Clamp(y1));
    }

protected:
    static int Clamp(std::int64_t n)
    {
        return int(std::clamp<std::int64_t>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
};
