// The gunsight as a value, on its own: its text and its history compared as values. This test
// links the gunsight library alone, so it also shows the library needs nothing else.

#include "doc/gunsight/gstformat.h"
#include "doc/gunsight/gunsight.h"
#include "doc/gunsight/history.h"

#include <QTest>
#include <functional>

namespace {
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
}  // namespace

Q_DECLARE_METATYPE(Edit)

class TestGunsight : public QObject {
    Q_OBJECT
private slots:
    void textRoundTrip_data();
    void textRoundTrip();
    void exampleFileBytes();
    void undoRedoRestoresValues_data();
    void undoRedoRestoresValues();
    void changeOutsideGroupForgetsHistory();
    void copyCarriesNoRecorder();
    void undoWalksBackEveryStep();
    void historyDropsTheOldestBeyondItsLimits();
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
    QCOMPARE(GunsightFromText(View(FormatGunsight(g))) == want, true);
}

void TestGunsight::exampleFileBytes()
{
    QFile file(QStringLiteral(TEST_DATA_DIR "/example.gst"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(FormatGunsight(Example()), bytes);
    // Read back, the plain segments are reversed and everything else is as drawn.
    CGunsight want = Example();
    want.RemoveLines({0, 1});
    want.InsertLinesAt({0, 1}, {CLine(5, 0, 10, 0), CLine(-10, 0, -5, 0)});
    QCOMPARE(GunsightFromText(View(bytes)) == want, true);
}

void TestGunsight::undoRedoRestoresValues_data()
{
    QTest::addColumn<Edit>("change");
    QTest::newRow("segments removed at places") << Edit([](CGunsight& g) { g.RemoveLines({2, 0, 2, 99}); });
    QTest::newRow("segments inserted between") << Edit([](CGunsight& g) {
        g.InsertLinesAt({1, 3}, {CLine(7, 7, 8, 8), CLine(9, 9, 0, 0)});
    });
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
    g.AddLines({CLine(1, 1, 2, 2), CLine(3, 3, 4, 4)});
    CGunsightHistory history(g);
    const CGunsight before = g;
    int nSel = 1;
    history.Begin(nSel);
    change(g);
    QVERIFY(history.End());
    QVERIFY(!(g == before));
    const CGunsight after = g;

    nSel = 42;
    QCOMPARE(history.Undo(nSel), CGunsightHistory::undoneChange);
    QCOMPARE(g == before, true);
    QCOMPARE(nSel, 1);
    QVERIFY(history.Redo(nSel));
    QCOMPARE(g == after, true);
    QCOMPARE(history.GetMarker(), int(CGunsightHistory::addChange));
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
    copy.AddLine(CLine(1, 2, 3, 4));
    copy.RemoveCircleAt(0);
    QCOMPARE(history.Undo(nSel), CGunsightHistory::undoneChange);
    QCOMPARE(g == Example(), true);
    QCOMPARE(copy.GetCircleCount(), 0);
}

void TestGunsight::undoWalksBackEveryStep()
{
    // Plain additions and changes kept whole, mixed, taken back one after another and put back.
    CGunsight g;
    CGunsightHistory history(g);
    int nSel = 0;
    std::vector<CGunsight> states = {g};
    for (int i = 0; i < 6; ++i) {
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
    for (int i = 5; i >= 0; --i) {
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
    for (int i = 0; i < CGunsightHistory::kMaxSteps + 50; ++i) {
        g.AddLine(CLine(i, i, i, i));
        history.SetMarker(CGunsightHistory::addLine);
    }
    QCOMPARE(history.GetUndoDepth(), CGunsightHistory::kMaxSteps);
    for (int i = 0; i < CGunsightHistory::kMaxSteps; ++i)
        QVERIFY(history.Undo(nSel) == CGunsightHistory::undoneLine);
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
        QVERIFY(bigHistory.GetBytes() <= CGunsightHistory::kMaxBytes);
    }
    QVERIFY(bigHistory.GetUndoDepth() < 16);
    QVERIFY(bigHistory.GetUndoDepth() >= 10);
    const int nKept = bigHistory.GetUndoDepth();
    for (int k = 0; k < nKept; ++k)
        QVERIFY(bigHistory.Undo(nSel) == CGunsightHistory::undoneChange);
    QCOMPARE(*big.GetLine(5), CLine(15 - nKept, 15 - nKept, 15 - nKept, 15 - nKept));
}

QTEST_APPLESS_MAIN(TestGunsight)
#include "test_gunsight.moc"
