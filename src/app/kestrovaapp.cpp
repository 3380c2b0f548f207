#include "app/kestrovaapp.h"
#include "frame/mainframe.h"
#include "res/kestrovares.h"
#include "res/resource.h"

#include "framework/widgets/doctemplate.h"

#ifdef KESTROVA_HAVE_DOC
#include "doc/kestrovadoc.h"
using CAppDocument = CKestrovaDoc;
#else
#include "framework/document.h"
// Until the gunsight document is part of the build the editor runs on an empty one.
class CAppDocument : public CDocument {};
#endif

#ifdef KESTROVA_HAVE_VIEW
#include "view/kestrovaview.h"
using CAppView = CKestrovaView;
#else
#include "framework/widgets/formview.h"
// Until the editor view is part of the build the form is shown without its behaviour.
class CAppView : public CFormView {
public:
    CAppView() : CFormView(IDD_KESTROVA_FORM) {}
};
#endif

CKestrovaApp theApp;

CKestrovaApp::CKestrovaApp()
{
    InitKestrovaResources();
    // Printing is not offered: the three print commands stay disabled wherever the focus is.
    for (unsigned nID : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP})
        MapUpdate(nID, [](CCmdUI* pCmdUI) { pCmdUI->Enable(false); });
}

bool CKestrovaApp::InitInstance()
{
    // The three-dimensional control look and the shell's file-type registration belong to the
    // platform here: the widget style gives the one, the installed desktop entry the other.
    AddDocTemplate(CSingleDocTemplate::Make<CAppDocument, CMainFrame, CAppView>(IDR_MAINFRAME));

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return false;

    m_pMainWnd->DragAcceptFiles();
    return true;
}
