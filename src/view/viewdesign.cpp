// The designer's commands in the view: the Edit menu's commands on the selection of many, the
// clipboard as text, the keys that move, duplicate and delete the selection, the Select tool's
// pick of a segment or a circle and its box, and the View menu's guides. The document does the
// changes; the view asks for the numbers and chooses.
#include "view/kestrovaview.h"

#include "dialogs/numbersdlg.h"
#include "dialogs/noticedlg.h"
#include "doc/gunsight/displayrule.h"
#include "doc/kestrovadoc.h"
#include "framework/widgets/framewnd.h"
#include "framework/widgets/winapp.h"
#include "render/displayoptions.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <cmath>
#include <utility>

namespace {
// The section that MapDesignCommands reads the guide flags from and OnViewGuide writes them to.
// The key names must agree in both places too, or a guide switched off would be back at the next
// start.
const QString kSettings = QStringLiteral("Settings");

}  // namespace

void CKestrovaView::MapDesignCommands()
{
    // The 1 is the value used when nothing is stored yet, so both guides show until the user turns
    // them off.
    if (CWinApp* pApp = AfxGetApp()) {
        m_bShowReticle = pApp->GetProfileInt(kSettings, QStringLiteral("Reticle"), 1) != 0;
        m_bShowAxes = pApp->GetProfileInt(kSettings, QStringLiteral("SymmetryAxes"), 1) != 0;
    }
    // Asks for the document on each update instead of capturing it, so a view without one greys
    // the command.
    const auto hasSelection = [this](CCmdUI* pCmdUI) {
        const CKestrovaDoc* pDoc = GetDocument();
        pCmdUI->Enable(pDoc && !pDoc->GetSelection().IsEmpty());
    };
    MapCommand(ID_EDIT_DELETE, [this] { OnEditDelete(); });
    MapCommand(ID_EDIT_CUT, [this] { OnEditCut(); });
    MapCommand(ID_EDIT_COPY, [this] { OnEditCopy(); });
    MapCommand(ID_EDIT_PASTE, [this] { OnEditPaste(); });
    MapCommand(ID_EDIT_DUPLICATE, [this] { OnEditDuplicate(); });
    // nID is captured by value because the handler runs long after the loop variable is gone.
    for (unsigned nID : {ID_EDIT_ROTATE_90_LEFT, ID_EDIT_ROTATE_90_RIGHT, ID_EDIT_ROTATE_45_LEFT,
                         ID_EDIT_ROTATE_45_RIGHT, ID_EDIT_ROTATE_BY})
        MapCommand(nID, [this, nID] { OnEditRotate(nID); });
    MapCommand(ID_EDIT_SCALE, [this] { OnEditScale(); });
    MapCommand(ID_EDIT_REPEAT, [this] { OnEditRepeat(); });
    // Only the commands that work on a selection are listed; Paste, Select All and the two inserts
    // stay available without one.
    for (unsigned nID : {ID_EDIT_DELETE, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_DUPLICATE, ID_EDIT_ROTATE_90_LEFT,
                         ID_EDIT_ROTATE_90_RIGHT, ID_EDIT_ROTATE_45_LEFT, ID_EDIT_ROTATE_45_RIGHT, ID_EDIT_ROTATE_BY,
                         ID_EDIT_SCALE, ID_EDIT_REPEAT, ID_EDIT_SELECT_NONE, ID_EDIT_SELECT_JOINED})
        MapUpdate(nID, hasSelection);
    MapCommand(ID_EDIT_SELECT_ALL, [this] {
        if (CKestrovaDoc* pDoc = GetDocument())
            pDoc->SelectAll();
    });
    MapCommand(ID_EDIT_SELECT_NONE, [this] {
        if (CKestrovaDoc* pDoc = GetDocument())
            pDoc->SelectNone();
    });
    MapCommand(ID_EDIT_SELECT_JOINED, [this] {
        CKestrovaDoc* pDoc = GetDocument();
        if (!pDoc)
            return;
        // A copy of the list, since SelectConnected changes the selection while the loop is still
        // walking the segments chosen at the start.
        const std::vector<int> lines = pDoc->GetSelection().GetLines();
        for (int i : lines)
            pDoc->SelectConnected(i, true);
    });
    MapCommand(ID_EDIT_INSERT_DOT, [this] { OnEditInsertDot(); });
    MapCommand(ID_EDIT_INSERT_ARC, [this] { OnEditInsertArc(); });
    for (unsigned nID : {ID_VIEW_RETICLE, ID_VIEW_AXES}) {
        MapCommand(nID, [this, nID] { OnViewGuide(nID); });
        MapUpdate(nID, [this, nID](CCmdUI* pCmdUI) {
            pCmdUI->SetCheck((nID == ID_VIEW_RETICLE ? m_bShowReticle : m_bShowAxes) ? 1 : 0);
        });
    }
    // Filtering the application lets eventFilter see a key before the child widget that has the
    // focus does. The price is that it is called for the events of all the program's widgets, so
    // it must pass on whatever isn't the view's.
    qApp->installEventFilter(this);
}

void CKestrovaView::OnEditDelete()
{
    if (CKestrovaDoc* pDoc = GetDocument())
        pDoc->DeleteSelection();
}

void CKestrovaView::OnEditCopy()
{
    const CKestrovaDoc* pDoc = GetDocument();
    if (!pDoc || pDoc->GetSelection().IsEmpty())
        return;
    QGuiApplication::clipboard()->setText(QString::fromStdString(pDoc->CopySelection()));
}

void CKestrovaView::OnEditCut()
{
    CKestrovaDoc* pDoc = GetDocument();
    if (!pDoc || pDoc->GetSelection().IsEmpty())
        return;
    // The copy has to come before the delete, which takes away the very segments to be copied.
    OnEditCopy();
    pDoc->DeleteSelection("Cut");
}

void CKestrovaView::OnEditPaste()
{
    CKestrovaDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    // The string_view below only points into this array, so it needs a name that lives until
    // PasteText returns.
    const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
    if (pDoc->PasteText(std::string_view(text.constData(), std::size_t(text.size()))))
        return;
    CNoticeDlg dlg;
    dlg.m_strMessage = QStringLiteral(
        "The clipboard holds no gunsight to paste. Paste takes segment lines of four whole numbers, "
        "x1,y1,x2,y2, one a line, or the whole text of a .gst file.");
    dlg.DoModal();
}

// How far a duplicate lands from its original: the grid's step, or 1 when GridStep gives none, so
// that the copy never lies exactly on the original. With a step of 5 the offset is (5, -5), with a
// step of 0 it is (1, -1).
int CKestrovaView::DuplicateStep() const
{
    const int nStep = GridStep(m_nGrid, 1);
    return nStep > 0 ? nStep : 1;
}

void CKestrovaView::OnEditDuplicate()
{
    // Units count upwards, so the negative y puts the copy below and to the right.
    if (CKestrovaDoc* pDoc = GetDocument())
        pDoc->DuplicateSelection(DuplicateStep(), -DuplicateStep());
}

void CKestrovaView::MoveSelectionBy(int dx, int dy)
{
    if (CKestrovaDoc* pDoc = GetDocument())
        pDoc->MoveSelection(dx, dy);
}

void CKestrovaView::OnEditRotate(unsigned nID)
{
    CKestrovaDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    // The four fixed turns finish here, positive degrees turning left; only ID_EDIT_ROTATE_BY goes
    // on to the dialog.
    switch (nID) {
    case ID_EDIT_ROTATE_90_LEFT: pDoc->RotateSelection(90); return;
    case ID_EDIT_ROTATE_90_RIGHT: pDoc->RotateSelection(-90); return;
    case ID_EDIT_ROTATE_45_LEFT: pDoc->RotateSelection(45); return;
    case ID_EDIT_ROTATE_45_RIGHT: pDoc->RotateSelection(-45); return;
    default: break;
    }
    // Static, so the dialog opens with the last angle accepted for as long as the program runs.
    static int s_nDegrees = 90;
    static int s_nAbout = 0;
    std::vector<CNumberField> fields = {{s_nDegrees, -360, 360}};
    if (RunNumbersDialog(IDD_ROTATE, fields, &s_nAbout,
                         {QStringLiteral("About the aiming point"), QStringLiteral("About the selection's centre")}) !=
        IDOK)
        return;
    s_nDegrees = fields[0].m_nValue;
    // Choice 0 is the aiming point and 1 the selection's centre, in the order of the two texts
    // given to the dialog.
    pDoc->RotateSelection(s_nDegrees, s_nAbout == 1);
}

void CKestrovaView::OnEditScale()
{
    CKestrovaDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    // Starts from 2 and 1 every time, remembering nothing. The second number can't go below 1,
    // while the first may be zero or negative.
    std::vector<CNumberField> fields = {{2, -99, 99}, {1, 1, 99}};
    if (RunNumbersDialog(IDD_SCALE, fields) != IDOK)
        return;
    pDoc->ScaleSelection(fields[0].m_nValue, fields[1].m_nValue);
}

void CKestrovaView::OnEditRepeat()
{
    CKestrovaDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    static int s_nCopies = 6;
    std::vector<CNumberField> fields = {{s_nCopies, 2, 72}};
    if (RunNumbersDialog(IDD_REPEAT, fields) != IDOK)
        return;
    // Stored only after OK, so a cancelled dialog leaves the remembered count alone.
    s_nCopies = fields[0].m_nValue;
    pDoc->RepeatSelection(s_nCopies);
}

void CKestrovaView::OnEditInsertDot()
{
    CKestrovaDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    std::vector<CNumberField> fields = {{0, -99, 99}, {0, -99, 99}};
    if (RunNumbersDialog(IDD_INSERT_DOT, fields) != IDOK)
        return;
    pDoc->InsertDot(fields[0].m_nValue, fields[1].m_nValue);
}

void CKestrovaView::OnEditInsertArc()
{
    CKestrovaDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    // The fields are passed to InsertArc by position, so their order here must match its
    // parameters.
    std::vector<CNumberField> fields = {{0, -99, 99}, {0, -99, 99}, {20, 1, 99}, {0, -360, 360}, {180, -360, 360}};
    if (RunNumbersDialog(IDD_INSERT_ARC, fields) != IDOK)
        return;
    pDoc->InsertArc(fields[0].m_nValue, fields[1].m_nValue, fields[2].m_nValue, fields[3].m_nValue, fields[4].m_nValue);
}

void CKestrovaView::OnViewGuide(unsigned nID)
{
    // A reference to the member itself, so the flip below changes the view's own flag.
    bool& bShow = nID == ID_VIEW_RETICLE ? m_bShowReticle : m_bShowAxes;
    bShow = !bShow;
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileInt(kSettings,
                              nID == ID_VIEW_RETICLE ? QStringLiteral("Reticle") : QStringLiteral("SymmetryAxes"),
                              bShow ? 1 : 0);
    InvalidateDrawRect();
}

CKestrovaView::CPick CKestrovaView::PickAt(QPoint point) const
{
    CPick pick;
    const CKestrovaDoc* pDoc = GetDocument();
    if (!pDoc)
        return pick;
    const QPoint origin = m_ptCenter - QPoint(m_nPanX, m_nPanY);
    // Pixel y grows downwards and units upwards, hence the minus. With the origin at (400, 300)
    // and zoom 4, drawn position (10, 10) is pixel (440, 260). Doubles keep a far position times
    // the zoom from overflowing an int.
    const auto pixel = [&](int x, int y) {
        return QPointF(double(origin.x()) + double(m_nZoom) * DisplayAdjust(x),
                       double(origin.y()) - double(m_nZoom) * DisplayAdjust(y));
    };
    double dBest = kPickDistance;
    const int nLine = NearestLineAt(point, dBest);
    bool bFound = nLine >= 0;
    if (bFound)
        pick = {nLine, -1};
    for (int c = 0; c < pDoc->GetCircleCount(); ++c)
        for (const CLine& tick : pDoc->GetCircle(c)->m_ticks) {
            const double d = PixelDistance(point, pixel(tick.m_x1, tick.m_y1), pixel(tick.m_x2, tick.m_y2));
            // A tick exactly at the limit counts while nothing is found; after that only a
            // strictly nearer one wins, so a tie stays with the earlier find.
            if (d < dBest || (!bFound && d <= dBest)) {
                pick = {-1, c};
                dBest = d;
                bFound = true;
            }
        }
    return pick;
}

// Turns a pixel box, its corners given in any order, into the inclusive range of units drawn
// inside it. The result means something only when bEmpty comes back false.
CUnitBox CKestrovaView::UnitBoxOf(QPoint a, QPoint b, bool& bEmpty) const
{
    const int ox = m_ptCenter.x() - m_nPanX;
    const int oy = m_ptCenter.y() - m_nPanY;
    const int l = std::min(a.x(), b.x()), r = std::max(a.x(), b.x());
    const int t = std::min(a.y(), b.y()), btm = std::max(a.y(), b.y());
    // Plain division rounds towards zero, which is wrong for one sign in each direction. For -7
    // and 4, ceilDiv gives -1 and floorDiv -2; for 7 and 4 they give 2 and 1. The divisor must be
    // positive.
    const auto ceilDiv = [](int n, int d) { return n >= 0 ? (n + d - 1) / d : -((-n) / d); };
    const auto floorDiv = [](int n, int d) { return n >= 0 ? n / d : -((-n + d - 1) / d); };
    // Drawn positions whose pixel lies in the box, then the units drawn there.
    const int aMin = ceilDiv(l - ox, m_nZoom), aMax = floorDiv(r - ox, m_nZoom);
    // The box's bottom edge gives the least y because units count upwards.
    const int bMin = ceilDiv(oy - btm, m_nZoom), bMax = floorDiv(oy - t, m_nZoom);
    // A box between two drawn positions holds none: at zoom 8, pixels 1 to 7 right of the origin
    // give aMin 1 and aMax 0.
    bEmpty = aMin > aMax || bMin > bMax;
    // Units 0 and 1 are both drawn at 0, and higher units one lower than their number. Drawn 0 to
    // 3 therefore means units 0 to 4, drawn 1 to 3 means 2 to 4, and negative positions stay as
    // they are.
    const auto low = [](int d) { return d > 0 ? d + 1 : d; };
    const auto high = [](int d) { return d >= 0 ? d + 1 : d; };
    return {low(aMin), low(bMin), high(aMax), high(bMax)};
}

// Returning true consumes the key; false lets it go on to the widget it was meant for.
bool CKestrovaView::eventFilter(QObject* pObject, QEvent* pEvent)
{
    if (pEvent->type() != QEvent::KeyPress)
        return false;
    auto* pWidget = qobject_cast<QWidget*>(pObject);
    // The panel's boxes keep their own keys; other windows are none of the view's business.
    if (!pWidget || qobject_cast<QLineEdit*>(pWidget) || (pWidget != this && !isAncestorOf(pWidget)))
        return false;
    const auto* pKey = static_cast<QKeyEvent*>(pEvent);
    // Arrow keys can carry the keypad flag, which would make the exact comparisons below fail.
    const Qt::KeyboardModifiers mods = pKey->modifiers() & ~Qt::KeypadModifier;
    const int nStep = mods & Qt::ShiftModifier ? 10 : 1;
    CFrameWnd* pFrame = GetParentFrame();
    // Goes through the frame when there is one, else straight to the view, and reports the key as
    // used either way.
    const auto send = [&](unsigned nID) {
        if (pFrame)
            pFrame->SendCommand(nID);
        else
            OnCommand(nID);
        return true;
    };
    const CKestrovaDoc* pDoc = GetDocument();
    const bool bChosen = pDoc && !pDoc->GetSelection().IsEmpty();
    // Shift is masked out because it only lengthens the step to 10. Without a selection the arrows
    // are left to the focused widget.
    if ((mods & ~Qt::ShiftModifier) == Qt::NoModifier && bChosen) {
        switch (pKey->key()) {
        case Qt::Key_Left: MoveSelectionBy(-nStep, 0); return true;
        case Qt::Key_Right: MoveSelectionBy(nStep, 0); return true;
        case Qt::Key_Up: MoveSelectionBy(0, nStep); return true;
        case Qt::Key_Down: MoveSelectionBy(0, -nStep); return true;
        case Qt::Key_Delete:
            // Shift+Delete isn't taken and falls through to the final return.
            if (mods == Qt::NoModifier)
                return send(ID_EDIT_DELETE);
            break;
        default: break;
        }
    }
    // An exact match, so Ctrl+Shift+A and the like pass by.
    if (mods == Qt::ControlModifier) {
        if (pKey->key() == Qt::Key_A)
            return send(ID_EDIT_SELECT_ALL);
        if (pKey->key() == Qt::Key_D)
            return send(ID_EDIT_DUPLICATE);
    }
    return false;
}
