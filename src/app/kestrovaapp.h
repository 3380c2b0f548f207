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

private:
    // The document asks its questions with the program's dialogs.
    CDocPromptsUi m_docPrompts;
};

extern CKestrovaApp theApp;
