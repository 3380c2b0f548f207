#pragma once
// "About Kestrova": the version, the revision date and two short paragraphs; closes with OK,
// Enter or Escape and changes nothing.

#include "framework/widgets/dialog.h"

class CAboutDlg : public CDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* pParent = nullptr);
};
