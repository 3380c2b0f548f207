/*
 * Runs a main window built from resources, in which one shared QAction per command id ties menu
 * items and buttons to commands. A triggered action or an accelerator ends in SendCommand, which
 * asks the update handlers and then offers the command to view, document, frame and application in
 * turn. An application-wide event filter sees keys and clicks before their widgets do, for
 * accelerators, the menu bar's keys and help mode. Menus refresh their items when they open, tool
 * bars when the event loop goes idle. Prompts, notes and the idle text share the status bar's
 * first pane.
 */
#include "framework/widgets/framewnd.h"
#include "framework/document.h"
#include "framework/fileexception.h"
#include "framework/widgets/cmdui.h"
#include "framework/widgets/helpwnd.h"
#include "framework/widgets/modalseam.h"
#include "framework/widgets/resources.h"
#include "framework/widgets/statusbar.h"
#include "framework/stdids.h"
#include "framework/widgets/view.h"
#include "framework/widgets/winapp.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QScrollArea>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <utility>

namespace {
// Dynamic property that holds an action's command id; an action without it reads as 0, which the
// code here takes as no command.
const char* const kCommandID = "kestrovaCommandID";
// Marks an action that has no tool tip of its own, so that eventFilter can swallow the tip Qt
// would derive from the action's text.
const char* const kNoToolTip = "kestrovaNoToolTip";

unsigned ActionID(const QAction* pAction) { return pAction ? pAction->property(kCommandID).toUInt() : 0; }

// The keys a text field edits with: inside an editable field they are the field's own, as in any
// text field; everywhere else they are the commands the accelerators give them.
bool IsFieldEditingKey(const QWidget* pReceiver, const QKeyEvent* pEvent)
{
    const auto* pEdit = qobject_cast<const QLineEdit*>(pReceiver);
    if (!pEdit || pEdit->isReadOnly())
        return false;
    for (QKeySequence::StandardKey key : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                          QKeySequence::SelectAll, QKeySequence::Undo, QKeySequence::Redo})
        if (pEvent->matches(key))
            return true;
    return false;
}

// The frame's menus: a grayed item can be highlighted, so that its prompt shows like any
// other's; and check marks as the platform's menus have them: a checked item shows a mark, an
// unchecked one nothing (no empty box), and an item of a one-of-many group the same mark.
class CMenuStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* pOption, const QWidget* pWidget,
                  QStyleHintReturn* pReturn) const override
    {
        if (hint == QStyle::SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, pOption, pWidget, pReturn);
    }

    void drawControl(ControlElement element, const QStyleOption* pOption, QPainter* pPainter,
                     const QWidget* pWidget) const override
    {
        const auto* pItem = qstyleoption_cast<const QStyleOptionMenuItem*>(pOption);
        if (element == CE_MenuItem && pItem && pItem->checkType != QStyleOptionMenuItem::NotCheckable) {
            // The option is const, so a copy is changed. NonExclusive gives a group item the plain
            // check mark, NotCheckable drops the empty box.
            QStyleOptionMenuItem item(*pItem);
            item.checkType = item.checked ? QStyleOptionMenuItem::NonExclusive : QStyleOptionMenuItem::NotCheckable;
            QProxyStyle::drawControl(element, &item, pPainter, pWidget);
            return;
        }
        QProxyStyle::drawControl(element, pOption, pPainter, pWidget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* pOption, QPainter* pPainter,
                       const QWidget* pWidget) const override
    {
        // In a menu the mark stands alone, without the box a check box has around it.
        if ((element == PE_IndicatorCheckBox || element == PE_IndicatorMenuCheckMark) &&
            qobject_cast<const QMenu*>(pWidget)) {
            if (pOption->state & State_On)
                DrawCheckMark(pOption, pPainter);
            return;
        }
        QProxyStyle::drawPrimitive(element, pOption, pPainter, pWidget);
    }

private:
    // Places the three points at fractions of the rectangle, so the mark grows with it. A 16 by 16
    // indicator leaves 14 by 14 after the margin, and the pen is 14 / 7 = 2 wide; below 10.5 it
    // stays at 1.5.
    static void DrawCheckMark(const QStyleOption* pOption, QPainter* pPainter)
    {
        const QRectF rc = QRectF(pOption->rect).adjusted(1, 1, -1, -1);
        const QPalette::ColorGroup group = (pOption->state & State_Enabled) ? QPalette::Active : QPalette::Disabled;
        const QPalette::ColorRole role = (pOption->state & State_Selected) ? QPalette::HighlightedText
                                                                           : QPalette::WindowText;
        const QPointF points[] = {{rc.left() + rc.width() * 0.15, rc.top() + rc.height() * 0.52},
                                  {rc.left() + rc.width() * 0.40, rc.top() + rc.height() * 0.78},
                                  {rc.left() + rc.width() * 0.85, rc.top() + rc.height() * 0.22}};
        pPainter->save();
        pPainter->setRenderHint(QPainter::Antialiasing);
        pPainter->setPen(QPen(pOption->palette.color(group, role), qMax(1.5, rc.width() / 7), Qt::SolidLine,
                              Qt::RoundCap, Qt::RoundJoin));
        pPainter->drawPolyline(points, 3);
        pPainter->restore();
    }
};
}  // namespace

CFrameWnd::CFrameWnd(QWidget* pParent) : QMainWindow(pParent)
{
    MapCommand(ID_VIEW_TOOLBAR, [this] { OnBarCheck(ID_VIEW_TOOLBAR); });
    MapCommand(ID_VIEW_STATUS_BAR, [this] { OnBarCheck(ID_VIEW_STATUS_BAR); });
    // Serves both bar commands; without a registered bar the item is disabled. isVisibleTo(this)
    // gives the bar's own setting, so the check mark is right even while the frame is hidden.
    const auto updateBar = [this](CCmdUI* pCmdUI) {
        QWidget* pBar = GetControlBar(pCmdUI->m_nID);
        pCmdUI->Enable(pBar != nullptr);
        pCmdUI->SetCheck(pBar && pBar->isVisibleTo(this) ? 1 : 0);
    };
    MapUpdate(ID_VIEW_TOOLBAR, updateBar);
    MapUpdate(ID_VIEW_STATUS_BAR, updateBar);

    // Filters the whole application, because keys and clicks have to be seen before the child that
    // has the focus or the mouse. The handlers therefore test whether the widget is this frame's.
    qApp->installEventFilter(this);
    // The tool-bar buttons follow their update handlers whenever the program goes idle.
    if (QAbstractEventDispatcher* pDispatcher = QAbstractEventDispatcher::instance())
        connect(pDispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            // A modal dialog's event loop uses the same dispatcher, so without this test the
            // update handlers would also run behind an open dialog.
            if (!QApplication::activeModalWidget() && isVisible())
                OnIdleUpdateCmdUI();
        });
}

CFrameWnd::~CFrameWnd()
{
    qApp->removeEventFilter(this);
    if (m_pHelpWnd)
        delete m_pHelpWnd;
}

// Works in a fixed order: accelerators, icon, menus, title, view, then OnCreate, which so finds
// the menus and the active view in place. Without a context no view is made. False when
// OnCreateClient fails or OnCreate returns -1; what was built by then stays.
bool CFrameWnd::LoadFrame(unsigned nIDResource, CCreateContext* pContext)
{
    m_nIDResource = nIDResource;
    m_pAccelTable = AfxFindAccelerators(nIDResource);
    const QIcon icon = AfxLoadIcon(nIDResource);
    if (!icon.isNull())
        setWindowIcon(icon);
    if (const CMenuResource* pMenu = AfxFindMenu(nIDResource)) {
        for (const CMenuItemResource& popup : pMenu->popups) {
            QMenu* pPopup = menuBar()->addMenu(popup.strText);
            BuildMenu(pPopup, popup.items);
        }
        connect(menuBar(), &QMenuBar::hovered, this, &CFrameWnd::OnMenuHovered);
    }
    // A title given through SetFrameTitle before loading is kept.
    if (m_strFrameTitle.isEmpty())
        m_strFrameTitle = AfxGetAppTitle();
    if (pContext && !OnCreateClient(pContext))
        return false;
    if (OnCreate() == -1)
        return false;
    OnUpdateFrameTitle();
    return true;
}

// Calls itself for each submenu. Items take their action from GetCommandAction, so a command used
// in several places has one QAction, and a change of its text or state shows in all of them.
void CFrameWnd::BuildMenu(QMenu* pMenu, const std::vector<CMenuItemResource>& items)
{
    WatchMenu(pMenu);
    for (const CMenuItemResource& item : items) {
        switch (item.kind) {
        case CMenuItemResource::Separator: pMenu->addSeparator(); break;
        case CMenuItemResource::Popup: BuildMenu(pMenu->addMenu(item.strText), item.items); break;
        case CMenuItemResource::Item: {
            QAction* pAction = GetCommandAction(item.nID);
            pAction->setText(item.strText);
            // Only the starting state: UpdateMenuCmdUI decides anew each time the menu opens.
            if (item.bGrayed)
                pAction->setEnabled(false);
            pMenu->addAction(pAction);
            break;
        }
        }
    }
}

void CFrameWnd::WatchMenu(QMenu* pMenu)
{
    // One style object serves all these menus. setStyle does not take ownership, so the frame owns
    // it as its parent.
    if (!m_pMenuStyle) {
        m_pMenuStyle = new CMenuStyle;
        m_pMenuStyle->setParent(this);
    }
    pMenu->setStyle(m_pMenuStyle);
    connect(pMenu, &QMenu::aboutToShow, this, [this, pMenu] {
        // An open popup whose title is highlighted shows no prompt.
        m_bMenuTracking = true;
        SetMessageText(QString());
        UpdateMenuCmdUI(pMenu);
    });
    connect(pMenu, &QMenu::aboutToHide, this, [this, pMenu] {
        // A submenu that closes leaves its parent menu open, so only the top menu ends the
        // tracking and restores the idle text.
        if (qobject_cast<QMenu*>(pMenu->parentWidget()))
            return;
        m_bMenuTracking = false;
        SetMessageText(GetIdleMessage());
    });
    connect(pMenu, &QMenu::hovered, this, &CFrameWnd::OnMenuHovered);
}

int CFrameWnd::OnCreate() { return 0; }

bool CFrameWnd::OnCreateClient(CCreateContext* pContext)
{
    // A context without a view factory is no error: the frame then gets no view here.
    if (!pContext->newView)
        return true;
    std::unique_ptr<CView> pNewView = pContext->newView();
    if (!pNewView)
        return false;
    // A form larger than the window scrolls instead of being squeezed; the scroll area owns the view.
    auto* pScroll = new QScrollArea(this);
    pScroll->setFrameShape(QFrame::NoFrame);
    // The scroll area shows no focus of its own; the form's controls are the Tab stops.
    pScroll->setFocusPolicy(Qt::NoFocus);
    pScroll->setWidgetResizable(true);
    CView* pView = pNewView.release();
    pScroll->setWidget(pView);
    setCentralWidget(pScroll);
    // The document goes in before the view becomes active, because SetActiveView connects to the
    // document it finds at that moment; with none yet, the window title would not follow later
    // changes.
    pView->SetDocument(pContext->pCurrentDoc);
    SetActiveView(pView);
    return true;
}

// The order is the priority: a view can take a command that the application handles too. The list
// is built for each call, since the active view and its document can change between commands.
std::vector<CCmdTarget*> CFrameWnd::GetCommandRoute() const
{
    std::vector<CCmdTarget*> route;
    if (m_pActiveView) {
        route.push_back(m_pActiveView.data());
        if (CDocument* pDocument = m_pActiveView->GetDocument())
            route.push_back(pDocument);
    }
    route.push_back(const_cast<CFrameWnd*>(this));
    if (CWinApp* pApp = AfxGetApp())
        route.push_back(pApp);
    return route;
}

// The first target whose OnCommand returns true ends the search. The update handlers are not asked
// here; SendCommand does that first, so a direct call also reaches a disabled command.
bool CFrameWnd::OnCmdMsg(unsigned nID)
{
    for (CCmdTarget* pTarget : GetCommandRoute())
        if (pTarget->OnCommand(nID))
            return true;
    return false;
}

// The first target with an update handler decides alone, even if one behind it has a handler too.
// Without any update handler the item is enabled exactly when some target has a command handler
// for it.
void CFrameWnd::DoUpdate(CCmdUI* pCmdUI)
{
    CCmdUIState probe(pCmdUI->m_nID);
    const std::vector<CCmdTarget*> route = GetCommandRoute();
    for (CCmdTarget* pTarget : route) {
        if (!pTarget->HasUpdateHandler(pCmdUI->m_nID))
            continue;
        // Watch whether the handler calls Enable: one that does not leaves the item enabled.
        struct CWatch : CCmdUI {
            CCmdUI* m_pInner;
            bool m_bEnableCalled = false;
            void Enable(bool bOn) override
            {
                m_bEnableCalled = true;
                m_pInner->Enable(bOn);
            }
            void SetCheck(int nCheck) override { m_pInner->SetCheck(nCheck); }
            void SetText(const QString& strText) override { m_pInner->SetText(strText); }
        } watch;
        watch.m_nID = pCmdUI->m_nID;
        watch.m_pInner = pCmdUI;
        pTarget->OnUpdateCommand(&watch);
        // An action keeps its last state: an item grayed by the resource whose handler only sets a
        // check mark would otherwise stay gray.
        if (!watch.m_bEnableCalled)
            pCmdUI->Enable(true);
        return;
    }
    bool bHandler = false;
    for (CCmdTarget* pTarget : route)
        bHandler = bHandler || pTarget->HasCommandHandler(pCmdUI->m_nID);
    pCmdUI->Enable(bHandler);
}

// Puts the question to a state object without a widget, so an accelerator obeys the current state
// even if the menu item was last refreshed long ago.
bool CFrameWnd::IsCommandEnabled(unsigned nID)
{
    CCmdUIState state(nID);
    DoUpdate(&state);
    return state.m_bEnabled;
}

// The common way from menu, button or key to a command. True when a target took the command or a
// file error in it was reported; false in help mode, for a disabled command and when nobody took
// it.
bool CFrameWnd::SendCommand(unsigned nID)
{
    if (m_bHelpMode) {
        // Stands before the enable check, so the key of a disabled command still shows its help.
        // The mode ends first, so that cursor and idle text are back before the help window or a
        // message appears.
        ExitHelpMode();
        WinHelp(GetHelpTopicForCommand(nID));
        return false;
    }
    if (!IsCommandEnabled(nID))
        return false;
    // What the last command reported gives way to this one.
    ClearStatusNote();
    return AfxRunCommandGuarded([this, nID] { return OnCmdMsg(nID); });
}

// Turns a CFileException from the command into a message box, so that it does not unwind into Qt's
// event handling; other exceptions pass through. The result is then true, because the command was
// taken and the user has been told.
bool AfxRunCommandGuarded(const std::function<bool()>& run)
{
    try {
        return run();
    } catch (const CFileException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
        return true;
    }
}

QAction* CFrameWnd::FindCommandAction(unsigned nID) const
{
    auto it = m_actions.find(nID);
    return it == m_actions.end() ? nullptr : it->second;
}

// Makes the action on the first request and returns the same one afterwards; the frame owns it as
// its parent.
QAction* CFrameWnd::GetCommandAction(unsigned nID)
{
    if (QAction* pAction = FindCommandAction(nID))
        return pAction;
    auto* pAction = new QAction(this);
    pAction->setProperty(kCommandID, nID);
    // Menus show check marks and key texts, never the buttons' pictures.
    pAction->setIconVisibleInMenu(false);
    const QString strPrompt = AfxGetCommandPrompt(nID);
    const QString strTip = AfxGetCommandToolTip(nID);
    // A provisional text, the tool tip or else the command name; BuildMenu replaces it when the
    // command stands in a menu.
    pAction->setText(strTip.isEmpty() ? AfxGetCommandName(nID) : strTip);
    pAction->setStatusTip(strPrompt);
    if (strTip.isEmpty())
        pAction->setProperty(kNoToolTip, true);
    else
        pAction->setToolTip(strTip);
    connect(pAction, &QAction::triggered, this, [this, pAction] { OnActionTriggered(pAction); });
    m_actions[nID] = pAction;
    return pAction;
}

void CFrameWnd::OnActionTriggered(QAction* pAction)
{
    // Qt has already flipped a checkable action; its check mark belongs to the update handler.
    if (pAction->isCheckable()) {
        // Undoes the flip with signals blocked, so nobody hears of a toggle the command may not
        // carry out. For a shown bar Qt clears the mark, this sets it again, the command hides the
        // bar and the update below clears it for good.
        const QSignalBlocker blocker(pAction);
        pAction->setChecked(!pAction->isChecked());
    }
    const unsigned nID = ActionID(pAction);
    SendCommand(nID);
    // The command may have changed what its update handler reports, so the action is refreshed at
    // once, without waiting for the next idle.
    if (QAction* pStill = FindCommandAction(nID)) {
        CActionCmdUI ui(nID, pStill);
        DoUpdate(&ui);
    }
}

void CFrameWnd::UpdateMenuCmdUI(QMenu* pMenu)
{
    // The copy keeps the loop valid should a handler change the menu's items.
    const QList<QAction*> actions = pMenu->actions();
    for (QAction* pAction : actions) {
        const unsigned nID = ActionID(pAction);
        // A submenu is skipped here because it refreshes itself when it opens.
        if (nID == 0 || pAction->isSeparator() || pAction->menu())
            continue;
        CActionCmdUI ui(nID, pAction, pMenu);
        DoUpdate(&ui);
    }
}

// Runs each time the event loop is about to wait, so the update handlers of tool-bar commands have
// to be quick, and one that posts new events every time would keep the loop from resting.
void CFrameWnd::OnIdleUpdateCmdUI()
{
    for (QToolBar* pBar : findChildren<QToolBar*>()) {
        const QList<QAction*> actions = pBar->actions();
        for (QAction* pAction : actions)
            if (const unsigned nID = ActionID(pAction)) {
                CActionCmdUI ui(nID, pAction);
                DoUpdate(&ui);
            }
    }
}

void CFrameWnd::SetActiveView(CView* pView)
{
    m_pActiveView = pView;
    // The old link goes first, so the title follows one document only. A view that gets another
    // document later has to be made active again for the title to follow it.
    disconnect(m_titleConnection);
    if (CDocument* pDocument = GetActiveDocument())
        m_titleConnection = connect(pDocument, &CDocument::titleChanged, this, &CFrameWnd::OnUpdateFrameTitle);
    OnUpdateFrameTitle();
}

CDocument* CFrameWnd::GetActiveDocument() const { return m_pActiveView ? m_pActiveView->GetDocument() : nullptr; }

void CFrameWnd::SetFrameTitle(const QString& strTitle)
{
    m_strFrameTitle = strTitle;
    OnUpdateFrameTitle();
}

void CFrameWnd::OnUpdateFrameTitle()
{
    const CDocument* pDocument = GetActiveDocument();
    // A document titled "Untitled" in a frame titled "Editor" gives "Untitled - Editor".
    setWindowTitle(pDocument ? pDocument->GetTitle() + QStringLiteral(" - ") + m_strFrameTitle : m_strFrameTitle);
}

// A later bar replaces an earlier one with the same id. The show and hide commands look a bar up
// by their own command id, so it must be registered under that id for them to find it.
void CFrameWnd::RegisterControlBar(unsigned nID, QWidget* pBar) { m_controlBars[nID] = pBar; }

QWidget* CFrameWnd::GetControlBar(unsigned nID) const
{
    auto it = m_controlBars.find(nID);
    return it == m_controlBars.end() ? nullptr : it->second.data();
}

// Null also when the widget registered under this id is no CStatusBar, so callers test the result.
CStatusBar* CFrameWnd::GetMessageBar() const { return qobject_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR)); }

void CFrameWnd::SetMessageText(const QString& strText)
{
    if (CStatusBar* pBar = GetMessageBar())
        pBar->SetPaneText(0, strText);
}

// Repeats the text as the pane's tool tip, which keeps it readable while prompts overwrite the
// pane. The flag lets the next enabled command clear both.
void CFrameWnd::SetStatusNote(const QString& strText)
{
    SetMessageText(strText);
    if (CStatusBar* pBar = GetMessageBar())
        if (QLabel* pPane = pBar->GetPane(0))
            pPane->setToolTip(strText);
    m_bStatusNote = true;
}

void CFrameWnd::ClearStatusNote()
{
    if (!m_bStatusNote)
        return;
    m_bStatusNote = false;
    SetMessageText(GetIdleMessage());
    if (CStatusBar* pBar = GetMessageBar())
        if (QLabel* pPane = pBar->GetPane(0))
            pPane->setToolTip(QString());
}

// Depends on m_bHelpMode, so the flag has to be set before the text is asked for, as OnContextHelp
// and ExitHelpMode do.
QString CFrameWnd::GetIdleMessage() const
{
    return AfxLoadString(m_bHelpMode ? AFX_IDS_HELPMODEMESSAGE : AFX_IDS_IDLEMESSAGE);
}

void CFrameWnd::OnBarCheck(unsigned nID)
{
    // The same test as for the check mark, so mark and effect agree.
    if (QWidget* pBar = GetControlBar(nID))
        pBar->setVisible(!pBar->isVisibleTo(this));
}

void CFrameWnd::OnMenuHovered(QAction* pAction)
{
    // The menu bar also reports titles highlighted while no menu is open; the pane then keeps its
    // text.
    if (!m_bMenuTracking)
        return;
    // Items without a prompt, separators and popup titles leave the pane empty.
    const unsigned nID = (pAction && !pAction->menu()) ? ActionID(pAction) : 0;
    SetMessageText(nID ? AfxGetCommandPrompt(nID) : QString());
}

bool CFrameWnd::event(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::StatusTip) {
        // While a menu is open the highlighted item decides the pane (OnMenuHovered).
        if (!m_bMenuTracking) {
            const QString strTip = static_cast<QStatusTipEvent*>(pEvent)->tip();
            // Qt sends an empty tip when the mouse leaves an item, which brings the idle text
            // back.
            SetMessageText(strTip.isEmpty() ? GetIdleMessage() : strTip);
        }
        // Ends the event here, because QMainWindow would show the tip as a temporary message in
        // its own status bar.
        return true;
    }
    return QMainWindow::event(pEvent);
}

// Climbs the parents instead of comparing window(), because a menu is a window of its own though
// its parents lead to the frame. Dialogs parented to the frame count too; null gives false.
bool CFrameWnd::BelongsToFrame(const QWidget* pWidget) const
{
    for (const QWidget* p = pWidget; p; p = p->parentWidget())
        if (p == this)
            return true;
    return false;
}

unsigned CFrameWnd::TranslateAccelerator(const QKeyEvent* pEvent) const
{
    // Masks out the keypad flag, so a key on the number pad matches the same entry as on the main
    // block; the four modifiers left must match exactly.
    const Qt::KeyboardModifiers mods = pEvent->modifiers() &
                                       (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QKeyCombination key(mods, static_cast<Qt::Key>(pEvent->key()));
    if (m_pAccelTable)
        for (const CAccelEntry& entry : *m_pAccelTable)
            if (entry.key == key)
                return entry.nID;
    // Comes after the table, so an entry for plain F1 takes precedence.
    if (key == QKeyCombination(Qt::Key_F1))
        return ID_HELP;
    return 0;
}

// True swallows the event. Qt sends a ShortcutOverride before the KeyPress, and both arrive here,
// so actions are taken on the press only; otherwise a command would run twice.
bool CFrameWnd::HandleKey(QWidget* pReceiver, QKeyEvent* pEvent)
{
    // F1 on an open menu: the help of the highlighted command.
    if (auto* pMenu = qobject_cast<QMenu*>(pReceiver)) {
        if (pEvent->type() != QEvent::KeyPress || pEvent->key() != Qt::Key_F1 ||
            (pEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ||
            !BelongsToFrame(pMenu))
            return false;
        // Read before the popups close, because the highlight does not outlast the closing.
        QAction* pActive = pMenu->activeAction();
        const unsigned nID = (pActive && !pActive->menu()) ? ActionID(pActive) : 0;
        while (QWidget* pPopup = QApplication::activePopupWidget())
            pPopup->close();
        WinHelp(nID ? GetHelpTopicForCommand(nID) : QStringLiteral("main"));
        return true;
    }
    // Keys in dialogs and other windows are not commands of this frame.
    if (pReceiver->window() != this)
        return false;
    if (m_bHelpMode && pEvent->key() == Qt::Key_Escape) {
        if (pEvent->type() == QEvent::KeyPress)
            ExitHelpMode();
        // Both event types are swallowed, so Escape neither triggers a shortcut nor reaches the
        // focused control.
        pEvent->accept();
        return true;
    }
    if (IsFieldEditingKey(pReceiver, pEvent))
        return false;
    if (pEvent->key() == Qt::Key_F10 && !(pEvent->modifiers() & ~Qt::KeypadModifier)) {
        // F10 opens the menu bar at its first menu.
        if (pEvent->type() == QEvent::KeyPress)
            OpenMenuBar();
        pEvent->accept();
        return true;
    }
    const unsigned nID = TranslateAccelerator(pEvent);
    if (nID == 0)
        return false;
    if (pEvent->type() == QEvent::ShortcutOverride) {
        // Claiming the key here keeps it from Qt's own shortcuts; the press then comes back
        // to this filter before the focused control sees it.
        pEvent->accept();
        return true;
    }
    // The key counts as handled even if the command is disabled or nobody takes it, so the focused
    // control does not get it.
    SendCommand(nID);
    return true;
}

bool CFrameWnd::HandleHelpModeClick(QWidget* pReceiver)
{
    // Menus still open in help mode; the command chosen in them shows its help.
    if (qobject_cast<QMenuBar*>(pReceiver) || qobject_cast<QMenu*>(pReceiver) || !BelongsToFrame(pReceiver))
        return false;
    ExitHelpMode();
    WinHelp(GetHelpTopicForWidget(pReceiver));
    // Swallows the press, so the clicked control shows its help without acting as well.
    return true;
}

void CFrameWnd::OpenMenuBar()
{
    QMenuBar* pBar = menuBar();
    // constFirst needs a list that is not empty, and an open popup keeps the keyboard.
    if (pBar->isVisible() && !pBar->actions().isEmpty() && !QApplication::activePopupWidget())
        pBar->setActiveAction(pBar->actions().constFirst());
}

// The Alt press sets m_bLoneAlt, any other key press clears it, and the release opens the bar if
// it is still set. With Alt down, F down, F up, Alt up, the press of F clears the flag and the
// last release does nothing. Alt together with Ctrl or Shift does not count.
bool CFrameWnd::HandleLoneAlt(QWidget* pReceiver, QKeyEvent* pEvent)
{
    // Taken before the menu bar's own handling sees the release, which would only mark the
    // bar's first title and, with focus elsewhere, often not even that.
    if (pEvent->isAutoRepeat())
        return false;
    const bool bAlt = pEvent->key() == Qt::Key_Alt;
    if (pEvent->type() == QEvent::KeyPress || pEvent->type() == QEvent::ShortcutOverride) {
        m_bLoneAlt = bAlt && pEvent->modifiers() == Qt::AltModifier;
    } else if (pEvent->type() == QEvent::KeyRelease && bAlt) {
        // Reads and clears in one step, so a press serves for one release only.
        const bool bLone = std::exchange(m_bLoneAlt, false);
        if (bLone && pReceiver->window() == this) {
            OpenMenuBar();
            return true;
        }
    }
    return false;
}

bool CFrameWnd::eventFilter(QObject* pObject, QEvent* pEvent)
{
    // A key passes the native window object before it reaches a widget; skipping objects that are
    // no widgets keeps it from being handled twice.
    auto* pWidget = qobject_cast<QWidget*>(pObject);
    if (!pWidget)
        return false;
    switch (pEvent->type()) {
    case QEvent::KeyPress:
        // A lone Alt, pressed and let go with no other key between, opens the menu bar.
        HandleLoneAlt(pWidget, static_cast<QKeyEvent*>(pEvent));
        return HandleKey(pWidget, static_cast<QKeyEvent*>(pEvent));
    case QEvent::KeyRelease: return HandleLoneAlt(pWidget, static_cast<QKeyEvent*>(pEvent));
    case QEvent::ShortcutOverride:
        HandleLoneAlt(pWidget, static_cast<QKeyEvent*>(pEvent));
        return HandleKey(pWidget, static_cast<QKeyEvent*>(pEvent));
    case QEvent::WindowDeactivate:
        // An Alt pressed here and let go elsewhere (Alt+Tab) is no lone Alt when it comes back.
        m_bLoneAlt = false;
        return false;
    case QEvent::MouseButtonPress:
    // A click while Alt is held makes it no lone Alt. Qt sends a double click in place of the
    // second press, so help mode has to catch both.
    case QEvent::MouseButtonDblClick: m_bLoneAlt = false; return m_bHelpMode && HandleHelpModeClick(pWidget);
    case QEvent::ToolTip:
        if (auto* pButton = qobject_cast<QToolButton*>(pWidget))
            return pButton->defaultAction() && pButton->defaultAction()->property(kNoToolTip).toBool() &&
                   BelongsToFrame(pButton);
        return false;
    default: return false;
    }
}

void CFrameWnd::closeEvent(QCloseEvent* pEvent)
{
    // Asked before anything is taken down, so a cancelled close leaves help mode and the help
    // window as they are.
    if (!CanCloseFrame()) {
        pEvent->ignore();
        return;
    }
    // The override cursor belongs to the whole application and would outlast this window.
    ExitHelpMode();
    if (m_pHelpWnd)
        m_pHelpWnd->close();
    QMainWindow::closeEvent(pEvent);
}

// Only the application's main window offers to save; any other frame closes without asking.
bool CFrameWnd::CanCloseFrame()
{
    CWinApp* pApp = AfxGetApp();
    return !pApp || pApp->m_pMainWnd != this || pApp->SaveAllModified();
}

void CFrameWnd::DragAcceptFiles(bool bAccept) { setAcceptDrops(bAccept); }

void CFrameWnd::dragEnterEvent(QDragEnterEvent* pEvent)
{
    // One local file among the URLs is enough, since dropEvent skips the others. Without
    // acceptance here Qt would deliver no drop.
    for (const QUrl& url : pEvent->mimeData()->urls())
        if (url.isLocalFile()) {
            pEvent->acceptProposedAction();
            return;
        }
}

void CFrameWnd::dropEvent(QDropEvent* pEvent)
{
    // Comes to the front before the files are opened, so that a dialog raised by the opening
    // appears over an active window.
    activateWindow();
    raise();
    pEvent->acceptProposedAction();
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    for (const QUrl& url : pEvent->mimeData()->urls())
        if (url.isLocalFile())
            pApp->OpenDocumentFile(url.toLocalFile());
}

void CFrameWnd::OnHelp()
{
    // The highlighted menu command while a menu is open, otherwise the window itself.
    if (auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); pMenu && BelongsToFrame(pMenu))
        if (QAction* pActive = pMenu->activeAction(); pActive && ActionID(pActive)) {
            WinHelp(GetHelpTopicForCommand(ActionID(pActive)));
            return;
        }
    WinHelp(QStringLiteral("main"));
}

void CFrameWnd::OnHelpFinder() { WinHelp(QStringLiteral("contents")); }

void CFrameWnd::OnContextHelp()
{
    // Override cursors stack, so entering twice would leave one behind after the single restore in
    // ExitHelpMode.
    if (m_bHelpMode)
        return;
    m_bHelpMode = true;
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    SetMessageText(GetIdleMessage());
}

void CFrameWnd::ExitHelpMode()
{
    // Without this test a call outside help mode would take away an override cursor set by other
    // code.
    if (!m_bHelpMode)
        return;
    m_bHelpMode = false;
    QApplication::restoreOverrideCursor();
    SetMessageText(GetIdleMessage());
}

QString CFrameWnd::GetHelpTopicForCommand(unsigned nID) const
{
    // Help topics go by command name; a command without one leads to the "main" topic.
    const QString strName = AfxGetCommandName(nID);
    return strName.isEmpty() ? QStringLiteral("main") : strName;
}

QString CFrameWnd::GetHelpTopicForWidget(QWidget* pWidget) const
{
    // Climbs towards the frame and takes the first tool button with a command, so a click on a
    // child of a button finds it too. A button without a default action gives id 0 and is passed
    // over.
    for (QWidget* p = pWidget; p && p != this; p = p->parentWidget())
        if (auto* pButton = qobject_cast<QToolButton*>(p); pButton && ActionID(pButton->defaultAction()))
            return GetHelpTopicForCommand(ActionID(pButton->defaultAction()));
    return QStringLiteral("main");
}

void CFrameWnd::WinHelp(const QString& strTopic)
{
    const CWinApp* pApp = AfxGetApp();
    const QString strFile = pApp ? pApp->m_strHelpFile : QString();
    // Made on first use and kept for later topics; the destructor deletes it.
    if (!m_pHelpWnd)
        m_pHelpWnd = new CHelpWindow(this);
    // The empty name is tested first, so without a help file ShowTopic is not called and the user
    // gets the message.
    if (strFile.isEmpty() || !m_pHelpWnd->ShowTopic(strFile, strTopic))
        AfxMessageBox(AFX_IDP_FAILED_TO_LAUNCH_HELP, MB_OK | MB_ICONEXCLAMATION);
}
