#pragma once
// The one gunsight document: plain segments, circles with their ticks, the line panel's
// selection, the undo marker, the circle counter and the view's centre pixel.
//
// Segments are kept by value: a gunsight read from a large file costs little more than its four
// ints a segment. Pointers from GetLine, GetCircle and GetTick stay valid until the next change
// of the collection they point into.
//
// Implemented in kestrovadoc.cpp (contents), doccommands.cpp (file commands), docundo.cpp (Undo,
// Redo), gunsightfile.cpp (.gst format), docwrite.cpp (saving it), addcircle.cpp, modify.cpp
// and wbcommands.cpp (Warbirds).

#include "circle.h"
#include "docchange.h"
#include "line.h"
#include "mirror.h"
#include "ring.h"
#include "selection.h"

#include "framework/document.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CGstLineReader;
enum class CSaveFailure;

class CKestrovaDoc : public CDocument {
public:
    CKestrovaDoc();
    ~CKestrovaDoc() override;

    // The undo marker's values. addChange: the last change was one kept whole (a Modify, a
    // segment added with its mirror images, several segments removed at once), and Undo takes
    // all of it back.
    enum { addNone = 0, addLine = 1, addCircle = 2, addChange = 3 };
    // UpdateAllViews hint: the selection was chosen from outside the view; show its values.
    enum { hintSelectionChosen = 0x5E1 };

    // Appends a segment; marker 1, modified. The caller moves the selection.
    void AddLine(int x1, int y1, int x2, int y2);
    // Appends a circle without ticks; marker 2, modified.
    void AppendCircle(int nNumber, int x, int y, int r);
    // A circle from view pixels: centre (px, py) and radius in pixels at zoom 1 to 5, numbered by
    // the circle counter, with 36 ticks.
    void AddCircle(int px, int py, int nRadius, int nZoom);
    // The Modify command (ID_MODIFY): the selected segment and one circle corrected in a dialog.
    void OnModify();

    // Null outside 0 to GetLineCount() - 1.
    CLine* GetLine(int nIndex);
    const CLine* GetLine(int nIndex) const;
    int GetLineCount() const { return int(m_lines.size()); }
    // Removes and frees a valid segment and marks the document modified; ignores any other index.
    void DeleteLine(int nIndex);

    // Null outside 0 to GetCircleCount() - 1.
    CCircle* GetCircle(int nIndex);
    const CCircle* GetCircle(int nIndex) const;
    int GetCircleCount() const { return int(m_circles.size()); }
    // Removes and frees a valid circle and repaints the views; the modified flag and the counter
    // stay as they are.
    void DeleteCircle(int nIndex);

    // Changes whenever the segments or circles may have changed: with every addition and
    // removal, and with every non-const GetLine or GetCircle, since its pointer may write. A view
    // that keeps a picture of the drawing redraws it when this differs. Any new operation that
    // changes m_lines or m_circles calls Touch().
    std::uint64_t GetRevision() const { return m_nRevision; }

    // The line panel's selection: a segment's place, or GetLineCount() for none.
    int GetSelLine() const { return m_nSelLine; }
    void SetSelLine(int nSelLine) { m_nSelLine = nSelLine; }
    // The undo marker: what Undo would take back (addNone to addChange).
    int GetLastAdd() const { return m_nLastAdd; }
    // The last addition is no longer what Undo takes back, as after a step of the selection.
    void ForgetLastAddition() { m_nLastAdd = addNone; }
    // The circle counter: the number the last circle drawn was given.
    int GetCircleCounter() const { return m_nCircleCount; }
    // The view's centre pixel, from which circles drawn in pixels are taken to units.
    int GetOriginX() const { return m_nOriginX; }
    int GetOriginY() const { return m_nOriginY; }
    void SetOriginX(int nOriginX) { m_nOriginX = nOriginX; }
    void SetOriginY(int nOriginY) { m_nOriginY = nOriginY; }
    // The Warbirds folder, as wbdir.ini or the picker last gave it.
    const QString& GetWBDir() const { return m_strWBDir; }

    // Frees every segment and circle (one view update a circle), selection 0, not modified.
    // Marker, counter, origin and Warbirds folder stay.
    void DeleteContents() override;

    // Writes the gunsight as a .gst file, replacing the target in one step: a failed write leaves
    // the previous file as it was. Through links, the file they name is written. False when the
    // file cannot be written (bad path, read-only file, a folder, a device or a pipe under the
    // name), with the reason as the save found it: a sentence for the user in *pReason, its kind
    // in *pFailure. A write that fails on the open file throws CFileException (diskFull).
    bool WriteGunsight(const QString& strPath, QString* pReason = nullptr, CSaveFailure* pFailure = nullptr,
                       QString* pSystemReason = nullptr) const;
    // The .gst text WriteGunsight writes: empty for a document without segments and ticks.
    QByteArray FormatGunsight() const;

    // Reads a .gst file into the (emptied) document. Sets g_strSavePath as soon as the file
    // opens. False when it cannot be opened or is not a regular file (a pipe, a device: nothing
    // is read from it), with a short reason in *pReason; a read that fails on the open file
    // throws CFileException. Does not touch the title, the selection or the modified flag.
    bool ReadGunsight(const QString& strPath, QString* pReason = nullptr);
    // The reading itself, on the file's whole text.
    void ReadGunsightText(std::string_view text);
    // Appends the circle of a line "CIRCLEk=x,y,r".
    void ParseCircleLine(std::string_view line);

    // The document's commands. Open, Save and Save As track the file read (g_strOpenPath) and
    // the save target (g_strSavePath); the title after them is the full path and one blank.
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnEditUndo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI) const;
    // Puts back what the last Undo took away; any new change forgets it.
    void OnEditRedo();
    void OnUpdateEditRedo(CCmdUI* pCmdUI) const;
    bool CanRedo() const { return !m_redo.IsEmpty(); }
    // Whether Undo is enabled.
    bool CanUndo() const;

    // A segment added with its mirror images (first the segment, then the images) as one
    // change; with no images it is a plain AddLine. Returns how many segments went in; the
    // caller moves the selection past them.
    int AddLineMirrored(int x1, int y1, int x2, int y2, EMirror mode);
    // Edit > Mirror Left-Right, Up-Down and Four Ways: the selected segment's images appended as
    // one change; the selection stays on the segment. Enabled while a segment is selected.
    void OnEditMirror(unsigned nID);
    void OnUpdateEditMirror(CCmdUI* pCmdUI);

    // Edit > Insert Ring. Ticks: a circle as the Circle tool draws it at the ring's tick zoom
    // about its centre, unpanned (Undo takes it back as any circle). Solid: the chords as one
    // change, appended; a selected segment stays selected, and nothing selected stays so.
    void InsertRing(const CRing& ring);

    // Everything changed between BeginChange and EndChange is one change: one Undo takes all of
    // it back, the selection and the circle counter included, and Redo puts it back. Groups
    // nest; the outermost EndChange closes the change. A group that changed nothing leaves Undo
    // as it was. CDocChangeGroup below opens one for a scope.
    void BeginChange(std::string_view name = {});
    void EndChange();
    // What Undo would take back and Redo put back, as the Edit menu names them ("Delete Line",
    // "Repeat Around Centre"); empty when there is nothing.
    std::string GetUndoName() const;
    std::string GetRedoName() const;

    // The designer's selection of many (designcommands.cpp). Choosing is no change: it is not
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
    bool PasteText(std::string_view text);
    enum { hintSelectionMany = 0x5E2 };
    // Appends the segments in order as one change; marked modified. The caller moves the
    // selection, as after AddLine.
    void AddLines(const std::vector<CLine>& lines);
    // Removes the segments at the given places as one change, ignoring places outside the list
    // and repeats, and repaints the views. The selection stays on the segment it named, or
    // passes to the one that followed it when that one goes. Returns how many were removed;
    // marked modified when that is not 0.
    int DeleteLines(std::vector<int> indices);
    void OnOptionsViewSource();
    void OnUpdateOptionsViewSource(CCmdUI* pCmdUI) const;
    // The Warbirds commands: install the gunsight as the game's two default files, and choose
    // the game's folder, remembered in wbdir.ini.
    void OnFileSaveWbDefault();
    void OnOptionsSelectWbFolder();
    // Puts the backups back as the game's defaults, after a Warning that names the folder.
    void OnFileRestoreWbDefault();
    // What kestrova-cli check finds, in a dialog: choosing a finding selects its segment, and
    // Remove takes zero-length segments and duplicates away in one undoable change.
    void OnOptionsCheckGunsight();
    // The folder picker; true and the Warbirds folder set when a folder was chosen.
    bool BrowseForWBDir();
    // Writes the Warbirds folder into wbdir.ini; a failure goes unreported.
    void WriteWBDirIni();

    // Loading reads the archive's file as Open does, without the dialog; storing saves.
    void Serialize(CArchive& ar) override;
    // Saves to strPathName, which becomes the save target.
    bool OnSaveDocument(const QString& strPathName, QString& strError) override;
    // Opening by path; a file with nothing to read leaves no save target.
    bool OnOpenDocument(const QString& strPathName, QString& strError) override;
    bool OnNewDocument() override;
    // The save target: the file whose contents the document shows, or none.
    QString GetSaveTarget() const override;

private:
    // Tests set the marker and the counter to states no command reaches (tests/support/docstate.h).
    friend struct CKestrovaDocState;

    // The message-map entries of the commands above.
    void MapDocCommands();
    // Save and Save As; false when nothing was written (the user has been told why).
    bool SaveTo(const QString& strPath);
    bool DoFileSave();
    bool DoFileSaveAs();
    // Forgets the framework's path name once the document no longer shows that file.
    void ForgetPathNameUnless(const QString& strPath);
    void Touch() { ++m_nRevision; }
    // The Warbirds folder from wbdir.ini, or the picker's choice written there; false when the
    // player cancels.
    bool FindWBDir();

    // The four ways the collections change; each is noted in the change being recorded, or,
    // made outside one, makes the kept changes no longer fit and so forgets them. Places are
    // ascending; places that do not fit the list are left out.
    void InsertLinesAt(std::vector<int> indices, std::vector<CLine> lines);
    // Each place gets the segment given for it; places outside the list are left out.
    void ReplaceLinesAt(std::vector<int> indices, std::vector<CLine> lines);
    // The selection's segments and circles through f (for ticks and centres) and fRadius, in place.
    template <class F, class R>
    bool TransformSelection(std::string_view name, F f, R fRadius);
    // Appends segments and circles as one change named name, and chooses them.
    void AppendChosen(std::string_view name, std::vector<CLine> lines, std::vector<std::unique_ptr<CCircle>> circles);
    void RemoveLinesAt(std::vector<int> indices);
    void InsertCircleAt(int nIndex, std::unique_ptr<CCircle> pCircle);
    void RemoveCircleAt(int nIndex);
    void Record(CDocChange::Step step);
    // Forgets the change Undo would take back and the one Redo would put back.
    void ForgetChanges();
    void StartRecording(CDocChange& change);
    // Takes a recorded change back, noting what that does in the change being recorded.
    void Revert(CDocChange& change);

    // The steps of ReadGunsightText. The circle records (at most nCircles, from the line
    // CIRCLE1 on, never the trailer): the number of circles whose ticks follow, nCircles or 0
    // without a line CIRCLE1. Then nCount plain segments, and nTicksEach ticks for each circle
    // from nFirstCircle on, a circle whose record is missing giving plain segments; each true
    // when it added a plain segment.
    int ReadCircleRecords(std::string_view text, std::string_view trailer, int nCircles);
    bool ReadPlainSegments(CGstLineReader& reader, std::int64_t nCount);
    bool ReadTicks(CGstLineReader& reader, int nFirstCircle, int nCircles, int nTicksEach);

    std::vector<CLine> m_lines;
    std::vector<std::unique_ptr<CCircle>> m_circles;

    int m_nCircleCount = 0;
    QString m_strWBDir;
    int m_nSelLine = 0;
    int m_nLastAdd = addNone;
    int m_nOriginY = 0;
    int m_nOriginX = 0;

    CDocChange m_lastChange;  // what Undo takes back while the marker is addChange
    CDocChange m_redo;  // what the last Undo did, for Redo to take back
    int m_nRedoMarker = addNone;
    CDocChange m_pending;  // the group being made
    int m_nChangeDepth = 0;
    CDocChange* m_pRecording = nullptr;
    std::uint64_t m_nRevision = 0;
    CSelection m_selection;
    bool m_bKeepSelection = false;
};

// One change for the life of a scope: CDocChangeGroup group(doc); ...
class CDocChangeGroup {
public:
    explicit CDocChangeGroup(CKestrovaDoc& doc, std::string_view name = {}) : m_doc(doc) { m_doc.BeginChange(name); }
    ~CDocChangeGroup() { m_doc.EndChange(); }
    CDocChangeGroup(const CDocChangeGroup&) = delete;
    CDocChangeGroup& operator=(const CDocChangeGroup&) = delete;

private:
    CKestrovaDoc& m_doc;
};
