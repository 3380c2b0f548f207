#include "app/kestrovaapp.h"
#include "app/aboutdlg.h"
#include "doc/kestrovadoc.h"
#include "frame/mainframe.h"
#include "res/kestrovares.h"
#include "res/resource.h"
#include "view/kestrovaview.h"

#include "framework/widgets/doctemplate.h"

CKestrovaApp theApp;

CKestrovaApp::CKestrovaApp()
{
    InitKestrovaResources();
    MapCommand(ID_APP_ABOUT, [this] { OnAbout(); });
    // Printing is not offered: the three print commands stay disabled wherever the focus is.
    for (unsigned nID : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP})
        MapUpdate(nID, [](CCmdUI* pCmdUI) { pCmdUI->Enable(false); });
    MapCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    // The document answers Open before this can.
    MapCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    MapCommand(ID_APP_EXIT, [this] { OnAppExit(); });
    MapCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST,
                    [this](unsigned nID) { OnOpenRecentFile(int(nID - ID_FILE_MRU_FILE1)); });
    MapUpdate(ID_FILE_MRU_FILE1, [this](CCmdUI* pCmdUI) { OnUpdateRecentFileMenu(pCmdUI, ID_FILE_MRU_FILE1); });
}

bool CKestrovaApp::InitInstance()
{
    SetDocPrompts(&m_docPrompts);
    // The three-dimensional control look belongs to the widget style here.
    LoadStdProfileSettings(4);
    AddDocTemplate(CSingleDocTemplate::Make<CKestrovaDoc, CMainFrame, CKestrovaView>(IDR_MAINFRAME));
    // The shell's open conversations and file-type registration: the installed desktop entry and
    // MIME type make a file manager start the program with the file as its first argument.

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return false;

    m_pMainWnd->DragAcceptFiles();
    return true;
}

int CKestrovaApp::ExitInstance()
{
    const int nExitCode = CWinApp::ExitInstance();
    SetDocPrompts(nullptr);
    return nExitCode;
}

void CKestrovaApp::OnAbout()
{
    CAboutDlg dlg;
    dlg.DoModal();
}
