#include "app/kestrovaapp.h"
#include "app/aboutdlg.h"
#include "dialogs/gallerydlg.h"
#include "doc/gallery.h"
#include "doc/kestrovadoc.h"
#include "frame/mainframe.h"
#include "res/kestrovares.h"
#include "res/resource.h"
#include "view/kestrovaview.h"

#include "framework/widgets/doctemplate.h"
#include "framework/widgets/filedialog.h"
#include "framework/widgets/framewnd.h"
#include "framework/widgets/modalseam.h"

#include <cstdio>

CKestrovaApp theApp;

CKestrovaApp::CKestrovaApp()
{
    InitKestrovaResources();
    MapCommand(ID_APP_ABOUT, [this] { OnAbout(); });
    // Printing is not offered: the three print commands stay disabled wherever the focus is.
    for (unsigned nID : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP})
        MapUpdate(nID, [](CCmdUI* pCmdUI) { pCmdUI->Enable(false); });
    MapCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    MapCommand(ID_FILE_NEW_FROM_GALLERY, [this] { OnFileNewFromGallery(); });
    MapCommand(ID_OPTIONS_GALLERY_FOLDER, [this] { OnOptionsGalleryFolder(); });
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
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrint ||
        cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrintTo) {
        // The print switches of the shell's Print verb: Kestrova does not print, and says so
        // rather than ending without a word.
        const QString strMessage =
            QStringLiteral(
                "Printing is not available in Kestrova; %1 was not printed. Export Picture writes a PNG or an "
                "SVG file that other programs can print.")
                .arg(cmdInfo.m_strFileName.isEmpty() ? QStringLiteral("nothing") : cmdInfo.m_strFileName);
        std::fprintf(stderr, "kestrova: %s\n", qPrintable(strMessage));
        AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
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

void CKestrovaApp::OnFileNewFromGallery()
{
    // The pictures show the drawing area as it is now: its background and country colour.
    CDisplayOptions options;
    QImage picture;
    QSize drawSize;
    if (auto* pView = m_pMainWnd ? dynamic_cast<CKestrovaView*>(m_pMainWnd->GetActiveView()) : nullptr) {
        options = pView->GetDisplayOptions();
        picture = pView->m_bmpWarbirds;
        drawSize = pView->m_rcDraw.ToQRect().size();
    }
    CGalleryEntry entry;
    if (!RunGalleryDialog(CGalleryUse::newDocument, options, picture, drawSize, entry) || !GetDocTemplate())
        return;
    auto* pDoc = dynamic_cast<CKestrovaDoc*>(GetDocTemplate()->OpenDocumentFile(QString()));
    if (!pDoc)
        return;
    if (const CResult<> read = ReadGalleryEntry(*pDoc, entry); !read)
        AfxMessageBox(read.Failure().Message(), MB_OK | MB_ICONEXCLAMATION);
    pDoc->UpdateAllViews(nullptr, 0);
}

void CKestrovaApp::OnOptionsGalleryFolder()
{
    CFolderDialog dlg(QStringLiteral("Choose a folder of your own sights (.gst files). The gallery shows them "
                                     "after its own."));
    dlg.SetFolderPath(GetGalleryFolderSetting());
    if (dlg.DoModal() != IDOK || dlg.GetFolderPath().isEmpty())
        return;
    if (!WriteGalleryFolderSetting(dlg.GetFolderPath()))
        AfxMessageBox(
            QStringLiteral("The gallery folder could not be kept in the settings file %1.").arg(GetProfilePath()),
            MB_OK | MB_ICONEXCLAMATION);
}
