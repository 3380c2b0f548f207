#pragma once
// The application object: exactly one, theApp, exists before main runs. It binds the document,
// the main frame and the form view into the single-document template of resource 128, carries
// out the command line, keeps the recent-file list and answers New, About and Exit.

#include "dialogs/docpromptsui.h"

#include "framework/widgets/winapp.h"

class CKestrovaApp : public CWinApp {
public:
    CKestrovaApp();

    bool InitInstance() override;
    int ExitInstance() override;

    void OnAbout();
    // File > New from Gallery: the gallery's dialog, then New (which offers to save first) with
    // the chosen entry's gunsight in the new, untitled and unmodified document.
    void OnFileNewFromGallery();
    // Options > Gallery Folder: the folder of the designer's own sights, kept in the settings.
    void OnOptionsGalleryFolder();

private:
    // The document asks its questions with the program's dialogs.
    CDocPromptsUi m_docPrompts;
};

extern CKestrovaApp theApp;
