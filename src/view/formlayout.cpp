#include "view/formlayout.h"

#include "res/resource.h"

#include "framework/widgets/dlgunits.h"
#include "framework/widgets/resources.h"

CRect FormDrawRect()
{
    const CDialogTemplate* pTemplate = AfxFindDialogTemplate(IDD_KESTROVA_FORM);
    if (!pTemplate)
        return {};
    for (const CDlgItemTemplate& item : pTemplate->items)
        if (item.nID == IDC_DRAW_AREA)
            return CRect::FromQRect(CDialogUnits(*pTemplate).MapDialogRect(item.x, item.y, item.cx, item.cy));
    return {};
}

QImage LoadWarbirdsPicture() { return AfxLoadBitmap(IDB_WARBIRDS); }
