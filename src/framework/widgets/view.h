#pragma once
// The base of a document's view: a widget that the frame offers every command first, and that
// the document tells of its changes.

#include "framework/cmdtarget.h"
#include "framework/document.h"

#include <QWidget>

class CFrameWnd;

class CView : public QWidget, public CViewBase, public CCmdTarget {
    Q_OBJECT
public:
    explicit CView(QWidget* pParent = nullptr);
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // Registers the view with the document (and leaves the previous one); the template does this.
    void SetDocument(CDocument* pDocument);
    CFrameWnd* GetParentFrame() const;

    // Runs once the view, its document and its frame exist, and again after New; the default
    // repaints everything.
    virtual void OnInitialUpdate();
    // The document changed; the default repaints the whole view.
    void OnUpdate(CViewBase* pSender, long lHint) override;

private:
    CDocument* m_pDocument = nullptr;
};
