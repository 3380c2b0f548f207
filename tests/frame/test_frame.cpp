// The main frame as a player meets it: bars in place, prompts in pane 0 and tool-tips, the
// accelerators translated before the form's edit boxes see them, disabled commands dropped from
// every source, the bar toggles, the help commands and a creation that fails.

#include "frame/mainframe.h"
#include "res/kestrovares.h"
#include "res/resource.h"

#include "framework/widgets/cmdui.h"
#include "framework/widgets/doctemplate.h"
#include "framework/widgets/toolbarres.h"
#include "framework/widgets/formview.h"
#include "framework/widgets/resources.h"
#include "framework/widgets/winapp.h"
#include "support/scriptedseam.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QStatusTipEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

namespace {
// Document whose Undo only counts its runs. The handler does not look at m_bCanUndo, so a count of
// 0 while the flag is false shows that the command was dropped on its way and never reached the
// document.
class CTestDoc : public CDocument {
public:
    CTestDoc()
    {
        MapCommand(ID_EDIT_UNDO, [this] { ++m_nUndo; });
        MapUpdate(ID_EDIT_UNDO, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(m_bCanUndo); });
    }
    int m_nUndo = 0;
    // True from the start, so the key tests run with Undo enabled: a count of 0 there means that
    // the edit box kept the key, not that the command was disabled.
    bool m_bCanUndo = true;
};

// Form view that writes the commands it receives into m_log in order of arrival. Tests compare the
// whole list, so a command that runs twice fails as surely as one that does not run.
class CTestView : public CFormView {
public:
    CTestView() : CFormView(IDD_KESTROVA_FORM)
    {
        MapCommand(ID_COUNTRY_PURPLE, [this] { m_log << "purple"; });
        MapUpdate(ID_COUNTRY_PURPLE, [](CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); });
        MapCommand(ID_VIEW_PAN, [this] { m_log << "pan"; });
        MapUpdate(ID_VIEW_PAN, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(m_bPanEnabled); });
    }
    QStringList m_log;
    // Pan starts disabled. Changing the flag alone does not alter the button; the update handler
    // reads it when the frame next updates its command state.
    bool m_bPanEnabled = false;
};

// A complete application for one test: the document, frame and view are made through the template,
// as at a normal start. The three pointers are borrowed from the objects that OnFileNew made; the
// fixture deletes none of them, and they must not be used after app has gone.
struct Fixture {
    CWinApp app;
    CMainFrame* pFrame = nullptr;
    CTestDoc* pDoc = nullptr;
    CTestView* pView = nullptr;

    Fixture()
    {
        app.InitNames();
        app.m_strHelpFile = QStringLiteral(":/help/kestrova.html");
        // The template has to be registered before OnFileNew, which builds from it. The three
        // classes named here are also what makes the unchecked static_casts below correct, so a
        // change of class must be made in both places.
        app.AddDocTemplate(CSingleDocTemplate::Make<CTestDoc, CMainFrame, CTestView>(IDR_MAINFRAME));
        app.OnFileNew();
        pFrame = static_cast<CMainFrame*>(app.m_pMainWnd);
        pDoc = static_cast<CTestDoc*>(app.GetDocTemplate()->GetDocument());
        pView = static_cast<CTestView*>(pFrame->GetActiveView());
        pFrame->activateWindow();
        // Activation is asynchronous, and keyboard focus depends on it. Waiting here lets the
        // tests set focus and send keys at once.
        QVERIFY(QTest::qWaitForWindowActive(pFrame));
    }
    QString Pane0() const { return pFrame->GetMessageBar()->GetPaneText(0); }
    // Button n is action n - 1, so 1 to 17 are valid and 17 is the last one; the index is not
    // checked against the bar's size. The result is null if the action's widget is not a
    // QToolButton.
    QToolButton* Button(int nNumber) const  // counted from 1, as on the bar
    {
        CToolBarEx& bar = pFrame->GetToolBar();
        return qobject_cast<QToolButton*>(bar.widgetForAction(bar.actions().at(nNumber - 1)));
    }
    // Titles are compared with their ampersand, so "&File" matches and "File" does not. Null comes
    // back for an unknown title and also for a title that has no menu, and callers that go on to
    // open the popup rely on an exact match.
    QMenu* Popup(const QString& strTitle) const
    {
        for (QAction* pAction : pFrame->menuBar()->actions())
            if (pAction->text() == strTitle)
                return pAction->menu();
        return nullptr;
    }
    QLineEdit* Edit(int nID) const { return qobject_cast<QLineEdit*>(pView->GetDlgItem(nID)); }
};

// Finds the first item with exactly this text, mnemonic and accelerator included, as in
// "&New\tCtrl+N". It looks at one menu and does not go down into submenus, so a nested item needs
// one call for each level.
QAction* ItemByText(QMenu* pMenu, const QString& strText)
{
    for (QAction* pAction : pMenu->actions())
        if (pAction->text() == strText)
            return pAction;
    return nullptr;
}
}  // namespace

class TestFrame : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test. A test that installs other resources has to put these back
    // itself, or the tests after it would build their frames from the wrong set.
    void initTestCase() { InitKestrovaResources(); }

    void startsWithBarsInPlace();
    void buttonPromptsAndToolTips_data();
    void buttonPromptsAndToolTips();
    void menuPrompts_data();
    void menuPrompts();
    void keysInAnEditBox_data();
    void keysInAnEditBox();
    void selectAllInAnEditBox();
    void keysOutsideTheEditBoxes_data();
    void keysOutsideTheEditBoxes();
    void keyboardReachesTheMenuBar_data();
    void keyboardReachesTheMenuBar();
    void disabledCommandDropped_data();
    void disabledCommandDropped();
    void barToggles_data();
    void barToggles();
    void helpCommands();
    void contextHelpMode();
    void failedCreationIsReported();
    void longPromptIsElided();
    void toolBarImagesFollowSystemColours();
    void rightClickOnBarsOpensNoMenu();
    void floatingBarClosesThroughTheCommandRoute();
};

void TestFrame::startsWithBarsInPlace()
{
    Fixture f;
    QCOMPARE(f.pFrame->windowTitle(), QStringLiteral("Untitled - Kestrova"));
    CToolBarEx& bar = f.pFrame->GetToolBar();
    QCOMPARE(f.pFrame->toolBarArea(&bar), Qt::TopToolBarArea);
    QCOMPARE(bar.allowedAreas(), Qt::AllToolBarAreas);
    QVERIFY(bar.isFloatable() && bar.isMovable());
    QCOMPARE(bar.actions().size(), 17);
    // Compared by pointer: the button must carry the frame's own action for the command, not a
    // second one with the same text, so that state set on that action shows on the button.
    QCOMPARE(f.Button(8)->defaultAction(), f.pFrame->FindCommandAction(ID_COUNTRY_PURPLE));
    QCOMPARE(f.Button(17)->defaultAction(), f.pFrame->FindCommandAction(ID_HELP_FINDER));
    QCOMPARE(f.Button(1)->size(), QSize(23, 22));
    QCOMPARE(bar.iconSize(), QSize(16, 15));

    CStatusBar& status = f.pFrame->GetStatusBar();
    QCOMPARE(f.pFrame->statusBar(), &status);
    // A QRect's bottom is its last row inside, so a status bar directly under the view has a top
    // one greater than the view's bottom and passes. A bar overlapping the view by more than that
    // shared row fails.
    QVERIFY(status.geometry().top() >= f.pFrame->centralWidget()->geometry().bottom());
    QCOMPARE(status.GetCount(), 4);
    QCOMPARE((QList<unsigned>{status.GetItemID(0), status.GetItemID(1), status.GetItemID(2), status.GetItemID(3)}),
             (QList<unsigned>{ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}));
    QCOMPARE(f.Pane0(), QStringLiteral("For Help, press F1"));
    // The indicator panes are as wide as their texts, whether or not the text shows.
    QVERIFY(status.GetPane(1)->width() < status.GetPane(3)->width());
    QVERIFY(status.GetPane(0)->width() > status.GetPane(3)->width());
}

// Each row is a button number as Button counts it, the long text for pane 0 and the short text for
// the tool-tip. The two texts are checked apart because they appear in different places.
void TestFrame::buttonPromptsAndToolTips_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("tip");
    QTest::newRow("1 New") << 1 << "Create a new document"
                           << "New";
    QTest::newRow("4 Cut") << 4 << "Cut the selection and put it on the Clipboard"
                           << "Cut";
    QTest::newRow("7 Print") << 7 << "Print the active document"
                             << "Print";
    QTest::newRow("8 Purple") << 8 << "Choosing this will make your gunsight Purple"
                              << "Fly Purple";
    QTest::newRow("11 Red") << 11 << "Choosing this will make your gunsight Red"
                            << "Fly Red";
    QTest::newRow("14 Normal grid") << 14 << "Normally spaced gridlines will be displayed."
                                    << "Normal Gridlines.";
    QTest::newRow("16 Pan") << 16 << "Pan the Viewing Area"
                            << "Pan View Area";
    QTest::newRow("17 Help Topics") << 17 << "List Help topics"
                                    << "Help Topics";
}

void TestFrame::buttonPromptsAndToolTips()
{
    QFETCH(int, button);
    QFETCH(QString, prompt);
    QFETCH(QString, tip);
    Fixture f;
    QToolButton* pButton = f.Button(button);
    QTest::mouseMove(pButton);
    // The prompt arrives through hover events, so it is polled for. Once it is there the button's
    // tool-tip text can be read directly.
    QTRY_COMPARE(f.Pane0(), prompt);
    QCOMPARE(pButton->toolTip(), tip);
    // Leaving the buttons brings the idle message back.
    QTest::mouseMove(f.pView, f.pView->rect().center());
    QTRY_COMPARE(f.Pane0(), QStringLiteral("For Help, press F1"));
}

// An empty prompt in a row means that pane 0 must go blank while the item is highlighted. It does
// not mean that the pane keeps what it showed before.
void TestFrame::menuPrompts_data()
{
    QTest::addColumn<QStringList>("path");  // popup titles, then the item
    QTest::addColumn<QString>("prompt");
    QTest::newRow("New") << QStringList{"&File", "&New\tCtrl+N"} << "Create a new document";
    QTest::newRow("Coarse") << QStringList{"&View", "&GridLines", "&Coarse"}
                            << "Coarse spaced gridlines will be displayed.";
    QTest::newRow("UltraFine") << QStringList{"&View", "&GridLines", "&UltraFine"} << "";
    QTest::newRow("Background White") << QStringList{"&Background", "&White"} << "";
    QTest::newRow("Background Black") << QStringList{"&Background", "&Black"} << "";
    QTest::newRow("Background Warbirds") << QStringList{"&Background", "W&arbirds"} << "";
    QTest::newRow("Modify") << QStringList{"&Edit", "&Modify"} << "";
    QTest::newRow("Zoom 200") << QStringList{"&Zoom", "&200%"} << "Display the gunsight as twice its original size";
}

void TestFrame::menuPrompts()
{
    QFETCH(QStringList, path);
    QFETCH(QString, prompt);
    Fixture f;
    // The path is used up from the front. With "&View", "&GridLines", "&Coarse" this takes
    // "&View", the loop below runs once for "&GridLines", and "&Coarse" is left as the item. A
    // path of two titles skips the loop.
    QMenu* pMenu = f.Popup(path.takeFirst());
    QVERIFY(pMenu);
    // The opened menus in order, outermost first. The last one is where the next title is looked
    // up, and the list is walked backwards to close them.
    QList<QMenu*> open{pMenu};
    pMenu->popup(f.pFrame->mapToGlobal(QPoint(0, 0)));
    while (path.size() > 1) {
        QAction* pSub = ItemByText(open.last(), path.takeFirst());
        QVERIFY(pSub && pSub->menu());
        open.last()->setActiveAction(pSub);
        open << pSub->menu();
        open.last()->popup(f.pFrame->mapToGlobal(QPoint(50, 50)));
    }
    QAction* pItem = ItemByText(open.last(), path.first());
    QVERIFY(pItem);
    // A text that no row expects. Without it, a row with an empty prompt could not tell a pane
    // that was blanked by the highlight from one that happened to be blank already.
    f.pFrame->SetMessageText(QStringLiteral("something else"));
    open.last()->setActiveAction(pItem);
    QCOMPARE(f.Pane0(), prompt);
    // Closed from the innermost outwards, as a user leaves nested menus. The idle message is
    // checked only after the outermost has gone.
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        (*it)->hide();
    QCOMPARE(f.Pane0(), QStringLiteral("For Help, press F1"));
}

void TestFrame::keysInAnEditBox_data()
{
    // In a box with "-12" typed and all of it selected, the clipboard holding "99".
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");  // the box's text afterwards
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("clipboard");
    // The box was filled by three keystrokes, yet one undo is expected to take back all of "-12",
    // leaving neither text nor selection. The clipboard stays at "99" because undo has no business
    // with it.
    QTest::newRow("Ctrl+Z undoes the typing") << int(Qt::Key_Z) << int(Qt::ControlModifier) << ""
                                              << ""
                                              << "99";
    QTest::newRow("Alt+Backspace undoes it too") << int(Qt::Key_Backspace) << int(Qt::AltModifier) << ""
                                                 << ""
                                                 << "99";
    QTest::newRow("Ctrl+C copies") << int(Qt::Key_C) << int(Qt::ControlModifier) << "-12"
                                   << "-12"
                                   << "-12";
    QTest::newRow("Ctrl+Insert copies") << int(Qt::Key_Insert) << int(Qt::ControlModifier) << "-12"
                                        << "-12"
                                        << "-12";
    QTest::newRow("Ctrl+X cuts") << int(Qt::Key_X) << int(Qt::ControlModifier) << ""
                                 << ""
                                 << "-12";
    QTest::newRow("Shift+Delete cuts") << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << ""
                                       << ""
                                       << "-12";
    // The paste replaces the selected "-12", so the box holds "99" and not "-1299", and nothing is
    // selected afterwards.
    QTest::newRow("Ctrl+V pastes") << int(Qt::Key_V) << int(Qt::ControlModifier) << "99"
                                   << ""
                                   << "99";
    QTest::newRow("Shift+Insert pastes") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << "99"
                                         << ""
                                         << "99";
    // The two F6 rows expect the starting state untouched: "-12" in the box and still selected,
    // "99" on the clipboard. The check of the focus widget in the test also keeps the key from
    // moving to another control.
    QTest::newRow("F6 does nothing") << int(Qt::Key_F6) << 0 << "-12"
                                     << "-12"
                                     << "99";
    QTest::newRow("Shift+F6 does nothing") << int(Qt::Key_F6) << int(Qt::ShiftModifier) << "-12"
                                           << "-12"
                                           << "99";
}

// Inside a text field its editing keys are its own, as in any text field; the document's Undo
// does not run.
void TestFrame::keysInAnEditBox()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Fixture f;
    // Set to something other than the typed text, so that a copy, a cut and a paste each leave a
    // result that can be told from the others. The clipboard is shared by the tests, hence set
    // anew for each row.
    QApplication::clipboard()->setText(QStringLiteral("99"));
    QLineEdit* pEdit = f.Edit(IDC_X1);
    pEdit->setFocus();
    // Typed key by key because QLineEdit::setText clears the undo history, which would leave the
    // undo rows with nothing to take back.
    QTest::keyClicks(pEdit, QStringLiteral("-12"));
    pEdit->selectAll();

    QTest::keyClick(pEdit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Undo is enabled in the document here, so 0 proves that the key stayed with the box. The rows
    // that expect an empty text prove the other half, that the box acted on it.
    QCOMPARE(f.pDoc->m_nUndo, 0);
    QTEST(pEdit->text(), "text");
    QTEST(pEdit->selectedText(), "selected");
    QTEST(QApplication::clipboard()->text(), "clipboard");
    QCOMPARE(QApplication::focusWidget(), pEdit);
}

void TestFrame::selectAllInAnEditBox()
{
    Fixture f;
    QLineEdit* pEdit = f.Edit(IDC_X1);
    pEdit->setFocus();
    QTest::keyClicks(pEdit, QStringLiteral("-12"));
    // Typing leaves nothing selected, so the selection found after Ctrl+A can only come from that
    // key.
    QCOMPARE(pEdit->selectedText(), QString());
    QTest::keyClick(pEdit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(pEdit->selectedText(), QStringLiteral("-12"));
}

void TestFrame::keysOutsideTheEditBoxes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier);
    QTest::newRow("Alt+Backspace") << int(Qt::Key_Backspace) << int(Qt::AltModifier);
}

// Away from the fields the same keys are the document's again.
void TestFrame::keysOutsideTheEditBoxes()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Fixture f;
    // A push button takes the focus but has no text to edit, so it has no use of its own for these
    // keys.
    QWidget* pButton = f.pView->GetDlgItem(IDC_ADD_LINE);
    pButton->setFocus();
    QTest::keyClick(pButton, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Exactly one run: 0 would mean that the accelerator was lost, and 2 that the same key was
    // handled on two routes, for example by the frame and by the menu item.
    QCOMPARE(f.pDoc->m_nUndo, 1);
}

void TestFrame::keyboardReachesTheMenuBar_data()
{
    QTest::addColumn<QString>("keys");
    QTest::newRow("F10") << "F10";
    QTest::newRow("Alt alone") << "Alt";
    QTest::newRow("Alt alone from an edit box") << "Alt in X1";
    QTest::newRow("Alt+F, then Alt let go") << "Alt+F";
}

// F10 and a lone Alt take the keyboard to the menu bar at File; Alt with a letter opens that
// letter's menu only.
void TestFrame::keyboardReachesTheMenuBar()
{
    QFETCH(QString, keys);
    Fixture f;
    // Only the "Alt in X1" row starts in an edit box; the other rows start on a button. An edit
    // box is worth its own row because it treats many keys as its own.
    QWidget* pFocus = keys == "Alt in X1" ? static_cast<QWidget*>(f.Edit(IDC_X1)) : f.pView->GetDlgItem(IDC_ADD_LINE);
    pFocus->setFocus();
    // The checks below accept whatever popup is active, so one left over from an earlier row would
    // make them meaningless.
    QVERIFY(!QApplication::activePopupWidget());
    if (keys == "F10") {
        QTest::keyClick(pFocus, Qt::Key_F10);
    } else if (keys == "Alt+F") {
        QTest::keyPress(pFocus, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyClick(pFocus, Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        // The menu has the keyboard by now, so letting go of Alt is delivered to it and not to the
        // control where Alt was pressed. This release must not pass for a lone Alt and close the
        // menu or move it on.
        QTest::keyRelease(QApplication::activePopupWidget(), Qt::Key_Alt);
    } else {
        QTest::keyPress(pFocus, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(pFocus, Qt::Key_Alt);
    }
    // The bar's first title is taken: opened, or marked with the bar holding the keyboard, where
    // Down opens it.
    QMenuBar* pBar = f.pFrame->menuBar();
    QAction* pFile = pBar->actions().constFirst();
    QTRY_COMPARE(pBar->activeAction(), pFile);
    // Down is sent only when no menu is open yet. After Alt+F the popup is already there, and the
    // key would go to a bar that has opened its menu.
    if (!QApplication::activePopupWidget())
        QTest::keyClick(pBar, Qt::Key_Down);
    QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(f.Popup("&File")));
    // Still the one menu after the event loop has run.
    QTest::qWait(50);
    QCOMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(f.Popup("&File")));
    // Closes the popup so that the next row starts without one, as the check near the top of this
    // test demands.
    QApplication::activePopupWidget()->close();
}

void TestFrame::disabledCommandDropped_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("menu") << "menu";
    QTest::newRow("key") << "key";
    QTest::newRow("tool bar") << "toolbar";
}

// Undo is tried from the menu and by key, Pan from the tool bar. Both are switched off at the
// start, and each source must leave its handler uncalled.
void TestFrame::disabledCommandDropped()
{
    QFETCH(QString, source);
    Fixture f;
    f.pDoc->m_bCanUndo = false;
    f.pView->m_bPanEnabled = false;
    QLineEdit* pEdit = f.Edit(IDC_Y1);
    pEdit->setFocus();
    if (source == u"menu") {
        // Inside this block pEdit is the Edit menu and hides the edit box of the same name outside
        // it.
        QMenu* pEdit = f.Popup(QStringLiteral("&Edit"));
        pEdit->popup(f.pFrame->mapToGlobal(QPoint(0, 0)));
        QAction* pUndo = ItemByText(pEdit, QStringLiteral("&Undo\tCtrl+Z"));
        // Read while the menu is open, when its items have to show the current command state. The
        // trigger that follows stands for choosing the greyed item, which must leave the count at
        // 0.
        QVERIFY(!pUndo->isEnabled());
        pUndo->trigger();
        pEdit->hide();
        QCOMPARE(f.pDoc->m_nUndo, 0);
    } else if (source == u"key") {
        QTest::keyClick(pEdit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.pDoc->m_nUndo, 0);
    } else {
        // Button states are brought up to date on idle. Calling the update directly makes the
        // flag's value show at once, without waiting for the event loop to fall idle.
        f.pFrame->OnIdleUpdateCmdUI();
        QToolButton* pPan = f.Button(16);
        QVERIFY(!pPan->isEnabled());
        QTest::mouseClick(pPan, Qt::LeftButton);
        QCOMPARE(f.pView->m_log, QStringList());
        // The counter-check: the same click on the same button logs "pan" once the flag is true.
        // It proves that the earlier empty log came from the disabled state and not from a click
        // that missed.
        f.pView->m_bPanEnabled = true;
        f.pFrame->OnIdleUpdateCmdUI();
        QTest::mouseClick(pPan, Qt::LeftButton);
        QCOMPARE(f.pView->m_log, QStringList{"pan"});
    }
}

void TestFrame::barToggles_data()
{
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<QString>("item");
    QTest::newRow("tool bar") << ID_VIEW_TOOLBAR << "&Toolbar";
    QTest::newRow("status bar") << ID_VIEW_STATUS_BAR << "&Status Bar";
}

void TestFrame::barToggles()
{
    QFETCH(unsigned, command);
    QFETCH(QString, item);
    Fixture f;
    QWidget* pBar = command == ID_VIEW_TOOLBAR ? static_cast<QWidget*>(&f.pFrame->GetToolBar())
                                               : static_cast<QWidget*>(&f.pFrame->GetStatusBar());
    QMenu* pView = f.Popup(QStringLiteral("&View"));
    QAction* pItem = ItemByText(pView, item);
    // Opens the View menu, reads the check mark and closes the menu again, because the mark
    // matters as the user sees it on opening. Nothing is triggered, so the helper can be called
    // between toggles without changing the bar.
    const auto checkedInMenu = [&] {
        pView->popup(f.pFrame->mapToGlobal(QPoint(0, 0)));
        const bool bChecked = pItem->isChecked();
        pView->hide();
        return bChecked;
    };
    QVERIFY(checkedInMenu());
    // The bar is hidden through the menu item and shown again through SendCommand, so one test
    // covers both routes and shows that they switch the same state.
    pItem->trigger();
    QVERIFY(!pBar->isVisible());
    QVERIFY(!checkedInMenu());
    QVERIFY(f.pFrame->SendCommand(command));
    QVERIFY(pBar->isVisible());
    QVERIFY(checkedInMenu());
    // Only the tool bar is docked in an area. Hiding and showing must bring it back to the top
    // edge where it started.
    if (command == ID_VIEW_TOOLBAR)
        QCOMPARE(f.pFrame->toolBarArea(&f.pFrame->GetToolBar()), Qt::TopToolBarArea);
}

void TestFrame::helpCommands()
{
    Fixture f;
    // No answers are queued. Help is expected to appear without a modal box, and the last check of
    // the test, that the seam has shown nothing, holds it to that.
    CScriptedModalSeam seam;
    QVERIFY(f.pFrame->SendCommand(ID_HELP_FINDER));
    // Fetched once and kept: the later topics are read from this same window, so help has to reuse
    // it and not open another for each request.
    CHelpWindow* pHelp = f.pFrame->GetHelpWindow();
    QVERIFY(pHelp && pHelp->isVisible());
    QCOMPARE(pHelp->GetTopic(), QStringLiteral("contents"));
    QVERIFY(pHelp->toPlainText().contains(QStringLiteral("Kestrova")));

    QVERIFY(f.pFrame->SendCommand(ID_DEFAULT_HELP));
    QCOMPARE(pHelp->GetTopic(), QStringLiteral("contents"));

    // The help window may have become the active one when it was shown, so the frame is made
    // active again before a key is sent to one of its controls.
    f.pFrame->activateWindow();
    // F1 from the frame gives the "main" topic, while the two commands above gave "contents".
    // Sharing one handler between the key and those commands would break this.
    QTest::keyClick(f.Edit(IDC_X1), Qt::Key_F1);
    QCOMPARE(pHelp->GetTopic(), QStringLiteral("main"));

    // F1 on an open menu: the highlighted command's topic, and the menu closes.
    QMenu* pFile = f.Popup(QStringLiteral("&File"));
    pFile->popup(f.pFrame->mapToGlobal(QPoint(0, 0)));
    // The frame's action for Save is also the item in this menu, so it can be highlighted without
    // a search by text.
    pFile->setActiveAction(f.pFrame->FindCommandAction(ID_FILE_SAVE));
    QTest::keyClick(pFile, Qt::Key_F1);
    QCOMPARE(pHelp->GetTopic(), QStringLiteral("ID_FILE_SAVE"));
    QVERIFY(!pFile->isVisible());

    // The window scrolls to the topic's section.
    f.pFrame->WinHelp(QStringLiteral("ID_PREV_PANE"));
    // Scrolling may follow only after layout, so the position is polled. A value above 0 shows
    // that the view left the top, which works because the chosen section lies further down.
    QTRY_VERIFY(pHelp->verticalScrollBar()->value() > 0);
    QVERIFY(seam.Shown().empty());
}

void TestFrame::contextHelpMode()
{
    Fixture f;
    CScriptedModalSeam seam;
    QVERIFY(f.pFrame->SendCommand(ID_CONTEXT_HELP));
    QVERIFY(f.pFrame->IsInHelpMode());
    QCOMPARE(f.Pane0(), QStringLiteral("Select an object on which to get Help"));
    // The override cursor belongs to the whole application. Leaving help mode must take it off
    // again, which is why the test later expects a null override cursor and not just another
    // shape.
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WhatsThisCursor);

    // The next command shows its help instead of running.
    f.pFrame->GetCommandAction(ID_COUNTRY_PURPLE)->trigger();
    // Purple would have logged "purple" if it had run. Help mode takes the one command and then
    // ends, so each further part of this test has to enter the mode again.
    QCOMPARE(f.pView->m_log, QStringList());
    QVERIFY(!f.pFrame->IsInHelpMode());
    QCOMPARE(f.pFrame->GetHelpWindow()->GetTopic(), QStringLiteral("ID_COUNTRY_PURPLE"));
    QCOMPARE(f.Pane0(), QStringLiteral("For Help, press F1"));
    QVERIFY(!QApplication::overrideCursor());

    // A click on the panel shows the panel's topic; a click on a button, its command's.
    f.pFrame->SendCommand(ID_CONTEXT_HELP);
    QTest::mouseClick(f.Edit(IDC_X2), Qt::LeftButton);
    QCOMPARE(f.pFrame->GetHelpWindow()->GetTopic(), QStringLiteral("panel"));
    f.pFrame->SendCommand(ID_CONTEXT_HELP);
    QTest::mouseClick(f.Button(2), Qt::LeftButton);
    QCOMPARE(f.pFrame->GetHelpWindow()->GetTopic(), QStringLiteral("ID_FILE_OPEN"));
    QVERIFY(!f.pFrame->IsInHelpMode());
    QVERIFY(seam.Shown().empty());
}

void TestFrame::failedCreationIsReported()
{
    // Without the tool-bar bitmap the frame cannot be made.
    CResourceSet res = KestrovaResources();
    // The bitmap is removed from a local copy, and the resource set it came from stays whole for
    // the other tests.
    res.bitmaps.erase(IDR_MAINFRAME);
    AfxSetResources(&res);
    CScriptedModalSeam seam;
    seam.AnswerMessageBox(IDOK);
    CWinApp app;
    // Built by hand because Fixture goes on to use the main window, which does not exist after a
    // failed creation.
    app.InitNames();
    app.AddDocTemplate(CSingleDocTemplate::Make<CTestDoc, CMainFrame, CTestView>(IDR_MAINFRAME));
    CCommandLineInfo cmdInfo;
    const bool bStarted = app.ProcessShellCommand(cmdInfo);
    // Put back before the first check, since a failing QVERIFY leaves the function at once. The
    // resources in force would then still be the local res, which is about to be destroyed.
    InitKestrovaResources();

    QVERIFY(!bStarted);
    // A failed start leaves nothing half made: neither a main window nor a document may be left
    // where later code would find it.
    QVERIFY(!app.m_pMainWnd);
    QVERIFY(!app.GetDocTemplate()->GetDocument());
    // One box and no second: the failure is reported once, although the document, the view and the
    // frame are all involved in it.
    QCOMPARE(seam.Shown().size(), size_t(1));
    QCOMPARE(seam.Shown()[0].strText, QStringLiteral("Failed to create empty document."));
    QCOMPARE(seam.Shown()[0].strCaption, QStringLiteral("Kestrova"));
    QVERIFY(seam.Failures().isEmpty());
}

void TestFrame::longPromptIsElided()
{
    Fixture f;
    // Lets the first layout finish, so that the sizes taken next are settled ones and a later
    // difference comes from the prompt.
    QCoreApplication::processEvents();
    const QSize sizeFrame = f.pFrame->size();
    const int nMinimum = f.pFrame->minimumSizeHint().width();
    CStatusBar& status = f.pFrame->GetStatusBar();
    // 44 characters repeated 20 times make 880, more than the pane can show at the window's
    // starting size.
    const QString strLong = QStringLiteral("A prompt far longer than any window is wide ").repeated(20);
    QStatusTipEvent tip(strLong);
    QApplication::sendEvent(f.pFrame, &tip);
    QCoreApplication::processEvents();
    // The pane keeps the whole prompt, shows what fits, and the window stays as it was.
    QCOMPARE(f.Pane0(), strLong);
    QCOMPARE(f.pFrame->size(), sizeFrame);
    // A pane that asked for the full width of its text would raise the frame's minimum width, and
    // the window would have to grow with the prompt.
    QCOMPARE(f.pFrame->minimumSizeHint().width(), nMinimum);
    QVERIFY(status.GetPane(0)->geometry().right() < status.GetPane(1)->geometry().left());
    QVERIFY(status.geometry().right() < f.pFrame->width());
}

void TestFrame::toolBarImagesFollowSystemColours()
{
    Fixture f;
    const QPalette oldPalette = QApplication::palette();
    // The icons as the buttons have them now, at their own size of 16 by 15 and in one fixed
    // format, so that the comparison is of pixels alone.
    const auto imagesNow = [&] {
        QList<QImage> images;
        for (QAction* pAction : f.pFrame->GetToolBar().actions())
            images << pAction->icon().pixmap(QSize(16, 15)).toImage().convertToFormat(QImage::Format_ARGB32);
        return images;
    };
    const auto imagesFor = [&](const QPalette& pal) {
        // Each cell of the strip mapped to pal, with the face colour transparent.
        const QImage strip = AfxLoadSysColorBitmap(AfxLoadBitmap(IDR_MAINFRAME), pal);
        QList<QImage> images;
        // Cell i starts at x = 16 * i, so the last one, i = 16, covers columns 256 to 271. The
        // order of the cells is the order of the buttons.
        for (int i = 0; i < 17; ++i) {
            QImage cell = strip.copy(16 * i, 0, 16, 15).convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < 15; ++y)
                for (int x = 0; x < 16; ++x)
                    if ((cell.pixel(x, y) & 0xFFFFFF) == (pal.color(QPalette::Button).rgb() & 0xFFFFFF))
                        cell.setPixel(x, y, 0);
            images << cell;
        }
        return images;
    };
    QCOMPARE(imagesNow(), imagesFor(f.pFrame->GetToolBar().palette()));

    // A dark scheme: text light, face dark, shadow and highlight swapped round.
    QPalette dark = oldPalette;
    dark.setColor(QPalette::ButtonText, QColor(240, 240, 240));
    dark.setColor(QPalette::Button, QColor(40, 44, 52));
    dark.setColor(QPalette::Dark, QColor(10, 12, 14));
    dark.setColor(QPalette::Light, QColor(90, 96, 110));
    QApplication::setPalette(dark);
    QCoreApplication::processEvents();
    // Taken while the dark palette is in force but compared only after the old one is back. A
    // failing comparison leaves the function, and the application-wide palette would otherwise
    // stay dark for the tests that follow.
    const QList<QImage> now = imagesNow();
    QApplication::setPalette(oldPalette);
    QCOMPARE(now, imagesFor(dark));
    // Guards the test itself: if both palettes gave the same pictures, the match above would prove
    // nothing.
    QVERIFY(now != imagesFor(oldPalette));
    QCoreApplication::processEvents();
    QCOMPARE(imagesNow(), imagesFor(oldPalette));
}

// QMainWindow by default offers a menu of its bars on a right click, through which a bar could be
// hidden without the View commands. The menu bar, the tool bar and one of its buttons are tried,
// as each can receive the click.
void TestFrame::rightClickOnBarsOpensNoMenu()
{
    Fixture f;
    CToolBarEx& bar = f.pFrame->GetToolBar();
    for (QWidget* pWidget : {static_cast<QWidget*>(f.pFrame->menuBar()), static_cast<QWidget*>(&bar),
                             static_cast<QWidget*>(f.Button(8))}) {
        const QPoint point = pWidget->rect().center();
        QTest::mouseClick(pWidget, Qt::RightButton, {}, point);
        // The context-menu request is also sent outright, so that the result does not depend on
        // whether the platform makes one from the right click.
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, pWidget->mapToGlobal(point));
        QApplication::sendEvent(pWidget, &event);
        QCoreApplication::processEvents();
        QVERIFY2(!QApplication::activePopupWidget(), pWidget->metaObject()->className());
    }
    QVERIFY(bar.isVisible());
    QCOMPARE(f.pFrame->toolBarArea(&bar), Qt::TopToolBarArea);
}

void TestFrame::floatingBarClosesThroughTheCommandRoute()
{
    Fixture f;
    CToolBarEx& bar = f.pFrame->GetToolBar();
    // Sends one left-button mouse event given in screen coordinates. The local point is worked out
    // afresh each time because the bar moves during the drag. A move names no button but has the
    // left one held; a release names the left one and has none held.
    const auto send = [&](QEvent::Type type, QPoint ptGlobal) {
        const QPointF ptLocal = bar.mapFromGlobal(ptGlobal);
        QMouseEvent event(type, ptLocal, ptLocal, ptGlobal, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&bar, &event);
        QCoreApplication::processEvents();
    };
    // Off the frame by the grip: it floats, in a window with a caption.
    const QPoint ptGrip = bar.mapToGlobal(QPoint(6, bar.height() / 2));
    // 150 to the right of the frame and 120 below its top edge, clear of the places where the bar
    // could dock.
    const QPoint ptAway = f.pFrame->geometry().topRight() + QPoint(150, 120);
    send(QEvent::MouseButtonPress, ptGrip);
    // Four moves, at a quarter, a half, three quarters and the whole of the way, so that the bar
    // sees a drag in progress and not one jump. The last lands exactly on the point of release.
    for (int i = 1; i <= 4; ++i)
        send(QEvent::MouseMove, ptGrip + (ptAway - ptGrip) * i / 4);
    send(QEvent::MouseButtonRelease, ptAway);
    QVERIFY(bar.isFloating());
    QCOMPARE(bar.CaptionHeight(), CToolBarEx::kCaptionHeight);
    QCOMPARE(bar.windowTitle(), QStringLiteral("Toolbar"));
    // Asks the command route for the state of the View command instead of looking at the bar, so
    // that a bar which is hidden while its command still shows a check mark is caught.
    const auto checked = [&] {
        CCmdUIState state(ID_VIEW_TOOLBAR);
        f.pFrame->DoUpdate(&state);
        return state.m_nCheck != 0;
    };
    QVERIFY(checked());

    // Its close box hides it as View > Toolbar does; the command shows it again, floating.
    const QPoint ptBox = bar.mapToGlobal(bar.CloseBoxRect().center());
    // Pressed and released on the same point, as a click on a caption button is. No move comes
    // between, so it cannot be taken for a drag.
    send(QEvent::MouseButtonPress, ptBox);
    send(QEvent::MouseButtonRelease, ptBox);
    QVERIFY(!bar.isVisible());
    QVERIFY(!checked());
    QVERIFY(f.pFrame->SendCommand(ID_VIEW_TOOLBAR));
    QVERIFY(bar.isVisible());
    // Hiding must not dock the bar. Shown again, it is still the floating window that was closed.
    QVERIFY(bar.isFloating());
    QVERIFY(checked());
}

QTEST_MAIN(TestFrame)
#include "test_frame.moc"
