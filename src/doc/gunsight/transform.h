#pragma once
// Transforms of segments, worked where the segments are drawn. The display rule draws a unit
// above 0 one step nearer the centre (units 0 and 1 share a pixel), so each transform takes a
// segment's ends to their drawn positions, moves those, and takes them back to units. A quarter
// turn, a half turn and a mirror map the lattice of drawn positions onto itself: they are exact,
// and a segment and its image cover pixels that are images of each other about the aiming pixel
// at every odd zoom. Other angles and scales round each end to the nearest drawn position,
// halves away from the centre. Results are held to the int range.
//
// Angles are in degrees, counter-clockwise on screen (x to the right, y upward).

#include "line.h"

#include <cstdint>
#include <vector>

// A unit's drawn position back to a unit: the inverse of DisplayAdjust, with 0 (the pixel of
// units 0 and 1) giving 0. Held to the int range.
int UnitOfDrawn(std::int64_t a);

// nTurns quarter turns about the aiming pixel, counter-clockwise; any number, negative ones
// clockwise. One turn takes (x, y) to (1 - y, x).
CLine QuarterTurn(const CLine& line, int nTurns);

// About the aiming pixel by nDegrees. Multiples of 90 are quarter turns; any other angle
// rounds, and rotating by an angle and 90 more is the quarter turn of rotating by the angle.
CLine Rotate(const CLine& line, int nDegrees);

// About a centre between pixels as well: (nTwiceX, nTwiceY) is twice the centre's drawn
// position, both even (a pixel) or both odd (a pixel's corner), so that quarter turns stay exact.
// A centre whose two halves differ in parity is moved half a step down and left to fit.
CLine RotateAbout(const CLine& line, int nDegrees, std::int64_t nTwiceX, std::int64_t nTwiceY);

// Twice the drawn centre of the segments' extent, fitted for RotateAbout; (0, 0) for none.
void DrawnCentre(const std::vector<CLine>& lines, std::int64_t& nTwiceX, std::int64_t& nTwiceY);

// Scaled by nNum / nDen about the aiming pixel, each end rounded; nDen above 0.
CLine Scale(const CLine& line, int nNum, int nDen);

// Moved by (dx, dy) drawn steps: one step is one pixel at 100 %. An axis that does not move keeps
// its values; on one that does, an end at 0 or 1 moved one to the right lands on 2.
CLine Move(const CLine& line, int dx, int dy);

// The copies Repeat Around Centre adds for n from 2 to 72: copies 1 to n - 1 of the segments,
// copy k turned by k × 360 / n degrees, all of copy 1 first, then copy 2 and so on. When 4
// divides n, each copy a quarter of the way round is the quarter turn of the one before, so the
// whole is unchanged by a quarter turn; when only 2 does, half turns, likewise.
std::vector<CLine> RepeatAroundCentre(const std::vector<CLine>& lines, int n);
constexpr int kRepeatMin = 2;
constexpr int kRepeatMax = 72;
