#pragma once
// The change history of a gunsight: what Undo takes back and what Redo puts back. It is the
// gunsight's recorder: every primitive change of the gunsight is noted here, in the change being
// recorded, or, made outside one, makes the kept changes no longer fit, so they are forgotten
// rather than applied to the wrong places later.
//
// Two kinds of thing can be undone. A plain addition (the last segment or the last circle, as
// the editor has always undone them) is known by the marker alone. A change kept whole (a
// Modify, a segment added with its mirror images, segments removed together) is recorded
// between Begin and End, and undoing it puts back everything as it was: the same values in the
// same places, circles with their numbers and ticks, the selection and the circle counter.
// Whatever an Undo did is itself recorded, so Redo is the same taking back, of the Undo.
//
// The changes are kept in stacks of any depth: every change since Open or New, up to kMaxSteps
// of them or kMaxBytes of what they keep, the oldest dropped beyond that. A plain addition made
// outside a change is kept in the stack as a change of its own, so that Undo after Undo walks
// back through additions and changes alike.

#include "gunsight.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

// A change kept whole: the steps it made, and the selection and circle counter before it.
struct CGunsightChange {
    bool IsEmpty() const { return m_steps.empty(); }

    std::vector<CGunsightStep> m_steps;  // in the order they were made
    int m_nSelBefore = 0;
    int m_nCounterBefore = 0;
    std::string m_strName;  // what the Edit menu calls it: "Undo " and this
    int m_nMarker = 3;  // what kind of thing Undo takes back with it: addLine, addCircle or addChange

    // About what the change keeps in memory, in bytes; counted once as it is kept.
    std::size_t Bytes() const;
    std::size_t m_nBytes = 0;
};

// A stack of changes, the newest last, that knows what it keeps in bytes without a walk and
// drops its oldest without moving the rest.
class CGunsightChangeStack {
public:
    bool empty() const { return m_changes.empty(); }
    std::size_t size() const { return m_changes.size(); }
    const CGunsightChange& back() const { return m_changes.back(); }
    std::size_t Bytes() const { return m_nBytes; }
    // Keeps the newest changes only: at most nMaxSteps, and the oldest dropped while what they
    // keep is over nMaxBytes (the newest always stays, whatever its size).
    void Push(CGunsightChange&& change, std::size_t nMaxSteps, std::size_t nMaxBytes);
    // The newest change, taken off; an empty one when there is none.
    CGunsightChange Pop();
    void clear();

private:
    std::deque<CGunsightChange> m_changes;
    std::size_t m_nBytes = 0;
};

class CGunsightHistory : public CGunsight::CRecorder {
public:
    // What Undo would take back. addChange: the last change was one kept whole.
    enum Marker { addNone = 0, addLine = 1, addCircle = 2, addChange = 3 };
    // How many changes Undo can take back one after another, and how much they may keep.
    static constexpr int kMaxSteps = 1000;
    static constexpr std::size_t kMaxBytes = std::size_t(256) << 20;

    explicit CGunsightHistory(CGunsight& gunsight);
    ~CGunsightHistory();
    CGunsightHistory(const CGunsightHistory&) = delete;
    CGunsightHistory& operator=(const CGunsightHistory&) = delete;

    int GetMarker() const { return m_nMarker; }
    // A plain addition was made (addLine, addCircle), or nothing is to be undone (addNone).
    void SetMarker(int nMarker) { m_nMarker = nMarker; }
    bool CanRedo() const { return !m_redo.empty(); }
    // How many changes Undo and Redo hold, and what they keep.
    int GetUndoDepth() const { return int(m_undo.size()); }
    int GetRedoDepth() const { return int(m_redo.size()); }
    std::size_t GetBytes() const;

    // Everything the gunsight does between Begin and End is one change; nSel is the selection
    // now, put back by Undo. Groups nest; the outermost End closes the change. True when it
    // closed one that changed something, which is then what Undo takes back.
    void Begin(int nSel, std::string_view name = {});
    bool End();
    // What Undo would take back and Redo put back ("Add Line", "Modify"); empty for nothing.
    std::string GetUndoName() const;
    std::string GetRedoName() const;

    // What Undo did, for the owner to show.
    enum Undone { undoneNothing, undoneLine, undoneCircle, undoneChange };
    // Takes back what the marker names: the last segment (nSel one lower), the last circle (the
    // counter one lower), or the change kept whole (nSel as it was before it). The marker is
    // then addNone.
    Undone Undo(int& nSel);
    // Puts back what the last Undo took away; false when there is none.
    bool Redo(int& nSel);

    // Forgets the kept changes and what Redo would put back.
    void Forget();

    void Note(CGunsightStep step) override;

private:
    void StartRecording(CGunsightChange& change, int nSel);
    // Takes a recorded change back, noting what that does in the change being recorded.
    void Revert(CGunsightChange& change, int& nSel);

    CGunsight& m_gunsight;
    int m_nMarker = addNone;
    CGunsightChangeStack m_undo;  // the changes kept whole, the newest last
    CGunsightChangeStack m_redo;  // what the Undos did, the newest last
    CGunsightChange m_pending;  // the group being made
    int m_nDepth = 0;
    CGunsightChange* m_pRecording = nullptr;
};
