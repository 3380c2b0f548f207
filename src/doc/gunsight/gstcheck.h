#pragma once
// What a player should know about a gunsight before using it: the problems that make the
// editor misread a file, and warnings about segments worth a second look. kestrova-cli check and
// the editor's Check Gunsight both use this.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CGunsight;

struct CGstFinding {
    enum Severity { problem, warning };
    enum Kind {
        readAsNothing,  // a text that is not empty gives no segment and no circle
        countMismatch,  // line 1 does not count the segment lines that follow
        noTrailer,  // circles read as plain segments
        trailerUnrecognised,  // ditto
        circlesNotPositive,  // CIRCLES 0 or less while circle lines are present
        linesEachNotPositive,  // LINES_EACH 0 or less for circles
        moreCirclesAnnounced,  // the trailer announces circles that have no line
        circleTicks,  // a circle whose tick count is not the trailer's
        zeroLength,  // a segment whose ends are one point
        outOfRange,  // a segment value the Modify dialog refuses
        circleOutOfRange,  // a circle value the Modify dialog refuses
        duplicate,  // a segment exactly like an earlier one
    };
    Severity m_severity = problem;
    Kind m_kind = countMismatch;
    int m_nSegment = -1;  // the plain segment it is about (index in the gunsight), or -1
    int m_nCircle = -1;  // the circle it is about, or -1
    std::string m_strText;
};

// The segments' findings for a gunsight: zero length, values outside -99 to 99 and exact
// duplicates (the later of two), in segment order; circles with values outside the range. The
// first nFileLines segments are named by the line they have in the file just read ("line 5:
// segment 1,2,3,4"), the others by their number in the panel's order ("segment 4: 1,2,3,4").
std::vector<CGstFinding> CheckGunsight(const CGunsight& gunsight, int nFileLines = 0);

// The same findings by kind, in the order the kinds first occur: how many of each, and the
// first nListed of each with their texts (the others' texts are never made). pfnStop, when
// given, is asked now and then with the share of the work done (0 to 1); true ends the check,
// and the result is then false and the groups incomplete.
struct CGstFindingGroup {
    CGstFinding::Kind m_kind = CGstFinding::zeroLength;
    std::size_t m_nCount = 0;
    std::vector<CGstFinding> m_first;
};
// nRemovable: how many segments RemovableSegments would give. pfnListed, when given, is handed
// each group as soon as its first nListed are all found, while the check goes on: those are
// then the group's listed findings, whatever the rest of the segments hold.
bool CheckGunsightGrouped(const CGunsight& gunsight, std::vector<CGstFindingGroup>& groups, std::size_t nListed,
                          std::size_t& nRemovable, const std::function<bool(double)>& pfnStop = {},
                          const std::function<void(const CGstFindingGroup&)>& pfnListed = {});

// The problems of a file's text itself, given what it read as (ReadGunsightText): a count on
// line 1 that is not the number of segment lines, a trailer missing or not recognised, circles
// that do not match it, a text that reads as nothing.
std::vector<CGstFinding> CheckGstFile(std::string_view text, const CGunsight& read);
// What Open tells the player: CheckGstFile's problems, unless the one problem is a missing
// trailer (the file then reads as plain segments, and Save writes them all back).
std::vector<CGstFinding> OpenFindings(std::string_view text, const CGunsight& read);

// Everything about a file's text: the problems of the file itself, then CheckGunsight of what
// it reads as. pGunsight, when given, receives that gunsight (it must be empty).
std::vector<CGstFinding> CheckGstText(std::string_view text, CGunsight* pGunsight = nullptr);

// The segments that Remove takes away: every zero-length segment and every exact duplicate of an
// earlier one, as indices in increasing order.
std::vector<int> RemovableSegments(const CGunsight& gunsight);
