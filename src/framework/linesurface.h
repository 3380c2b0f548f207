#pragma once
// The part of a drawing surface that the model's records draw on: a current position and
// straight lines from it. The widget framework's device context implements it over QPainter,
// so the records can draw without knowing of windows.

class CLineSurface {
public:
    virtual ~CLineSurface() = default;
    virtual void MoveTo(int x, int y) = 0;
    // A line from the current position to (x, y); the end pixel is not drawn. (x, y) becomes current.
    virtual void LineTo(int x, int y) = 0;
};
