#pragma once
// Edit > Insert Ring: a centre and a radius in units, each a whole number from -99 to 99 as in
// the Modify dialog, and a style: the 36 ticks of a circle as the Circle tool draws them at a
// chosen zoom, or a solid ring of chords. A preview shows the ring as the view does at 100 %.
// The dialog changes nothing itself; the caller inserts the ring after IDOK.

#include "doc/gunsight/ring.h"

#include "framework/widgets/dialog.h"

class QComboBox;
class QLabel;

class CInsertRingDlg : public CDialog {
    Q_OBJECT
public:
    explicit CInsertRingDlg(QWidget* pParent = nullptr);

    // In and out: the dialog opens on these values and hands the accepted ones back.
    CRing m_ring;

    // The preview picture for a ring: the drawing area's size, white, reticle and ring in purple.
    static QImage RenderPreview(const CRing& ring, QSize size);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    // Draws the ring as typed; the preview stays empty while a box holds no whole number.
    void UpdatePreview();

    QComboBox* m_pStyle = nullptr;
    QComboBox* m_pTickZoom = nullptr;
    QLabel* m_pPreview = nullptr;
};

// Runs the dialog on ring; IDOK and the accepted values, or IDCANCEL and ring as it was.
int RunInsertRingDialog(CRing& ring);
