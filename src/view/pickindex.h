#pragma once
// What the Select tool's click searches instead of every segment: the distinct segment values
// of a gunsight (a value drawn many times is there once, with how many times), bucketed by
// where they are drawn. A click then costs what lies near it, whatever the drawing's size.
//
// The buckets are cells of a hierarchy of grids in drawn units (the display rule's positions,
// displayrule.h): level k has cells 2^k units wide, and each value sits in one cell of the
// lowest level at which its drawn box spans at most two cells either way, the cell of its
// lower corner. A point's neighbours at one level are then found in a handful of cells.
//
// The index follows the gunsight's noted line edits (CGunsight::LineEdits) from one click to
// the next, so an edit of a few segments costs what it touches; when the notes do not reach
// back to what it last saw it is built afresh, which walks every segment once. It is built on
// the first click, not when a drawing is read. The place a value was last seen at is kept as
// a hint: for a value there once, a place that still holds it is its place.

#include "doc/gunsight/line.h"

#include <cstdint>
#include <vector>

class CGunsight;

class CPickIndex {
public:
    // Brings the index up to the gunsight's segments.
    void Follow(const CGunsight& gunsight);
    // Appends to near every value there, each once, unless its drawn ends both lie more than r
    // beyond (ux, uy) on one side (in drawn units): every value that FarFromPoint would keep,
    // and perhaps a few more.
    void Near(double ux, double uy, double r, std::vector<CLine>& near) const;
    // The lowest place of the gunsight last followed that holds one of values (all of them
    // there), or -1. A value there once is found at the place noted for it when it still holds
    // it; the rest are found by walking the segments from the start, up to the first match.
    int FirstPlace(const std::vector<CLine>& values);
    // Forgets everything; the next Follow builds afresh.
    void Clear();

private:
    struct CEntry {
        CLine m_line;
        int m_nCount = 0;  // how many times it is there; 0 once all are gone (kept till a rebuild)
        int m_nNext = -1;  // the next entry in the same cell
        int m_nPlace = -1;  // where it was last seen, or -1; edits since may have moved it
    };
    struct CValueSlot {
        int m_nEntry = -1;  // -1 when empty
        std::uint32_t m_nTag = 0;  // the value's hash's high half: most misses need no look at the entry
    };
    struct CCell {
        std::uint64_t m_nKey = kNoCell;
        int m_nHead = -1;
    };
    static constexpr std::uint64_t kNoCell = ~std::uint64_t(0);
    static constexpr int kMinLevel = 3;
    static constexpr int kTopLevel = 32;

    void Build(const CGunsight& gunsight);
    // Applies the line edits after m_nRevision; false when they do not reach back to it.
    bool ApplyEdits(const CGunsight& gunsight);
    // Adds one to the value's count, or takes one away; false when it is not there to take.
    // Add returns the value's entry.
    int Add(const CLine& line);
    bool Remove(const CLine& line);
    // The entry of the value, or -1.
    int Find(const CLine& line) const;
    // The slot in m_values of the value with that hash, or where it would go.
    std::size_t ValueSlot(const CLine& line, std::uint64_t nHash) const;
    // The slot in m_cells of key, or where it would go.
    std::size_t CellSlot(std::uint64_t nKey) const;
    void GrowValues();
    void GrowCells();
    void Link(int nEntry);
    // The cell a value sits in, and its level.
    static std::uint64_t CellOf(const CLine& line, int& nLevel);

    const CGunsight* m_pGunsight = nullptr;
    std::uint64_t m_nRevision = 0;
    bool m_bBuilt = false;
    std::vector<CEntry> m_entries;
    std::vector<CValueSlot> m_values;  // open addressing on the value
    std::vector<CCell> m_cells;  // open addressing on the cell key
    std::size_t m_nCells = 0;
    std::int64_t m_nSegments = 0;  // the counts' sum
    std::int64_t m_nLive = 0;  // entries with a count
    int m_nLevels[kTopLevel + 1] = {};  // entries at each level
};
