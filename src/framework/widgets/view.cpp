/*
 * Keeps view and document linked from both sides: a view leaves its old document before it joins
 * the next.
 */
#include "framework/widgets/view.h"
#include "framework/widgets/framewnd.h"

CView::CView(QWidget* pParent) : QWidget(pParent) {}

// Leaves the document, so that it does not go on notifying a destroyed view.
CView::~CView() { SetDocument(nullptr); }

void CView::SetDocument(CDocument* pDocument)
{
    // Keeps a view from registering twice with one document.
    if (m_pDocument == pDocument)
        return;
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    m_pDocument = pDocument;
    if (m_pDocument)
        m_pDocument->AddView(this);
}

CFrameWnd* CView::GetParentFrame() const
{
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* pFrame = qobject_cast<CFrameWnd*>(p))
            return pFrame;
    return nullptr;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0); }

void CView::OnUpdate(CViewBase*, long) { update(); }
