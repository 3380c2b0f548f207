#pragma once
// Colour words as the gunsight editor stores them: 0x00BBGGRR, red in the low byte. Qt's own
// packed colours are 0xAARRGGBB, so every colour word crosses to Qt through ToQColor and nowhere
// else; reading a word as 0xRRGGBB would paint red as blue.

#include <QColor>
#include <cstdint>

using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int r, int g, int b)
{
    return COLORREF(r & 0xFF) | (COLORREF(g & 0xFF) << 8) | (COLORREF(b & 0xFF) << 16);
}
constexpr int GetRValue(COLORREF cr) { return int(cr & 0xFF); }
constexpr int GetGValue(COLORREF cr) { return int((cr >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF cr) { return int((cr >> 16) & 0xFF); }

inline QColor ToQColor(COLORREF cr) { return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr)); }
