#pragma once
// The .gst text: a count, that many segment lines (plain segments last-added first, then every
// circle's ticks), three comment lines, one line a circle and the trailer, CR LF after each.
// The game reads the count and the segments; the rest lets the editor rebuild its circles.
// Functions on bytes and on the value; opening and saving files is the caller's.

#include "gunsight.h"

#include <QByteArray>
#include <string_view>
#include <vector>

// The text of a gunsight: empty for one without segments and ticks.
QByteArray FormatGunsight(const CGunsight& gunsight);
// The circles that text keeps only as plain segments, without their centre and radius: those
// whose tick count is not circle 0's, the one count a file gives all its circles. Indices.
std::vector<int> CirclesWrittenAsSegments(const CGunsight& gunsight);

// What reading a text added.
struct CGstRead {
    bool m_bAddedLines = false;  // plain segments (the ticks of a circle without a line among them)
    bool m_bAddedCircles = false;
};

// Reads a .gst text into the gunsight, after what it holds: the circle records first, from their
// lines near the end, then the plain segments and each circle's ticks. The circle counter is then
// the number of circles. Bytes as read from disk: a line ends at a line feed, a carriage return
// before it is not part of the line.
CGstRead ReadGunsightText(std::string_view text, CGunsight& gunsight);
// The gunsight a text holds.
CGunsight GunsightFromText(std::string_view text);

// Appends the circle of a line "CIRCLEk=x,y,r": the number from before the "=", centre x, centre
// y and, as the fourth field of what follows, the radius.
void ParseCircleLine(std::string_view line, CGunsight& gunsight);
