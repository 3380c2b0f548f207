#pragma once
// Rings for Edit > Insert Ring: either the 36 ticks of a circle record, as the Circle tool makes
// them at a zoom of the user's choice, or a solid ring of chords that is symmetric on screen in
// both axes, by the same rule as the mirror images (units 0 and 1 share a pixel).

#include "line.h"

#include <vector>

struct CRing {
    enum Style { ticks = 0, solid = 1 };
    int m_x = 0;  // centre and radius in units
    int m_y = 0;
    int m_r = 20;
    Style m_nStyle = ticks;
    int m_nTickZoom = 1;  // the ticks are those the Circle tool draws at this zoom, 1 to 5
};

// The chords of a solid ring about (cx, cy) with radius |r|: one quarter of points on the
// circle, rounded, joined by chords, and its three mirror images about the centre's pixel,
// with a one-pixel segment at the top and at the bottom, where two chords end and none starts.
// None for radius 0.
std::vector<CLine> SolidRingSegments(int cx, int cy, int r);
