#pragma once
// The frame window: menu bar, bars, the view in the middle, and the command routing.
//
// A command, from the menu, an accelerator, a tool-bar button or the program itself, goes to
// SendCommand. Its state is asked first along the route view -> document -> frame ->
// application; a disabled command is dropped without a word. Otherwise the first target with a
// handler runs it. The first target with an update handler decides an item's state; with none,
// an item is enabled exactly when some target has a command handler for it.
//
// Accelerators are translated for every key pressed anywhere in the frame before the focused
// control sees it, except the keys an editable text field edits with (copy, cut, paste, select
// all, undo, redo): inside a field those are the field's own, as in any text field.

#include "framework/cmdtarget.h"
#include "framework/widgets/helpwnd.h"
#include "framework/widgets/view.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CDocument;
class CStatusBar;
class QAction;
class QMenu;
struct CAccelEntry;

// Runs a command's handler; a file error it raises ends the command and is shown to the user
// with the file's path. Returns what pRun returned (true after a file error).
bool AfxRunCommandGuarded(const std::function<bool()>& run);

// What the document template gives the frame to make its view.
struct CCreateContext {
    std::function<std::unique_ptr<CView>()> newView;
    CDocument* pCurrentDoc = nullptr;
};

class CFrameWnd : public QMainWindow, public CCmdTarget {
    Q_OBJECT
public:
    explicit CFrameWnd(QWidget* pParent = nullptr);
    ~CFrameWnd() override;

    // Builds the menu, accelerators, icon and commands of resource nIDResource, makes the view
    // of pContext, then runs OnCreate. False when OnCreate reported -1.
    bool LoadFrame(unsigned nIDResource, CCreateContext* pContext = nullptr);
    unsigned GetResourceID() const { return m_nIDResource; }

    // Routing.
    std::vector<CCmdTarget*> GetCommandRoute() const;
    // Runs the first handler on the route, without asking the state; false when there is none.
    bool OnCmdMsg(unsigned nID);
    // Asks the update handlers along the route; applies the no-handler rule to pCmdUI.
    void DoUpdate(CCmdUI* pCmdUI);
    bool IsCommandEnabled(unsigned nID);
    // The way every command enters: state first, then the handler. In context-help mode the
    // command's help is shown instead. False when the command did not run.
    bool SendCommand(unsigned nID);

    // One action per command, made on first use with its prompt and tool-tip.
    QAction* GetCommandAction(unsigned nID);
    QAction* FindCommandAction(unsigned nID) const;
    // The state of every item of one menu, and of every tool-bar button.
    void UpdateMenuCmdUI(QMenu* pMenu);
    void OnIdleUpdateCmdUI();

    // The view and its document.
    CView* GetActiveView() const { return m_pActiveView; }
    void SetActiveView(CView* pView);
    CDocument* GetActiveDocument() const;
    // The caption: the document's title, " - " and the frame's own title.
    void SetFrameTitle(const QString& strTitle);
    const QString& GetFrameTitle() const { return m_strFrameTitle; }
    void OnUpdateFrameTitle();

    // Bars found by their window numbers; the bar toggles use them.
    void RegisterControlBar(unsigned nID, QWidget* pBar);
    QWidget* GetControlBar(unsigned nID) const;
    CStatusBar* GetMessageBar() const;
    // Pane 0 of the status bar.
    void SetMessageText(const QString& strText);
    // A message about what a command did: it stays in pane 0 until the next command, and its
    // whole text is the pane's tool-tip too, for when the pane is too narrow to show it.
    void SetStatusNote(const QString& strText);
    QString GetIdleMessage() const;

    // Help.
    void OnHelp();
    void OnHelpFinder();
    void OnContextHelp();
    bool IsInHelpMode() const { return m_bHelpMode; }
    void ExitHelpMode();
    // Shows the help topic; the topic of a command is its identifier's name.
    void WinHelp(const QString& strTopic);
    QString GetHelpTopicForCommand(unsigned nID) const;
    CHelpWindow* GetHelpWindow() const { return m_pHelpWnd; }

    // Files dropped on the window are opened by name, in order.
    void DragAcceptFiles(bool bAccept = true);

    // None: a right click on the menu bar or a tool bar opens no menu of Qt's own, which would
    // hide the bars outside the command route.
    QMenu* createPopupMenu() override { return nullptr; }

protected:
    // The frame window exists when this runs; the default makes the view. -1 stops the creation.
    virtual int OnCreate();
    virtual bool OnCreateClient(CCreateContext* pContext);
    // Asked before the window closes; the default lets the application save its documents.
    virtual bool CanCloseFrame();
    // The help topic of a window clicked in context-help mode.
    virtual QString GetHelpTopicForWidget(QWidget* pWidget) const;

    bool event(QEvent* pEvent) override;
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;

private:
    void BuildMenu(QMenu* pMenu, const std::vector<struct CMenuItemResource>& items);
    void WatchMenu(QMenu* pMenu);
    void OnActionTriggered(QAction* pAction);
    void OnMenuHovered(QAction* pAction);
    unsigned TranslateAccelerator(const class QKeyEvent* pEvent) const;
    // The keyboard goes to the menu bar: its first menu opens (F10, a lone Alt).
    void OpenMenuBar();
    bool HandleLoneAlt(QWidget* pReceiver, class QKeyEvent* pEvent);
    bool m_bLoneAlt = false;
    bool m_bStatusNote = false;  // pane 0 shows a note that the next command takes away
    void ClearStatusNote();
    bool BelongsToFrame(const QWidget* pWidget) const;
    bool HandleKey(QWidget* pReceiver, QKeyEvent* pEvent);
    bool HandleHelpModeClick(QWidget* pReceiver);
    void OnBarCheck(unsigned nID);

    unsigned m_nIDResource = 0;
    const std::vector<CAccelEntry>* m_pAccelTable = nullptr;
    std::map<unsigned, QAction*> m_actions;
    std::map<unsigned, QPointer<QWidget>> m_controlBars;
    QPointer<CView> m_pActiveView;
    QMetaObject::Connection m_titleConnection;
    QString m_strFrameTitle;
    bool m_bMenuTracking = false;
    bool m_bHelpMode = false;
    QPointer<CHelpWindow> m_pHelpWnd;
    class QStyle* m_pMenuStyle = nullptr;
};
