#pragma once
// Segments as text on the clipboard: `.gst` segment lines, "x1,y1,x2,y2" one a line, so that a
// sight can be pasted from a forum post or from another editor.

#include "line.h"

#include <string>
#include <string_view>
#include <vector>

// One line a segment, each ended by a line feed.
std::string FormatClipText(const std::vector<CLine>& lines);

struct CClipText {
    enum Kind {
        none,  // neither bare segment lines nor a .gst text
        segments,  // bare segment lines, in m_lines
        gunsight,  // a whole .gst text: read it as Open reads a file
    };
    Kind m_kind = none;
    std::vector<CLine> m_lines;
};

// Bare segment lines: every line that is not blank holds four whole numbers separated by commas,
// with blanks (and a carriage return) allowed around them, and there is at least one. A .gst
// text: its first line is a count of at least 1 and the line after it a segment line.
CClipText ParseClipText(std::string_view text);
