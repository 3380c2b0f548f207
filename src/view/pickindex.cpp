#include "view/pickindex.h"

#include "doc/gunsight/displayrule.h"
#include "doc/gunsight/gunsight.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {
constexpr std::int64_t kIntOffset = std::int64_t(1) << 31;

std::uint64_t Mix(std::uint64_t x)
{
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::uint64_t HashLine(const CLine& line)
{
    const std::uint64_t a = std::uint64_t(std::uint32_t(line.m_x1)) << 32 | std::uint32_t(line.m_y1);
    const std::uint64_t b = std::uint64_t(std::uint32_t(line.m_x2)) << 32 | std::uint32_t(line.m_y2);
    return Mix(a ^ Mix(b));
}

// A drawn position as a count from the least a unit can be drawn at, so that the grids' cells
// are plain shifts.
std::uint64_t Drawn(int u) { return std::uint64_t(DisplayAdjust(u) + kIntOffset); }

// The range of drawn positions from u - r to u + r, rounded outwards and kept to what a unit
// can be drawn at.
void Span(double u, double r, std::uint64_t& nLo, std::uint64_t& nHi)
{
    constexpr double kLeast = -2147483648.0, kMost = 2147483647.0;
    nLo = std::uint64_t(std::int64_t(std::clamp(std::floor(u - r), kLeast, kMost)) + kIntOffset);
    nHi = std::uint64_t(std::int64_t(std::clamp(std::ceil(u + r), kLeast, kMost)) + kIntOffset);
}

std::uint64_t CellKey(int nLevel, std::uint64_t cx, std::uint64_t cy)
{
    // At level 3 and above a cell's column and row each fit 29 bits.
    return std::uint64_t(nLevel) << 58 | cx << 29 | cy;
}
}  // namespace

void CPickIndex::Clear()
{
    m_pGunsight = nullptr;
    m_nRevision = 0;
    m_bBuilt = false;
    m_entries = {};
    m_values = {};
    m_cells = {};
    m_nCells = 0;
    m_nSegments = 0;
    m_nLive = 0;
    std::fill(std::begin(m_nLevels), std::end(m_nLevels), 0);
}

void CPickIndex::Follow(const CGunsight& gunsight)
{
    if (m_bBuilt && m_pGunsight == &gunsight && m_nRevision == gunsight.GetRevision())
        return;
    // Values whose segments are all gone stay in their cells; once they outnumber the others,
    // building afresh is cheaper than walking past them.
    const bool bFollowed = m_bBuilt && m_pGunsight == &gunsight && ApplyEdits(gunsight) &&
                           std::int64_t(m_entries.size()) <= 2 * m_nLive + 4096;
    if (!bFollowed)
        Build(gunsight);
    m_pGunsight = &gunsight;
    m_nRevision = gunsight.GetRevision();
}

void CPickIndex::Build(const CGunsight& gunsight)
{
    Clear();
    const std::vector<CLine>& lines = gunsight.Lines();
    // When a sample of the segments is nearly all distinct, the tables are made for every
    // segment at once: growing them walks all that is there again, each time.
    std::size_t nSlots = 1024;
    constexpr std::size_t kSample = 4096;
    if (lines.size() >= 4 * kSample) {
        std::vector<CLine> sample;
        sample.reserve(kSample);
        for (std::size_t k = 0; k < kSample; ++k)
            sample.push_back(lines[k * (lines.size() / kSample)]);
        const auto less = [](const CLine& a, const CLine& b) {
            return std::tie(a.m_x1, a.m_y1, a.m_x2, a.m_y2) < std::tie(b.m_x1, b.m_y1, b.m_x2, b.m_y2);
        };
        std::sort(sample.begin(), sample.end(), less);
        const std::size_t nDistinct = std::size_t(std::unique(sample.begin(), sample.end()) - sample.begin());
        if (10 * nDistinct >= 9 * kSample) {
            while (nSlots < 2 * lines.size())
                nSlots *= 2;
            m_entries.reserve(lines.size());
        }
    }
    m_values.assign(nSlots, CValueSlot());
    m_cells.assign(nSlots, CCell());
    // The tables are far larger than the caches when the values are many: the slots a few
    // segments ahead are asked for early, so that their misses overlap.
    constexpr std::size_t kAhead = 8, kCachedSlots = std::size_t(1) << 15;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (m_values.size() > kCachedSlots && i + kAhead < lines.size()) {
            const CLine& ahead = lines[i + kAhead];
            __builtin_prefetch(&m_values[HashLine(ahead) & (m_values.size() - 1)]);
            int nLevel = 0;
            __builtin_prefetch(&m_cells[Mix(CellOf(ahead, nLevel)) & (m_cells.size() - 1)]);
        }
        CEntry& entry = m_entries[std::size_t(Add(lines[i]))];
        if (entry.m_nCount == 1)
            entry.m_nPlace = int(i);
    }
    m_bBuilt = true;
}

bool CPickIndex::ApplyEdits(const CGunsight& gunsight)
{
    std::vector<const CGunsight::CLineEdit*> chain;
    if (!gunsight.LineEditsSince(m_nRevision, chain))
        return false;
    for (const CGunsight::CLineEdit* pEdit : chain) {
        for (const CLine& line : pEdit->m_removed)
            if (!Remove(line))
                return false;
        for (const CLine& line : pEdit->m_added)
            Add(line);
    }
    return m_nSegments == gunsight.GetLineCount();
}

std::size_t CPickIndex::ValueSlot(const CLine& line, std::uint64_t nHash) const
{
    const std::size_t nMask = m_values.size() - 1;
    const std::uint32_t nTag = std::uint32_t(nHash >> 32);
    for (std::size_t k = nHash & nMask;; k = (k + 1) & nMask) {
        const CValueSlot& slot = m_values[k];
        if (slot.m_nEntry < 0 || (slot.m_nTag == nTag && m_entries[std::size_t(slot.m_nEntry)].m_line == line))
            return k;
    }
}

int CPickIndex::Find(const CLine& line) const { return m_values[ValueSlot(line, HashLine(line))].m_nEntry; }

int CPickIndex::Add(const CLine& line)
{
    const std::uint64_t nHash = HashLine(line);
    std::size_t k = ValueSlot(line, nHash);
    int nEntry = m_values[k].m_nEntry;
    if (nEntry < 0) {
        if (2 * (m_entries.size() + 1) > m_values.size()) {
            GrowValues();
            k = ValueSlot(line, nHash);
        }
        nEntry = int(m_entries.size());
        m_entries.push_back({line, 0, -1});
        m_values[k] = {nEntry, std::uint32_t(nHash >> 32)};
        Link(nEntry);
    }
    if (m_entries[std::size_t(nEntry)].m_nCount++ == 0)
        ++m_nLive;
    ++m_nSegments;
    return nEntry;
}

int CPickIndex::FirstPlace(const std::vector<CLine>& values)
{
    if (!m_pGunsight)
        return -1;
    const std::vector<CLine>& lines = m_pGunsight->Lines();
    const auto holds = [&](int nPlace, const CLine& value) {
        return nPlace >= 0 && std::size_t(nPlace) < lines.size() && lines[std::size_t(nPlace)] == value;
    };
    // The values there once whose noted place still holds them: the least of those places
    // bounds the walk for the others.
    int nFound = -1;
    bool bAllPlaced = true;
    for (const CLine& value : values) {
        const int nEntry = Find(value);
        if (nEntry < 0)
            continue;
        const CEntry& entry = m_entries[std::size_t(nEntry)];
        if (entry.m_nCount == 1 && holds(entry.m_nPlace, value)) {
            if (nFound < 0 || entry.m_nPlace < nFound)
                nFound = entry.m_nPlace;
        } else {
            bAllPlaced = false;
        }
    }
    if (bAllPlaced)
        return nFound;
    const std::size_t nEnd = nFound >= 0 ? std::size_t(nFound) : lines.size();
    for (std::size_t i = 0; i < nEnd; ++i)
        if (std::find(values.begin(), values.end(), lines[i]) != values.end()) {
            m_entries[std::size_t(Find(lines[i]))].m_nPlace = int(i);
            return int(i);
        }
    return nFound;
}

bool CPickIndex::Remove(const CLine& line)
{
    const int nEntry = Find(line);
    if (nEntry < 0 || m_entries[std::size_t(nEntry)].m_nCount == 0)
        return false;
    if (--m_entries[std::size_t(nEntry)].m_nCount == 0)
        --m_nLive;
    --m_nSegments;
    return true;
}

void CPickIndex::GrowValues()
{
    m_values.assign(2 * m_values.size(), CValueSlot());
    const std::size_t nMask = m_values.size() - 1;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const std::uint64_t nHash = HashLine(m_entries[i].m_line);
        std::size_t k = nHash & nMask;
        while (m_values[k].m_nEntry >= 0)
            k = (k + 1) & nMask;
        m_values[k] = {int(i), std::uint32_t(nHash >> 32)};
    }
}

std::size_t CPickIndex::CellSlot(std::uint64_t nKey) const
{
    const std::size_t nMask = m_cells.size() - 1;
    std::size_t k = Mix(nKey) & nMask;
    while (m_cells[k].m_nKey != nKey && m_cells[k].m_nKey != kNoCell)
        k = (k + 1) & nMask;
    return k;
}

void CPickIndex::GrowCells()
{
    std::vector<CCell> old(2 * m_cells.size());
    old.swap(m_cells);
    for (const CCell& cell : old)
        if (cell.m_nKey != kNoCell)
            m_cells[CellSlot(cell.m_nKey)] = cell;
}

std::uint64_t CPickIndex::CellOf(const CLine& line, int& nLevel)
{
    const std::uint64_t ax = Drawn(line.m_x1), bx = Drawn(line.m_x2);
    const std::uint64_t ay = Drawn(line.m_y1), by = Drawn(line.m_y2);
    const std::uint64_t x0 = std::min(ax, bx), x1 = std::max(ax, bx);
    const std::uint64_t y0 = std::min(ay, by), y1 = std::max(ay, by);
    nLevel = kMinLevel;
    while (nLevel < kTopLevel && ((x1 >> nLevel) - (x0 >> nLevel) > 1 || (y1 >> nLevel) - (y0 >> nLevel) > 1))
        ++nLevel;
    return CellKey(nLevel, x0 >> nLevel, y0 >> nLevel);
}

void CPickIndex::Link(int nEntry)
{
    CEntry& entry = m_entries[std::size_t(nEntry)];
    int nLevel = 0;
    const std::uint64_t nKey = CellOf(entry.m_line, nLevel);
    std::size_t k = CellSlot(nKey);
    if (m_cells[k].m_nKey == kNoCell) {
        if (2 * (m_nCells + 1) > m_cells.size()) {
            GrowCells();
            k = CellSlot(nKey);
        }
        m_cells[k].m_nKey = nKey;
        ++m_nCells;
    }
    entry.m_nNext = m_cells[k].m_nHead;
    m_cells[k].m_nHead = nEntry;
    ++m_nLevels[nLevel];
}

void CPickIndex::Near(double ux, double uy, double r, std::vector<CLine>& near) const
{
    if (m_nLive == 0)
        return;
    std::uint64_t xLo = 0, xHi = 0, yLo = 0, yHi = 0;
    Span(ux, r, xLo, xHi);
    Span(uy, r, yLo, yHi);
    // A reach of many cells at the lowest level: every value, rather than every cell.
    constexpr std::uint64_t kWide = std::uint64_t(64) << kMinLevel;
    if (xHi - xLo > kWide || yHi - yLo > kWide) {
        for (const CEntry& entry : m_entries)
            if (entry.m_nCount > 0)
                near.push_back(entry.m_line);
        return;
    }
    // A value whose drawn box reaches the span has the cell of its lower corner at most one
    // before the span's first cell: its box spans at most two cells either way.
    for (int nLevel = kMinLevel; nLevel <= kTopLevel; ++nLevel) {
        if (m_nLevels[nLevel] == 0)
            continue;
        const std::uint64_t cx0 = xLo >> nLevel, cy0 = yLo >> nLevel;
        for (std::uint64_t cx = cx0 > 0 ? cx0 - 1 : 0; cx <= xHi >> nLevel; ++cx)
            for (std::uint64_t cy = cy0 > 0 ? cy0 - 1 : 0; cy <= yHi >> nLevel; ++cy) {
                const CCell& cell = m_cells[CellSlot(CellKey(nLevel, cx, cy))];
                for (int e = cell.m_nKey == kNoCell ? -1 : cell.m_nHead; e >= 0;) {
                    const CEntry& entry = m_entries[std::size_t(e)];
                    if (entry.m_nCount > 0)
                        near.push_back(entry.m_line);
                    e = entry.m_nNext;
                }
            }
    }
}
