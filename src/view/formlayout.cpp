/*
 * Finds the form's drawing area by converting its template entry from dialog units to pixels, so
 * no form has to exist.
 */
#include "view/formlayout.h"

#include "res/resource.h"

#include "framework/widgets/dlgunits.h"
#include "framework/widgets/resources.h"

namespace {
CRect DrawRect(bool bTemplateFont)
{
    const CDialogTemplate* pTemplate = AfxFindDialogTemplate(IDD_KESTROVA_FORM);
    if (!pTemplate)
        return {};
    for (const CDlgItemTemplate& item : pTemplate->items)
        if (item.nID == IDC_DRAW_AREA) {
            // Dialog units scale with the font's base units, so the two branches can give
            // different sizes for one item; never mix their results.
            const CDialogUnits units = bTemplateFont ? CDialogUnits(*pTemplate, CDialogUnits::TemplateFontBaseUnits())
                                                     : CDialogUnits(*pTemplate);
            return CRect::FromQRect(units.MapDialogRect(item.x, item.y, item.cx, item.cy));
        }
    return {};
}
}  // namespace

CRect FormDrawRect() { return DrawRect(false); }

CRect FormDrawRectInTemplateFont() { return DrawRect(true); }

QImage LoadWarbirdsPicture() { return AfxLoadBitmap(IDB_WARBIRDS); }
