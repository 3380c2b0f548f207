#pragma once
// A gunsight as a value: the plain segments, the circles with their ticks and the circle counter.
// It knows no editor, no file and no window: it can be copied, compared with == and handed to
// anything that reads or draws a gunsight.
//
// Every change to the two lists goes through five primitives (InsertLinesAt, RemoveLinesAt,
// ReplaceLinesAt, InsertCircleAt, RemoveCircleAt). Each one tells the recorder, when one is attached, what it
// did, so that a history can take it back; the operations above them (AddLine, AddCircle,
// AddMirrored ...) are made of them.

#include "circle.h"
#include "line.h"
#include "mirror.h"
#include "ring.h"

#include <cstdint>
#include <deque>
#include <vector>

// What one primitive did, with what it takes to undo it.
struct CGunsightStep {
    enum Kind { linesInserted, linesRemoved, circleInserted, circleRemoved, linesReplaced };
    Kind m_kind = linesInserted;
    // Segment steps: the places in ascending order, as the list holds them with the segments in
    // (after an insertion, before a removal), and the segments removed, in that order. A
    // replacement keeps the values the places held before it.
    std::vector<int> m_indices;
    std::vector<CLine> m_lines;
    // Circle steps: the place, and the circle removed with its number and ticks.
    int m_nCircle = 0;
    CCircle m_circle;
};

class CGunsight {
public:
    // Told of every change the primitives make.
    class CRecorder {
    public:
        virtual void Note(CGunsightStep step) = 0;

    protected:
        ~CRecorder() = default;
    };

    CGunsight() = default;
    // A copy is the drawing alone: no recorder goes with it. A gunsight assigned to keeps its
    // recorder, which is not told (its owner forgets what it recorded), and its revision changes.
    CGunsight(const CGunsight& other)
        : m_lines(other.m_lines), m_circles(other.m_circles), m_nCircleCount(other.m_nCircleCount)
    {}
    CGunsight& operator=(const CGunsight& other);
    CGunsight(CGunsight&& other) noexcept;
    CGunsight& operator=(CGunsight&& other) noexcept;

    // The same segments and circles in the same order, and the same counter.
    bool operator==(const CGunsight& other) const
    {
        return m_lines == other.m_lines && m_circles == other.m_circles && m_nCircleCount == other.m_nCircleCount;
    }

    void SetRecorder(CRecorder* pRecorder) { m_pRecorder = pRecorder; }

    // Null outside 0 to GetLineCount() - 1. The non-const forms count as a change (the pointer
    // may write): see GetRevision.
    CLine* GetLine(int nIndex);
    const CLine* GetLine(int nIndex) const;
    int GetLineCount() const { return int(m_lines.size()); }
    const std::vector<CLine>& Lines() const { return m_lines; }

    CCircle* GetCircle(int nIndex);
    const CCircle* GetCircle(int nIndex) const;
    int GetCircleCount() const { return int(m_circles.size()); }
    const std::vector<CCircle>& Circles() const { return m_circles; }

    // The circle counter: the number the last circle made by AddCircle was given.
    int GetCircleCounter() const { return m_nCircleCount; }
    void SetCircleCounter(int nCounter) { m_nCircleCount = nCounter; }

    // Changes whenever the segments or circles may have changed: with every primitive and every
    // non-const GetLine or GetCircle. A picture of the drawing is redrawn when this differs.
    std::uint64_t GetRevision() const { return m_nRevision; }

    // What the latest primitives did to the segments, oldest first, for a picture kept of them
    // to follow: each entry the revision it made, the segments' values it took away and those
    // it put in. Only small changes are kept (at most kLineEditSegments segments each, the
    // latest kLineEditsKept); a revision without an entry here changed something else (a
    // circle, a pointer handed out, an assignment) or too much, and a kept picture is then
    // drawn afresh.
    struct CLineEdit {
        std::uint64_t m_nRevision = 0;
        std::vector<CLine> m_removed;
        std::vector<CLine> m_added;
    };
    static constexpr std::size_t kLineEditSegments = 4096;
    static constexpr std::size_t kLineEditsKept = 64;
    // The noted edits made since revision nFrom, oldest first, into edits; false, and edits
    // empty, when some revision after nFrom has no note (the log does not reach back so far, or
    // something else changed), so that what was kept of revision nFrom cannot follow.
    bool LineEditsSince(std::uint64_t nFrom, std::vector<const CLineEdit*>& edits) const;

    // The primitives. Places are ascending; places that do not fit the list are left out.
    // Segments: inserted so that each ends at its place, clamped to the list.
    void InsertLinesAt(std::vector<int> indices, std::vector<CLine> lines);
    void RemoveLinesAt(std::vector<int> indices);
    // Each place gets the segment given for it, in place; places outside the list are left out.
    void ReplaceLinesAt(std::vector<int> indices, std::vector<CLine> lines);
    // Each segment at the given places (ascending, within the list) through f, in place: one
    // replacement, noted as ReplaceLinesAt notes one.
    template <class F>
    void TransformLinesAt(const std::vector<int>& indices, F f);
    void InsertCircleAt(int nIndex, CCircle circle);
    // Ignores an index outside the list.
    void RemoveCircleAt(int nIndex);

    // Appends one segment, or several in order.
    void AddLine(const CLine& line) { InsertLinesAt({GetLineCount()}, {line}); }
    void AddLines(const std::vector<CLine>& lines);
    // Appends a circle without ticks.
    void AppendCircle(int nNumber, int x, int y, int r) { InsertCircleAt(GetCircleCount(), CCircle(nNumber, x, y, r)); }
    // A circle from view pixels, about the view's centre pixel (nOriginX, nOriginY): centre
    // (px, py) and radius in pixels at zoom 1 to 5, numbered by the circle counter (which starts
    // from 0 again when there are no circles), with 36 ticks one every 10 degrees, each 3 pixels
    // long, computed in pixels and only then turned into units.
    void AddCircle(int px, int py, int nRadius, int nZoom, int nOriginX, int nOriginY);
    // A segment followed by its mirror images; returns how many segments went in.
    int AddMirrored(const CLine& line, EMirror mode);
    // A ring about its centre: as the Circle tool draws it at the ring's tick zoom about the
    // centre pixel, or solid, its chords appended. Returns false when nothing was added.
    bool AddRing(const CRing& ring, int nOriginX, int nOriginY);
    // Removes the segments at the given places (any order, repeats and places outside ignored);
    // returns how many went.
    int RemoveLines(std::vector<int> indices);

    // Empties the segments at once, without a step: for an owner that forgets its history first.
    void ClearLines();
    // Room for segments about to be appended; only a hint.
    void ReserveLines(std::size_t nCount) { m_lines.reserve(m_lines.size() + nCount); }
    // Gives back the room a list holds beyond what it needs, when that is much.
    void Squeeze();

private:
    void Note(CGunsightStep&& step);
    void Touch() { ++m_nRevision; }
    // Notes the change the last Touch made, when it is small.
    void NoteLineEdit(std::vector<CLine> removed, std::vector<CLine> added);

    // The reader appends without a step for each line (gstformat.cpp).
    friend class CGstReader;

    std::vector<CLine> m_lines;
    std::vector<CCircle> m_circles;
    int m_nCircleCount = 0;
    CRecorder* m_pRecorder = nullptr;
    std::uint64_t m_nRevision = 0;
    std::deque<CLineEdit> m_lineEdits;  // never copied: a copy's revisions are its own
};

// Ascending, without repeats, and only places from 0 to nCount - 1.
void NormalisePlaces(std::vector<int>& indices, int nCount);

template <class F>
void CGunsight::TransformLinesAt(const std::vector<int>& indices, F f)
{
    Touch();
    if (indices.empty())
        return;
    CGunsightStep step;
    step.m_kind = CGunsightStep::linesReplaced;
    step.m_indices = indices;
    step.m_lines.resize(indices.size());
    for (std::size_t k = 0; k < indices.size(); ++k) {
        CLine& line = m_lines[std::size_t(indices[k])];
        step.m_lines[k] = line;
        line = f(line);
    }
    if (indices.size() <= kLineEditSegments) {
        std::vector<CLine> added;
        added.reserve(indices.size());
        for (const int i : indices)
            added.push_back(m_lines[std::size_t(i)]);
        NoteLineEdit(step.m_lines, std::move(added));
    }
    Note(std::move(step));
}
