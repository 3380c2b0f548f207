// "KESTROVA" for the icons: chamfered stroke letters for the large sizes, and two hand-set
// pixel alphabets for 32 and 48 pixels, where stroked letters would blur.
#include "art.h"

#include <cstring>
#include <vector>

namespace art {
namespace {

// Turns one fixed word into either a path of open strokes or coloured pixels. The stroke side
// places each letter on a common grid and leaves scaling and pen to the caller, while the pixel
// side writes straight into an image. Each side has a width function that callers use to centre
// the word, and its spacing must match that of the drawing function. A letter added to the word
// needs an entry in the stroke table and in both pixel tables.
const char kWord[] = "KESTROVA";

// Polylines on a 4 x 6 grid, y downward; each letter is a list of strokes.
using Stroke = std::vector<QPointF>;
// The O repeats its first point at the end because the polylines are not closed for it. A
// character without an entry gives no strokes, which leaves a blank space in the word.
std::vector<Stroke> strokeLetter(char c)
{
    switch (c) {
    case 'K': return {{{0, 0}, {0, 6}}, {{4, 0}, {0, 4}}, {{1.4, 2.6}, {4, 6}}};
    case 'E': return {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}};
    case 'S': return {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}};
    case 'T': return {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}};
    case 'R': return {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}, {{2, 3}, {4, 6}}};
    case 'O': return {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}};
    case 'V': return {{{0, 0}, {2, 6}, {4, 0}}};
    case 'A': return {{{0, 6}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 6}}, {{0, 3.5}, {4, 3.5}}};
    }
    return {};
}

// Pixel letters, one string a row; letters may differ in width.
std::vector<const char*> pixelLetter(char c, int height)
{
    if (height == 5) {
        switch (c) {
        case 'K': return {"#.#", "#.#", "##.", "#.#", "#.#"};
        case 'E': return {"###", "#..", "##.", "#..", "###"};
        case 'S': return {".##", "#..", ".#.", "..#", "##."};
        case 'T': return {"###", ".#.", ".#.", ".#.", ".#."};
        case 'R': return {"##.", "#.#", "##.", "#.#", "#.#"};
        case 'O': return {".#.", "#.#", "#.#", "#.#", ".#."};
        case 'V': return {"#.#", "#.#", "#.#", "#.#", ".#."};
        case 'A': return {".#.", "#.#", "###", "#.#", "#.#"};
        }
    } else {
        switch (c) {
        case 'K': return {"#..#", "#..#", "#.#.", "##..", "#.#.", "#..#", "#..#"};
        case 'E': return {"####", "#...", "#...", "###.", "#...", "#...", "####"};
        case 'S': return {".###", "#...", "#...", ".##.", "...#", "...#", "###."};
        case 'T': return {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."};
        case 'R': return {"###.", "#..#", "#..#", "###.", "#.#.", "#..#", "#..#"};
        case 'O': return {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."};
        case 'V': return {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."};
        case 'A': return {".##.", "#..#", "#..#", "####", "#..#", "#..#", "#..#"};
        }
    }
    return {};
}

}  // namespace

// Counts gaps between letters but none after the last: 8 * 4 + 7 * 1.5 = 42.5 for a gap of 1.5.
double strokeWordWidth(double gap)
{
    const int letters = int(std::strlen(kWord));
    return letters * 4.0 + (letters - 1) * gap;
}

QPainterPath strokeWord(double gap)
{
    QPainterPath path;
    double x = 0;
    for (const char* c = kWord; *c; ++c) {
        for (const Stroke& stroke : strokeLetter(*c)) {
            path.moveTo(stroke.front() + QPointF(x, 0));
            for (size_t i = 1; i < stroke.size(); ++i)
                path.lineTo(stroke[i] + QPointF(x, 0));
        }
        // This step must agree with strokeWordWidth(), or the word is no longer centred.
        x += 4.0 + gap;
    }
    return path;
}

int pixelWordWidth(int height)
{
    // Starting at -1 cancels the gap counted after the last letter: 8 * (3 + 1) - 1 = 31 at height
    // 5, and 41 at height 7.
    int width = -1;
    for (const char* c = kWord; *c; ++c)
        width += int(std::strlen(pixelLetter(*c, height).front())) + 1;
    return width;
}

// Sets the '#' pixels and leaves the rest as the background. Nothing is clipped, so the word must
// fit in the image at x, y.
void paintPixelWord(QImage& image, int x, int y, int height, QRgb colour)
{
    for (const char* c = kWord; *c; ++c) {
        const std::vector<const char*> rows = pixelLetter(*c, height);
        for (int row = 0; row < int(rows.size()); ++row)
            for (int col = 0; rows[row][col]; ++col)
                if (rows[row][col] == '#')
                    image.setPixel(x + col, y + row, colour);
        x += int(std::strlen(rows.front())) + 1;
    }
}

}  // namespace art
