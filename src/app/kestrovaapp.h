#pragma once
// The application object: exactly one, theApp, exists before main runs. It binds the document,
// the main frame and the form view into the single-document template of resource 128 and
// carries out the command line.

#include "framework/widgets/winapp.h"

class CKestrovaApp : public CWinApp {
public:
    CKestrovaApp();

    bool InitInstance() override;
};

extern CKestrovaApp theApp;
