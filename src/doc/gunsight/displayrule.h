#pragma once
// The display rule: where a gunsight unit is drawn. A unit above 0 moves one step toward zero
// before it is scaled, so units 0 and 1 share a pixel: that is how the editor has always shown a
// gunsight. Every drawing of the gunsight, the tools that work in drawn positions and the view's
// picking go through these two functions. In 64 bits, so that no unit, zoom and origin can
// overflow; the surface clips what lies off it.

#include <cstdint>

// What a unit is drawn at, in zoom steps from unit 0.
constexpr std::int64_t DisplayAdjust(int u) { return u > 0 ? std::int64_t(u) - 1 : u; }

// The pixel coordinate of unit u: x with nSign 1 (px = nOrigin + nZoom * x), y with nSign -1,
// as units go up and pixels down (py = nOrigin - nZoom * y).
constexpr std::int64_t DisplayCoordinate(std::int64_t nOrigin, int nZoom, int u, int nSign)
{
    return nOrigin + nSign * std::int64_t(nZoom) * DisplayAdjust(u);
}
