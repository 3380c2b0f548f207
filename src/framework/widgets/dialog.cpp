/*
 * Takes a template-built dialog from creation to teardown. Create builds the controls, connects
 * the buttons and calls OnInitDialog, which fills the controls through DoDataExchange. Clicks pass
 * through OnButton to OnOK, OnCancel or OnCommand; OnOK goes on to EndDialog only when UpdateData
 * succeeds. DestroyWindow then gives OnDestroy its single call.
 */
#include "framework/widgets/dialog.h"
#include "framework/widgets/ddx.h"
#include "framework/widgets/dlgbuilder.h"
#include "framework/widgets/dlgtemplate.h"
#include "framework/widgets/modalseam.h"
#include "framework/stdids.h"
#include "framework/widgets/framewnd.h"
#include "framework/widgets/winapp.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>

CDialog::CDialog(unsigned nIDTemplate, QWidget* pParent)
    : QDialog(pParent ? pParent : AfxGetMainWnd()), m_nIDTemplate(nIDTemplate)
{}

CDialog::~CDialog() = default;

int CDialog::DoModal() { return AfxGetModalSeam().RunDialog(*this); }

bool CDialog::Create()
{
    if (m_bCreated)
        return true;
    if (!CreateDlgItems(m_nIDTemplate, this))
        return false;
    // Set only after the controls exist, so a failed Create can be tried again and DestroyWindow
    // does nothing for it.
    m_bCreated = true;

    const CDialogTemplate& tmpl = *m_pTemplate;
    setWindowTitle(tmpl.strCaption);
    // CustomizeWindowHint turns off the default title-bar hints, leaving just those the template's
    // style adds below.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (tmpl.nStyle & DlgStyle::Caption)
        flags |= Qt::WindowTitleHint;
    if (tmpl.nStyle & DlgStyle::SysMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setSizeGripEnabled(false);
    setFixedSize(CDialogBuilder(tmpl).GetClientSize());

    for (const CDlgItemTemplate& item : tmpl.items)
        if (auto* pButton = qobject_cast<QAbstractButton*>(GetDlgItem(item.nID)))
            connect(pButton, &QAbstractButton::clicked, this, [this, nID = item.nID] { OnButton(nID); });

    if (OnInitDialog()) {
        // The focus chain is a ring, so the walk ends on coming back to the dialog. isVisible
        // would not do as the test: it is false for every child until the dialog is shown.
        for (QWidget* pWidget = nextInFocusChain(); pWidget && pWidget != this; pWidget = pWidget->nextInFocusChain()) {
            if ((pWidget->focusPolicy() & Qt::TabFocus) && pWidget->isEnabled() && !pWidget->isHidden()) {
                pWidget->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
    return true;
}

void CDialog::CenterWindow()
{
    const QWidget* pOwner = parentWidget();
    QRect rcOver = pOwner && pOwner->isVisible() ? pOwner->frameGeometry() : QRect();
    if (rcOver.isNull())
        if (const QScreen* pScreen = QGuiApplication::primaryScreen())
            rcOver = pScreen->availableGeometry();
    QRect rc(QPoint(0, 0), frameGeometry().size().expandedTo(size()));
    rc.moveCenter(rcOver.center());
    move(rc.topLeft());
}

void CDialog::EndDialog(int nResult)
{
    // Stored before done, which emits the finished signal, so a slot reading GetModalResult
    // already gets the final value.
    m_bEnded = true;
    m_nModalResult = nResult;
    done(nResult);
}

void CDialog::DestroyWindow()
{
    if (!m_bCreated || m_bDestroyed)
        return;
    // Set before the call, so an OnDestroy that calls DestroyWindow again does not run twice.
    m_bDestroyed = true;
    OnDestroy();
}

void CDialog::OnDestroy() {}

bool CDialog::UpdateData(bool bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    // Nothing is rolled back on failure: members exchanged before the failing field keep their new
    // values.
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return false;
    }
    return true;
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK()
{
    if (UpdateData(true))
        EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::reject() { OnCancel(); }

void CDialog::accept() { OnOK(); }

void CDialog::OnButton(int nID)
{
    if (nID == IDOK)
        OnOK();
    else if (nID == IDCANCEL)
        OnCancel();
    else
        OnCommand(static_cast<unsigned>(nID));
}
