#pragma once
// The view's display options as the paint reads them, and the colour each option command
// stands for. The options hold command identifiers, not an enumeration of their own, so a
// branch on background or grid compares with the command's number.

#include "framework/dc/colorref.h"
#include "res/resource.h"

struct CDisplayOptions {
    int m_nZoom = 1;
    int m_nPanX = 0;
    int m_nPanY = 0;
    unsigned m_nBackground = ID_BACKGROUND_WARBIRDS;
    unsigned m_nGrid = ID_GRID_NONE;
    COLORREF m_crLine = RGB(128, 0, 128);
    COLORREF m_crSelect = RGB(0, 0, 255);
    COLORREF m_crBackground = RGB(255, 255, 255);
    bool m_bReticle = true;  // the reference reticle of the plain backgrounds at 100 %
    // The selection of many drawn this many drawn steps away, as while it is dragged.
    int m_nSelShiftX = 0;
    int m_nSelShiftY = 0;

    constexpr bool operator==(const CDisplayOptions&) const = default;
};

// The segment colour of a country command; purple for anything else.
constexpr COLORREF CountryColor(unsigned nCountry)
{
    switch (nCountry) {
    case ID_COUNTRY_RED: return RGB(255, 0, 0);
    case ID_COUNTRY_GREEN: return RGB(0, 255, 0);
    case ID_COUNTRY_GOLD: return RGB(255, 190, 0);
    default: return RGB(128, 0, 128);
    }
}

// The fill colour stored with a background command. The Warbirds picture keeps white, which is
// never shown; only the command tells it from White.
constexpr COLORREF BackgroundColor(unsigned nBackground)
{
    return nBackground == ID_BACKGROUND_BLACK ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

// Grid spacing in pixels for a grid command at zoom nZoom; 0 for none.
constexpr int GridStep(unsigned nGrid, int nZoom)
{
    switch (nGrid) {
    case ID_GRID_COARSE: return 10 * nZoom;
    case ID_GRID_NORMAL: return 6 * nZoom;
    case ID_GRID_FINE: return 2 * nZoom;
    case ID_GRID_ULTRAFINE: return 1 * nZoom;
    default: return 0;
    }
}
