// Command routing: view -> document -> frame -> application, the update route that decides an
// item's state, and a disabled command dropped whatever its source.

#include "framework/fileexception.h"
#include "framework/widgets/cmdui.h"
#include "framework/widgets/framewnd.h"
#include "framework/widgets/resources.h"
#include "framework/stdids.h"
#include "framework/widgets/view.h"
#include "framework/widgets/winapp.h"
#include "support/scriptedseam.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

namespace {
constexpr unsigned kResource = 200;
constexpr unsigned ID_ALPHA = 40001;
constexpr unsigned ID_BETA = 40002;

// Exposes the message map so that each case can give any target any handler.
template <class Base>
class CScripted : public Base {
public:
    using Base::Base;
    // The handler keeps the pointer to the log but its own copy of the name. The log must
    // therefore outlive every command sent to this target, while the string passed in need not.
    void Command(unsigned nID, QStringList* pLog, const QString& strName)
    {
        // MapCommand comes from a base that depends on the template parameter, so the call needs
        // "this->" to be looked up when the template is instantiated.
        this->MapCommand(nID, [pLog, strName] { *pLog << strName; });
    }
    // Overload for cases whose handler does more than log, such as one that throws.
    void Command(unsigned nID, std::function<void()> handler) { this->MapCommand(nID, std::move(handler)); }
    void Update(unsigned nID, std::function<void(CCmdUI*)> handler) { this->MapUpdate(nID, std::move(handler)); }
};

using CTestView = CScripted<CView>;
using CTestDoc = CScripted<CDocument>;
using CTestFrame = CScripted<CFrameWnd>;
using CTestApp = CScripted<CWinApp>;

// Builds the smallest resource set a frame can load here: one popup with two commands, of which
// only Alpha has a key. A case that needs Beta goes through SendCommand or looks at its menu
// action.
CResourceSet FixtureResources()
{
    CResourceSet res;
    res.strings[kResource] = QStringLiteral("Fixture");
    // The part before the line break is the status-bar prompt, the part after it the tool-tip.
    res.strings[ID_ALPHA] = QStringLiteral("Run alpha\nAlpha");
    res.strings[ID_BETA] = QStringLiteral("Run beta\nBeta");
    CMenuResource menu;
    // The values in braces are, in order, the kind, text, id, grayed flag and child items. A popup
    // has no command of its own, so its id is 0.
    menu.popups.push_back({CMenuItemResource::Popup,
                           QStringLiteral("&Test"),
                           0,
                           false,
                           {{CMenuItemResource::Item, QStringLiteral("&Alpha\tCtrl+K"), ID_ALPHA, false, {}},
                            {CMenuItemResource::Item, QStringLiteral("&Beta"), ID_BETA, false, {}}}});
    res.menus[kResource] = menu;
    // The key is bound here, apart from the "Ctrl+K" label in the menu text above. Change both
    // together, and the key that the cases press as well.
    res.accelerators[kResource] = {{Qt::CTRL | Qt::Key_K, ID_ALPHA}};
    return res;
}

// One frame with its view, document and application, all without handlers until a case adds them.
struct Fixture {
    // Members are destroyed from the bottom up, so the resources, the application and the document
    // all still exist while the frame is torn down.
    CResourceSet res = FixtureResources();
    CTestApp app;
    CTestDoc doc;
    CTestView* pView = nullptr;
    QLineEdit* pEdit = nullptr;
    CTestFrame frame;
    QStringList log;

    Fixture()
    {
        // Must come before LoadFrame, which looks up kResource in the installed set.
        AfxSetResources(&res);
        // The frame obtains its view by calling this function. Ownership leaves with the returned
        // pointer, so pView is only borrowed and has to be taken before the move. The edit is a
        // child of the view and is deleted with it by Qt.
        CCreateContext context{[this] {
                                   auto pNew = std::make_unique<CTestView>();
                                   pView = pNew.get();
                                   pEdit = new QLineEdit(pView);
                                   return std::unique_ptr<CView>(std::move(pNew));
                               },
                               &doc};
        app.m_pMainWnd = &frame;
        frame.LoadFrame(kResource, &context);
    }
    // A destructor's body runs before the members go, so the global pointer is cleared while the
    // resource set it refers to still exists.
    ~Fixture() { AfxSetResources(nullptr); }

    // The order is both the expected route and the numbering of the data tables: 0 view, 1
    // document, 2 frame, 3 application.
    std::vector<CCmdTarget*> Targets() { return {pView, &doc, &frame, &app}; }
    // Adds a handler that logs the target's name, so that the log tells who ran. The target must
    // be 0 to 3, since it indexes the names before the switch; callers test for the tables' -1
    // first.
    void AddCommand(int nTarget, unsigned nID)
    {
        static const char* const names[] = {"view", "doc", "frame", "app"};
        const QString strName = QString::fromLatin1(names[nTarget]);
        switch (nTarget) {
        case 0: pView->Command(nID, &log, strName); break;
        case 1: doc.Command(nID, &log, strName); break;
        case 2: frame.Command(nID, &log, strName); break;
        case 3: app.Command(nID, &log, strName); break;
        }
    }
    void AddUpdate(int nTarget, unsigned nID, std::function<void(CCmdUI*)> handler)
    {
        switch (nTarget) {
        case 0: pView->Update(nID, std::move(handler)); break;
        case 1: doc.Update(nID, std::move(handler)); break;
        case 2: frame.Update(nID, std::move(handler)); break;
        case 3: app.Update(nID, std::move(handler)); break;
        }
    }
    // Relies on the constructor having loaded the frame, and on "&Test" being the first popup of
    // the menu bar.
    QMenu* TestMenu() { return frame.menuBar()->actions().constFirst()->menu(); }
};
}  // namespace

// Qt Test calls each slot once for every row of its _data partner. The routing cases build a new
// Fixture inside the slot, so no handler or log entry carries over from one row to the next.
class TestRouting : public QObject {
    Q_OBJECT
private slots:
    void routeOrder_data();
    void routeOrder();
    void updateRoute_data();
    void updateRoute();
    void disabledCommandDropped_data();
    void disabledCommandDropped();
    void menuShowsUpdatedState();
    void acceleratorReachesRouteBeforeFocusedEdit();
    void fileErrorInCommandIsReported();
    void saveModifiedGoesThroughTheHook();
};

void TestRouting::routeOrder_data()
{
    QTest::addColumn<QList<int>>("handlers");  // targets with a command handler: 0 view .. 3 app
    QTest::addColumn<QString>("runner");
    QTest::newRow("view first of all four") << QList<int>{0, 1, 2, 3} << "view";
    QTest::newRow("document before frame and application") << QList<int>{1, 2, 3} << "doc";
    QTest::newRow("frame before application") << QList<int>{2, 3} << "frame";
    QTest::newRow("application last") << QList<int>{3} << "app";
    // Leaves a gap in the middle of the route, where the rows above remove handlers only from its
    // front.
    QTest::newRow("view and application") << QList<int>{0, 3} << "view";
    QTest::newRow("nobody") << QList<int>{} << "";
}

void TestRouting::routeOrder()
{
    QFETCH(QList<int>, handlers);
    QFETCH(QString, runner);
    Fixture f;
    for (int nTarget : handlers)
        f.AddCommand(nTarget, ID_ALPHA);

    // The route is the same in every row: targets without a handler are still part of it.
    QCOMPARE(f.frame.GetCommandRoute(), f.Targets());
    // With no update handler mapped, a command counts as enabled exactly when some target has a
    // command handler for it.
    QCOMPARE(f.frame.IsCommandEnabled(ID_ALPHA), !runner.isEmpty());
    QCOMPARE(f.frame.SendCommand(ID_ALPHA), !runner.isEmpty());
    // The whole log is compared, so a second handler running would fail too. With handlers on 1, 2
    // and 3 the log must be just "doc".
    QCOMPARE(f.log, runner.isEmpty() ? QStringList() : QStringList{runner});
}

void TestRouting::updateRoute_data()
{
    QTest::addColumn<int>("updateTarget");  // first target with an update handler, -1 none
    QTest::addColumn<int>("updateEnable");  // what it passes to Enable: 0, 1, or -1 for no call
    QTest::addColumn<int>("laterTarget");  // a later target whose update handler must not run, -1 none
    QTest::addColumn<int>("commandTarget");  // target with a command handler, -1 none
    QTest::addColumn<bool>("enabled");
    QTest::newRow("view disables over the document's enable") << 0 << 0 << 1 << 1 << false;
    QTest::newRow("view enables over the document's disable") << 0 << 1 << 1 << 1 << true;
    QTest::newRow("document decides before the frame") << 1 << 0 << 2 << 3 << false;
    // Here nobody handles the command itself. An update handler that never calls Enable is enough
    // to keep the item enabled, in contrast to the last row, where there is neither handler.
    QTest::newRow("handler without Enable leaves it enabled") << 1 << -1 << -1 << -1 << true;
    QTest::newRow("no update handler, command on the application") << -1 << -1 << -1 << 3 << true;
    QTest::newRow("no update handler, no command: disabled") << -1 << -1 << -1 << -1 << false;
}

void TestRouting::updateRoute()
{
    QFETCH(int, updateTarget);
    QFETCH(int, updateEnable);
    QFETCH(int, laterTarget);
    QFETCH(int, commandTarget);
    QFETCH(bool, enabled);
    Fixture f;
    QStringList calls;
    if (updateTarget >= 0)
        f.AddUpdate(updateTarget, ID_ALPHA, [&calls, updateEnable](CCmdUI* pCmdUI) {
            calls << QStringLiteral("first");
            if (updateEnable >= 0)
                pCmdUI->Enable(updateEnable != 0);
            // Leaves a trace in the state apart from Enable, so the last comparison can tell that
            // the handler worked on this very state object.
            pCmdUI->SetCheck(1);
        });
    // This handler always enables. Where the first one disables, an enabled result would give it
    // away; where both enable, only the list of calls can.
    if (laterTarget >= 0)
        f.AddUpdate(laterTarget, ID_ALPHA, [&calls](CCmdUI* pCmdUI) {
            calls << QStringLiteral("later");
            pCmdUI->Enable(true);
        });
    if (commandTarget >= 0)
        f.AddCommand(commandTarget, ID_ALPHA);

    CCmdUIState state(ID_ALPHA);
    f.frame.DoUpdate(&state);
    QCOMPARE(state.m_bEnabled, enabled);
    QCOMPARE(calls, updateTarget >= 0 ? QStringList{"first"} : QStringList());
    QCOMPARE(state.m_bCheckCalled, updateTarget >= 0);
}

void TestRouting::disabledCommandDropped_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("menu") << "menu";
    QTest::newRow("accelerator") << "key";
    QTest::newRow("program") << "program";
}

void TestRouting::disabledCommandDropped()
{
    QFETCH(QString, source);
    Fixture f;
    f.AddCommand(1, ID_ALPHA);
    // Captured by reference, so that changing it later changes the handler's answer without
    // mapping a new one.
    bool bEnable = false;
    f.AddUpdate(0, ID_ALPHA, [&bEnable](CCmdUI* pCmdUI) { pCmdUI->Enable(bEnable); });
    f.frame.show();
    // The key case needs a window on screen before the edit can take the focus and receive key
    // events.
    QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
    f.pEdit->setFocus();

    const auto send = [&] {
        if (source == u"menu") {
            // Even an item whose shown state is stale asks the route before it runs.
            f.frame.GetCommandAction(ID_ALPHA)->setEnabled(true);
            // QAction::trigger does nothing on a disabled action, so without the line above the
            // command would stop at the action and never test the route.
            f.frame.GetCommandAction(ID_ALPHA)->trigger();
        } else if (source == u"key")
            QTest::keyClick(f.pEdit, Qt::Key_K, Qt::ControlModifier);
        else
            f.frame.SendCommand(ID_ALPHA);
    };
    send();
    QCOMPARE(f.log, QStringList());
    QCOMPARE(f.pEdit->text(), QString());  // the key did not reach the edit either

    // The same source is used again with the command enabled. If it now arrives, the empty log
    // before was due to the state and not to a source that never worked.
    bEnable = true;
    send();
    QCOMPARE(f.log, QStringList{"doc"});
}

void TestRouting::menuShowsUpdatedState()
{
    Fixture f;
    f.AddCommand(3, ID_ALPHA);
    f.AddUpdate(0, ID_ALPHA, [](CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); });
    QMenu* pMenu = f.TestMenu();
    QAction* pAlpha = f.frame.GetCommandAction(ID_ALPHA);
    QAction* pBeta = f.frame.GetCommandAction(ID_BETA);
    // The popup holds the same action objects that GetCommandAction returns, so the checks below
    // look at what the user sees.
    QCOMPARE(pMenu->actions(), (QList<QAction*>{pAlpha, pBeta}));
    QCOMPARE(pAlpha->text(), QStringLiteral("&Alpha\tCtrl+K"));

    f.frame.show();
    // popup() returns at once, unlike exec(), so the states can be read while the menu is open.
    pMenu->popup(f.frame.mapToGlobal(QPoint(10, 10)));
    QVERIFY(pAlpha->isEnabled());
    QVERIFY(pAlpha->isChecked());
    QVERIFY(!pBeta->isEnabled());  // nobody handles Beta
    pMenu->hide();
}

void TestRouting::acceleratorReachesRouteBeforeFocusedEdit()
{
    Fixture f;
    f.AddCommand(1, ID_ALPHA);
    f.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
    f.pEdit->setFocus();
    // Typing first proves that the edit has the focus and takes keys. Without that, the key could
    // reach the command simply because nothing else wanted it.
    QTest::keyClicks(f.pEdit, QStringLiteral("12"));
    QTest::keyClick(f.pEdit, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(f.log, QStringList{"doc"});
    QCOMPARE(f.pEdit->text(), QStringLiteral("12"));
}

void TestRouting::fileErrorInCommandIsReported()
{
    Fixture f;
    f.app.InitNames();
    CScriptedModalSeam seam;
    // The answer is queued before the command is sent, because the message box comes up inside
    // SendCommand.
    seam.AnswerMessageBox(IDOK);
    f.doc.Update(ID_BETA, [](CCmdUI* pCmdUI) { pCmdUI->Enable(true); });
    f.frame.Command(ID_BETA, [] { throw CFileException(CFileException::diskFull, QStringLiteral("/tmp/a.gst")); });
    // A handler that throws still counts as having handled the command: the exception is caught on
    // the way and SendCommand returns true.
    QVERIFY(f.frame.SendCommand(ID_BETA));
    QCOMPARE(seam.Shown().size(), size_t(1));
    QCOMPARE(seam.Shown()[0].strText, QStringLiteral("Disk full while accessing /tmp/a.gst."));
    QCOMPARE(seam.Shown()[0].nType, MB_OK | MB_ICONEXCLAMATION);
    QVERIFY(seam.Failures().isEmpty());
}

void TestRouting::saveModifiedGoesThroughTheHook()
{
    CDocument doc;
    int nAsked = 0;
    bool bAnswer = false;
    // Answers yes only when it is handed this same document, so a copy or another document would
    // make the later checks fail.
    const auto hook = [&](CDocument& asked) {
        ++nAsked;
        return &asked == &doc && bAnswer;
    };

    // Unchanged, nothing is asked: the contents may go.
    doc.SetSaveModifiedHook(hook);
    // bAnswer is still false, so a hook that was asked would have refused. The true result and the
    // zero count both show that it was passed over.
    QVERIFY(doc.SaveModified());
    QCOMPARE(nAsked, 0);

    // Changed, the hook decides.
    doc.SetModifiedFlag();
    QVERIFY(!doc.SaveModified());
    bAnswer = true;
    QVERIFY(doc.SaveModified());
    QCOMPARE(nAsked, 2);

    // Without a hook (no template, no window) a change stays.
    doc.SetSaveModifiedHook(nullptr);
    QVERIFY(!doc.SaveModified());
    // The hook said yes a moment ago, yet the document is still modified: SaveModified takes the
    // answer and leaves clearing the flag to others.
    QVERIFY(doc.IsModified());
}

// Supplies main() with the application object that widgets need. The class is declared in a source
// file, so its moc code has to be included after it.
QTEST_MAIN(TestRouting)
#include "test_routing.moc"
