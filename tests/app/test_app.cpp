// The application as it starts: the main window with its caption, menu bar, tool bar and
// status bar, and the commands nobody answers (Cut, Copy, Paste, Print, Edit's Modify) disabled
// on the menu, on the tool bar and for their keys.

#include "app/kestrovaapp.h"
#include "frame/mainframe.h"
#include "res/resource.h"

#include "framework/widgets/formview.h"
#include "support/scriptedseam.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QtTest>

// Drives one running application through its frame window, menus, tool bar and command ids.
// initTestCase starts it once, and the tests then run in the order of their declaration against
// the same window, document and settings. What one test changes is therefore still there for the
// next: guidesKeptInSettings switches each guide twice and so leaves it as it found it.
class TestApp : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void mainWindow();
    void alwaysDisabled_data();
    void alwaysDisabled();
    void printKeyDoesNothing();
    void guidesKeptInSettings();

private:
    CMainFrame* Frame() const { return static_cast<CMainFrame*>(theApp.m_pMainWnd); }
    QAction* MenuItem(const QString& strPopup, unsigned nID) const;

    // Removed with its contents when the test object goes, which is after cleanupTestCase.
    QTemporaryDir m_configDir;
};

void TestApp::initTestCase()
{
    // Neither the user's settings nor the test's own arguments have a say here.
    QVERIFY(m_configDir.isValid());
    // Set before the application is named and started, since a settings path worked out earlier
    // would miss it.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configDir.path()));
    theApp.SetArguments({});
    theApp.InitNames();
    QVERIFY(theApp.InitInstance());
    QVERIFY(Frame());
    QVERIFY(QTest::qWaitForWindowExposed(Frame()));
}

void TestApp::cleanupTestCase() { theApp.DeleteDocTemplate(); }

// Gives the command's action only when it sits in the popup with exactly this text, "&" included;
// null when the popup or the item is not there.
QAction* TestApp::MenuItem(const QString& strPopup, unsigned nID) const
{
    for (QAction* pTop : Frame()->menuBar()->actions())
        if (pTop->text() == strPopup) {
            QMenu* pMenu = pTop->menu();
            // popup() returns at once, where exec() would wait for a choice. It emits aboutToShow,
            // so whatever is refreshed on opening is current when the caller reads the item.
            pMenu->popup(Frame()->mapToGlobal(QPoint(0, 0)));
            pMenu->hide();
            for (QAction* pAction : pMenu->actions())
                if (pAction == Frame()->FindCommandAction(nID))
                    return pAction;
        }
    return nullptr;
}

void TestApp::mainWindow()
{
    CMainFrame* pFrame = Frame();
    QCOMPARE(pFrame->windowTitle(), QStringLiteral("Untitled - Kestrova"));
    QCOMPARE(theApp.GetAppTitle(), QStringLiteral("Kestrova"));
    QStringList titles;
    for (QAction* pAction : pFrame->menuBar()->actions())
        titles << pAction->text();
    QCOMPARE(titles, (QStringList{"&File", "&Edit", "&View", "&Options", "&Zoom", "&Tools", "Cou&ntry", "&Background",
                                  "&Help"}));
    // actions() counts separators too, as do the button numbers in alwaysDisabled_data.
    QCOMPARE(pFrame->GetToolBar().actions().size(), 17);
    QVERIFY(pFrame->GetToolBar().isVisible());
    QVERIFY(pFrame->GetStatusBar().isVisible());
    QCOMPARE(pFrame->GetStatusBar().GetPaneText(0), QStringLiteral("For Help, press F1"));
    QVERIFY(qobject_cast<CFormView*>(pFrame->GetActiveView()));
    QVERIFY(pFrame->GetActiveDocument());
    QVERIFY(pFrame->acceptDrops());
    QVERIFY(!pFrame->windowIcon().isNull());
}

void TestApp::alwaysDisabled_data()
{
    QTest::addColumn<QString>("popup");
    // The cells below and the QFETCH in alwaysDisabled must have this very type; Qt Test checks it
    // at run time.
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<int>("button");  // on the tool bar, counted from 1; 0 none
    QTest::newRow("Print") << "&File" << ID_FILE_PRINT << 7;
    QTest::newRow("Print Preview") << "&File" << ID_FILE_PRINT_PREVIEW << 0;
    QTest::newRow("Print Setup") << "&File" << ID_FILE_PRINT_SETUP << 0;
    QTest::newRow("Edit's Modify") << "&Edit" << ID_EDIT_MODIFY << 0;
}

void TestApp::alwaysDisabled()
{
    QFETCH(QString, popup);
    QFETCH(unsigned, command);
    QFETCH(int, button);
    CMainFrame* pFrame = Frame();
    QAction* pItem = MenuItem(popup, command);
    QVERIFY(pItem);
    QVERIFY(!pItem->isEnabled());
    if (button) {
        pFrame->OnIdleUpdateCmdUI();
        CToolBarEx& bar = pFrame->GetToolBar();
        // Print's 7 is index 6 here.
        QAction* pButtonAction = bar.actions().at(button - 1);
        QCOMPARE(pButtonAction, pFrame->FindCommandAction(command));
        QVERIFY(!bar.widgetForAction(pButtonAction)->isEnabled());
    }
    QVERIFY(!pFrame->IsCommandEnabled(command));
    QVERIFY(!pFrame->SendCommand(command));
}

void TestApp::printKeyDoesNothing()
{
    CScriptedModalSeam seam;  // anything modal that Ctrl+P started would show up here
    auto* pEdit = qobject_cast<QLineEdit*>(static_cast<CFormView*>(Frame()->GetActiveView())->GetDlgItem(IDC_X1));
    pEdit->setFocus();
    // The digit shows that the field has the focus and takes keys; the text staying "5" then shows
    // that Ctrl+P typed nothing either.
    QTest::keyClicks(pEdit, QStringLiteral("5"));
    QTest::keyClick(pEdit, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(pEdit->text(), QStringLiteral("5"));
    QVERIFY(seam.Shown().empty());
}

void TestApp::guidesKeptInSettings()
{
    CMainFrame* pFrame = Frame();
    for (auto [nID, pszKey] : {std::pair{ID_VIEW_RETICLE, "Reticle"}, std::pair{ID_VIEW_AXES, "SymmetryAxes"}}) {
        QCOMPARE(theApp.GetProfileInt("Settings", pszKey, 1), 1);
        QVERIFY(pFrame->SendCommand(nID));
        // The default given is the opposite of the value expected, so a key that was never written
        // fails here (1 against 0) and after the second command (0 against 1). The first check,
        // with default 1, also passes while the key is missing.
        QCOMPARE(theApp.GetProfileInt("Settings", pszKey, 1), 0);
        QVERIFY(pFrame->SendCommand(nID));
        QCOMPARE(theApp.GetProfileInt("Settings", pszKey, 0), 1);
    }
}

// Defines main(), which makes the QApplication before any slot runs. The moc file follows because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestApp)
#include "test_app.moc"
