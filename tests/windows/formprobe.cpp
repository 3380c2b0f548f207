// Prints how the editor's form is laid out with the dialog font of this machine:
//   FAMILY|POINTS|BASE_X|BASE_Y|FRAME_WIDTH|FRAME_HEIGHT|FONT_USED
// The frame is the drawing area's black frame, in pixels, as the template's dialog units give it.
#include "framework/widgets/dlgbuilder.h"
#include "framework/widgets/dlgtemplate.h"
#include "framework/widgets/resources.h"
#include "res/kestrovares.h"
#include "res/resource.h"

#include <QApplication>
#include <QFontInfo>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    InitKestrovaResources();
    const CDialogTemplate* pForm = AfxFindDialogTemplate(IDD_KESTROVA_FORM);
    if (!pForm)
        return 1;
    for (const CDlgItemTemplate& item : pForm->items) {
        if (item.nID != IDC_DRAW_AREA)
            continue;
        const CDialogBuilder builder(*pForm);
        const QRect frame = builder.MapDialogRect(item.x, item.y, item.cx, item.cy);
        std::printf("%s|%d|%d|%d|%d|%d|%s\n", builder.GetFont().family().toUtf8().constData(),
                    builder.GetFont().pointSize(), builder.GetBaseUnits().width(), builder.GetBaseUnits().height(),
                    frame.width(), frame.height(), QFontInfo(builder.GetFont()).family().toUtf8().constData());
        return 0;
    }
    return 1;
}
