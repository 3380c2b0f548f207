#pragma once
// File > Export Picture: how the picture is drawn, the same choices as `kestrova-cli render`
// offers: zoom, background, grid, country colour and a scale factor from 1 to 16. It opens on
// the view's own settings. The dialog changes nothing itself; the caller asks for the file's
// name after IDOK and writes a PNG or an SVG by its extension.

#include "render/exportpicture.h"

#include "framework/widgets/dialog.h"

class QComboBox;

class CExportDlg : public CDialog {
    Q_OBJECT
public:
    explicit CExportDlg(QWidget* pParent = nullptr);

    // In and out: the dialog opens on these and hands the accepted ones back.
    CExportRequest m_request;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    QComboBox* Combo(int nID) const;
};
