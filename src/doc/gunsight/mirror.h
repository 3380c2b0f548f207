#pragma once
// Mirror images that are mirror images on screen. The display rule draws a coordinate above 0
// one step nearer the centre, so units 0 and 1 share a pixel, and the mirror of a coordinate u
// about the axis through that pixel is 1 - u, not -u: a segment and its image drawn by that
// rule cover pixels that mirror each other at every zoom (and the game draws them alike).

#include "line.h"

#include <vector>

enum class EMirror {
    none,
    leftRight,  // x becomes 1 - x
    upDown,  // y becomes 1 - y
    fourWays,  // both, and the two together
    eightWays,  // four ways, and each of those with x and y exchanged (the diagonals)
};

// 1 - u, held to the int range at its far end.
int MirrorUnit(int u);
CLine MirrorLeftRight(const CLine& line);
CLine MirrorUpDown(const CLine& line);

// The images of a segment for a mode, without the segment itself. An image that would draw
// exactly the pixels of the segment or of an image before it (a level segment on the axis
// mirrored up-down, say) is left out: it would only be a hidden duplicate in the file.
std::vector<CLine> MirrorImages(const CLine& line, EMirror mode);
