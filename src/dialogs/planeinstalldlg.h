#pragma once
// File > Install for a Plane: the plane's art-file name, the resolutions to write (both ticked
// to begin with, each named with its file) and the planes that have a sight of their own in the
// Warbirds folder; choosing one of those fills in its name and resolutions. Install, or Remove
// Plane Sight, checks the name (a plain stem of letters and digits, not defgst) and that a
// resolution is ticked. The dialog changes nothing itself.

#include "doc/docprompts.h"

#include "framework/widgets/dialog.h"

class QAbstractButton;
class QListWidget;

class CPlaneInstallDlg : public CDialog {
    Q_OBJECT
public:
    explicit CPlaneInstallDlg(CPlaneInstallData& data, QWidget* pParent = nullptr);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnRemove();
    void OnChoosePlane(int nRow);
    // The resolutions' boxes name the files the plane name gives.
    void ShowFileNames();

    CPlaneInstallData& m_data;
    QAbstractButton* m_p640 = nullptr;
    QAbstractButton* m_p1024 = nullptr;
    QListWidget* m_pList = nullptr;
};
