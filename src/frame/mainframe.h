#pragma once
// The program's only top-level window: menu bar, the flat tool bar, the status bar and the
// editor's form view, with the help commands.

#include "frame/toolbarex/toolbarex.h"
#include "framework/widgets/framewnd.h"
#include "framework/widgets/statusbar.h"

class CMainFrame : public CFrameWnd {
    Q_OBJECT
public:
    CMainFrame();
    ~CMainFrame() override;

    CToolBarEx& GetToolBar() { return m_wndToolBar; }
    CStatusBar& GetStatusBar() { return m_wndStatusBar; }

protected:
    int OnCreate() override;
    QString GetHelpTopicForWidget(QWidget* pWidget) const override;
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;

private:
    // The tool bar's buttons and images are in place. Before the bars: the bars' own
    // construction already sends events through the frame's filter.
    bool m_bToolBarLoaded = false;
    CStatusBar m_wndStatusBar;
    CToolBarEx m_wndToolBar;
};
