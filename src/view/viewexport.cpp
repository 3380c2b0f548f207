// File > Export Picture: the drawing written as a PNG picture or an SVG drawing, drawn by the
// same code and with the same choices as `kestrova-cli render`.
#include "render/exportpicture.h"
#include "view/kestrovaview.h"

#include "dialogs/exportdlg.h"
#include "doc/kestrovadoc.h"
#include "framework/widgets/filedialog.h"
#include "framework/widgets/modalseam.h"
#include "framework/stdids.h"

#include <QFileInfo>

namespace {
const QString kExportFilter = QStringLiteral("PNG Picture (*.png)|*.png|SVG Drawing (*.svg)|*.svg||");
}  // namespace

void CKestrovaView::OnFileExportPicture()
{
    CKestrovaDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    CExportDlg dlg;
    dlg.m_request.m_options = GetDisplayOptions();
    if (dlg.DoModal() != IDOK)
        return;

    // Named after the gunsight's file, in its folder, when it has one.
    const QString strTarget = pDoc->GetSaveTarget();
    const QString strName = strTarget.isEmpty() ? QStringLiteral("gunsight.png")
                                                : QFileInfo(strTarget).path() + u'/' +
                                                      QFileInfo(strTarget).completeBaseName() + QStringLiteral(".png");
    CFileDialog fileDlg(false, QStringLiteral("png"), strName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kExportFilter,
                        this);
    if (fileDlg.DoModal() != IDOK || fileDlg.GetPathName().isEmpty())
        return;
    const QString strPath = fileDlg.GetPathName();
    if (const CResult<> written = WriteExport(strPath, *pDoc, m_rcDraw, dlg.m_request, m_bmpWarbirds); !written)
        AfxMessageBox(QStringLiteral("Cannot write %1: %2").arg(strPath, written.Failure().Message()), MB_ICONHAND);
}
