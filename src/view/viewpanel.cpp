// The line entry panel beside the drawing area: a typed segment added, the selection stepped
// back and forth with the selected segment shown in the edit boxes, deletion, the Modify
// command, and two repaint helpers.
//
// The selection index runs from 0 to the segment count, the count meaning "nothing selected,
// ready for a new segment". Previous and Next are enabled and disabled here step by step; the
// paint adds its own rules for Previous and Delete, so the two together decide what the user
// sees.
#include "view/kestrovaview.h"

#include "doc/kestrovadoc.h"

#include "framework/widgets/ddx.h"
#include "framework/widgets/groupbox.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <iterator>
#include <utility>

namespace {
constexpr int kLineEdits[] = {IDC_X1, IDC_Y1, IDC_X2, IDC_Y2};
// What the Modify dialog accepts, and so what Add Line accepts.
constexpr int kMinValue = -99;
constexpr int kMaxValue = 99;
// Where a counter stood in the form before its text first grew.
const char* const kCounterPlace = "kestrovaCounterPlace";
}  // namespace

void CKestrovaView::ShowLine(const CLine& line)
{
    SetDlgItemInt(IDC_X1, line.m_x1);
    SetDlgItemInt(IDC_Y1, line.m_y1);
    SetDlgItemInt(IDC_X2, line.m_x2);
    SetDlgItemInt(IDC_Y2, line.m_y2);
}

void CKestrovaView::ClearLineEdits()
{
    for (int nID : kLineEdits)
        SetDlgItemText(nID, QString());
}

void CKestrovaView::ConnectLineEditKeys()
{
    // Enter in a box adds the typed segment as a press of Add Line does; Escape, which a form
    // has no use for, leaves the boxes as they are.
    for (int nID : kLineEdits)
        if (auto* pEdit = qobject_cast<QLineEdit*>(GetDlgItem(nID)))
            connect(pEdit, &QLineEdit::returnPressed, this, [this] { OnControlCommand(IDC_ADD_LINE); });
}

void CKestrovaView::KeepReadoutSizes()
{
    // A label whose least and greatest sizes are one posts no layout request to its form when
    // its text changes; the form has no layout, and the readouts' places never change. The group
    // box around them paints what lies under them into their own paints, so a new text repaints
    // the label alone.
    for (int nID : {IDC_CURRENT_X, IDC_CURRENT_Y})
        if (QWidget* pLabel = GetDlgItem(nID)) {
            pLabel->setFixedSize(pLabel->size());
            for (CGroupBox* pGroup : findChildren<CGroupBox*>(Qt::FindDirectChildrenOnly))
                if (pGroup->geometry().contains(pLabel->geometry()))
                    pGroup->ShowUnder(pLabel);
        }
}

void CKestrovaView::ShowCounter(int nID, const QString& strText)
{
    auto* pLabel = qobject_cast<QLabel*>(GetDlgItem(nID));
    if (!pLabel || pLabel->text() == strText)
        return;
    if (!pLabel->property(kCounterPlace).isValid()) {
        // A counter wrapped at its blank would show "123" with "Lines" cut off below.
        pLabel->setWordWrap(false);
        pLabel->setProperty(kCounterPlace, pLabel->geometry());
    }
    QRect rc = pLabel->property(kCounterPlace).toRect();
    const QFontMetrics metrics = pLabel->fontMetrics();
    const int nExtra = metrics.horizontalAdvance(strText) + 2 * pLabel->margin() - rc.width();
    if (nExtra > 0) {
        const Qt::Alignment align = pLabel->alignment();
        if (align & Qt::AlignHCenter)
            rc.adjust(-nExtra / 2, 0, nExtra - nExtra / 2, 0);
        else if (align & Qt::AlignRight)
            rc.adjust(-nExtra, 0, 0, 0);
        else
            rc.adjust(0, 0, nExtra, 0);
        const int nFormWidth = GetFormSize().width();
        if (rc.right() >= nFormWidth)
            rc.moveRight(nFormWidth - 1);
        if (rc.left() < 0)
            rc.moveLeft(0);
    }
    rc.setHeight(qMax(rc.height(), metrics.height()));
    if (pLabel->geometry() != rc)
        pLabel->setGeometry(rc);
    pLabel->setText(strText);
}

void CKestrovaView::OnAddLine()
{
    CKestrovaDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    // A press with nothing typed adds nothing and says nothing.
    if (std::all_of(std::begin(kLineEdits), std::end(kLineEdits),
                    [this](int nID) { return GetDlgItemText(nID).trimmed().isEmpty(); }))
        return;
    // Each box must hold what the Modify dialog accepts; the first that does not is named, gets
    // the focus with its text selected, and nothing is added.
    int values[4] = {};
    try {
        CDataExchange dx(this, true);
        for (int i = 0; i < 4; ++i) {
            DDX_Text(&dx, kLineEdits[i], values[i]);
            DDV_MinMaxInt(&dx, values[i], kMinValue, kMaxValue);
        }
    } catch (const CUserException&) {
        return;
    }
    const auto [x1, y1, x2, y2] = values;
    if (x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0)
        return;
    // Typed values are units already: no pan, zoom or display adjustment applies.
    pDoc->AddLineMirrored(x1, y1, x2, y2, GetSymmetry());
    InvalidateDrawRect();
    ClearLineEdits();
    EnableDlgItem(IDC_NEXT_LINE, false);
    EnableDlgItem(IDC_PREVIOUS_LINE, true);
    // Ready for the next segment: nothing is highlighted, and Delete Line waits for a choice.
    pDoc->SetSelLine(pDoc->GetLineCount());
}

void CKestrovaView::OnPreviousLine()
{
    CKestrovaDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    int s = pDoc->GetSelLine();
    if (s != 0) {
        --s;
        pDoc->SetSelLine(s);
        InvalidateDrawRect();
    }
    const CLine* pLine = std::as_const(*pDoc).GetLine(s);
    if (!pLine)
        return;
    if (s == 0)
        EnableDlgItem(IDC_PREVIOUS_LINE, false);
    // Choosing is not a change: Undo and Redo stay as they were.
    ShowLine(*pLine);
    EnableDlgItem(IDC_NEXT_LINE, true);
}

void CKestrovaView::OnNextLine()
{
    CKestrovaDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    const int s = pDoc->GetSelLine() + 1;
    pDoc->SetSelLine(s);
    InvalidateDrawRect();
    const CLine* pLine = std::as_const(*pDoc).GetLine(s);
    if (!pLine) {
        ClearLineEdits();
        EnableDlgItem(IDC_NEXT_LINE, false);
        EnableDlgItem(IDC_PREVIOUS_LINE, true);
        return;
    }
    ShowLine(*pLine);
    EnableDlgItem(IDC_PREVIOUS_LINE, true);
}

void CKestrovaView::OnDeleteLine()
{
    CKestrovaDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    const int s = pDoc->GetSelLine();
    {
        // One change, so that Undo puts the segment back where it was.
        CChangeGroup group(*pDoc, "Delete Line");
        pDoc->DeleteLine(s);
    }
    if (const CLine* pLine = std::as_const(*pDoc).GetLine(s)) {
        ShowLine(*pLine);
        EnableDlgItem(IDC_NEXT_LINE, std::as_const(*pDoc).GetLine(s + 1) != nullptr);
    } else {
        ClearLineEdits();
        EnableDlgItem(IDC_NEXT_LINE, false);
    }
    EnableDlgItem(IDC_PREVIOUS_LINE, std::as_const(*pDoc).GetLine(s - 1) != nullptr);
    // DeleteLine marks the document modified when it removed a segment; a press with nothing
    // selected changes nothing, so there is nothing to ask about when closing.
    InvalidateDrawRect();
}

void CKestrovaView::OnModifyButton()
{
    if (CKestrovaDoc* pDoc = GetDocument())
        pDoc->OnModify();
}

void CKestrovaView::OnRecenterPan()
{
    m_nPanX = 0;
    m_nPanY = 0;
    InvalidateDrawRect();
}

void CKestrovaView::OnRefreshScreen()
{
    // Every view, this one included, answers by repainting its whole form.
    if (CKestrovaDoc* pDoc = GetDocument())
        pDoc->UpdateAllViews(nullptr, 0);
}
