#include "frame/mainframe.h"
#include "res/resource.h"

#include "framework/widgets/resources.h"
#include "framework/widgets/toolbarres.h"
#include "framework/widgets/view.h"

#include <QEvent>

namespace {
const unsigned indicators[] = {
    ID_SEPARATOR,  // the message pane
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};
}  // namespace

CMainFrame::CMainFrame() : m_wndStatusBar(this), m_wndToolBar(this)
{
    MapCommand(ID_HELP_FINDER, [this] { OnHelpFinder(); });
    MapCommand(ID_HELP, [this] { OnHelp(); });
    MapCommand(ID_CONTEXT_HELP, [this] { OnContextHelp(); });
    MapCommand(ID_DEFAULT_HELP, [this] { OnHelpFinder(); });
}

CMainFrame::~CMainFrame()
{
    // The bars are members: take them from the window's layout before they go.
    removeToolBar(&m_wndToolBar);
}

int CMainFrame::OnCreate()
{
    if (CFrameWnd::OnCreate() == -1)
        return -1;

    m_wndToolBar.setObjectName(QStringLiteral("toolbar"));
    m_wndToolBar.setWindowTitle(QStringLiteral("Toolbar"));
    addToolBar(Qt::TopToolBarArea, &m_wndToolBar);
    RegisterControlBar(AFX_IDW_TOOLBAR, &m_wndToolBar);

    QImage strip;
    if (!AfxLoadToolBar(*this, m_wndToolBar, IDR_MAINFRAME, &strip))
        return -1;
    const CToolBarResource* pLayout = AfxFindToolBar(IDR_MAINFRAME);
    m_wndToolBar.SetSizes(pLayout->buttonSize, pLayout->imageSize);
    m_wndToolBar.SetButtonImages(strip, pLayout->imageSize);
    m_bToolBarLoaded = true;

    if (!m_wndStatusBar.Create(this, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(indicators, static_cast<int>(std::size(indicators))))
        return -1;
    SetMessageText(GetIdleMessage());

    // Tool-tips and prompts come with every button; the bar docks on any side and floats.
    m_wndToolBar.setAllowedAreas(Qt::AllToolBarAreas);
    // The floating bar's close box hides it as View > Toolbar does.
    connect(&m_wndToolBar, &CToolBarEx::closeClicked, this, [this] { SendCommand(ID_VIEW_TOOLBAR); });
    m_wndToolBar.setFloatable(true);
    m_wndToolBar.setMovable(true);
    setDockOptions(dockOptions() | QMainWindow::AnimatedDocks);
    return 0;
}

bool CMainFrame::eventFilter(QObject* pObject, QEvent* pEvent)
{
    // New system colours: the button images are mapped again from the bitmap, as the bar
    // itself takes its face, light and shadow colours again.
    if (m_bToolBarLoaded && pObject == &m_wndToolBar && pEvent->type() == QEvent::PaletteChange) {
        QImage strip;
        if (AfxSetToolBarImages(*this, m_wndToolBar, IDR_MAINFRAME, &strip))
            m_wndToolBar.SetButtonImages(strip, m_wndToolBar.ImageSize());
    }
    return CFrameWnd::eventFilter(pObject, pEvent);
}

QString CMainFrame::GetHelpTopicForWidget(QWidget* pWidget) const
{
    // Inside the form: the panel's topic.
    if (CView* pView = GetActiveView())
        for (QWidget* p = pWidget; p; p = p->parentWidget())
            if (p == pView)
                return QStringLiteral("panel");
    return CFrameWnd::GetHelpTopicForWidget(pWidget);
}
