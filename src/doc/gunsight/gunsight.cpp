/*
 * Holds the segments and circles of a gunsight in memory and carries out edits on them. The calls
 * that insert, remove or replace at given places touch the gunsight first, change the list, then
 * pass the recorder a step with what is needed to reverse the change. Small segment edits are also
 * kept by revision, so a reader that knows an older revision can catch up without going through
 * the whole list. Circles are worked out in screen pixels and stored in gunsight units.
 */
#include "gunsight.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Sorting comes first because unique only drops neighbours. With a count of 5, {4, 2, 2, -1, 9}
// becomes {2, 4}.
void NormalisePlaces(std::vector<int>& indices, int nCount)
{
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    indices.erase(std::remove_if(indices.begin(), indices.end(), [nCount](int i) { return i < 0 || i >= nCount; }),
                  indices.end());
}

// Takes over content only: the recorder and the kept line edits of the target stay its own.
CGunsight& CGunsight::operator=(const CGunsight& other)
{
    if (this != &other) {
        m_lines = other.m_lines;
        m_circles = other.m_circles;
        m_nCircleCount = other.m_nCircleCount;
        Touch();
    }
    return *this;
}

CGunsight::CGunsight(CGunsight&& other) noexcept
    : m_lines(std::move(other.m_lines)), m_circles(std::move(other.m_circles)), m_nCircleCount(other.m_nCircleCount)
{
    // The source has lost its lists, so its content has changed as well.
    other.Touch();
}

CGunsight& CGunsight::operator=(CGunsight&& other) noexcept
{
    if (this != &other) {
        m_lines = std::move(other.m_lines);
        m_circles = std::move(other.m_circles);
        m_nCircleCount = other.m_nCircleCount;
        Touch();
        other.Touch();
    }
    return *this;
}

CLine* CGunsight::GetLine(int nIndex)
{
    // The caller may write through the pointer, so the gunsight counts as changed even if nothing
    // is written or the index is out of range. Such a write reaches neither the recorder nor the
    // kept line edits. Inserting or removing segments can leave the pointer dangling.
    Touch();
    return nIndex >= 0 && nIndex < GetLineCount() ? &m_lines[std::size_t(nIndex)] : nullptr;
}

const CLine* CGunsight::GetLine(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetLineCount() ? &m_lines[std::size_t(nIndex)] : nullptr;
}

CCircle* CGunsight::GetCircle(int nIndex)
{
    Touch();
    return nIndex >= 0 && nIndex < GetCircleCount() ? &m_circles[std::size_t(nIndex)] : nullptr;
}

const CCircle* CGunsight::GetCircle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCircleCount() ? &m_circles[std::size_t(nIndex)] : nullptr;
}

void CGunsight::Note(CGunsightStep&& step)
{
    if (m_pRecorder)
        m_pRecorder->Note(std::move(step));
}

void CGunsight::NoteLineEdit(std::vector<CLine> removed, std::vector<CLine> added)
{
    // An edit too large to keep leaves a gap in the revisions, which LineEditsSince reports as
    // false.
    if (removed.size() + added.size() > kLineEditSegments)
        return;
    // Stamped with the current revision, so callers must Touch before they come here.
    m_lineEdits.push_back({m_nRevision, std::move(removed), std::move(added)});
    if (m_lineEdits.size() > kLineEditsKept)
        m_lineEdits.pop_front();
}

// Collects the edits that lead from nFrom to the current revision, without a gap. From 5 to 7,
// kept edits 4, 6 and 7 give 6 and 7; with 6 missing the result is false and the list empty. The
// pointers refer to the kept edits themselves, so use them before the next change to the gunsight.
bool CGunsight::LineEditsSince(std::uint64_t nFrom, std::vector<const CLineEdit*>& edits) const
{
    edits.clear();
    std::uint64_t nRevision = nFrom;
    for (const CLineEdit& edit : m_lineEdits) {
        if (edit.m_nRevision <= nRevision)
            continue;
        if (edit.m_nRevision != nRevision + 1)
            break;
        nRevision = edit.m_nRevision;
        edits.push_back(&edit);
    }
    if (nRevision == m_nRevision)
        return true;
    edits.clear();
    return false;
}

// Places are those the segments have in the finished list, in ascending order when there are
// several. Inserting x and y at {1, 3} into a, b, c gives a, x, b, y, c, which is how the places
// and segments of a linesRemoved step go back in. The longer of the two vectors is cut to the
// length of the other.
void CGunsight::InsertLinesAt(std::vector<int> indices, std::vector<CLine> lines)
{
    Touch();
    indices.resize(std::min(indices.size(), lines.size()));
    lines.resize(indices.size());
    if (indices.empty())
        return;
    if (indices.size() == 1) {
        const int i = std::clamp(indices[0], 0, GetLineCount());
        m_lines.insert(m_lines.begin() + i, lines[0]);
        indices[0] = i;
    } else {
        // One merge for many places, so that putting back thousands of removed segments costs
        // one pass over the list.
        std::vector<CLine> merged;
        merged.reserve(m_lines.size() + lines.size());
        std::size_t nOld = 0;
        std::size_t j = 0;
        while (nOld < m_lines.size() || j < lines.size()) {
            if (j < lines.size() && (nOld == m_lines.size() || std::size_t(indices[j]) <= merged.size())) {
                // A place past the end becomes the place actually used, so the step names where
                // the segment really is.
                indices[j] = int(merged.size());
                merged.push_back(lines[j++]);
            } else {
                merged.push_back(m_lines[nOld++]);
            }
        }
        m_lines.swap(merged);
    }
    NoteLineEdit({}, lines);
    CGunsightStep step;
    step.m_kind = CGunsightStep::linesInserted;
    step.m_indices = std::move(indices);
    Note(std::move(step));
}

void CGunsight::RemoveLinesAt(std::vector<int> indices)
{
    Touch();
    NormalisePlaces(indices, GetLineCount());
    if (indices.empty())
        return;
    CGunsightStep step;
    step.m_kind = CGunsightStep::linesRemoved;
    step.m_lines.reserve(indices.size());
    if (indices.size() == 1) {
        step.m_lines.push_back(m_lines[std::size_t(indices[0])]);
        m_lines.erase(m_lines.begin() + indices[0]);
    } else {
        // One pass closes the gaps in place; j only moves forward, which relies on the places
        // being sorted and distinct.
        std::size_t nKept = 0;
        std::size_t j = 0;
        for (std::size_t i = 0; i < m_lines.size(); ++i) {
            if (j < indices.size() && std::size_t(indices[j]) == i) {
                step.m_lines.push_back(m_lines[i]);
                ++j;
            } else {
                m_lines[nKept++] = m_lines[i];
            }
        }
        m_lines.resize(nKept);
    }
    NoteLineEdit(step.m_lines, {});
    step.m_indices = std::move(indices);
    Note(std::move(step));
}

void CGunsight::ReplaceLinesAt(std::vector<int> indices, std::vector<CLine> lines)
{
    Touch();
    indices.resize(std::min(indices.size(), lines.size()));
    lines.resize(indices.size());
    if (indices.empty())
        return;
    // In place, keeping what was there: the step holds the old values, the list the new.
    const std::size_t nCount = m_lines.size();
    std::size_t nKept = 0;
    for (std::size_t k = 0; k < indices.size(); ++k) {
        const int i = indices[k];
        if (i < 0 || std::size_t(i) >= nCount)
            continue;
        // After the swap, lines holds the old segments, which the step needs to reverse the
        // replacement.
        std::swap(m_lines[std::size_t(i)], lines[k]);
        // Places outside the list close up; the rest stay where they are.
        if (nKept != k) {
            indices[nKept] = i;
            lines[nKept] = lines[k];
        }
        ++nKept;
    }
    indices.resize(nKept);
    lines.resize(nKept);
    // Spares copying a large batch that NoteLineEdit would drop anyway, since it counts the old
    // and new segments together.
    if (indices.size() <= kLineEditSegments) {
        std::vector<CLine> added;
        added.reserve(indices.size());
        for (const int i : indices)
            added.push_back(m_lines[std::size_t(i)]);
        NoteLineEdit(lines, std::move(added));
    }
    CGunsightStep step;
    step.m_kind = CGunsightStep::linesReplaced;
    step.m_indices = std::move(indices);
    step.m_lines = std::move(lines);
    Note(std::move(step));
}

void CGunsight::InsertCircleAt(int nIndex, CCircle circle)
{
    Touch();
    // The step has to carry the clamped place, as that is where the circle ends up.
    nIndex = std::clamp(nIndex, 0, GetCircleCount());
    m_circles.insert(m_circles.begin() + nIndex, std::move(circle));
    CGunsightStep step;
    step.m_kind = CGunsightStep::circleInserted;
    step.m_nCircle = nIndex;
    Note(std::move(step));
}

void CGunsight::RemoveCircleAt(int nIndex)
{
    Touch();
    if (!GetCircle(nIndex))
        return;
    CGunsightStep step;
    step.m_kind = CGunsightStep::circleRemoved;
    step.m_nCircle = nIndex;
    // The whole circle moves into the step, ticks included, so it can be put back without being
    // computed again.
    step.m_circle = std::move(m_circles[std::size_t(nIndex)]);
    m_circles.erase(m_circles.begin() + nIndex);
    Note(std::move(step));
}

void CGunsight::AddLines(const std::vector<CLine>& lines)
{
    for (const CLine& line : lines)
        AddLine(line);
}

namespace {
// Slightly below pi / 180; the ticks of every gunsight made so far depend on this exact value.
constexpr double K = 3.1415926535 / 180;

// Arithmetic as on 32-bit ints, without undefined overflow for far-out input.
int Wrap(std::int64_t n) { return static_cast<int>(static_cast<std::uint32_t>(n)); }
// Drops the fraction towards zero, so -2.7 gives -2. Going through 64 bits keeps a centre plus
// radius beyond the int range defined.
int TruncToInt(double d) { return Wrap(static_cast<std::int64_t>(d)); }

int ClampToInt(std::int64_t n)
{
    return int(std::clamp<std::int64_t>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void CGunsight::AddCircle(int px, int py, int nRadius, int nZoom, int nOriginX, int nOriginY)
{
    // Callers pass 1 to 5; anything else must not divide by zero.
    const std::int64_t nZ = std::clamp(nZoom, 1, 5);
    // Division truncates towards zero: with origin 400 and zoom 2, pixels 407 and 393 give 3 and
    // -3. The y conversion is reversed because pixels count downwards and units upwards.
    const auto toUnitX = [&](int nPixel) { return Wrap((std::int64_t(nPixel) - nOriginX) / nZ); };
    const auto toUnitY = [&](int nPixel) { return Wrap((std::int64_t(nOriginY) - nPixel) / nZ); };

    // Numbering restarts only once no circle is left; removing one of several does not free its
    // number.
    if (GetCircleCount() == 0)
        m_nCircleCount = 0;
    const int cx = toUnitX(px);
    const int cy = toUnitY(py);
    ++m_nCircleCount;
    const int r = Wrap(nRadius / nZ);

    CCircle circle(m_nCircleCount, cx, cy, r);
    const double R = nRadius;
    // A tick is 3 pixels long before conversion, so its length in units depends on the zoom:
    // radius 90 at zoom 3 runs from 30 to 29 units, at zoom 1 from 90 to 87.
    const double Rin = R - 3.0;
    const double A = px;
    const double B = py;
    circle.ReserveTicks(36);
    // Multiples of 10 are exact in a double, so this gives exactly 36 ticks.
    for (double theta = 0.0; theta < 360.0; theta += 10.0) {
        const double phi = theta * K;
        const double dCos = std::cos(phi);
        const double dSin = std::sin(phi);
        const int ox = TruncToInt(A + R * dCos);
        const int oy = TruncToInt(B + R * dSin);
        const int ix = TruncToInt(A + Rin * dCos);
        const int iy = TruncToInt(B + Rin * dSin);
        const int x1 = toUnitX(ox);
        const int y1 = toUnitY(oy);
        int x2 = toUnitX(ix);
        const int y2 = toUnitY(iy);
        // Keeps the two ends from sharing an x, as they would at 90 degrees; the inner end moves
        // one unit left.
        if (x1 == x2)
            x2 = Wrap(std::int64_t(x2) - 1);
        circle.AddTick(x1, y1, x2, y2);
    }
    InsertCircleAt(GetCircleCount(), std::move(circle));
}

// Adds the segment itself first, then its images, and returns how many were added, the original
// included.
int CGunsight::AddMirrored(const CLine& line, EMirror mode)
{
    std::vector<CLine> lines = MirrorImages(line, mode);
    lines.insert(lines.begin(), line);
    AddLines(lines);
    return int(lines.size());
}

bool CGunsight::AddRing(const CRing& ring, int nOriginX, int nOriginY)
{
    if (ring.m_nStyle == CRing::ticks) {
        // Units become pixels here so that AddCircle's division gives them back: origin 400, zoom
        // 2 and x 5 make pixel 410, and (410 - 400) / 2 is 5. The zoom is clamped to the same
        // range as there, or the two would not cancel out.
        const std::int64_t z = std::clamp(ring.m_nTickZoom, 1, 5);
        AddCircle(ClampToInt(nOriginX + z * ring.m_x), ClampToInt(nOriginY - z * ring.m_y), ClampToInt(z * ring.m_r),
                  int(z), nOriginX, nOriginY);
        return true;
    }
    const std::vector<CLine> lines = SolidRingSegments(ring.m_x, ring.m_y, ring.m_r);
    AddLines(lines);
    return !lines.empty();
}

int CGunsight::RemoveLines(std::vector<int> indices)
{
    // Normalised before counting, so duplicates and places outside the list are not reported as
    // removed. With nothing left, the gunsight is not even touched.
    NormalisePlaces(indices, GetLineCount());
    const int nRemoved = int(indices.size());
    if (nRemoved > 0)
        RemoveLinesAt(std::move(indices));
    return nRemoved;
}

// Circles and their counter stay, and no step or line edit is noted.
void CGunsight::ClearLines()
{
    Touch();
    m_lines.clear();
    // Give the memory of a large gunsight back rather than keep it for the next one.
    m_lines.shrink_to_fit();
}

void CGunsight::Squeeze()
{
    // Reallocates only when the spare room is worth a copy: 800 segments may keep room for 164
    // more. The content stays the same, so there is no Touch, but pointers from GetLine may no
    // longer hold.
    if (m_lines.capacity() - m_lines.size() > m_lines.size() / 8 + 64)
        m_lines.shrink_to_fit();
}
