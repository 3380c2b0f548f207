// The designer's selection of many and the commands on it: delete, move, duplicate, rotate,
// scale, mirror, Repeat Around Centre, the dot and the arc, copy and paste as text. Each command
// is one change for Undo, named as the Edit menu shows it; choosing is no change.

#include "editor.h"

#include "cliptext.h"
#include "gstformat.h"
#include "marks.h"
#include "transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Keeps the selection through the changes of one command.
class CKeepSelection {
public:
    explicit CKeepSelection(bool& bKeep) : m_bKeep(bKeep), m_bWas(bKeep) { m_bKeep = true; }
    // Puts back the earlier value, not plain false, so that a keeper inside another does not end
    // the outer one's effect.
    ~CKeepSelection() { m_bKeep = m_bWas; }

private:
    bool& m_bKeep;
    bool m_bWas;
};

// A point as a segment of no length, so that a circle's centre can pass through the same functions
// as its ticks.
CLine PointLine(int x, int y) { return {x, y, x, y}; }

// The circle rebuilt with new ticks and radius under its old number. The centre is read from the
// first end of the segment that PointLine made and the caller transformed.
CCircle CircleThrough(const CCircle& circle, const std::vector<CLine>& ticks, const CLine& centre, int r)
{
    CCircle through(circle.GetNumber(), centre.m_x1, centre.m_y1, r);
    through.m_ticks = ticks;
    return through;
}

int ScaledRadius(int r, int nNum, int nDen)
{
    // In double, as r * nNum may pass the range of int; the clamp comes before the conversion
    // because converting a double outside that range is undefined. Halves round away from zero: 5
    // scaled by 1/2 is 2.5 and gives 3.
    const double d = std::round(double(r) * double(nNum) / double(nDen));
    return int(std::clamp(d, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}
}  // namespace

void CGunsightEditor::SetSelection(CSelection selection)
{
    // Places are ascending, so everything from the first one at or past the count can be cut in
    // one go: of 1, 4 and 7 with five segments, 1 and 4 stay.
    std::vector<int> lines = selection.GetLines();
    lines.erase(std::lower_bound(lines.begin(), lines.end(), GetLineCount()), lines.end());
    std::vector<int> circles = selection.GetCircles();
    circles.erase(std::lower_bound(circles.begin(), circles.end(), GetCircleCount()), circles.end());
    selection.SetLines(std::move(lines));
    selection.SetCircles(std::move(circles));
    // Compared after the cut, so a selection that differs only in places outside the lists causes
    // no repaint.
    if (selection == m_selection)
        return;
    m_selection = std::move(selection);
    NoteRepaint(hintSelectionMany);
}

void CGunsightEditor::SelectAll()
{
    // Places are ascending and distinct, so as many as there are segments are all of them.
    if (m_selection.GetLines().size() == std::size_t(GetLineCount()) &&
        m_selection.GetCircles().size() == std::size_t(GetCircleCount()))
        return;
    m_selection.SetAll(GetLineCount(), GetCircleCount());
    NoteRepaint(hintSelectionMany);
}

void CGunsightEditor::SelectNone() { SetSelection({}); }

void CGunsightEditor::SelectBox(const CUnitBox& box, bool bAdd)
{
    std::vector<int> circles;
    // A circle is judged by its ticks alone; its centre and radius play no part.
    for (int i = 0; i < GetCircleCount(); ++i)
        if (AllInBox(m_gunsight.Circles()[std::size_t(i)].m_ticks, box))
            circles.push_back(i);
    if (bAdd) {
        // Worked out on a copy, so that SetSelection can compare it with the present choice and
        // repaint only on a difference.
        CSelection chosen = m_selection;
        chosen.AddLines(LinesInBox(m_gunsight.Lines(), box));
        chosen.AddCircles(circles);
        SetSelection(std::move(chosen));
        return;
    }
    // The places come ascending and within the lists: nothing to sort or check.
    std::vector<int> lines = LinesInBox(m_gunsight.Lines(), box);
    if (lines == m_selection.GetLines() && circles == m_selection.GetCircles())
        return;
    m_selection.SetSortedLines(std::move(lines));
    m_selection.SetSortedCircles(std::move(circles));
    NoteRepaint(hintSelectionMany);
}

void CGunsightEditor::SelectConnected(int nLine, bool bAdd)
{
    CSelection chosen = bAdd ? m_selection : CSelection();
    chosen.AddLines(ConnectedLines(m_gunsight.Lines(), nLine));
    SetSelection(std::move(chosen));
}

void CGunsightEditor::SelectToggleLine(int nLine)
{
    if (nLine < 0 || nLine >= GetLineCount())
        return;
    CSelection chosen = m_selection;
    chosen.ToggleLine(nLine);
    SetSelection(std::move(chosen));
}

void CGunsightEditor::SelectToggleCircle(int nCircle)
{
    if (nCircle < 0 || nCircle >= GetCircleCount())
        return;
    CSelection chosen = m_selection;
    chosen.ToggleCircle(nCircle);
    SetSelection(std::move(chosen));
}

void CGunsightEditor::FitSelection()
{
    // Places beyond the lists, had a change outside the commands left any, choose nothing.
    const auto fit = [](const std::vector<int>& places, int nCount) {
        std::vector<int> kept = places;
        kept.erase(std::lower_bound(kept.begin(), kept.end(), nCount), kept.end());
        return kept;
    };
    // The last place is the largest, so one comparison tells whether anything has to go. No
    // repaint is sent; the commands call this first because they index the lists with these places
    // unchecked.
    if (!m_selection.GetLines().empty() && m_selection.GetLines().back() >= GetLineCount())
        m_selection.SetSortedLines(fit(m_selection.GetLines(), GetLineCount()));
    if (!m_selection.GetCircles().empty() && m_selection.GetCircles().back() >= GetCircleCount())
        m_selection.SetSortedCircles(fit(m_selection.GetCircles(), GetCircleCount()));
}

// Chosen segments come first, then the ticks circle by circle. Places past the lists are skipped
// here, so callers need not run FitSelection first.
std::vector<CLine> CGunsightEditor::GetSelectedLines() const
{
    std::vector<CLine> lines;
    lines.reserve(m_selection.GetLines().size());
    for (int i : m_selection.GetLines())
        if (i < GetLineCount())
            lines.push_back(m_gunsight.Lines()[std::size_t(i)]);
    for (int i : m_selection.GetCircles())
        if (i < GetCircleCount()) {
            const auto& ticks = m_gunsight.Circles()[std::size_t(i)].m_ticks;
            lines.insert(lines.end(), ticks.begin(), ticks.end());
        }
    return lines;
}

bool CGunsightEditor::DeleteSelection(std::string_view name)
{
    FitSelection();
    if (m_selection.IsEmpty())
        return false;
    // A copy, because no CKeepSelection is held here and the removals may empty m_selection while
    // its places are still needed.
    const CSelection chosen = m_selection;
    {
        CChangeGroup group(*this, name);
        DeleteLines(chosen.GetLines());
        const std::vector<int>& circles = chosen.GetCircles();
        // From the highest place down: with 1 and 3 chosen, removing 3 first leaves 1 where it
        // was, while the other order would shift 3 to 2.
        for (auto it = circles.rbegin(); it != circles.rend(); ++it)
            m_gunsight.RemoveCircleAt(*it);
        // DeleteLines marks the gunsight modified only when it removed segments, so a choice of
        // circles alone depends on this call.
        NoteModified(true);
    }
    m_selection.Clear();
    NoteRepaint(0);
    return true;
}

// Runs every chosen segment and circle through f without changing its place in the lists, so the
// selection still names the same marks afterwards. Circles also pass their centre through f and
// their radius through fRadius.
template <class F, class R>
bool CGunsightEditor::TransformSelection(std::string_view name, F f, R fRadius)
{
    FitSelection();
    if (m_selection.IsEmpty())
        return false;
    // Raised before the first change, since the loop below walks m_selection itself while the
    // gunsight changes. It is declared outside the group's scope, so it still holds when the
    // change is closed.
    CKeepSelection keep(m_bKeepSelection);
    {
        CChangeGroup group(*this, name);
        m_gunsight.TransformLinesAt(m_selection.GetLines(), f);
        for (int i : m_selection.GetCircles()) {
            const CCircle& circle = m_gunsight.Circles()[std::size_t(i)];
            std::vector<CLine> ticks;
            ticks.reserve(circle.m_ticks.size());
            for (const CLine& tick : circle.m_ticks)
                ticks.push_back(f(tick));
            // The replacement must be complete before RemoveCircleAt, as circle refers into the
            // list that call changes.
            CCircle moved = CircleThrough(circle, ticks, f(PointLine(circle.GetX(), circle.GetY())),
                                          fRadius(circle.GetR()));
            m_gunsight.RemoveCircleAt(i);
            // Back at the same place, so the later places in the loop still fit.
            m_gunsight.InsertCircleAt(i, std::move(moved));
        }
        NoteModified(true);
    }
    NoteRepaint(0);
    return true;
}

bool CGunsightEditor::MoveSelection(int dx, int dy)
{
    return TransformSelection(
        "Move", [dx, dy](const CLine& l) { return Move(l, dx, dy); }, [](int r) { return r; });
}

bool CGunsightEditor::RotateSelection(int nDegrees, bool bAboutCentre)
{
    // The centre is kept doubled so that halves stay whole numbers: an extent from 0 to 5 has its
    // centre at 2.5, held as 5. Both stay 0 when no centre is asked for, which selects the plain
    // Rotate below.
    std::int64_t nTwiceX = 0, nTwiceY = 0;
    if (bAboutCentre)
        DrawnCentre(GetSelectedLines(), nTwiceX, nTwiceY);
    return TransformSelection(
        "Rotate",
        [=](const CLine& l) {
            return nTwiceX == 0 && nTwiceY == 0 ? Rotate(l, nDegrees) : RotateAbout(l, nDegrees, nTwiceX, nTwiceY);
        },
        [](int r) { return r; });
}

bool CGunsightEditor::ScaleSelection(int nNum, int nDen)
{
    // Refused before a change is opened, so a zero divisor never reaches ScaledRadius and Undo
    // gains no step.
    if (nDen < 1 || nNum == 0)
        return false;
    return TransformSelection(
        "Scale", [=](const CLine& l) { return Scale(l, nNum, nDen); },
        [=](int r) { return ScaledRadius(r, nNum, nDen); });
}

// The common end of the commands that add marks: it appends everything as one change, then
// replaces the selection with just the new places. Callers that want the originals chosen too must
// add them back afterwards.
void CGunsightEditor::AppendChosen(std::string_view name, std::vector<CLine> lines, std::vector<CCircle> circles)
{
    if (lines.empty() && circles.empty())
        return;
    CKeepSelection keep(m_bKeepSelection);
    // The counts before the change are also the places of the first new segment and circle.
    const int nFirstLine = GetLineCount();
    const int nFirstCircle = GetCircleCount();
    // Must be read before the insertion, while a selection equal to the count still means none:
    // with 5 segments it is 5, and after adding 2 it has to become 7.
    const bool bNoneSelected = m_nSelLine == nFirstLine;
    {
        CChangeGroup group(*this, name);
        // One place for each segment, following on from the list's end: three added to five go to
        // 5, 6 and 7.
        std::vector<int> places(lines.size());
        for (std::size_t k = 0; k < places.size(); ++k)
            places[k] = nFirstLine + int(k);
        m_gunsight.InsertLinesAt(std::move(places), std::move(lines));
        // The count is read again for each circle, so each lands behind the one before and their
        // order is kept.
        for (CCircle& circle : circles)
            m_gunsight.InsertCircleAt(GetCircleCount(), std::move(circle));
        // Left alone when only segments came in.
        if (GetCircleCount() > nFirstCircle)
            m_gunsight.SetCircleCounter(GetCircleCount());
        // The panel stays ready for a new segment when it was.
        if (bNoneSelected)
            m_nSelLine = GetLineCount();
        NoteModified(true);
    }
    // Built from how far the lists grew, so it holds exactly what went in.
    CSelection chosen;
    std::vector<int> newLines(std::size_t(GetLineCount() - nFirstLine));
    for (std::size_t k = 0; k < newLines.size(); ++k)
        newLines[k] = nFirstLine + int(k);
    std::vector<int> newCircles(std::size_t(GetCircleCount() - nFirstCircle));
    for (std::size_t k = 0; k < newCircles.size(); ++k)
        newCircles[k] = nFirstCircle + int(k);
    chosen.SetLines(std::move(newLines));
    chosen.SetCircles(std::move(newCircles));
    m_selection = std::move(chosen);
    NoteRepaint(0);
}

bool CGunsightEditor::DuplicateSelection(int dx, int dy)
{
    FitSelection();
    if (m_selection.IsEmpty())
        return false;
    // All copies are made before AppendChosen touches the lists, so the references into them stay
    // good while they are read.
    std::vector<CLine> lines;
    for (int i : m_selection.GetLines())
        lines.push_back(Move(m_gunsight.Lines()[std::size_t(i)], dx, dy));
    std::vector<CCircle> circles;
    for (int i : m_selection.GetCircles()) {
        const CCircle& circle = m_gunsight.Circles()[std::size_t(i)];
        std::vector<CLine> ticks;
        for (const CLine& tick : circle.m_ticks)
            ticks.push_back(Move(tick, dx, dy));
        circles.push_back(
            CircleThrough(circle, ticks, Move(PointLine(circle.GetX(), circle.GetY()), dx, dy), circle.GetR()));
    }
    AppendChosen("Duplicate", std::move(lines), std::move(circles));
    return true;
}

bool CGunsightEditor::RepeatSelection(int n)
{
    FitSelection();
    if (m_selection.IsEmpty() || n < kRepeatMin || n > kRepeatMax)
        return false;
    // Kept because AppendChosen replaces m_selection with the copies.
    const CSelection original = m_selection;
    std::vector<CLine> chosen;
    for (int i : original.GetLines())
        chosen.push_back(m_gunsight.Lines()[std::size_t(i)]);
    std::vector<CLine> lines = RepeatAroundCentre(chosen, n);
    std::vector<CCircle> circles;
    // Copy by copy, then circle by circle: for n = 3 and circles A and B the order is A1, B1, A2,
    // B2. k starts at 1 because the original is already there.
    for (int k = 1; k < n; ++k)
        for (int i : original.GetCircles()) {
            const CCircle& circle = m_gunsight.Circles()[std::size_t(i)];
            const std::vector<CLine> ticks = RepeatAroundCentre(circle.m_ticks, n);
            const std::size_t nTicks = circle.m_ticks.size();
            // The copies' ticks lie one block after another, without the original's. With 36
            // ticks, copy 1 is 0 to 35 and copy 2 is 36 to 71.
            const std::vector<CLine> copy(ticks.begin() + long(std::size_t(k - 1) * nTicks),
                                          ticks.begin() + long(std::size_t(k) * nTicks));
            // A single point gives one entry for each copy, so copy k is at k - 1.
            const CLine centre = RepeatAroundCentre({PointLine(circle.GetX(), circle.GetY())}, n)[std::size_t(k - 1)];
            circles.push_back(CircleThrough(circle, copy, centre, circle.GetR()));
        }
    AppendChosen("Repeat Around Centre", std::move(lines), std::move(circles));
    // The whole ring stays chosen, the first copy with the rest.
    CSelection whole = m_selection;
    // The original places still hold, as AppendChosen adds only at the ends of the lists.
    whole.AddLines(original.GetLines());
    whole.AddCircles(original.GetCircles());
    m_selection = std::move(whole);
    NoteRepaint(hintSelectionMany);
    return true;
}

bool CGunsightEditor::MirrorSelection(EMirror mode)
{
    FitSelection();
    if (m_selection.IsEmpty())
        return false;
    const CSelection original = m_selection;
    std::vector<CLine> images;
    for (int i : original.GetLines()) {
        const std::vector<CLine> more = MirrorImages(m_gunsight.Lines()[std::size_t(i)], mode);
        images.insert(images.end(), more.begin(), more.end());
    }
    // A circle's images are circles: every tick and the centre mirrored the same way.
    std::vector<CCircle> circles;
    const auto mirrorCircle = [&](const CCircle& circle, auto f) {
        std::vector<CLine> ticks;
        for (const CLine& tick : circle.m_ticks)
            ticks.push_back(f(tick));
        circles.push_back(CircleThrough(circle, ticks, f(PointLine(circle.GetX(), circle.GetY())), circle.GetR()));
    };
    for (int i : original.GetCircles()) {
        const CCircle& circle = m_gunsight.Circles()[std::size_t(i)];
        // leftRight and upDown give one image each; fourWays and eightWays both give three, the
        // third being mirrored both ways. Circles thus get no further images in eightWays.
        if (mode != EMirror::upDown)
            mirrorCircle(circle, MirrorLeftRight);
        if (mode != EMirror::leftRight)
            mirrorCircle(circle, MirrorUpDown);
        if (mode == EMirror::fourWays || mode == EMirror::eightWays)
            mirrorCircle(circle, [](const CLine& l) { return MirrorUpDown(MirrorLeftRight(l)); });
    }
    // Checked here because AppendChosen would return silently and leave the originals to be
    // reported as mirrored.
    if (images.empty() && circles.empty())
        return false;
    AppendChosen("Mirror", std::move(images), std::move(circles));
    CSelection whole = m_selection;
    whole.AddLines(original.GetLines());
    whole.AddCircles(original.GetCircles());
    m_selection = std::move(whole);
    NoteRepaint(hintSelectionMany);
    return true;
}

void CGunsightEditor::InsertDot(int x, int y) { AppendChosen("Insert Dot", {DotSegment(x, y)}, {}); }

bool CGunsightEditor::InsertArc(int x, int y, int r, int nFrom, int nTo)
{
    // Without segments nothing is appended, and the caller learns it from the result.
    std::vector<CLine> lines = SolidArcSegments(x, y, r, nFrom, nTo);
    if (lines.empty())
        return false;
    AppendChosen("Insert Arc", std::move(lines), {});
    return true;
}

// Ticks go out as plain segment lines, so a copied circle pastes back as segments and not as a
// circle.
std::string CGunsightEditor::CopySelection() const { return FormatClipText(GetSelectedLines()); }

bool CGunsightEditor::PasteText(std::string_view text, std::string_view name)
{
    CClipText clip = ParseClipText(text);
    switch (clip.m_kind) {
    case CClipText::none: return false;
    case CClipText::segments: AppendChosen(name, std::move(clip.m_lines), {}); return true;
    case CClipText::gunsight: {
        // Read into a gunsight of its own, so this one stays untouched until there is something to
        // add, and the addition is a single change.
        const CGunsight read = GunsightFromText(text);
        std::vector<CCircle> circles = read.Circles();
        // Pasted circles are renumbered to follow the count here: with 2 present, three pasted
        // become 3, 4 and 5. That agrees with AppendChosen, which sets the counter to the new
        // count, 5.
        int nNumber = GetCircleCount();
        for (CCircle& circle : circles)
            circle.m_nNumber = ++nNumber;
        // The look of the first two lines chose this case; the full reading may still yield
        // nothing.
        if (read.Lines().empty() && circles.empty())
            return false;
        AppendChosen(name, read.Lines(), std::move(circles));
        return true;
    }
    }
    return false;
}
