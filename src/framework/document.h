#pragma once
// The document base: the modified flag, the title, the path name and the views that show it,
// and reading and writing by path through Serialize. It knows nothing of widgets; a view
// registers itself through CViewBase, and the document template shows what goes wrong.

#include "cmdtarget.h"

#include "base/result.h"

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class CArchive;
class CDocument;

// What the document needs of a view: to be told that the document changed.
class CViewBase {
public:
    virtual ~CViewBase() = default;
    // pSender is the view that caused the change, or null; lHint 0 means "repaint everything".
    virtual void OnUpdate(CViewBase* pSender, long lHint) = 0;
};

class CDocument : public QObject, public CCmdTarget {
    Q_OBJECT
public:
    CDocument();
    ~CDocument() override;

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool bModified = true);

    const QString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const QString& strTitle);

    // The file the framework has recorded for the document; empty for a new document.
    const QString& GetPathName() const { return m_strPathName; }
    // Records the path and sets the title to the file's name.
    virtual void SetPathName(const QString& strPathName);
    void ClearPathName() { m_strPathName.clear(); }
    // Tells whoever keeps the recent-file list that the document has just read or written the
    // file (fileUsed, with the absolute path). Reads and saves by path do it through the
    // template; a document's own Open and Save As call it themselves.
    void NoteFileUsed(const QString& strPathName);

    void AddView(CViewBase* pView);
    void RemoveView(CViewBase* pView);
    const std::vector<CViewBase*>& GetViews() const { return m_views; }
    void UpdateAllViews(CViewBase* pSender, long lHint = 0);

    // Empties the document; derived documents free their contents here.
    virtual void DeleteContents() {}
    // A new, empty document: DeleteContents, no path name, not modified.
    virtual bool OnNewDocument();

    // Reads or writes the contents through the archive; the base has none.
    virtual void Serialize(CArchive& ar);
    // Opening by path: opens the file for reading, empties the document, lets Serialize read a
    // file that is not empty, and leaves the document unmodified. Fails with a message for the
    // user when the file cannot be opened or its reading ended with a file error (the document
    // is then empty). The path name is the caller's to record.
    virtual CResult<> OnOpenDocument(const QString& strPathName);
    // Opening by path, once the file is open and before the document is emptied: what a document
    // forgets only when the file could be opened. The file is read through the archive
    // Serialize is given; nothing by default.
    virtual void OnDocumentFileOpened(const QString& strPathName) { (void)strPathName; }
    // Writes the document to strPathName through Serialize, replacing the file only once it is
    // complete, and clears the modified flag. Fails with a message (empty when the user has
    // already been told) when nothing was saved.
    virtual CResult<> OnSaveDocument(const QString& strPathName);
    // The file a save on request writes to without asking; empty: ask for a name.
    virtual QString GetSaveTarget() const { return m_strPathName; }

    // Before the contents are replaced: true when they may go (unchanged, saved, or let go),
    // false when the user cancelled or the save failed. The offer itself ("Save changes to
    // %1?") is the document template's, which fills the hook when it takes the document on;
    // without a hook a changed document stays, as a user who cancels would have it.
    using SaveModifiedHook = std::function<bool(CDocument& document)>;
    void SetSaveModifiedHook(SaveModifiedHook hook) { m_saveModified = std::move(hook); }
    bool SaveModified();

signals:
    void titleChanged(const QString& strTitle);
    void modifiedChanged(bool bModified);
    void pathNameChanged(const QString& strPathName);
    void fileUsed(const QString& strPathName);

private:
    bool m_bModified = false;
    QString m_strTitle;
    QString m_strPathName;
    std::vector<CViewBase*> m_views;
    SaveModifiedHook m_saveModified;
};
