/*
 * Passes the IDD_ABOUT resource to CDialog and adds nothing else.
 */
#include "app/aboutdlg.h"
#include "res/resource.h"

CAboutDlg::CAboutDlg(QWidget* pParent) : CDialog(IDD_ABOUT, pParent) {}
