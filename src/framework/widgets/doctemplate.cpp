#include "framework/widgets/doctemplate.h"
#include "framework/document.h"
#include "framework/widgets/framewnd.h"
#include "framework/widgets/modalseam.h"
#include "framework/widgets/resources.h"
#include "framework/widgets/stdids.h"
#include "framework/widgets/view.h"
#include "framework/widgets/winapp.h"

#include <QStringList>

CSingleDocTemplate::CSingleDocTemplate(unsigned nIDResource, DocumentFactory newDocument, FrameFactory newFrame,
                                       ViewFactory newView)
    : m_nIDResource(nIDResource), m_newDocument(std::move(newDocument)), m_newFrame(std::move(newFrame)),
      m_newView(std::move(newView))
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // The view lives in the frame and leaves the document as it goes, so the frame goes first.
    DestroyFrame();
    m_pOnlyDoc.reset();
}

QString CSingleDocTemplate::GetDocString(DocStringIndex index) const
{
    return AfxLoadString(m_nIDResource).split(u'\n').value(index);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const QString& strPathName, bool bMakeVisible)
{
    bool bCreated = false;
    if (m_pOnlyDoc) {
        if (!SaveModified(m_pOnlyDoc.get()))
            return nullptr;
    } else {
        m_pOnlyDoc.reset(m_newDocument());
        bCreated = true;
    }
    CDocument* pDocument = m_pOnlyDoc.get();

    CFrameWnd* pFrame = m_pFrame;
    if (!pFrame) {
        pFrame = CreateNewFrame(pDocument);
        if (!pFrame) {
            AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
            if (bCreated)
                m_pOnlyDoc.reset();
            return nullptr;
        }
        bCreated = true;
    }

    if (strPathName.isEmpty()) {
        SetDefaultTitle(pDocument);
        if (!pDocument->OnNewDocument()) {
            if (bCreated) {
                DestroyFrame();
                m_pOnlyDoc.reset();
            }
            return nullptr;
        }
    } else {
        if (!OnOpenDocument(pDocument, strPathName)) {
            if (bCreated) {
                DestroyFrame();
                m_pOnlyDoc.reset();
            }
            return nullptr;
        }
        pDocument->SetPathName(strPathName);
    }
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    QString strTitle = GetDocString(docName);
    if (strTitle.isEmpty())
        strTitle = AfxLoadString(AFX_IDS_UNTITLED);
    pDocument->SetTitle(strTitle);
}

bool CSingleDocTemplate::SaveModified(CDocument*) { return true; }

bool CSingleDocTemplate::OnOpenDocument(CDocument*, const QString&) { return false; }

void CSingleDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDocument, bool bMakeVisible)
{
    if (!pFrame->GetActiveView())
        for (CViewBase* pViewBase : pDocument->GetViews())
            if (auto* pView = dynamic_cast<CView*>(pViewBase)) {
                pFrame->SetActiveView(pView);
                break;
            }
    for (CViewBase* pViewBase : pDocument->GetViews())
        if (auto* pView = dynamic_cast<CView*>(pViewBase))
            pView->OnInitialUpdate();
    if (bMakeVisible)
        pFrame->show();
    pFrame->OnUpdateFrameTitle();
}

CFrameWnd* CSingleDocTemplate::CreateNewFrame(CDocument* pDocument)
{
    CFrameWnd* pFrame = m_newFrame();
    pFrame->SetFrameTitle(GetDocString(windowTitle));
    CCreateContext context{m_newView, pDocument};
    CWinApp* pApp = AfxGetApp();
    // The first frame is the main window from its creation on, as the owner of any message.
    const bool bMain = pApp && !pApp->m_pMainWnd;
    if (bMain)
        pApp->m_pMainWnd = pFrame;
    if (!pFrame->LoadFrame(m_nIDResource, &context)) {
        if (bMain)
            pApp->m_pMainWnd = nullptr;
        delete pFrame;
        return nullptr;
    }
    m_pFrame = pFrame;
    return pFrame;
}

void CSingleDocTemplate::DestroyFrame()
{
    if (!m_pFrame)
        return;
    if (CWinApp* pApp = AfxGetApp(); pApp && pApp->m_pMainWnd == m_pFrame)
        pApp->m_pMainWnd = nullptr;
    delete m_pFrame;
    m_pFrame = nullptr;
}
