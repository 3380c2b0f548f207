// The tool-bar strip: 17 cells of 16 x 15 pixels, drawn as character maps so that every
// pixel is placed by hand. The cell background is Silver, the colour the program turns
// into the button face.
#include "art.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <map>

namespace art {
namespace {

// Each string in a cell map must be exactly this long. paintCell checks that at run time, since
// the Cell type fixes only the number of rows.
constexpr int kCellWidth = 16;
// Also the array size of Cell: a sixteenth string fails to compile, but a missing one compiles and
// leaves a null row that strlen must not be given. Count the strings after editing a map.
constexpr int kCellHeight = 15;
// Sets the strip's width, 17 * 16 = 272 pixels. It has to stay one more than the highest cell
// index painted in drawToolBar, now 16.
constexpr int kCells = 17;

using Cell = std::array<const char*, kCellHeight>;

// One letter a palette entry. M, S and H stand for the main, shade and highlight colours of
// the aeroplane cells and are replaced per country.
const std::map<char, int> kInk = {
    {'.', Silver}, {'k', Black}, {'g', Grey}, {'w', White}, {'m', Maroon}, {'G', Green}, {'o', Olive},   {'n', Navy},
    {'p', Purple}, {'t', Teal},  {'r', Red},  {'l', Lime},  {'y', Yellow}, {'b', Blue},  {'f', Fuchsia}, {'c', Aqua},
};

const Cell kNew = {
    "................", "...kkkkkkk......", "...kwwwwwkk.....", "...kwwwwwkwk....", "...kwwwwwkkkk...",
    "...kwwwwwwwwk...", "...kwwwwwwwwk...", "...kwwwwwwwwk...", "...kwwwwwwwwk...", "...kwwwwwwwwk...",
    "...kwwwwwwwwk...", "...kwwwwwwwwk...", "...kwwwwwwwwk...", "...kwwwwwwwwk...", "...kkkkkkkkkk...",
};

const Cell kOpen = {
    "................", "..........kkk...", ".........k...k.k", ".kkkk.........kk", "kwwwwk.......kkk",
    "kwyyyykkkkkk....", "kwyyyyyyyyyk....", "kwyykkkkkkkkkkk.", "kwyokyyyyyyyyk..", "kwokyyyyyyyyyk..",
    "kookyyyyyyyyk...", "kokyyyyyyyyk....", "kokyyyyyyyyk....", "kkkkkkkkkkk.....", "................",
};

const Cell kSave = {
    "................", ".kkkkkkkkkkkkkk.", ".knkwwwwwwwwknk.", ".knkwwwwwwwwknk.", ".knkwggggggwknk.",
    ".knkwwwwwwwwknk.", ".knkwggggggwknk.", ".knkwwwwwwwwknk.", ".knnkkkkkkkknnk.", ".knnnnnnnnnnnnk.",
    ".knnkkkkkkkknnk.", ".knnkwwwwnnwknk.", ".knnkwwwwnnwknk.", "..knkwwwwnnwknk.", "...kkkkkkkkkkkk.",
};

const Cell kCut = {
    "................", "....k.....k.....", "....kg...gk.....", ".....k...k......", ".....kg.gk......",
    "......k.k.......", "......kkk.......", ".......k........", "......nkn.......", "....nnn.nnn.....",
    "...nn.n.n.nn....", "...n..n.n..n....", "...nn.n.n.nn....", "....nnn..nnn....", "................",
};

const Cell kCopy = {
    "................", ".kkkkkk.........", ".kwwwwkk........", ".kwnnnkwk.......", ".kwwwwwwk.......",
    ".kwnnkkkkkk.....", ".kwwwkwwwwkk....", ".kwnnkwnnnkwk...", ".kwwwkwwwwwwk...", ".kkkkkwnnnnwk...",
    ".....kwwwwwwk...", ".....kwnnnnwk...", ".....kwwwwwwk...", ".....kkkkkkkk...", "................",
};

// The ink reaches column 15, the last of the cell, and the printer beside it starts at column 0,
// so in row 6 the two outlines touch in the strip. No gap is added between cells; any margin has
// to be drawn as dots in the map.
const Cell kPaste = {
    "................", ".....kkkk.......", ".kkkkgwwgkkkk...", "komkkkkkkkkmok..", "komooooooooomk..",
    "komooookkkkkkkk.", "komooookwwwwwkwk", "komooookwnnnwkkk", "komooookwwwwwwwk", "komooookwnnnnnwk",
    "komooookwwwwwwwk", "komooookwnnnnnwk", "kmmmmmmkwwwwwwwk", ".kkkkkkkkkkkkkkk", "................",
};

const Cell kPrint = {
    "................", "....kkkkkkk.....", "....kwwwwwk.....", "....kwnnnwk.....", "..kkkkkkkkkkk...",
    ".kwwwwwwwwwwwk..", "kkkkkkkkkkkkkkk.", "kw...........gk.", "kw........lG.gk.", "kw...........gk.",
    "kgggggggggggggk.", "kkkkkkkkkkkkkkk.", "..kwwwwwwwwwk...", "..kwnnnnnnnwk...", "..kkkkkkkkkkk...",
};

// Shared by four buttons. Only M, S and H change from one to the next; the outline and the teal
// 't' pixels go through kInk and stay the same. This map can be painted only with a Country.
const Cell kAeroplane = {
    "................", ".....kkkkkk.....", ".......kk.......", "......kHMk......", ".kkkkkkHMkkkkkk.",
    "kMMMMMMMMMMMMMMk", "kMMMMMMMMMMMMMMk", ".kSSSSkttkSSSSk.", "..kkkkkttkkkkk..", "......kMMk......",
    "......kMSk......", "....kkkMSkkk....", "...kMMMMMMMMk...", "....kkkkkkkk....", "................",
};

const Cell kLine = {
    "................", "................", "............kk..", "............kk..", "...........kk...",
    "..........kk....", ".........kk.....", "........kk......", ".......kk.......", "......kk........",
    ".....kk.........", "....kk..........", "..kk............", "..kk............", "................",
};

const Cell kCircle = {
    "................", ".....kkkkk......", "...kk.....kk....", "..k.........k...", "..k.........k...",
    ".k...........k..", ".k...........k..", ".k...........k..", ".k...........k..", ".k...........k..",
    "..k.........k...", "..k.........k...", "...kk.....kk....", ".....kkkkk......", "................",
};

// The lines fall on columns and rows 4, 7 and 10, so the middle crossing at (7, 7) is also the
// centre of the ring that paintNoEntry lays over the second copy.
const Cell kGrid = {
    "................", ".kkkkkkkkkkkkk..", ".kwwgwwgwwgwwk..", ".kwwgwwgwwgwwk..", ".kgggggggggggk..",
    ".kwwgwwgwwgwwk..", ".kwwgwwgwwgwwk..", ".kgggggggggggk..", ".kwwgwwgwwgwwk..", ".kwwgwwgwwgwwk..",
    ".kgggggggggggk..", ".kwwgwwgwwgwwk..", ".kwwgwwgwwgwwk..", ".kkkkkkkkkkkkk..", "................",
};

const Cell kPan = {
    "................", ".......k........", "......kkk.......", ".....kkkkk......", ".......k........",
    "...k...k...k....", "..kk...k...kk...", ".kkkkkkkkkkkkk..", "..kk...k...kk...", "...k...k...k....",
    ".......k........", ".....kkkkk......", "......kkk.......", ".......k........", "................",
};

const Cell kHelp = {
    "................", ".....kkkkk......", "....kyyyyyk.....", "...kyyoooyyk....", "...kyyk.kyyok...",
    "....kk..kyyok...", ".......kyyok....", "......kyyok.....", "......kyyk......", "......kook......",
    ".......kk.......", "......kyyk......", "......kyok......", ".......kk.......", "................",
};

// Holds palette indices, like the values of kInk, not RGB colours.
struct Country {
    int main, shade, highlight;
};

// Copies one map into the strip at a zero-based cell position. Every pixel is written, dots
// included as Silver, so whatever the cell held before is lost and overlays must come afterwards.
// The country may be left null only for maps without M, S or H, because those letters dereference
// it unchecked.
void paintCell(QImage& strip, int cell, const Cell& map, const Country* country = nullptr)
{
    for (int y = 0; y < kCellHeight; ++y) {
        const char* row = map[y];
        // A short row would make the loop below read past the end of the string, and a long one
        // would lose its tail unnoticed. The message counts cells from 1 but rows from 0: a
        // 15-letter row 3 in kHelp is reported as cell 17, row 3.
        if (std::strlen(row) != kCellWidth) {
            std::fprintf(stderr, "tool-bar cell %d, row %d: %zu pixels, not %d\n", cell + 1, y, std::strlen(row),
                         kCellWidth);
            // A bad map ends the whole program with a failure status, so no half-drawn strip is
            // ever returned.
            std::exit(1);
        }
        for (int x = 0; x < kCellWidth; ++x) {
            int ink = 0;
            switch (row[x]) {
            case 'M': ink = country->main; break;
            case 'S': ink = country->shade; break;
            case 'H': ink = country->highlight; break;
            default: {
                const auto it = kInk.find(row[x]);
                // Letters are case-sensitive: 'g' is Grey and 'G' is Green. A new letter needs an
                // entry in kInk first.
                if (it == kInk.end()) {
                    std::fprintf(stderr, "tool-bar cell %d: unknown ink '%c'\n", cell + 1, row[x]);
                    std::exit(1);
                }
                ink = it->second;
            }
            }
            // In an indexed image setPixel takes a palette index, not a colour. Column 5 of cell 7
            // lands at x = 7 * 16 + 5 = 117.
            strip.setPixel(cell * kCellWidth + x, y, uint(ink));
        }
    }
}

// A red ring with a bar from top left to bottom right, laid over a cell that is already drawn.
void paintNoEntry(QImage& strip, int cell)
{
    // The middle of the 15 rows and of the first 15 columns. Column 15 is 8 away, beyond the ring,
    // and stays untouched.
    const double cx = 7.0, cy = 7.0;
    for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
            const double dx = x - cx, dy = y - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            // Along row 7 this paints columns 1, 2, 12 and 13: distances 6 and 5 pass, while
            // column 0 at distance 7 does not.
            const bool ring = d >= 5.0 && d <= 6.9;
            // With y growing downwards, dx equal to dy runs from top left to bottom right; the
            // tolerance of 1 makes the bar three pixels wide in each row. Its limit of 5.5
            // overlaps the ring's inner edge at 5.0, so the two join without a gap.
            const bool bar = d < 5.5 && std::abs(dx - dy) <= 1.0;
            if (ring || bar)
                strip.setPixel(cell * kCellWidth + x, y, uint(Red));
        }
    }
}

}  // namespace

QImage drawToolBar()
{
    QImage strip(kCells * kCellWidth, kCellHeight, QImage::Format_Indexed8);
    // Must come before any painting, as setPixel refuses an index that the colour table does not
    // contain.
    strip.setColorTable(classicPalette());
    strip.fill(uint(Silver));

    // Here main and shade are the same and only the highlight differs; in the other three the
    // highlight equals the main colour and the shade is the darker one.
    const Country purple{Purple, Purple, Fuchsia};
    const Country green{Lime, Green, Lime};
    const Country gold{Yellow, Olive, Yellow};
    const Country red{Red, Maroon, Red};

    // The order of the buttons in the tool-bar resource.
    paintCell(strip, 0, kNew);
    paintCell(strip, 1, kOpen);
    paintCell(strip, 2, kSave);
    paintCell(strip, 3, kCut);
    paintCell(strip, 4, kCopy);
    paintCell(strip, 5, kPaste);
    paintCell(strip, 6, kPrint);
    paintCell(strip, 7, kAeroplane, &purple);
    paintCell(strip, 8, kAeroplane, &green);
    paintCell(strip, 9, kAeroplane, &gold);
    paintCell(strip, 10, kAeroplane, &red);
    paintCell(strip, 11, kLine);
    paintCell(strip, 12, kCircle);
    paintCell(strip, 13, kGrid);
    paintCell(strip, 14, kGrid);
    // Has to follow the grid in the same cell, since paintCell would wipe out the ring.
    paintNoEntry(strip, 14);
    paintCell(strip, 15, kPan);
    paintCell(strip, 16, kHelp);
    return strip;
}

}  // namespace art
