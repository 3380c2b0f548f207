#pragma once
// The document operations `kestrova-cli build` reads, one a line:
//   origin OX OY                 the view's centre pixel
//   addline X1 Y1 X2 Y2
//   addcircle PX PY RADIUS ZOOM  a circle from view pixels, zoom 1 to 5
//   circle X Y R                 a circle about a centre in units, as Modify rebuilds one
//   deleteline I
//   deletecircle I
//   read FILE                    empty the document and read FILE, as Open does
// and the designer's operations on the selection (selecting is no change; every other is one
// step that undo takes back):
//   undo, redo
//   select all | none | box X1 Y1 X2 Y2 | connected I | add I
//   delete
//   move DX DY, duplicate DX DY, rotate DEGREES, scale NUM DEN, repeat N   about the aiming point
//   dot X Y, arc X Y R FROM TO
// Blank lines and lines beginning with # are skipped.

#include "base/result.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CGunsightEditor;

// Where a new document's origin lies before an `origin` line: the centre of the editor's
// drawing area.
constexpr int kDefaultOriginX = 370;
constexpr int kDefaultOriginY = 127;

struct CBuildOp {
    enum Kind {
        origin,
        addline,
        addcircle,
        circle,
        deleteline,
        deletecircle,
        read,
        addline2,
        addline4,
        addline8,
        solidring,
        tickring,
        undo,
        redo,
        selectall,
        selectnone,
        selectbox,
        selectconnected,
        selectadd,
        deleteselection,
        move,
        duplicate,
        rotate,
        scale,
        repeat,
        dot,
        arc
    };
    Kind m_kind = origin;
    int m_nLine = 0;  // 1-based line of the input
    std::array<int, 5> m_args = {};  // the numbers, in the order written
    std::string m_strFile;  // for read: the rest of the line, in the input's bytes
};

// One line of the input (line number nLine, without its line feed): an operation, nothing for a
// blank line or a comment, or what is wrong with it ("line N: unknown operation 'x'").
CResult<std::optional<CBuildOp>> ParseBuildOp(std::string_view line, int nLine);

// All the operations of the text, or the first line that is wrong.
CResult<std::vector<CBuildOp>> ParseBuildOps(std::string_view text);

// Applies operations one at a time, as they are read. A run of deletes costs one pass over the
// segments however long it is: each deleteline finds its segment among those still there, and
// they all go at once when another operation comes or at Finish.
class CBuildApplier {
public:
    explicit CBuildApplier(CGunsightEditor& doc);
    ~CBuildApplier();
    // Only a `read` can fail (the file cannot be read: "line N: cannot read ...").
    CResult<> Apply(const CBuildOp& op);
    // Carries out what is pending; the document is then complete.
    void Finish();

private:
    void QueueDelete(int nIndex);

    CGunsightEditor& m_doc;
    // While deletes are pending: for each segment, whether it goes, and a Fenwick tree over the
    // segments still there.
    std::vector<int> m_tree;
    std::vector<int> m_gone;
    int m_nLeft = 0;
};

// Applies the operations in order. Only a `read` can fail here (the file cannot be read); the
// operations before it have then been applied.
CResult<> ApplyBuildOps(CGunsightEditor& doc, const std::vector<CBuildOp>& ops);
