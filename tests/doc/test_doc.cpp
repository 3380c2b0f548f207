// The gunsight model: records, the change rules of the document's operations, circle ticks and
// the drawing of segments.

#include "doc/kestrovadoc.h"
#include "doc/lineobject.h"

#include "framework/fileexception.h"
#include "framework/object.h"
#include "framework/linesurface.h"

#include "support/docstate.h"

#include <QBuffer>
#include <QDebug>
#include <QTest>
#include <functional>

namespace {
using DocOp = std::function<void(CKestrovaDoc&)>;

// Counts the notifications a document sends. The sender and hint are ignored, so a test can tell
// how many updates came but not what they were about.
class CCountingView : public CViewBase {
public:
    void OnUpdate(CViewBase*, long) override { ++m_nUpdates; }
    int m_nUpdates = 0;
};

// Records the calls a drawing makes.
class CRecordingSurface : public CLineSurface {
public:
    // The operation letter is kept with the coordinates, so a test can check the order of moves
    // and lines as well as their positions.
    void MoveTo(int x, int y) override { m_calls.push_back({'M', x, y}); }
    void LineTo(int x, int y) override { m_calls.push_back({'L', x, y}); }
    struct Call {
        char cKind;
        int x, y;
        bool operator==(const Call&) const = default;
        // Prints a call in short form, for example M(98,50). Without nospace() the stream would
        // put blanks between the parts.
        friend QDebug operator<<(QDebug debug, const Call& call)
        {
            return debug.nospace() << call.cKind << '(' << call.x << ',' << call.y << ')';
        }
    };
    std::vector<Call> m_calls;
};

// The ends in the order x1, y1, x2, y2, for comparing in one go. The pointer is dereferenced
// unchecked, so pass only a segment or tick known to exist.
QList<int> Values(const CLine* pLine) { return {pLine->GetX1(), pLine->GetY1(), pLine->GetX2(), pLine->GetY2()}; }

// A value no operation writes, so "unchanged" can be told from "reset".
constexpr int kUntouched = -7;

// One row of the change rules: an operation on the starting document (3 segments, 2 circles,
// selection 1, circle counter 2, undo marker untouched, not modified) and what it leaves.
struct ChangeRuleRow {
    // Runs once on the prepared document. The fields below default to the starting state, so a row
    // names only what its operation changes, and all the others are still compared.
    DocOp op;
    int nLastAdd = kUntouched;
    int nCircleCount = 2;
    int nSelLine = 1;
    bool bModified = false;
    int nLines = 3;
    int nCircles = 2;
    int nUpdates = 0;  // view notifications
};
}  // namespace

// QFETCH carries the values through QVariant, which needs the types declared. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(DocOp)
Q_DECLARE_METATYPE(ChangeRuleRow)

class TestDoc : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs these slots in the order declared. A slot ending in _data fills the table for
    // the slot of the same name, which then runs once per row.
    void lineIsSerialByName();
    void lineSerializesLittleEndian();
    void lookupsOutsideReturnNull();
    void changeRules_data();
    void changeRules();
    void deleteContentsOnEmptyDocument();
    void deleteLineShiftsLaterSegments();
    void addCircle_data();
    void addCircle();
    void addCircleEqualXRule();
    void circleNumbering();
    void drawUsesDisplayRule_data();
    void drawUsesDisplayRule();
    void circleDrawsTicksLastToFirst();
};

void TestDoc::lineIsSerialByName()
{
    const CRuntimeClass* pClass = CRuntimeClass::FromName("CLine");
    QVERIFY(pClass);
    QCOMPARE(pClass->m_wSchema, 1);
    std::unique_ptr<CObject> pObject = CRuntimeClass::CreateObject("CLine");
    QVERIFY(pObject && pObject->IsKindOf(&CLineObject::classCLine));
    // Compares addresses: the lookup by name must give the one registered class object, not an
    // equal copy.
    QCOMPARE(pClass, &CLineObject::classCLine);
}

// A segment is stored as 16 bytes: x1, y1, x2, y2, each as 32 bits with the lowest byte first.
void TestDoc::lineSerializesLittleEndian()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CArchive store(&buffer, CArchive::store);
    // The values make mistakes visible: 0x01020304 has four different bytes, so a wrong byte order
    // shows, and -2 and INT_MIN check the sign, INT_MIN coming out as 00 00 00 80.
    CLine(1, -2, 0x01020304, INT_MIN).Serialize(store);
    // Compared while the storing archive is still open, so the bytes must already have reached the
    // buffer.
    QCOMPARE(buffer.data(), QByteArray::fromHex("01000000"
                                                "feffffff"
                                                "04030201"
                                                "00000080"));

    // A QBuffer has to be closed before it can be opened in another mode. Its bytes stay, and
    // reading starts again at the first.
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    CArchive load(&buffer, CArchive::load);
    CLine line;
    line.Serialize(load);
    QCOMPARE(Values(&line), (QList<int>{1, -2, 0x01020304, INT_MIN}));
    // The first load used up all 16 bytes, so a second one meets the end of the data and must
    // throw rather than yield a segment.
    QVERIFY_THROWS_EXCEPTION(CArchiveException, line.Serialize(load));
}

void TestDoc::lookupsOutsideReturnNull()
{
    CKestrovaDoc doc;
    doc.AddLine(1, 2, 3, 4);
    doc.AddCircle(0, 0, 20, 1);
    CCircle* pCircle = doc.GetCircle(0);
    // The valid places must give objects first; otherwise the null results below would prove
    // nothing. 35 is the last of a circle's 36 ticks.
    QVERIFY(doc.GetLine(0) && pCircle && pCircle->GetTick(35));
    QVERIFY(!doc.GetLine(-1));
    // A count is the first place past the end: with one segment, place 1 is already outside.
    QVERIFY(!doc.GetLine(doc.GetLineCount()));
    QVERIFY(!doc.GetCircle(-1));
    QVERIFY(!doc.GetCircle(doc.GetCircleCount()));
    QVERIFY(!pCircle->GetTick(-1));
    QVERIFY(!pCircle->GetTick(pCircle->GetNumTicks()));
}

void TestDoc::changeRules_data()
{
    QTest::addColumn<ChangeRuleRow>("row");
    // Each row names what the operation leaves different from the starting state.
    QTest::newRow("AddLine") << ChangeRuleRow{
        .op = [](CKestrovaDoc& d) { d.AddLine(0, 0, 0, 0); }, .nLastAdd = 1, .bModified = true, .nLines = 4};
    // The circle is appended without touching the counter, which stays at 2, while AddCircle below
    // steps it to 3. Both leave the undo marker at 2, where AddLine leaves 1.
    QTest::newRow("AppendCircle") << ChangeRuleRow{
        .op = [](CKestrovaDoc& d) { d.AppendCircle(9, 1, 2, 3); }, .nLastAdd = 2, .bModified = true, .nCircles = 3};
    QTest::newRow("AddCircle") << ChangeRuleRow{.op = [](CKestrovaDoc& d) { d.AddCircle(0, 0, 5, 1); },
                                                .nLastAdd = 2,
                                                .nCircleCount = 3,
                                                .bModified = true,
                                                .nCircles = 3};
    // Place 2 is the last of the three segments. The selection and the undo marker stay as they
    // were, and no view is told.
    QTest::newRow("DeleteLine valid") << ChangeRuleRow{
        .op = [](CKestrovaDoc& d) { d.DeleteLine(2); }, .bModified = true, .nLines = 2};
    // Place 3 equals the count, so nothing is there and even the modified flag must stay clear.
    QTest::newRow("DeleteLine past the end") << ChangeRuleRow{.op = [](CKestrovaDoc& d) { d.DeleteLine(3); }};
    QTest::newRow("DeleteLine -1") << ChangeRuleRow{.op = [](CKestrovaDoc& d) { d.DeleteLine(-1); }};
    // One notification for the circle removed. The counter stays at 2 although only one circle is
    // left.
    QTest::newRow("DeleteCircle valid") << ChangeRuleRow{
        .op = [](CKestrovaDoc& d) { d.DeleteCircle(0); }, .nCircles = 1, .nUpdates = 1};
    QTest::newRow("DeleteCircle past the end") << ChangeRuleRow{.op = [](CKestrovaDoc& d) { d.DeleteCircle(2); }};
    QTest::newRow("DeleteContents") << ChangeRuleRow{.op =
                                                         [](CKestrovaDoc& d) {
                                                             // Set first, because the test starts with the flag
                                                             // clear: only then does a clear flag afterwards show
                                                             // that DeleteContents resets it.
                                                             d.SetModifiedFlag();
                                                             d.DeleteContents();
                                                         },
                                                     .nSelLine = 0,
                                                     .nLines = 0,
                                                     .nCircles = 0,
                                                     .nUpdates = 2};
    // The value is stored as given, neither clamped nor refused, so code that reads the selection
    // has to check its range.
    QTest::newRow("SetSelLine out of range")
        << ChangeRuleRow{.op = [](CKestrovaDoc& d) { d.SetSelLine(-5); }, .nSelLine = -5};
}

// Builds the starting state, applies the row's operation once and compares every property the row
// holds, including those expected to stay the same.
void TestDoc::changeRules()
{
    QFETCH(ChangeRuleRow, row);
    CKestrovaDoc doc;
    for (int i = 0; i < 3; ++i)
        doc.AddLine(i, i, i + 1, i + 1);
    doc.AddCircle(0, 0, 10, 1);
    doc.AddCircle(0, 0, 20, 1);
    doc.SetSelLine(1);
    // The marker and the flag are reset only after the additions above, since each addition sets
    // both.
    CKestrovaDocState::SetLastAdd(doc, kUntouched);
    doc.SetModifiedFlag(false);
    CCountingView view;
    // Attached last, so that only notifications caused by the operation are counted.
    doc.AddView(&view);

    row.op(doc);

    QCOMPARE(doc.GetLastAdd(), row.nLastAdd);
    QCOMPARE(doc.GetCircleCounter(), row.nCircleCount);
    QCOMPARE(doc.GetSelLine(), row.nSelLine);
    QCOMPARE(doc.IsModified(), row.bModified);
    QCOMPARE(doc.GetLineCount(), row.nLines);
    QCOMPARE(doc.GetCircleCount(), row.nCircles);
    QCOMPARE(view.m_nUpdates, row.nUpdates);
    // The view is declared after the document and so is destroyed before it; it is detached while
    // both still exist.
    doc.RemoveView(&view);
}

// With nothing to delete no view is told, yet the selection and the modified flag are still reset.
// The undo marker, the Warbirds folder and the origin must survive, so each gets a value that a
// reset would visibly change.
void TestDoc::deleteContentsOnEmptyDocument()
{
    CKestrovaDoc doc;
    CCountingView view;
    doc.AddView(&view);
    doc.SetSelLine(4);
    CKestrovaDocState::SetLastAdd(doc, CKestrovaDoc::addLine);
    CKestrovaDocState::SetWBDir(doc, QStringLiteral("/games/warbirds"));
    doc.SetOriginX(370);
    doc.SetModifiedFlag();
    doc.DeleteContents();
    QCOMPARE(view.m_nUpdates, 0);
    QCOMPARE(doc.GetSelLine(), 0);
    QVERIFY(!doc.IsModified());
    QCOMPARE(doc.GetLastAdd(), int(CKestrovaDoc::addLine));
    QCOMPARE(doc.GetWBDir(), QStringLiteral("/games/warbirds"));
    QCOMPARE(doc.GetOriginX(), 370);
    doc.RemoveView(&view);
}

void TestDoc::deleteLineShiftsLaterSegments()
{
    CKestrovaDoc doc;
    doc.AddLine(0, 0, 0, 0);  // all zero is accepted by the model
    doc.AddLine(1, 1, 1, 1);
    doc.AddLine(2, 2, 2, 2);
    // Removing place 1 moves the segment from place 2 down to it, so places held from before a
    // deletion may name another segment or none.
    doc.DeleteLine(1);
    QCOMPARE(doc.GetLineCount(), 2);
    QCOMPARE(Values(doc.GetLine(0)), (QList<int>{0, 0, 0, 0}));
    QCOMPARE(Values(doc.GetLine(1)), (QList<int>{2, 2, 2, 2}));
}

// Pixels become units by taking the distance from the origin, with y turned to point up, and
// dividing by the zoom, truncating toward zero. Ticks are given as outer end, then inner end.
void TestDoc::addCircle_data()
{
    QTest::addColumn<QList<int>>("input");  // origin x, origin y, px, py, radius, zoom
    QTest::addColumn<QList<int>>("record");  // centre x, centre y, radius
    QTest::addColumn<int>("theta");  // -1: no tick to check
    QTest::addColumn<QList<int>>("tick");

    const QList<int> example1{200, 150, 200, 150, 20, 1};
    const QList<int> record1{0, 0, 20};
    QTest::newRow("example 1, 0") << example1 << record1 << 0 << QList<int>{20, 0, 17, 0};
    QTest::newRow("example 1, 30: outer y truncates") << example1 << record1 << 30 << QList<int>{17, -9, 14, -8};
    // Angles run clockwise, so 90 degrees lies at negative y. Both ends would have x 0 here, and
    // the inner one is moved to -1 by the rule that addCircleEqualXRule checks.
    QTest::newRow("example 1, 90: below the centre") << example1 << record1 << 90 << QList<int>{0, -20, -1, -17};
    QTest::newRow("example 1, 180") << example1 << record1 << 180 << QList<int>{-20, 0, -17, 0};
    QTest::newRow("example 1, 270") << example1 << record1 << 270 << QList<int>{-1, 20, -2, 17};
    // (210 - 200) / 2 and (150 - 140) / 2 give the centre (5, 5), and 40 / 2 the radius 20.
    const QList<int> example2{200, 150, 210, 140, 40, 2};
    const QList<int> record2{5, 5, 20};
    QTest::newRow("example 2, 0") << example2 << record2 << 0 << QList<int>{25, 5, 23, 5};
    QTest::newRow("example 2, 90") << example2 << record2 << 90 << QList<int>{5, -15, 4, -13};
    // The inner end sits at the radius less 3 even when that falls below zero: radius 0 puts it at
    // -3, on the opposite side of the centre, and radius -20 puts it at -23.
    const QList<int> radius0{200, 150, 200, 150, 0, 1};
    QTest::newRow("radius 0, 0") << radius0 << QList<int>{0, 0, 0} << 0 << QList<int>{0, 0, -3, 0};
    QTest::newRow("radius 0, 180") << radius0 << QList<int>{0, 0, 0} << 180 << QList<int>{0, 0, 3, 1};
    QTest::newRow("negative radius") << QList<int>{200, 150, 200, 150, -20, 1} << QList<int>{0, 0, -20} << 0
                                     << QList<int>{-20, 0, -23, 0};
    QTest::newRow("zoom 3, 1 pixel off") << QList<int>{200, 150, 201, 149, 9, 3} << QList<int>{0, 0, 3} << -1
                                         << QList<int>{};
    // 2 / 3 truncates to 0, where rounding would give 1. The radius 10 / 3 becomes 3.
    QTest::newRow("zoom 3, 2 pixels off")
        << QList<int>{200, 150, 202, 148, 10, 3} << QList<int>{0, 0, 3} << -1 << QList<int>{};
    QTest::newRow("zoom 3, 2 pixels off the other way")
        << QList<int>{200, 150, 198, 152, 10, 3} << QList<int>{0, 0, 3} << -1 << QList<int>{};
    // -5 / 3 becomes -1 and -10 / 3 becomes -3: toward zero, not down to -2 and -4.
    QTest::newRow("zoom 3, negative offsets")
        << QList<int>{200, 150, 195, 155, -10, 3} << QList<int>{-1, -1, -3} << -1 << QList<int>{};
}

void TestDoc::addCircle()
{
    QFETCH(QList<int>, input);
    QFETCH(QList<int>, record);
    QFETCH(int, theta);
    CKestrovaDoc doc;
    // The origin has to be set before AddCircle, which converts the pixels to units with it.
    doc.SetOriginX(input[0]);
    doc.SetOriginY(input[1]);
    doc.AddCircle(input[2], input[3], input[4], input[5]);

    QCOMPARE(doc.GetCircleCount(), 1);
    const CCircle* pCircle = doc.GetCircle(0);
    QCOMPARE((QList<int>{pCircle->GetX(), pCircle->GetY(), pCircle->GetR()}), record);
    QCOMPARE(pCircle->GetNumTicks(), 36);
    QCOMPARE(pCircle->GetNumber(), 1);
    // Ticks stand 10 degrees apart, so 270 degrees is tick 27. Rows with theta -1 check only the
    // centre and the radius.
    if (theta >= 0)
        QTEST(Values(pCircle->GetTick(theta / 10)), "tick");
}

void TestDoc::addCircleEqualXRule()
{
    CKestrovaDoc doc;
    doc.SetOriginX(200);
    doc.SetOriginY(150);
    doc.AddCircle(210, 140, 40, 2);
    const CCircle* pCircle = doc.GetCircle(0);
    for (int i = 0; i < 36; ++i) {
        const CLine* pTick = pCircle->GetTick(i);
        // The rule leaves no tick vertical; in this circle it moves the inner end at 70 to 100
        // and 260 to 300 degrees.
        QVERIFY2(pTick->GetX1() != pTick->GetX2(), qPrintable(QString::number(i * 10)));
        // The tick numbers for the angles above. At 90 degrees, for example, the outer x is 5 and
        // the inner one becomes 4.
        const bool bMoved = (i >= 7 && i <= 10) || (i >= 26 && i <= 30);
        if (bMoved)
            QCOMPARE(pTick->GetX2(), pTick->GetX1() - 1);
    }
}

void TestDoc::circleNumbering()
{
    CKestrovaDoc doc;
    doc.AddCircle(0, 0, 10, 1);
    doc.AddCircle(0, 0, 20, 1);
    QCOMPARE(doc.GetCircle(1)->GetNumber(), 2);
    QCOMPARE(doc.GetCircleCounter(), 2);

    // Once the last circle is gone the counter starts again, whatever it held.
    doc.DeleteCircle(1);
    // The last place is deleted first, so that place 0 still names the remaining circle.
    doc.DeleteCircle(0);
    // An arbitrary high value: carrying on from it would number the next circle 18 instead of 1.
    CKestrovaDocState::SetCircleCounter(doc, 17);
    doc.AddCircle(0, 0, 30, 1);
    QCOMPARE(doc.GetCircle(0)->GetNumber(), 1);
    QCOMPARE(doc.GetCircleCounter(), 1);

    // A counter that has run ahead of the circles still gives the new circle its ticks.
    doc.AddCircle(0, 0, 40, 1);
    // Leaves one circle with the counter still at 2. The next addition takes the counter to 3
    // while its circle stands at place 1, so the ticks must go to the circle just added and not to
    // a place worked out from the counter.
    doc.DeleteCircle(0);
    doc.AddCircle(0, 0, 50, 1);
    QCOMPARE(doc.GetCircleCount(), 2);
    QCOMPARE(doc.GetCircle(1)->GetR(), 50);
    QCOMPARE(doc.GetCircle(1)->GetNumTicks(), 36);
    // The older circle must not have received the new one's ticks as well.
    QCOMPARE(doc.GetCircle(0)->GetNumTicks(), 36);
}

// A unit above 0 is drawn one step nearer the centre, while 0 and negative units stay. The result
// is multiplied by the zoom, and y is turned because pixels count downward.
void TestDoc::drawUsesDisplayRule_data()
{
    // The display rule's worked values, as users see them: every drawing goes through CLine::Draw.
    QTest::addColumn<QList<int>>("segment");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QList<int>>("pixels");  // relative to the origin: move x, y, line x, y

    const QPoint centre(370, 127);
    QTest::newRow("unit 1 shares the centre pixel") << QList<int>{1, 1, 5, 5} << centre << 1 << QList<int>{0, 0, 4, -4};
    QTest::newRow("from 0 the same pixels") << QList<int>{0, 0, 5, 5} << centre << 1 << QList<int>{0, 0, 4, -4};
    QTest::newRow("0 to 4") << QList<int>{0, 0, 4, 4} << centre << 1 << QList<int>{0, 0, 3, -3};
    QTest::newRow("unit 2 one zoom step at 300 %") << QList<int>{2, 2, 0, 0} << centre << 3 << QList<int>{3, -3, 0, 0};
    QTest::newRow("negative at zoom 2") << QList<int>{-3, -3, -1, -1} << centre << 2 << QList<int>{-6, 6, -2, 2};
    // Worked through: x 2 gives 1 * 5 = 5, y -2 gives 10 pixels down, x -4 gives -20, and y 3
    // gives 2 * 5 = 10 pixels up.
    QTest::newRow("mixed at zoom 5") << QList<int>{2, -2, -4, 3} << centre << 5 << QList<int>{5, 10, -20, -10};
    QTest::newRow("mixed signs at zoom 5") << QList<int>{4, -4, -4, 4} << centre << 5 << QList<int>{15, 20, -20, -15};
    // The origin is the view's centre less its pan.
    QTest::newRow("panned origin") << QList<int>{3, 0, 0, 0} << QPoint(365, 111) << 2 << QList<int>{4, 0, 0, 0};
}

void TestDoc::drawUsesDisplayRule()
{
    QFETCH(QList<int>, segment);
    QFETCH(QPoint, origin);
    QFETCH(int, zoom);
    QFETCH(QList<int>, pixels);
    CRecordingSurface dc;
    CLine(segment[0], segment[1], segment[2], segment[3]).Draw(dc, origin.x(), origin.y(), zoom);
    const std::vector<CRecordingSurface::Call> expected{{'M', origin.x() + pixels[0], origin.y() + pixels[1]},
                                                        {'L', origin.x() + pixels[2], origin.y() + pixels[3]}};
    // The whole list is compared, so an additional or missing call fails too: one segment is
    // exactly one move and one line.
    QCOMPARE(dc.m_calls, expected);
}

void TestDoc::circleDrawsTicksLastToFirst()
{
    CCircle circle(1, 0, 0, 5);
    // Zero and negative units are not shifted by the display rule, so each pixel is simply the
    // origin plus the unit: 100 - 2 = 98 for the second tick, which must be drawn first.
    circle.AddTick(0, 0, -1, 0);
    circle.AddTick(-2, 0, -3, 0);
    CRecordingSurface dc;
    circle.Draw(dc, 100, 50, 1);
    const std::vector<CRecordingSurface::Call> expected{{'M', 98, 50}, {'L', 97, 50}, {'M', 100, 50}, {'L', 99, 50}};
    QCOMPARE(dc.m_calls, expected);
}

// Needs no display: drawing goes to the recording surface, so an application object without a GUI
// is enough.
QTEST_GUILESS_MAIN(TestDoc)
#include "test_doc.moc"
