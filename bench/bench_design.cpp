// The designer's commands on a drawing of 1,000,000 segments, each through the document as the
// editor runs it, against a floor that does the same work on a plain vector of four ints a
// segment: choosing every segment (a vector of their places), choosing those inside a box (a
// pass that tests both ends), moving and turning the selection a quarter (each segment
// transformed by the same function, its old value and its place kept for Undo, every step kept
// as the history keeps them), and Undo and Redo of each (the kept values swapped back in). The
// history's bytes a step are reported too.

#include "ratio.h"

#include "doc/gunsight/transform.h"
#include "doc/kestrovadoc.h"

#include <numeric>
#include <vector>

namespace {
constexpr int kSegments = 1000000;

struct Seg {
    int x1, y1, x2, y2;
};

std::vector<CLine> Drawing()
{
    std::vector<CLine> lines;
    lines.reserve(kSegments);
    for (int i = 0; i < kSegments; ++i) {
        const int a = (i * 37) % 199 - 99;
        const int b = (i * 91) % 199 - 99;
        lines.emplace_back(a, b, -b, a / 2);
    }
    return lines;
}

std::vector<Seg> Plain(const std::vector<CLine>& lines)
{
    std::vector<Seg> segs;
    segs.reserve(lines.size());
    for (const CLine& l : lines)
        segs.push_back({l.m_x1, l.m_y1, l.m_x2, l.m_y2});
    return segs;
}

std::unique_ptr<CKestrovaDoc> MakeDoc()
{
    auto pDoc = std::make_unique<CKestrovaDoc>();
    pDoc->AddLines(Drawing());
    pDoc->SelectNone();
    return pDoc;
}

// What the floor keeps for Undo: the places and the values they held.
struct CFloorStep {
    std::vector<int> indices;
    std::vector<Seg> old;
};

template <class F>
CFloorStep FloorTransform(std::vector<Seg>& segs, const std::vector<int>& sel, F f)
{
    CFloorStep step;
    step.indices = sel;
    step.old.resize(sel.size());
    for (std::size_t k = 0; k < sel.size(); ++k) {
        Seg& s = segs[std::size_t(sel[k])];
        step.old[k] = s;
        const CLine t = f(CLine(s.x1, s.y1, s.x2, s.y2));
        s = {t.m_x1, t.m_y1, t.m_x2, t.m_y2};
    }
    return step;
}

void FloorSwap(std::vector<Seg>& segs, CFloorStep& step)
{
    for (std::size_t k = 0; k < step.indices.size(); ++k)
        std::swap(segs[std::size_t(step.indices[k])], step.old[k]);
}

const CUnitBox kBox = {-50, -50, 50, 50};

void SelectAll(benchmark::State& state)
{
    auto pDoc = MakeDoc();
    CRatio ratio;
    for (auto _ : state) {
        pDoc->SelectNone();
        std::vector<int> floor;
        const double dFloorNs = TimeNs([&] {
            floor.resize(kSegments);
            std::iota(floor.begin(), floor.end(), 0);
        });
        const double dNs = TimeNs([&] { pDoc->SelectAll(); });
        benchmark::DoNotOptimize(floor.data());
        ratio.Add(state, dNs, dFloorNs);
    }
    ratio.Report(state, "select all of 1,000,000 segments", 1.5);
}

void SelectBox(benchmark::State& state)
{
    auto pDoc = MakeDoc();
    const std::vector<Seg> segs = Plain(Drawing());
    CRatio ratio;
    std::size_t nChosen = 0;
    for (auto _ : state) {
        pDoc->SelectNone();
        std::vector<int> floor;
        const double dFloorNs = TimeNs([&] {
            const auto in = [](int x, int y) { return x >= -50 && x <= 50 && y >= -50 && y <= 50; };
            for (std::size_t i = 0; i < segs.size(); ++i)
                if (in(segs[i].x1, segs[i].y1) && in(segs[i].x2, segs[i].y2))
                    floor.push_back(int(i));
        });
        const double dNs = TimeNs([&] { pDoc->SelectBox(kBox, false); });
        nChosen = floor.size();
        ratio.Add(state, dNs, dFloorNs);
    }
    if (int(nChosen) != pDoc->GetSelection().GetCount())
        state.SkipWithError("the floor chose other segments");
    ratio.Report(state, "box select in 1,000,000 segments", 1.5);
}

// A transform of all 1,000,000 chosen, then its Undo and its Redo, each against the floor's.
template <class Op, class F>
void Transform(benchmark::State& state, const char* pszName, Op op, F f)
{
    auto pDoc = MakeDoc();
    pDoc->SelectAll();
    std::vector<Seg> segs = Plain(Drawing());
    std::vector<int> sel(kSegments);
    std::iota(sel.begin(), sel.end(), 0);
    CRatio doRatio, undoRatio, redoRatio;
    std::size_t nStepBytes = 0;
    // The floor keeps its steps as the history keeps its own, so that both hold on to memory.
    std::vector<CFloorStep> floorSteps;
    for (auto _ : state) {
        const std::size_t nBefore = pDoc->GetHistory().GetBytes();
        const double dFloorNs = TimeNs([&] { floorSteps.push_back(FloorTransform(segs, sel, f)); });
        const double dNs = TimeNs([&] { op(*pDoc); });
        nStepBytes = pDoc->GetHistory().GetBytes() - nBefore;
        doRatio.Add(state, dNs, dFloorNs);
        CFloorStep& step = floorSteps.back();
        const double dFloorUndoNs = TimeNs([&] { FloorSwap(segs, step); });
        const double dUndoNs = TimeNs([&] { pDoc->OnEditUndo(); });
        undoRatio.Add(state, dUndoNs, dFloorUndoNs);
        const double dFloorRedoNs = TimeNs([&] { FloorSwap(segs, step); });
        const double dRedoNs = TimeNs([&] { pDoc->OnEditRedo(); });
        redoRatio.Add(state, dRedoNs, dFloorRedoNs);
        // The chosen set is what the next step acts on.
        pDoc->SelectAll();
    }
    if (pDoc->GetLine(12)->m_x1 != segs[12].x1 || pDoc->GetLine(12)->m_y2 != segs[12].y2)
        state.SkipWithError("the floor and the document differ");
    const std::string strName = pszName;
    undoRatio.Report(state, "undo " + strName, 1.5);
    redoRatio.Report(state, "redo " + strName, 1.5);
    ReportFigure(state, {strName + ": history bytes a step", double(nStepBytes), 0, "B/step", "history_B_per_step"});
    doRatio.Report(state, strName, 1.5);
}

void MoveAll(benchmark::State& state)
{
    Transform(
        state, "move 1,000,000 segments", [](CKestrovaDoc& doc) { doc.MoveSelection(1, 0); },
        [](const CLine& l) { return Move(l, 1, 0); });
}

void RotateAll(benchmark::State& state)
{
    Transform(
        state, "rotate 1,000,000 segments 90 degrees", [](CKestrovaDoc& doc) { doc.RotateSelection(90); },
        [](const CLine& l) { return Rotate(l, 90); });
}
}  // namespace

BENCHMARK(SelectAll)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SelectBox)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(MoveAll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(RotateAll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
