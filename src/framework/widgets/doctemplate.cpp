/*
 * Opens and saves the one document of a single-document program and manages the frame that shows
 * it. OpenDocumentFile leads the way: it settles unsaved changes, creates the document and the
 * frame where they are missing and reuses them otherwise, loads the file or starts an empty
 * document, and finally initialises the views. The template owns both objects and hands out plain
 * pointers, which end when a failed first open or the destructor removes them. Saving, whether
 * asked for directly or through SaveModified, goes through DoFileSave.
 */
#include "framework/widgets/doctemplate.h"
#include "framework/document.h"
#include "framework/fileexception.h"
#include "framework/widgets/filedialog.h"
#include "framework/widgets/framewnd.h"
#include "framework/widgets/modalseam.h"
#include "framework/widgets/resources.h"
#include "framework/stdids.h"
#include "framework/widgets/view.h"
#include "framework/widgets/winapp.h"

#include <QFileInfo>
#include <QStringList>

CSingleDocTemplate::CSingleDocTemplate(unsigned nIDResource, DocumentFactory newDocument, FrameFactory newFrame,
                                       ViewFactory newView)
    : m_nIDResource(nIDResource), m_newDocument(std::move(newDocument)), m_newFrame(std::move(newFrame)),
      m_newView(std::move(newView))
{}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // The view lives in the frame and leaves the document as it goes, so the frame goes first.
    DestroyFrame();
    m_pOnlyDoc.reset();
}

QString CSingleDocTemplate::GetDocString(DocStringIndex index) const
{
    // The parts of the resource string are separated by newlines and picked by position; value
    // gives an empty string for a part that is not there.
    return AfxLoadString(m_nIDResource).split(u'\n').value(index);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const QString& strPathName, bool bMakeVisible)
{
    // Becomes true when this call makes the document or the frame. A failed open then removes
    // both, while a failure in an already open window leaves them in place.
    bool bCreated = false;
    m_bCancelled = false;
    if (m_pOnlyDoc) {
        if (!SaveModified(m_pOnlyDoc.get())) {
            // SaveModified also answers false when the file dialog was dismissed or the save
            // failed, so the flag covers those cases as well as Cancel.
            m_bCancelled = true;
            return nullptr;
        }
    } else {
        m_pOnlyDoc = m_newDocument();
        ServeDocument(*m_pOnlyDoc);
        bCreated = true;
    }
    CDocument* pDocument = m_pOnlyDoc.get();

    CFrameWnd* pFrame = m_pFrame.get();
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
        // Set before OnNewDocument, so a title chosen there is not overwritten.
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
        pDocument->NoteFileUsed(pDocument->GetPathName());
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

void CSingleDocTemplate::ServeDocument(CDocument& document)
{
    // The document is the context object as well as the sender, so the connection ends with it.
    QObject::connect(&document, &CDocument::fileUsed, &document, [](const QString& strPath) {
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(strPath);
    });
    // The hook holds a bare this, so the template must outlive each document it serves.
    document.SetSaveModifiedHook([this](CDocument& doc) { return SaveModified(&doc); });
}

// True tells the caller that it may replace the contents: nothing was modified, the user chose No,
// or the save succeeded.
bool CSingleDocTemplate::SaveModified(CDocument* pDocument)
{
    if (!pDocument->IsModified())
        return true;
    const QString strName = pDocument->GetPathName().isEmpty() ? pDocument->GetTitle()
                                                               : QFileInfo(pDocument->GetPathName()).fileName();
    switch (AfxMessageBox(QStringLiteral("Save changes to %1?").arg(strName), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL: return false;
    case IDNO: return true;
    default: return DoFileSave(pDocument);
    }
}

bool CSingleDocTemplate::DoFileSave(CDocument* pDocument)
{
    QString strPathName = pDocument->GetSaveTarget();
    const QFileInfo target(strPathName);
    // Asks for a name when there is none or when the existing file is read-only; a path that does
    // not exist yet goes straight to the save. Cancelling the dialog ends the save with false.
    if (strPathName.isEmpty() || (target.exists() && !target.isWritable())) {
        if (!DoPromptFileName(strPathName, false))
            return false;
    }
    QString strError;
    // A failed CResult and a CFileException both end up in strError. An empty message makes the
    // save fail without a message box.
    bool bSaved = false;
    try {
        const CResult<> saved = pDocument->OnSaveDocument(strPathName);
        bSaved = saved.Ok();
        if (!saved)
            strError = saved.Failure().Message();
    } catch (const CFileException& e) {
        strError = e.GetErrorMessage();
    }
    if (!bSaved) {
        if (!strError.isEmpty())
            AfxMessageBox(strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The document takes the new name only after a successful save, so a failure here returns
    // before the path is changed.
    pDocument->SetPathName(strPathName);
    pDocument->NoteFileUsed(pDocument->GetPathName());
    return true;
}

bool CSingleDocTemplate::DoPromptFileName(QString& strPathName, bool bOpen)
{
    // "Kestrova Files (*.gst)" and ".GST" become "Kestrova Files (*.gst)|*.gst||" and "gst".
    const QString strExt = GetDocString(filterExt);
    QString strFilter;
    if (!GetDocString(filterName).isEmpty() && !strExt.isEmpty())
        strFilter = GetDocString(filterName) + u'|' + u'*' + strExt.toLower() + QStringLiteral("||");
    // The dot is dropped only when there is one, so ".GST" and "GST" both give the default
    // extension "gst".
    CFileDialog dlg(bOpen, strExt.mid(strExt.startsWith(u'.') ? 1 : 0).toLower(), QString(),
                    OFN_HIDEREADONLY | (bOpen ? OFN_FILEMUSTEXIST : 0), strFilter);
    if (dlg.DoModal() != IDOK)
        return false;
    strPathName = dlg.GetPathName();
    return true;
}

bool CSingleDocTemplate::OnOpenDocument(CDocument* pDocument, const QString& strPathName)
{
    const CResult<> opened = pDocument->OnOpenDocument(strPathName);
    if (opened)
        return true;
    // A failure with an empty message is passed on as false without telling the user anything.
    if (const QString strError = opened.Failure().Message(); !strError.isEmpty())
        AfxMessageBox(strError, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void CSingleDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDocument, bool bMakeVisible)
{
    // A reused frame keeps its active view; a frame without one gets the document's first CView,
    // before any OnInitialUpdate runs.
    if (!pFrame->GetActiveView())
        for (CViewBase* pViewBase : pDocument->GetViews())
            if (auto* pView = dynamic_cast<CView*>(pViewBase)) {
                pFrame->SetActiveView(pView);
                break;
            }
    // Runs on each successful open, so with a reused frame the same view gets OnInitialUpdate
    // again and must cope with that.
    for (CViewBase* pViewBase : pDocument->GetViews())
        if (auto* pView = dynamic_cast<CView*>(pViewBase))
            pView->OnInitialUpdate();
    if (bMakeVisible)
        pFrame->show();
    pFrame->OnUpdateFrameTitle();
}

CFrameWnd* CSingleDocTemplate::CreateNewFrame(CDocument* pDocument)
{
    std::unique_ptr<CFrameWnd> pFrame = m_newFrame();
    pFrame->SetFrameTitle(GetDocString(windowTitle));
    // A local passed by address: LoadFrame may use it during the call but must not keep the
    // pointer.
    CCreateContext context{m_newView, pDocument};
    CWinApp* pApp = AfxGetApp();
    // The first frame is the main window from its creation on, as the owner of any message.
    const bool bMain = pApp && !pApp->m_pMainWnd;
    if (bMain)
        pApp->m_pMainWnd = pFrame.get();
    if (!pFrame->LoadFrame(m_nIDResource, &context)) {
        // The local pFrame still owns the window and deletes it on return, so the application has
        // to let go of it first.
        if (bMain)
            pApp->m_pMainWnd = nullptr;
        return nullptr;
    }
    // The template takes the frame over only once it has loaded, so m_pFrame does not hold a
    // half-built one.
    m_pFrame = std::move(pFrame);
    return m_pFrame.get();
}

void CSingleDocTemplate::DestroyFrame()
{
    if (!m_pFrame)
        return;
    // Cleared before the frame is deleted, so code that runs during its destruction does not find
    // it as the main window. Another main window is left alone.
    if (CWinApp* pApp = AfxGetApp(); pApp && pApp->m_pMainWnd == m_pFrame.get())
        pApp->m_pMainWnd = nullptr;
    m_pFrame.reset();
}
