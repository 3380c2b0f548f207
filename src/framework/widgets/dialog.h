#pragma once
// A modal dialog built from a dialog template. DoModal runs through the modal seam and gives
// IDOK or IDCANCEL (-1 when the template is missing); the dialog is centred over its owner, Enter
// chooses the default button and Escape or the close box cancel. OK runs the data exchange with
// its checks and closes only when they all pass.

#include "framework/cmdtarget.h"
#include "framework/widgets/dlgitemhost.h"

#include <QDialog>

class CDataExchange;

class CDialog : public QDialog, public CDlgItemHost, public CCmdTarget {
    Q_OBJECT
public:
    // A null parent makes the main window the owner.
    explicit CDialog(unsigned nIDTemplate, QWidget* pParent = nullptr);
    ~CDialog() override;

    virtual int DoModal();

    // Builds the controls and runs OnInitDialog; false when the template is missing. The modal
    // seam calls it; a second call does nothing.
    bool Create();
    void CenterWindow();

    void EndDialog(int nResult);
    // Once the modal loop is over: runs OnDestroy while the controls can still be read. The
    // modal seam calls it; a second call does nothing.
    void DestroyWindow();
    bool IsEnded() const { return m_bEnded; }
    int GetModalResult() const { return m_nModalResult; }
    unsigned GetTemplateID() const { return m_nIDTemplate; }

    // Moves the members to the controls (false) or, with the checks, back (true).
    bool UpdateData(bool bSaveAndValidate = true);

protected:
    // Runs the exchange towards the controls; true lets the first tab stop take the focus.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();
    // The dialog window goes away, after OK and Cancel alike.
    virtual void OnDestroy();

    // Escape and the close box arrive here.
    void reject() override;
    void accept() override;

private:
    void OnButton(int nID);

    unsigned m_nIDTemplate;
    bool m_bCreated = false;
    bool m_bEnded = false;
    bool m_bDestroyed = false;
    int m_nModalResult = -1;
};
