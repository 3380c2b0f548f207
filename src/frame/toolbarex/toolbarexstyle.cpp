#include "toolbarexstyle.h"

#include "toolbarex.h"

#include <QApplication>
#include <QStyleOption>
#include <QToolBar>

// A proxy built on the application's own style by name: handing it the application's style
// object would make the proxy its owner.
CToolBarExStyle::CToolBarExStyle() : QProxyStyle(QApplication::style()->name()) {}

int CToolBarExStyle::pixelMetric(PixelMetric metric, const QStyleOption* pOption, const QWidget* pWidget) const
{
    switch (metric) {
    case PM_ToolBarItemMargin: return kSideBorder;
    case PM_ToolBarFrameWidth:
    case PM_ToolBarItemSpacing: return 0;
    case PM_ToolBarHandleExtent: {
        // Qt lays the buttons out after the margin and the handle, so the handle takes what the
        // leading border has beyond the side border, plus the grip's own room.
        const bool bHorz = pOption == nullptr || (pOption->state & State_Horizontal);
        return kLeadingBorder - kSideBorder + (bHorz ? kGripRoomHorz : kGripRoomVert);
    }
    case PM_ToolBarSeparatorExtent: return kSeparatorWidth;
    case PM_ToolBarExtensionExtent:
        // A floating bar wraps every button into its rows and hides none behind the extension
        // button, so that button takes no room there.
        if (qobject_cast<const QToolBar*>(pWidget) != nullptr && pWidget->isWindow())
            return 0;
        return QProxyStyle::pixelMetric(metric, pOption, pWidget);
    default: return QProxyStyle::pixelMetric(metric, pOption, pWidget);
    }
}

QRect CToolBarExStyle::subElementRect(SubElement element, const QStyleOption* pOption, const QWidget* pWidget) const
{
    if (element == SE_ToolBarHandle)
        if (const auto* pBar = qobject_cast<const CToolBarEx*>(pWidget); pBar && pBar->isFloating())
            return pBar->CaptionDragRect();
    return QProxyStyle::subElementRect(element, pOption, pWidget);
}
