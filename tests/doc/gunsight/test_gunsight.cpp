// The gunsight as a value, on its own: its text and its history compared as values. This test
// links the gunsight library alone, so it also shows the library needs nothing else.

#include "doc/gunsight/gstcheck.h"
#include "doc/gunsight/gstformat.h"
#include "doc/gunsight/gunsight.h"
#include "doc/gunsight/history.h"

#include <QTest>
#include <climits>
#include <functional>

namespace {
// The view borrows the bytes of text and copies nothing, so the array must outlive it. A temporary
// passed in the middle of an expression lasts until the end of that full expression, which is
// enough for a parse made there.
std::string_view View(const QByteArray& text) { return std::string_view(text.constData(), std::size_t(text.size())); }

// Two plain segments and the circle of the example file, as drawn about origin (200, 150).
CGunsight Example()
{
    CGunsight g;
    g.AddLine(CLine(-10, 0, -5, 0));
    g.AddLine(CLine(5, 0, 10, 0));
    g.AddCircle(200, 150, 20, 1, 200, 150);
    return g;
}

using Edit = std::function<void(CGunsight&)>;

// The grouped findings one a line: each group as "count kind", then its listed texts.
QStringList GroupLines(const std::vector<CGstFindingGroup>& groups)
{
    // A group whose list was cut short still shows its full count, because the number comes from
    // m_nCount and the texts from m_first. With a limit of 2, seven repeats give "7 repeat" and
    // two lines of text.
    QStringList lines;
    for (const CGstFindingGroup& group : groups) {
        // A kind not named here comes out as "other", so a finding of an unexpected kind makes the
        // comparison with the expected list fail instead of passing unnoticed.
        const char* pKind = group.m_kind == CGstFinding::zeroLength         ? "zero"
                            : group.m_kind == CGstFinding::outOfRange       ? "range"
                            : group.m_kind == CGstFinding::duplicate        ? "repeat"
                            : group.m_kind == CGstFinding::circleOutOfRange ? "circle"
                                                                            : "other";
        lines << QStringLiteral("%1 %2").arg(group.m_nCount).arg(pKind);
        for (const CGstFinding& finding : group.m_first)
            lines << QString::fromStdString(finding.m_strText);
    }
    return lines;
}
}  // namespace

// The test columns hold Edit values, and Qt Test can store and fetch only types known to the
// meta-type system. The macro specialises a Qt template, so it has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Edit)

class TestGunsight : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs slots by name: textRoundTrip_data fills the table, then textRoundTrip runs
    // once for each row. Renaming one without the other breaks the pair.
    void textRoundTrip_data();
    void textRoundTrip();
    void exampleFileBytes();
    void undoRedoRestoresValues_data();
    void undoRedoRestoresValues();
    void changeOutsideGroupForgetsHistory();
    void copyCarriesNoRecorder();
    void undoWalksBackEveryStep();
    void historyDropsTheOldestBeyondItsLimits();
    void checkGroups_data();
    void checkGroups();
    void checkStopsWhenAsked();
};

void TestGunsight::textRoundTrip_data()
{
    QTest::addColumn<Edit>("build");
    QTest::addColumn<Edit>("expected");  // what reading the text back gives, made by hand
    QTest::newRow("empty") << Edit([](CGunsight&) {}) << Edit([](CGunsight&) {});
    // The plain segments come back in the reverse of their order.
    QTest::newRow("segments reversed") << Edit([](CGunsight& g) {
        g.AddLines({CLine(1, 2, 3, 4), CLine(-5, 6, -7, 8), CLine(0, 0, 0, 0)});
    }) << Edit([](CGunsight& g) {
        g.AddLines({CLine(0, 0, 0, 0), CLine(-5, 6, -7, 8), CLine(1, 2, 3, 4)});
    });
    // The numbers 7 and 9 are not kept by the text: the circles come back as 1 and 2 by their
    // place, and the counter is expected at 2, the last number given. Centres, radii and ticks
    // stay as they were.
    QTest::newRow("circles renumbered by place") << Edit([](CGunsight& g) {
        g.AppendCircle(7, 1, 2, 3);
        g.GetCircle(0)->AddTick(1, 1, 2, 2);
        g.AppendCircle(9, -4, 5, 6);
        g.GetCircle(1)->AddTick(3, 3, 4, 4);
    }) << Edit([](CGunsight& g) {
        g.AppendCircle(1, 1, 2, 3);
        g.GetCircle(0)->AddTick(1, 1, 2, 2);
        g.AppendCircle(2, -4, 5, 6);
        g.GetCircle(1)->AddTick(3, 3, 4, 4);
        g.SetCircleCounter(2);
    });
    // A circle with another tick count than circle 0 is kept as plain segments.
    QTest::newRow("odd circle as segments") << Edit([](CGunsight& g) {
        // Circle 0 has one tick and the second circle has two. So the second comes back as the
        // segments 3,0,4,0 and 5,0,6,0 in the order of its ticks, its centre and radius are gone,
        // and the counter is 1.
        g.AppendCircle(1, 0, 0, 5);
        g.GetCircle(0)->AddTick(1, 0, 2, 0);
        g.AppendCircle(2, 9, 9, 9);
        g.GetCircle(1)->AddTick(3, 0, 4, 0);
        g.GetCircle(1)->AddTick(5, 0, 6, 0);
    }) << Edit([](CGunsight& g) {
        g.AppendCircle(1, 0, 0, 5);
        g.AddLines({CLine(3, 0, 4, 0), CLine(5, 0, 6, 0)});
        g.GetCircle(0)->AddTick(1, 0, 2, 0);
        g.SetCircleCounter(1);
    });
}

void TestGunsight::textRoundTrip()
{
    QFETCH(Edit, build);
    QFETCH(Edit, expected);
    CGunsight g;
    build(g);
    CGunsight want;
    expected(want);
    // The array from FormatGunsight is a temporary, and the view into it is parsed within the same
    // expression, while it still exists.
    QCOMPARE(GunsightFromText(View(FormatGunsight(g))) == want, true);
}

void TestGunsight::exampleFileBytes()
{
    // TEST_DATA_DIR has to be defined by the build as a string literal, since it is joined to the
    // file name at compile time. The file is opened without text translation, so line endings
    // count in the comparison too.
    QFile file(QStringLiteral(TEST_DATA_DIR "/example.gst"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(FormatGunsight(Example()), bytes);
    // Read back, the plain segments are reversed and everything else is as drawn.
    CGunsight want = Example();
    // Both segments are taken out and put back at the same places in swapped order, which leaves
    // the circle and its counter alone.
    want.RemoveLines({0, 1});
    want.InsertLinesAt({0, 1}, {CLine(5, 0, 10, 0), CLine(-10, 0, -5, 0)});
    QCOMPARE(GunsightFromText(View(bytes)) == want, true);
}

void TestGunsight::undoRedoRestoresValues_data()
{
    QTest::addColumn<Edit>("change");
    // The list being changed has four segments, two from Example and two added by the test. The
    // places are unsorted, name 2 twice and include 99, which is past the end, and one undo must
    // still restore all four in order.
    QTest::newRow("segments removed at places") << Edit([](CGunsight& g) { g.RemoveLines({2, 0, 2, 99}); });
    QTest::newRow("segments inserted between") << Edit([](CGunsight& g) {
        g.InsertLinesAt({1, 3}, {CLine(7, 7, 8, 8), CLine(9, 9, 0, 0)});
    });
    // A removal, a change of the counter and an addition happen in one group, so a single undo has
    // to take back all three together.
    QTest::newRow("circle replaced") << Edit([](CGunsight& g) {
        g.RemoveCircleAt(0);
        g.SetCircleCounter(g.GetCircleCounter() - 1);
        g.AddCircle(210, 140, 40, 2, 200, 150);
    });
    QTest::newRow("mirrored and a ring") << Edit([](CGunsight& g) {
        g.AddMirrored(CLine(2, 3, 4, 5), EMirror::fourWays);
        CRing ring;
        ring.m_nStyle = CRing::solid;
        g.AddRing(ring, 200, 150);
    });
}

void TestGunsight::undoRedoRestoresValues()
{
    QFETCH(Edit, change);
    CGunsight g = Example();
    // Segments added before the history is made are part of the starting value and not a step to
    // undo.
    g.AddLines({CLine(1, 1, 2, 2), CLine(3, 3, 4, 4)});
    CGunsightHistory history(g);
    const CGunsight before = g;
    // The selection is handed to Begin as 1 and later overwritten with 42, so finding 1 after Undo
    // shows that the history kept it and gave it back.
    int nSel = 1;
    history.Begin(nSel);
    change(g);
    QVERIFY(history.End());
    // Without this check a change that did nothing would let the undo comparison below pass for no
    // reason.
    QVERIFY(!(g == before));
    const CGunsight after = g;

    nSel = 42;
    QCOMPARE(history.Undo(nSel), CGunsightHistory::undoneChange);
    QCOMPARE(g == before, true);
    QCOMPARE(nSel, 1);
    QVERIFY(history.Redo(nSel));
    QCOMPARE(g == after, true);
    QCOMPARE(history.GetMarker(), int(CGunsightHistory::addChange));
    // A second undo after the redo shows that redoing leaves the step whole and ready to be taken
    // back again.
    QCOMPARE(history.Undo(nSel), CGunsightHistory::undoneChange);
    QCOMPARE(g == before, true);
}

void TestGunsight::changeOutsideGroupForgetsHistory()
{
    CGunsight g = Example();
    CGunsightHistory history(g);
    int nSel = 0;
    history.Begin(nSel);
    g.RemoveLines({0});
    history.End();
    // Recorded places no longer fit once the lists change outside a change.
    g.InsertLinesAt({0}, {CLine(5, 5, 6, 6)});
    // The value is taken after the insertion made outside a group. Undo must then report that
    // there was nothing to undo and leave the segments exactly so, because putting segment 0 back
    // by its old place would now mix it with the inserted one.
    const CGunsight now = g;
    QCOMPARE(history.GetMarker(), int(CGunsightHistory::addNone));
    QCOMPARE(history.Undo(nSel), CGunsightHistory::undoneNothing);
    QCOMPARE(g == now, true);
    QVERIFY(!history.CanRedo());
}

void TestGunsight::copyCarriesNoRecorder()
{
    CGunsight g = Example();
    CGunsightHistory history(g);
    int nSel = 0;
    history.Begin(nSel);
    g.RemoveLines({1});
    history.End();
    // Changing a copy leaves the original's history whole.
    CGunsight copy = g;
    // The same kind of change made on g itself outside a group would make its history forget its
    // steps, as the test above shows. The undo below still working proves that the copy does not
    // report to that history.
    copy.AddLine(CLine(1, 2, 3, 4));
    copy.RemoveCircleAt(0);
    QCOMPARE(history.Undo(nSel), CGunsightHistory::undoneChange);
    QCOMPARE(g == Example(), true);
    // The undo acted on g alone: the copy still lacks the circle removed from it.
    QCOMPARE(copy.GetCircleCount(), 0);
}

void TestGunsight::undoWalksBackEveryStep()
{
    // Plain additions and changes kept whole, mixed, taken back one after another and put back.
    CGunsight g;
    CGunsightHistory history(g);
    int nSel = 0;
    // states[i] is the value after i steps, with states[0] the empty gunsight, so six steps give
    // seven entries.
    std::vector<CGunsight> states = {g};
    for (int i = 0; i < 6; ++i) {
        // Even steps add a segment and then name the addition with SetMarker, without Begin and
        // End; odd steps are groups. Step 0 must be an addition, because the groups replace the
        // segment at place 0.
        if (i % 2 == 0) {
            g.AddLine(CLine(i, 0, i, 9));
            history.SetMarker(CGunsightHistory::addLine);
        } else {
            history.Begin(nSel, "Move");
            g.ReplaceLinesAt({0}, {CLine(-i, -i, i, i)});
            history.End();
        }
        states.push_back(g);
    }
    QCOMPARE(history.GetUndoDepth(), 6);
    // Undoing step i must give states[i], the value before it: the first undo takes back step 5, a
    // "Move", and leaves states[5].
    for (int i = 5; i >= 0; --i) {
        // The name is read before the undo, as it belongs to the step that would be taken back
        // next.
        QCOMPARE(history.GetUndoName(), std::string(i % 2 == 0 ? "Add Line" : "Move"));
        QVERIFY(history.Undo(nSel) != CGunsightHistory::undoneNothing);
        QCOMPARE(g == states[std::size_t(i)], true);
    }
    QCOMPARE(history.GetMarker(), int(CGunsightHistory::addNone));
    for (std::size_t i = 1; i < states.size(); ++i) {
        QVERIFY(history.Redo(nSel));
        QCOMPARE(g == states[i], true);
    }
    QVERIFY(!history.CanRedo());
}

void TestGunsight::historyDropsTheOldestBeyondItsLimits()
{
    // More steps than kept: the newest 1,000 remain.
    CGunsight g;
    CGunsightHistory history(g);
    int nSel = 0;
    // Each addition is followed by its own SetMarker, so each becomes a step of its own. The 50
    // beyond the limit push out the 50 oldest.
    for (int i = 0; i < CGunsightHistory::kMaxSteps + 50; ++i) {
        g.AddLine(CLine(i, i, i, i));
        history.SetMarker(CGunsightHistory::addLine);
    }
    QCOMPARE(history.GetUndoDepth(), CGunsightHistory::kMaxSteps);
    for (int i = 0; i < CGunsightHistory::kMaxSteps; ++i)
        QVERIFY(history.Undo(nSel) == CGunsightHistory::undoneLine);
    // The segments of the dropped steps can no longer be taken back, so 50 are left once all kept
    // steps are undone.
    QCOMPARE(g.GetLineCount(), 50);
    QCOMPARE(history.GetMarker(), int(CGunsightHistory::addNone));

    // Steps that keep much: what all of them keep stays within the budget, the newest always kept.
    CGunsight big;
    big.AddLines(std::vector<CLine>(1000000, CLine(1, 2, 3, 4)));
    CGunsightHistory bigHistory(big);
    std::vector<int> all(1000000);
    for (int i = 0; i < 1000000; ++i)
        all[std::size_t(i)] = i;
    for (int k = 0; k < 16; ++k) {
        bigHistory.Begin(nSel, "Move");
        big.ReplaceLinesAt(all, std::vector<CLine>(all.size(), CLine(k, k, k, k)));
        bigHistory.End();
        // The budget is checked after each group, so the history has to drop old steps as it goes
        // and not only at the end.
        QVERIFY(bigHistory.GetBytes() <= CGunsightHistory::kMaxBytes);
    }
    // Fewer than 16 steps kept shows that the budget really took effect, while the lower bound of
    // 10 catches a history that drops too much.
    QVERIFY(bigHistory.GetUndoDepth() < 16);
    QVERIFY(bigHistory.GetUndoDepth() >= 10);
    const int nKept = bigHistory.GetUndoDepth();
    for (int k = 0; k < nKept; ++k)
        QVERIFY(bigHistory.Undo(nSel) == CGunsightHistory::undoneChange);
    // Step k sets all segments to k, so undoing nKept of the steps 0 to 15 leaves the value of
    // step 15 - nKept. With 10 kept, steps 15 down to 6 are undone and segment 5 reads 5,5,5,5.
    QCOMPARE(*big.GetLine(5), CLine(15 - nKept, 15 - nKept, 15 - nKept, 15 - nKept));
}

void TestGunsight::checkGroups_data()
{
    QTest::addColumn<Edit>("build");
    QTest::addColumn<int>("listed");  // how many of each kind are listed
    QTest::addColumn<QStringList>("expected");
    // The number of different segments that are a repeat or have length zero. A value out of range
    // does not make a segment removable.
    QTest::addColumn<int>("removable");

    // The first of several equal segments is not a finding, and the later ones name that first
    // one: segment 3 refers to segment 0, not to segment 2.
    QTest::newRow("repeats") << Edit([](CGunsight& g) {
        g.AddLines({CLine(1, 2, 3, 4), CLine(5, 6, 7, 8), CLine(1, 2, 3, 4), CLine(1, 2, 3, 4)});
    }) << 100
                             << QStringList{"2 repeat", "segment 2: 1,2,3,4 is the same as segment 0",
                                            "segment 3: 1,2,3,4 is the same as segment 0"}
                             << 2;
    // The same two ends drawn the other way repeat; x and y swapped, or one value apart, do not.
    QTest::newRow("reversed repeats") << Edit([](CGunsight& g) {
        g.AddLines({CLine(1, 2, 3, 4), CLine(3, 4, 1, 2), CLine(2, 1, 4, 3), CLine(1, 2, 3, 5), CLine(1, 2, 4, 3),
                    CLine(3, 4, 1, 2)});
    }) << 100
                                      << QStringList{"2 repeat", "segment 1: 3,4,1,2 is the same as segment 0",
                                                     "segment 5: 3,4,1,2 is the same as segment 0"}
                                      << 2;
    // A zero-length repeat is both, and removable once.
    QTest::newRow("zero length") << Edit([](CGunsight& g) {
        // Segments 0 and 2 give three findings but only two removable segments. Segment 0 counts
        // although it is the first of its value, because its length is zero. The last one,
        // 7,8,7,7, differs in one value and is no finding.
        g.AddLines({CLine(7, 7, 7, 7), CLine(1, 2, 3, 4), CLine(7, 7, 7, 7), CLine(7, 8, 7, 7)});
    }) << 100
                                 << QStringList{"2 zero", "segment 0: 7,7,7,7 has length zero",
                                                "segment 2: 7,7,7,7 has length zero", "1 repeat",
                                                "segment 2: 7,7,7,7 is the same as segment 0"}
                                 << 2;
    QTest::newRow("values out of range") << Edit([](CGunsight& g) {
        // The limits belong to the range, so segment 0 with 99 and -99 passes while 100 and -100
        // do not. Segment 6 is both out of range and a repeat of segment 1, and only the repeat
        // makes it removable.
        g.AddLines({CLine(99, -99, -99, 99), CLine(100, 0, 5, 0), CLine(0, -100, 0, 0), CLine(INT_MAX, 0, 0, 1),
                    CLine(INT_MIN, 0, 0, 1), CLine(0, 0, 0, 100), CLine(100, 0, 5, 0)});
    }) << 100
                                         << QStringList{"6 range",
                                                        "segment 1: 100,0,5,0 has a value outside -99 to 99",
                                                        "segment 2: 0,-100,0,0 has a value outside -99 to 99",
                                                        "segment 3: 2147483647,0,0,1 has a value outside -99 to 99",
                                                        "segment 4: -2147483648,0,0,1 has a value outside -99 to 99",
                                                        "segment 5: 0,0,0,100 has a value outside -99 to 99",
                                                        "segment 6: 100,0,5,0 has a value outside -99 to 99",
                                                        "1 repeat",
                                                        "segment 6: 100,0,5,0 is the same as segment 1"}
                                         << 1;
    // Circles come after the segments, named by their place from 1; their ticks are not segments.
    QTest::newRow("circles") << Edit([](CGunsight& g) {
        g.AppendCircle(1, 0, 0, 120);
        g.GetCircle(0)->AddTick(1, 1, 1, 1);
        g.AppendCircle(2, 5, 5, 5);
        g.AppendCircle(3, -100, 0, 5);
        g.AddLines({CLine(1, 2, 3, 4), CLine(1, 2, 3, 4)});
    }) << 100
                             << QStringList{"1 repeat", "segment 1: 1,2,3,4 is the same as segment 0", "2 circle",
                                            "circle 1: centre 0,0 radius 120 has a value outside -99 to 99",
                                            "circle 3: centre -100,0 radius 5 has a value outside -99 to 99"}
                             << 1;
    // Past the listed ones each kind is only counted, and the kinds still come in the order
    // they first occur.
    QTest::newRow("past the listed ones") << Edit([](CGunsight& g) {
        // Segments 1 to 4 repeat segment 0, segments 6 and 7 repeat segment 5, and segment 8 is
        // segment 0 reversed: 7 repeats. Segments 5 to 7 have length zero. Together segments 1 to
        // 8 are removable, which gives 8.
        for (int i = 0; i < 5; ++i)
            g.AddLine(CLine(1, 1, 2, 2));
        for (int i = 0; i < 3; ++i)
            g.AddLine(CLine(3, 3, 3, 3));
        g.AddLine(CLine(2, 2, 1, 1));
    }) << 2 << QStringList{"7 repeat",
                           "segment 1: 1,1,2,2 is the same as segment 0",
                           "segment 2: 1,1,2,2 is the same as segment 0",
                           "3 zero",
                           "segment 5: 3,3,3,3 has length zero",
                           "segment 6: 3,3,3,3 has length zero"}
                                          << 8;
    // The check goes through the segments in blocks; repeats beyond the first are found too.
    QTest::newRow("beyond the first block") << Edit([](CGunsight& g) {
        // Spreads i over three values in base 100, so the 65536 segments all differ. The fourth
        // value is fixed at 77, which the second never reaches, so none has length zero or is
        // another one reversed. For example, 65535 gives -15,5,-44,77.
        const auto value = [](int i) { return CLine(i % 100 - 50, i / 100 % 100 - 50, i / 10000 - 50, 77); };
        std::vector<CLine> lines;
        for (int i = 0; i < 0x10000; ++i)
            lines.push_back(value(i));
        lines.push_back(value(3));
        const CLine last = value(0xFFFF);
        // The last segment of the first 65536 is added again with its ends swapped, so a reversed
        // repeat is also tested across the block border.
        lines.push_back(CLine(last.m_x2, last.m_y2, last.m_x1, last.m_y1));
        g.AddLines(lines);
    }) << 100
                                            << QStringList{"2 repeat",
                                                           "segment 65536: -47,-50,-50,77 is the same as segment 3",
                                                           "segment 65537: -44,77,-15,5 is the same as segment 65535"}
                                            << 2;
}

void TestGunsight::checkGroups()
{
    QFETCH(Edit, build);
    QFETCH(int, listed);
    CGunsight g;
    build(g);
    std::vector<CGstFindingGroup> groups;
    std::size_t nRemovable = 0;
    // The limit applies to the texts kept for each kind; the counts and nRemovable cover all
    // findings.
    QVERIFY(CheckGunsightGrouped(g, groups, std::size_t(listed), nRemovable));
    QTEST(GroupLines(groups), "expected");
    QTEST(int(nRemovable), "removable");
    // RemovableSegments works out the segments on its own call, and its number must agree with the
    // one the check reports.
    QCOMPARE(int(RemovableSegments(g).size()), int(nRemovable));
}

void TestGunsight::checkStopsWhenAsked()
{
    // Two blocks of segments: the stop is asked between them, with the share done.
    CGunsight g;
    g.AddLines(std::vector<CLine>(0x10000 + 1, CLine(1, 2, 3, 4)));
    std::vector<CGstFindingGroup> groups;
    std::size_t nRemovable = 0;
    QList<double> asked;
    // Returning true asks the check to stop, and the check then returns false. The share done is
    // noted first, so the test can see when it was asked.
    const auto stop = [&asked](double dDone) {
        asked << dDone;
        return true;
    };
    QVERIFY(!CheckGunsightGrouped(g, groups, 100, nRemovable, stop));
    // The one question comes after the first 65536 of 65537 segments. A second entry would mean
    // that the check went on after being told to stop.
    QCOMPARE(asked, QList<double>{double(0x10000) / double(0x10000 + 1)});
    // Both callbacks write to the same list, so the entry of the stopped run has to go before the
    // next count.
    asked.clear();
    QVERIFY(CheckGunsightGrouped(g, groups, 100, nRemovable, [&asked](double dDone) {
        asked << dDone;
        return false;
    }));
    QCOMPARE(asked.size(), 1);
    // All 65537 segments are equal and the first is not a repeat, so 65536 are removable. The
    // count must come out right although the same variables went through the stopped run.
    QCOMPARE(int(nRemovable), 0x10000);
}

// This main creates no application object, so tests added here cannot rely on one. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_APPLESS_MAIN(TestGunsight)
#include "test_gunsight.moc"
