/*
 * Turns operation lines into CBuildOp values and carries them out on a document. ParseBuildOp
 * looks the word up in the kOps table and checks the number and range of its values, so that
 * CBuildApplier can use them without counting again. The applier passes operations to the document
 * at once, except deleteline: a run of those is gathered and removed in one go. Finish ends such a
 * run, and has to be called after the last operation too. Failures carry the number of the line at
 * fault.
 */
#include "buildops.h"

#include "cli/cliargs.h"

#include "doc/docread.h"
#include "doc/gunsight/editor.h"
#include "doc/gunsight/gstparse.h"
#include "doc/gunsight/transform.h"

#include <QFile>
#include <charconv>

namespace {
// One row of the table: what the user types, what it becomes, and how many whole numbers must
// follow.
struct COpSyntax {
    // For the select operations this is both words with one blank between them.
    std::string_view m_word;
    CBuildOp::Kind m_kind;
    int m_nArgs;  // -1: a file name
    std::string_view m_args;  // for messages
};

// No word appears twice, so the order of the rows is free. A row's count must fit CBuildOp's
// m_args, which ParseBuildOp fills by index; arc has the most with 5.
constexpr COpSyntax kOps[] = {
    {"origin", CBuildOp::origin, 2, "OX OY"},
    {"addline", CBuildOp::addline, 4, "X1 Y1 X2 Y2"},
    {"addcircle", CBuildOp::addcircle, 4, "PX PY RADIUS ZOOM"},
    {"circle", CBuildOp::circle, 3, "X Y R"},
    {"deleteline", CBuildOp::deleteline, 1, "I"},
    {"deletecircle", CBuildOp::deletecircle, 1, "I"},
    {"read", CBuildOp::read, -1, "FILE"},
    {"addline2", CBuildOp::addline2, 4, "X1 Y1 X2 Y2"},
    {"addline4", CBuildOp::addline4, 4, "X1 Y1 X2 Y2"},
    {"addline8", CBuildOp::addline8, 4, "X1 Y1 X2 Y2"},
    {"solidring", CBuildOp::solidring, 3, "X Y R"},
    {"tickring", CBuildOp::tickring, 4, "X Y R ZOOM"},
    {"undo", CBuildOp::undo, 0, ""},
    {"redo", CBuildOp::redo, 0, ""},
    {"select all", CBuildOp::selectall, 0, ""},
    {"select none", CBuildOp::selectnone, 0, ""},
    {"select box", CBuildOp::selectbox, 4, "X1 Y1 X2 Y2"},
    {"select connected", CBuildOp::selectconnected, 1, "I"},
    {"select add", CBuildOp::selectadd, 1, "I"},
    {"delete", CBuildOp::deleteselection, 0, ""},
    {"move", CBuildOp::move, 2, "DX DY"},
    {"duplicate", CBuildOp::duplicate, 2, "DX DY"},
    {"rotate", CBuildOp::rotate, 1, "DEGREES"},
    {"scale", CBuildOp::scale, 2, "NUM DEN"},
    {"repeat", CBuildOp::repeat, 1, "N"},
    {"dot", CBuildOp::dot, 2, "X Y"},
    {"arc", CBuildOp::arc, 5, "X Y R FROM TO"},
};

// Cuts the next blank-separated word off the front of s.
std::string_view NextWord(std::string_view& s)
{
    // "  12 34" gives "12" and leaves " 34". An empty word means that nothing but blanks was left,
    // which is how callers find the end.
    s = Trim(s);
    std::size_t n = 0;
    while (n < s.size() && !IsBlank(s[n]))
        ++n;
    const std::string_view word = s.substr(0, n);
    s.remove_prefix(n);
    return word;
}

std::string Quote(std::string_view s) { return std::string("'").append(s).append("'"); }

// Keeps the kind of the failure and puts the line number in front; CheckBuildOps relies on this
// exact "line N: " form.
CFailure LineFailure(EFailure kind, int nLine, std::string_view message)
{
    return CFailure(kind, "line " + std::to_string(nLine) + ": " + std::string(message));
}
}  // namespace

// Three outcomes: a failure, an empty optional for a line with nothing to do, or an operation
// ready to apply.
CResult<std::optional<CBuildOp>> ParseBuildOp(std::string_view line, int nLine)
{
    std::string_view rest = Trim(line);
    if (rest.empty() || rest.front() == '#')
        return std::optional<CBuildOp>();

    const auto fail = [nLine](std::string_view message) { return LineFailure(EFailure::badInput, nLine, message); };
    // A copy and not a view, because a select operation adds its second word to it.
    std::string word(NextWord(rest));
    if (word == "select") {
        const std::string_view what = NextWord(rest);
        if (what.empty())
            return fail("select what? select all, none, box X1 Y1 X2 Y2, connected I or add I");
        // Joined with a single blank, so any spacing between the two words finds the same row.
        word.append(" ").append(what);
    }
    const COpSyntax* pSyntax = nullptr;
    for (const COpSyntax& syntax : kOps)
        if (syntax.m_word == word)
            pSyntax = &syntax;
    if (!pSyntax)
        return fail("unknown operation " + Quote(word));

    CBuildOp op;
    op.m_kind = pSyntax->m_kind;
    op.m_nLine = nLine;
    // What the messages show as the right form, such as "origin OX OY"; an operation without
    // values shows its word alone.
    const std::string usage = pSyntax->m_args.empty() ? word : word + " " + std::string(pSyntax->m_args);
    if (pSyntax->m_nArgs < 0) {
        // The whole rest is the name, so names with blanks need no quoting.
        op.m_strFile = std::string(Trim(rest));
        if (op.m_strFile.empty())
            return fail("missing file name: " + usage);
    } else {
        int nCount = 0;
        for (std::string_view arg = NextWord(rest); !arg.empty(); arg = NextWord(rest)) {
            // Tested before the value is stored, which keeps the index inside the row's count: in
            // "move 3 4 5" the third value is refused with nCount at 2.
            if (nCount == pSyntax->m_nArgs)
                return fail("too many values: " + usage);
            const CResult<int> value = ParseWholeInt(arg);
            // A word that is no whole number keeps its own kind and message and only gains the
            // line number.
            if (!value)
                return LineFailure(value.Failure().Kind(), nLine, value.Failure().MessageBytes());
            op.m_args[std::size_t(nCount)] = value.Value();
            ++nCount;
        }
        // An operation without values passes here with 0 of 0.
        if (nCount < pSyntax->m_nArgs)
            return fail("too few values: " + usage);
        // In both operations the zoom is the fourth value. The count has been checked by now, so
        // it is there.
        if ((op.m_kind == CBuildOp::addcircle || op.m_kind == CBuildOp::tickring) &&
            (op.m_args[3] < 1 || op.m_args[3] > 5))
            return fail("zoom must be 1 to 5, not " + std::to_string(op.m_args[3]));
        // NUM may be negative. DEN is a divisor and has to be at least 1.
        if (op.m_kind == CBuildOp::scale && (op.m_args[0] == 0 || op.m_args[1] < 1))
            return fail("scale NUM DEN needs NUM other than 0 and DEN from 1 up, not " + std::to_string(op.m_args[0]) +
                        " " + std::to_string(op.m_args[1]));
        // The message spells out the limits, so a change to kRepeatMin or kRepeatMax has to be
        // made there too.
        if (op.m_kind == CBuildOp::repeat && (op.m_args[0] < kRepeatMin || op.m_args[0] > kRepeatMax))
            return fail("repeat needs 2 to 72 copies, not " + std::to_string(op.m_args[0]));
    }
    return std::optional<CBuildOp>(std::move(op));
}

// All or nothing: the first bad line ends the parse, and the operations before it are not
// returned.
CResult<std::vector<CBuildOp>> ParseBuildOps(std::string_view text)
{
    std::vector<CBuildOp> ops;
    int nLine = 0;
    while (!text.empty()) {
        ++nLine;
        const std::size_t nLf = text.find('\n');
        const std::string_view line = text.substr(0, nLf);
        // The last line may lack a line feed. It is a case of its own because npos + 1 wraps to 0,
        // which would remove nothing and loop for ever.
        text.remove_prefix(nLf == std::string_view::npos ? text.size() : nLf + 1);
        auto parsed = ParseBuildOp(line, nLine);
        if (!parsed)
            return parsed.Failure();
        if (auto& op = parsed.Value())
            ops.push_back(std::move(*op));
    }
    return ops;
}

CBuildApplier::CBuildApplier(CGunsightEditor& doc) : m_doc(doc) {}

// Does not call Finish: deletions still queued when the applier goes away never reach the
// document.
CBuildApplier::~CBuildApplier() = default;

// Each index counts the segments left by the deletions before it, so "deleteline 0" twice means
// the original segments 0 and 1. A Fenwick tree of the segments still there turns such an index
// into its original place in logarithmic time, without moving the list for every deletion.
void CBuildApplier::QueueDelete(int nIndex)
{
    if (m_tree.empty()) {
        // The first of a run: every segment is there. The tree is built in one pass.
        const int n = m_doc.GetLineCount();
        // Returns before the tree is built, so an index outside the list does not start a run.
        if (nIndex < 0 || nIndex >= n)
            return;
        // The tree counts from 1 and leaves slot 0 unused, while m_gone counts from 0.
        m_tree.assign(std::size_t(n) + 1, 0);
        // When i is reached its sum is complete, so adding it to its parent once is enough. For 4
        // segments the slots 1 to 4 become 1, 2, 1, 4.
        for (int i = 1; i <= n; ++i) {
            m_tree[std::size_t(i)] += 1;
            const int nParent = i + (i & -i);
            if (nParent <= n)
                m_tree[std::size_t(nParent)] += m_tree[std::size_t(i)];
        }
        m_gone.assign(std::size_t(n), 0);
        m_nLeft = n;
    }
    if (nIndex < 0 || nIndex >= m_nLeft)
        return;  // as DeleteLine ignores a place outside the list
    // The segment with nIndex segments still there before it.
    const int n = int(m_gone.size());
    int nPos = 0;
    // The one wanted is the nRemaining-th segment still there, counted from 1.
    int nRemaining = nIndex + 1;
    int nStep = 1;
    // The largest power of two not above n, the widest stride of the search.
    while (nStep * 2 <= n)
        nStep *= 2;
    // Strides over a block only if it holds fewer segments than are still to be counted. With 4
    // segments and the first gone, index 1 starts with nRemaining 2: the block of 4 holds 3 and is
    // not skipped, the block of 2 holds 1 and is, then slot 3 holds 1 and is not. nPos ends at 2,
    // the original segment 2.
    for (; nStep > 0; nStep /= 2)
        if (nPos + nStep <= n && m_tree[std::size_t(nPos + nStep)] < nRemaining) {
            nPos += nStep;
            nRemaining -= m_tree[std::size_t(nPos)];
        }
    // nPos is the count of places before the one found, which is nPos + 1 in the tree's terms.
    m_gone[std::size_t(nPos)] = 1;
    // Takes the segment out of each sum that covers its place.
    for (int i = nPos + 1; i <= n; i += i & -i)
        --m_tree[std::size_t(i)];
    --m_nLeft;
}

// Ends a run of deletions by giving the document the original places in one call; without a run it
// does nothing.
void CBuildApplier::Finish()
{
    if (m_tree.empty())
        return;
    std::vector<int> indices;
    indices.reserve(m_gone.size() - std::size_t(m_nLeft));
    // Going through m_gone in order gives ascending places without duplicates, whatever order the
    // deletions came in.
    for (std::size_t i = 0; i < m_gone.size(); ++i)
        if (m_gone[i])
            indices.push_back(int(i));
    // An empty m_tree is the mark that no run is open, so the next deleteline counts the
    // document's segments afresh.
    m_tree = {};
    m_gone = {};
    m_nLeft = 0;
    if (indices.empty())
        return;
    // Each deleteline leaves the selection as DeleteLine does; one removal of them all does too.
    const int nSelLine = m_doc.GetSelLine();
    m_doc.DeleteLines(std::move(indices));
    m_doc.SetSelLine(nSelLine);
}

// Only read can fail here. Other operations that find nothing to act on succeed, as a deletion
// outside the list does.
CResult<> CBuildApplier::Apply(const CBuildOp& op)
{
    if (op.m_kind == CBuildOp::deleteline) {
        QueueDelete(op.m_args[0]);
        return {};
    }
    // The queued deletions must be in the document before anything else looks at it: a later
    // operation's indices, selection or undo depend on them.
    Finish();
    const auto& a = op.m_args;
    switch (op.m_kind) {
    case CBuildOp::origin:
        m_doc.SetOriginX(a[0]);
        m_doc.SetOriginY(a[1]);
        break;
    case CBuildOp::addline: m_doc.AddLine(a[0], a[1], a[2], a[3]); break;
    case CBuildOp::addcircle: m_doc.AddCircle(a[0], a[1], a[2], a[3]); break;
    case CBuildOp::circle:
        // Goes from units to view pixels at zoom 1, where Y is turned over because pixel rows
        // count downward. With the origin at 370 127, "circle 10 20 5" has its centre at pixel
        // 380, 107. The sums are made in 64 bits, since two ints could overflow.
        m_doc.AddCircle(int(qint64(m_doc.GetOriginX()) + a[0]), int(qint64(m_doc.GetOriginY()) - a[1]), a[2], 1);
        break;
    // Already queued above; the case is here so that the switch names this kind too.
    case CBuildOp::deleteline: break;
    case CBuildOp::addline2:
    case CBuildOp::addline4:
    case CBuildOp::addline8: {
        const EMirror mode = op.m_kind == CBuildOp::addline2   ? EMirror::leftRight
                             : op.m_kind == CBuildOp::addline4 ? EMirror::fourWays
                                                               : EMirror::eightWays;
        m_doc.AddLineMirrored(a[0], a[1], a[2], a[3], mode);
        break;
    }
    case CBuildOp::solidring:
    case CBuildOp::tickring: {
        CRing ring;
        ring.m_x = a[0];
        ring.m_y = a[1];
        ring.m_r = a[2];
        ring.m_nStyle = op.m_kind == CBuildOp::solidring ? CRing::solid : CRing::ticks;
        // A solidring line has only three values, so a[3] holds nothing the user gave.
        ring.m_nTickZoom = op.m_kind == CBuildOp::tickring ? a[3] : 1;
        m_doc.InsertRing(ring);
        break;
    }
    case CBuildOp::deletecircle: m_doc.DeleteCircle(a[0]); break;
    case CBuildOp::undo:
        // As the editor's Edit menu: a disabled command does nothing.
        if (m_doc.CanUndo())
            m_doc.Undo();
        break;
    case CBuildOp::redo:
        if (m_doc.CanRedo())
            m_doc.Redo();
        break;
    case CBuildOp::selectall: m_doc.SelectAll(); break;
    case CBuildOp::selectnone: m_doc.SelectNone(); break;
    case CBuildOp::selectbox: m_doc.SelectBox({a[0], a[1], a[2], a[3]}, false); break;
    case CBuildOp::selectconnected: m_doc.SelectConnected(a[0], false); break;
    // The document offers a toggle, which would take an already selected segment out again; hence
    // the test, which also passes over an index outside the list.
    case CBuildOp::selectadd:
        if (a[0] >= 0 && a[0] < m_doc.GetLineCount() && !m_doc.GetSelection().HasLine(a[0]))
            m_doc.SelectToggleLine(a[0]);
        break;
    case CBuildOp::deleteselection: m_doc.DeleteSelection(); break;
    case CBuildOp::move: m_doc.MoveSelection(a[0], a[1]); break;
    case CBuildOp::duplicate: m_doc.DuplicateSelection(a[0], a[1]); break;
    case CBuildOp::rotate: m_doc.RotateSelection(a[0]); break;
    case CBuildOp::scale: m_doc.ScaleSelection(a[0], a[1]); break;
    case CBuildOp::repeat: m_doc.RepeatSelection(a[0]); break;
    case CBuildOp::dot: m_doc.InsertDot(a[0], a[1]); break;
    case CBuildOp::arc: m_doc.InsertArc(a[0], a[1], a[2], a[3], a[4]); break;
    case CBuildOp::read: {
        // The name was kept as the bytes given on the line; decodeName reads them as the system
        // encodes file names.
        const CResult<> read = ReadGunsightAsOpen(m_doc, QFile::decodeName(QByteArray::fromStdString(op.m_strFile)));
        if (!read)
            return LineFailure(read.Failure().Kind(), op.m_nLine, read.Failure().MessageBytes());
        break;
    }
    }
    return {};
}

// Stops at the first failure, and what was applied before it stays in the document.
CResult<> ApplyBuildOps(CGunsightEditor& doc, const std::vector<CBuildOp>& ops)
{
    CBuildApplier applier(doc);
    for (const CBuildOp& op : ops)
        if (CResult<> applied = applier.Apply(op); !applied)
            return applied;
    // Needed when the list ends in deleteline operations, which are only queued until now.
    applier.Finish();
    return {};
}
