/*
 * Edits a ring's numbers and style while showing a live picture of it. DoDataExchange moves values
 * between the controls and m_ring, with a range check on the numbers. The preview goes another
 * way: UpdatePreview reads the controls into a ring of its own, so typing changes neither m_ring
 * nor the caller's ring. RunInsertRingDialog copies the caller's ring in and writes it back after
 * IDOK.
 */
#include "dialogs/insertringdlg.h"

#include "doc/gunsight/editor.h"
#include "framework/widgets/ddx.h"
#include "res/resource.h"
#include "render/gunsightrenderer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace {
// Both limits are inclusive and apply to the three number boxes alike.
constexpr int kMinValue = -99;
constexpr int kMaxValue = 99;

// A whole number in a box, as the check on Insert will read it; false for anything else.
bool ReadInt(const QString& strText, int& nValue)
{
    bool bOk = false;
    // The text may have blanks around it. A lone minus sign or an empty box fails, and nValue is
    // then 0.
    nValue = strText.trimmed().toInt(&bOk);
    return bOk;
}
}  // namespace

CInsertRingDlg::CInsertRingDlg(QWidget* pParent) : CDialog(IDD_INSERT_RING, pParent) {}

void CInsertRingDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The pairs hold pointers into m_ring, so one loop serves both directions: the exchange reads
    // or writes the member itself.
    for (auto [nIDC, pValue] :
         {std::pair{IDC_RING_X, &m_ring.m_x}, std::pair{IDC_RING_Y, &m_ring.m_y}, std::pair{IDC_RING_R, &m_ring.m_r}}) {
        DDX_Text(pDX, nIDC, *pValue);
        DDV_MinMaxInt(pDX, *pValue, kMinValue, kMaxValue);
    }
    // The combo pointers are null until OnInitDialog has found the controls; without them the
    // style and tick zoom in m_ring stay as they were.
    if (pDX->m_bSaveAndValidate && m_pStyle && m_pTickZoom) {
        m_ring.m_nStyle = m_pStyle->currentIndex() == 1 ? CRing::solid : CRing::ticks;
        m_ring.m_nTickZoom = m_pTickZoom->currentIndex() + 1;
    }
}

bool CInsertRingDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pStyle = qobject_cast<QComboBox*>(GetDlgItem(IDC_RING_STYLE));
    m_pTickZoom = qobject_cast<QComboBox*>(GetDlgItem(IDC_RING_TICK_ZOOM));
    QWidget* pFrame = GetDlgItem(IDC_RING_PREVIEW);
    // Leaving early keeps m_pPreview null, and UpdatePreview does nothing in that case.
    if (!m_pStyle || !m_pTickZoom || !pFrame)
        return true;
    m_pStyle->addItems({QStringLiteral("36 ticks (a circle)"), QStringLiteral("Solid ring")});
    // Position 1 is the solid ring and position 0 the ticks; DoDataExchange and UpdatePreview
    // depend on this order.
    m_pStyle->setCurrentIndex(m_ring.m_nStyle == CRing::solid ? 1 : 0);
    for (int z = 1; z <= 5; ++z)
        m_pTickZoom->addItem(QStringLiteral("%1%").arg(100 * z));
    // Tick zoom runs from 1 to 5 and positions from 0 to 4, so a stored 7 is shown as "500%",
    // position 4.
    m_pTickZoom->setCurrentIndex(std::clamp(m_ring.m_nTickZoom, 1, 5) - 1);
    // The tick zoom box can be used just for the tick style; the handler below keeps this up to
    // date when the style changes.
    m_pTickZoom->setEnabled(m_ring.m_nStyle == CRing::ticks);

    // Over the frame's inside, beside it rather than in it: the frame shows only its outline, and
    // a child of it would be cut away with the rest of its inside.
    m_pPreview = new QLabel(pFrame->parentWidget());
    // One pixel in on each side keeps the frame's outline visible: a frame of 100 by 80 gives a
    // label of 98 by 78.
    m_pPreview->setGeometry(pFrame->geometry().adjusted(1, 1, -1, -1));
    m_pPreview->show();
    m_pPreview->raise();
    for (int nID : {IDC_RING_X, IDC_RING_Y, IDC_RING_R})
        if (auto* pEdit = qobject_cast<QLineEdit*>(GetDlgItem(nID)))
            connect(pEdit, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(m_pStyle, &QComboBox::currentIndexChanged, this, [this] {
        m_pTickZoom->setEnabled(m_pStyle->currentIndex() == 0);
        UpdatePreview();
    });
    connect(m_pTickZoom, &QComboBox::currentIndexChanged, this, [this] { UpdatePreview(); });
    // Draws the starting values, since no change signal has been handled yet.
    UpdatePreview();
    return true;
}

void CInsertRingDlg::UpdatePreview()
{
    if (!m_pPreview)
        return;
    CRing ring;
    ring.m_nStyle = m_pStyle->currentIndex() == 1 ? CRing::solid : CRing::ticks;
    ring.m_nTickZoom = m_pTickZoom->currentIndex() + 1;
    const bool bReadable = ReadInt(GetDlgItemText(IDC_RING_X), ring.m_x) &&
                           ReadInt(GetDlgItemText(IDC_RING_Y), ring.m_y) &&
                           ReadInt(GetDlgItemText(IDC_RING_R), ring.m_r);
    // Half-typed input blanks the picture without a message; complaints wait for the exchange on
    // Insert.
    if (!bReadable) {
        m_pPreview->clear();
        return;
    }
    m_pPreview->setPixmap(QPixmap::fromImage(RenderPreview(ring, m_pPreview->size())));
}

QImage CInsertRingDlg::RenderPreview(const CRing& ring, QSize size)
{
    const CRect rc(0, 0, size.width(), size.height());
    CGunsightEditor doc;
    // The origin is put at the centre of the drawing before the ring is inserted, so the ring's
    // position is taken from there.
    const QPoint centre = DrawCenter(rc);
    doc.SetOriginX(centre.x());
    doc.SetOriginY(centre.y());
    doc.InsertRing(ring);
    // Set after InsertRing, so the count includes the lines just added.
    doc.SetSelLine(doc.GetLineCount());
    CDisplayOptions options;
    options.m_nBackground = ID_BACKGROUND_WHITE;
    options.m_crBackground = BackgroundColor(ID_BACKGROUND_WHITE);
    return RenderDrawing(doc, rc, options, {});
}

int RunInsertRingDialog(CRing& ring)
{
    CInsertRingDlg dlg;
    dlg.m_ring = ring;
    const int nResult = dlg.DoModal();
    // After any other result the caller's ring is left as it was.
    if (nResult == IDOK)
        ring = dlg.m_ring;
    return nResult;
}
