#pragma once
// Every modal interaction of the program passes through one seam: message boxes, the file
// dialogs, the folder picker and DoModal of any dialog. The default seam runs the real modal
// loops; a test installs a seam of its own (the tests' CScriptedModalSeam) to answer them from a
// script instead.

#include <QString>

class CDialog;
class CFileDialog;
class CFolderDialog;
class QWidget;

class CModalSeam {
public:
    virtual ~CModalSeam() = default;

    // Text, caption and MB_* style; returns IDOK, IDCANCEL, IDYES or IDNO.
    virtual int MessageBox(QWidget* pOwner, const QString& strText, const QString& strCaption, unsigned nType) = 0;
    // Fills the dialog's chosen path on IDOK.
    virtual int RunFileDialog(CFileDialog& dlg) = 0;
    virtual int RunFolderDialog(CFolderDialog& dlg) = 0;
    // IDOK, IDCANCEL, or -1 when the dialog cannot be created.
    virtual int RunDialog(CDialog& dlg) = 0;
};

// The seam in use; the real one unless a test has installed another.
CModalSeam& AfxGetModalSeam();
// Installs pSeam and returns the previous one; null puts the real seam back.
CModalSeam* AfxSetModalSeam(CModalSeam* pSeam);

// A standard message box owned by the main window, captioned with the application's title.
int AfxMessageBox(const QString& strText, unsigned nType = 0);
int AfxMessageBox(unsigned nIDPrompt, unsigned nType = 0);
