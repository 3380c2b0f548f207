#pragma once
// Editing a gunsight without any window or framework: the gunsight (the segments, the circles
// with their ticks and the circle counter), its history, the line panel's selection, the
// designer's selection of many and the view's centre pixel, with every operation the editor and
// kestrova-cli build make on them. The editor's document is one (CKestrovaDoc), and tells its
// views and its modified flag through NoteRepaint and NoteModified; a program without windows
// uses one as it is.
//
// Pointers from GetLine, GetCircle and GetTick stay valid until the next change of the
// collection they point into.

#include "gstformat.h"
#include "gunsight.h"
#include "history.h"
#include "selection.h"

#include <QByteArray>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CGunsightEditor {
public:
    CGunsightEditor();
    virtual ~CGunsightEditor();
    CGunsightEditor(const CGunsightEditor&) = delete;
    CGunsightEditor& operator=(const CGunsightEditor&) = delete;

    // The undo marker's values. addChange: the last change was one kept whole (a Modify, a
    // segment added with its mirror images, several segments removed at once), and Undo takes
    // all of it back.
    enum {
        addNone = CGunsightHistory::addNone,
        addLine = CGunsightHistory::addLine,
        addCircle = CGunsightHistory::addCircle,
        addChange = CGunsightHistory::addChange
    };
    // NoteRepaint hint: the selection was chosen from outside the view; show its values.
    enum { hintSelectionChosen = 0x5E1 };

    // Appends a segment; marker 1, modified. The caller moves the selection.
    void AddLine(int x1, int y1, int x2, int y2);
    // Appends a circle without ticks; marker 2, modified.
    void AppendCircle(int nNumber, int x, int y, int r);
    // A circle from view pixels: centre (px, py) and radius in pixels at zoom 1 to 5, numbered by
    // the circle counter, with 36 ticks.
    void AddCircle(int px, int py, int nRadius, int nZoom);
    // The gunsight itself, as a value.
    const CGunsight& GetGunsight() const { return m_gunsight; }

    // Null outside 0 to GetLineCount() - 1.
    CLine* GetLine(int nIndex) { return m_gunsight.GetLine(nIndex); }
    const CLine* GetLine(int nIndex) const { return m_gunsight.GetLine(nIndex); }
    int GetLineCount() const { return m_gunsight.GetLineCount(); }
    // Removes and frees a valid segment and notes a change; ignores any other index.
    void DeleteLine(int nIndex);

    // Null outside 0 to GetCircleCount() - 1.
    CCircle* GetCircle(int nIndex) { return m_gunsight.GetCircle(nIndex); }
    const CCircle* GetCircle(int nIndex) const { return m_gunsight.GetCircle(nIndex); }
    int GetCircleCount() const { return m_gunsight.GetCircleCount(); }
    // Removes and frees a valid circle and repaints the views; the modified flag and the counter
    // stay as they are.
    void DeleteCircle(int nIndex);

    // Changes whenever the segments or circles may have changed (CGunsight::GetRevision). A view
    // that keeps a picture of the drawing redraws it when this differs.
    std::uint64_t GetRevision() const { return m_gunsight.GetRevision(); }

    // The line panel's selection: a segment's place, or GetLineCount() for none.
    int GetSelLine() const { return m_nSelLine; }
    void SetSelLine(int nSelLine) { m_nSelLine = nSelLine; }
    // The undo marker: what Undo would take back (addNone to addChange).
    int GetLastAdd() const { return m_history.GetMarker(); }
    // The last addition is no longer what Undo takes back, as after a step of the selection.
    // Only while no change is kept, as right after a file was read: choosing is no step, and
    // Undo still takes back every change kept.
    void ForgetLastAddition()
    {
        if (m_history.GetUndoDepth() == 0)
            m_history.SetMarker(addNone);
    }
    // The circle counter: the number the last circle drawn was given.
    int GetCircleCounter() const { return m_gunsight.GetCircleCounter(); }
    // The view's centre pixel, from which circles drawn in pixels are taken to units.
    int GetOriginX() const { return m_nOriginX; }
    int GetOriginY() const { return m_nOriginY; }
    void SetOriginX(int nOriginX) { m_nOriginX = nOriginX; }
    void SetOriginY(int nOriginY) { m_nOriginY = nOriginY; }
    // Frees every segment and circle (one repaint a circle), selection 0, not modified. Marker,
    // counter and origin stay.
    void ClearGunsight();

    // The .gst text of the gunsight: empty for one without segments and ticks.
    QByteArray FormatGunsight() const;

    // The reading itself, on the file's whole text.
    void ReadGunsightText(std::string_view text);
    // The reading of a file the gunsight was emptied for, left as Open leaves it: nothing
    // selected, not modified.
    void ReadAsOpened(std::string_view text);
    // Appends the circle of a line "CIRCLEk=x,y,r".
    void ParseCircleLine(std::string_view line);

    // Edit > Undo and Redo. Undo takes back what the marker names: the last segment (the
    // selection one lower), the last circle (the counter one lower) or a change kept whole; Redo
    // puts back what the last Undo took away, and any new change forgets it.
    void Undo();
    void Redo();
    bool CanRedo() const { return m_history.CanRedo(); }
    // The history itself, for what it holds (its depth, the bytes it keeps).
    const CGunsightHistory& GetHistory() const { return m_history; }
    // Whether Undo is enabled.
    bool CanUndo() const;

    // A segment added with its mirror images (first the segment, then the images) as one
    // change; with no images it is a plain AddLine. Returns how many segments went in; the
    // caller moves the selection past them.
    int AddLineMirrored(int x1, int y1, int x2, int y2, EMirror mode);
    // The selected segment's images appended as one change (the selection of many's, when there
    // is one); the selection stays on the segment.
    void MirrorSelected(EMirror mode);
    // Whether MirrorSelected has anything to act on.
    bool CanMirror() const { return !m_selection.IsEmpty() || GetLine(m_nSelLine) != nullptr; }

    // Edit > Insert Ring. Ticks: a circle as the Circle tool draws it at the ring's tick zoom
    // about its centre, unpanned (Undo takes it back as any circle). Solid: the chords as one
    // change, appended; a selected segment stays selected, and nothing selected stays so.
    void InsertRing(const CRing& ring);

    // Everything changed between BeginChange and EndChange is one change: one Undo takes all of
    // it back, the selection and the circle counter included, and Redo puts it back. Groups
    // nest; the outermost EndChange closes the change. A group that changed nothing leaves Undo
    // as it was. CChangeGroup below opens one for a scope.
    void BeginChange(std::string_view name = {});
    void EndChange();
    // What Undo would take back and Redo put back, as the Edit menu names them ("Delete Line",
    // "Repeat Around Centre"); empty when there is nothing.
    std::string GetUndoName() const;
    std::string GetRedoName() const;

    // The designer's selection of many (editselection.cpp). Choosing is no change: it is not
    // undone, and the modified flag stays. Any change other than the commands below leaves
    // nothing chosen. The views are told with hintSelectionMany.
    const CSelection& GetSelection() const { return m_selection; }
    void SetSelection(CSelection selection);
    void SelectAll();
    void SelectNone();
    // Every segment and circle with all its ends inside the box, added to the choice or in its
    // place.
    void SelectBox(const CUnitBox& box, bool bAdd);
    // Segment nLine and all joined to it end to end.
    void SelectConnected(int nLine, bool bAdd);
    // Segment nLine (or circle nCircle) added to the choice, or taken away when chosen already.
    void SelectToggleLine(int nLine);
    void SelectToggleCircle(int nCircle);
    // Every segment chosen and every tick of a circle chosen, in the lists' order.
    std::vector<CLine> GetSelectedLines() const;

    // The commands on the selection, each one change with the name given, about the aiming
    // point. Each is false and changes nothing when there is nothing to act on. Afterwards the
    // selection holds what was moved or made.
    bool DeleteSelection(std::string_view name = "Delete");
    bool MoveSelection(int dx, int dy);
    bool DuplicateSelection(int dx, int dy);
    // About the aiming point, or the centre of the selection's drawn extent.
    bool RotateSelection(int nDegrees, bool bAboutCentre = false);
    bool ScaleSelection(int nNum, int nDen);
    // The mirror images of the selection added, as Mirror adds those of one segment.
    bool MirrorSelection(EMirror mode);
    bool RepeatSelection(int n);
    // New marks, chosen afterwards.
    void InsertDot(int x, int y);
    bool InsertArc(int x, int y, int r, int nFrom, int nTo);
    // The selection as clipboard text (cliptext.h); empty when nothing is chosen.
    std::string CopySelection() const;
    // Clipboard text added as one change and chosen: bare segment lines, or a .gst text read as
    // Open reads a file (its circles as circles). False for any other text: nothing changes.
    // name is the change's name for Undo.
    bool PasteText(std::string_view text, std::string_view name = "Paste");
    enum { hintSelectionMany = 0x5E2 };
    // Appends the segments in order as one change; marked modified. The caller moves the
    // selection, as after AddLine.
    void AddLines(const std::vector<CLine>& lines);
    // Removes the segments at the given places as one change, ignoring places outside the list
    // and repeats, and repaints the views. The selection stays on the segment it named, or
    // passes to the one that followed it when that one goes. Returns how many were removed;
    // marked modified when that is not 0.
    int DeleteLines(std::vector<int> indices);

protected:
    // The modified flag and the views of whoever holds the gunsight; nothing by default.
    virtual void NoteModified(bool bModified);
    virtual void NoteRepaint(int nHint);

    CGunsight m_gunsight;  // m_lines, m_circles and m_nCircleCount
    CGunsightHistory m_history{m_gunsight};  // the undo marker m_nLastAdd and the kept changes
    int m_nSelLine = 0;
    int m_nOriginY = 0;
    int m_nOriginX = 0;
    CSelection m_selection;

private:
    // The marker and the modified flag after a read added what it reports.
    void NoteRead(const CGstRead& read);

    // Every change of the gunsight passes here on its way to the history.
    class CRecorder : public CGunsight::CRecorder {
    public:
        explicit CRecorder(CGunsightEditor& editor) : m_editor(editor) {}
        void Note(CGunsightStep step) override;

    private:
        CGunsightEditor& m_editor;
    };
    // Leaves out chosen places the lists no longer hold.
    void FitSelection();
    // The selection's segments and circles through f (for ticks and centres) and fRadius, in place.
    template <class F, class R>
    bool TransformSelection(std::string_view name, F f, R fRadius);
    // Appends segments and circles as one change named name, and chooses them.
    void AppendChosen(std::string_view name, std::vector<CLine> lines, std::vector<CCircle> circles);

    CRecorder m_recorder{*this};
    bool m_bKeepSelection = false;
};

// One change for the life of a scope: CChangeGroup group(doc); ...
class CChangeGroup {
public:
    explicit CChangeGroup(CGunsightEditor& doc, std::string_view name = {}) : m_doc(doc) { m_doc.BeginChange(name); }
    ~CChangeGroup() { m_doc.EndChange(); }
    CChangeGroup(const CChangeGroup&) = delete;
    CChangeGroup& operator=(const CChangeGroup&) = delete;

private:
    CGunsightEditor& m_doc;
};
