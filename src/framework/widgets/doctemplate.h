#pragma once
// The single-document template: it binds one document class, one frame class and one view
// class to a resource number, makes the three on the first New or open, and reuses the same
// document and frame for every later one.

#include <QString>
#include <functional>
#include <memory>

class CDocument;
class CFrameWnd;
class CView;

class CSingleDocTemplate {
public:
    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    using FrameFactory = std::function<std::unique_ptr<CFrameWnd>()>;
    using ViewFactory = std::function<std::unique_ptr<CView>()>;

    // The fields of the document string (string nIDResource), separated by line feeds.
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    CSingleDocTemplate(unsigned nIDResource, DocumentFactory newDocument, FrameFactory newFrame, ViewFactory newView);
    virtual ~CSingleDocTemplate();

    template <class Doc, class Frame, class View>
    static std::unique_ptr<CSingleDocTemplate> Make(unsigned nIDResource)
    {
        return std::make_unique<CSingleDocTemplate>(
            nIDResource, [] { return std::unique_ptr<CDocument>(std::make_unique<Doc>()); },
            [] { return std::unique_ptr<CFrameWnd>(std::make_unique<Frame>()); },
            [] { return std::unique_ptr<CView>(std::make_unique<View>()); });
    }

    unsigned GetResourceID() const { return m_nIDResource; }
    QString GetDocString(DocStringIndex index) const;

    // An empty path makes a new document, a path opens that file; the first call also makes the
    // frame and the view. A changed document is offered for saving first. Null when the user
    // cancelled (WasCancelled) or the document could not be made or opened; a frame that could
    // not be created is reported with "Failed to create empty document.", a file that could not
    // be opened with its reason. A path opened is recorded as the path name and goes to the top
    // of the application's recent-file list.
    virtual CDocument* OpenDocumentFile(const QString& strPathName, bool bMakeVisible = true);
    // The last OpenDocumentFile stopped because the user cancelled the offer to save.
    bool WasCancelled() const { return m_bCancelled; }

    CDocument* GetDocument() const { return m_pOnlyDoc.get(); }
    CFrameWnd* GetFrame() const { return m_pFrame.get(); }

    // Gives a new document its default title: the document string's name, or "Untitled".
    virtual void SetDefaultTitle(CDocument* pDocument);
    // Takes a document on: whatever file it reads or writes goes to the top of the application's
    // recent-file list, and its SaveModified offers to save through this template. The template
    // does so for the document it makes; a document made elsewhere can be handed over.
    void ServeDocument(CDocument& document);
    // Offers to save a changed document before it is replaced or closed: "Save changes to %1?"
    // with Yes, No and Cancel. False when the user cancelled or the save failed.
    virtual bool SaveModified(CDocument* pDocument);
    // Saves to the document's save target, asking for a name when it has none or its file is
    // read-only; then records the path. False when cancelled or not saved (the user was told).
    bool DoFileSave(CDocument* pDocument);
    // The save dialog built from the document string's filter; false when cancelled.
    bool DoPromptFileName(QString& strPathName, bool bOpen);

protected:
    // Reads the file into the document and shows why when that fails.
    virtual bool OnOpenDocument(CDocument* pDocument, const QString& strPathName);
    void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDocument, bool bMakeVisible);

private:
    CFrameWnd* CreateNewFrame(CDocument* pDocument);
    void DestroyFrame();

    unsigned m_nIDResource;
    DocumentFactory m_newDocument;
    FrameFactory m_newFrame;
    ViewFactory m_newView;
    std::unique_ptr<CDocument> m_pOnlyDoc;
    std::unique_ptr<CFrameWnd> m_pFrame;
    bool m_bCancelled = false;
};
