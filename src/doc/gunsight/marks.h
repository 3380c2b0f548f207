#pragma once
// Two marks beside the segment and the ring: a dot and a solid arc.

#include "line.h"

#include <vector>

// A dot at (x, y): the shortest segment the display rule draws as one visible pixel at 100 %,
// the pixel of unit (x, y). A segment of length 0 draws nothing (a line leaves out its end pixel)
// and neither does one from 0 to 1 (units 0 and 1 share a pixel), so the dot's second end is the
// next drawn position to the right: (0, 0) gives 0,0,2,0 and (5, -3) gives 5,-3,6,-3.
CLine DotSegment(int x, int y);

// A solid arc about (cx, cy) with radius |r|, counter-clockwise from nFrom to nTo degrees (0 to
// the right, 90 upward), drawn with chords as a solid ring is, its end pixel included. From and
// to the same angle is the whole circle. None for radius 0.
std::vector<CLine> SolidArcSegments(int cx, int cy, int r, int nFrom, int nTo);
