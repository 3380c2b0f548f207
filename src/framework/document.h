#pragma once
// The document base: the modified flag, the title, the path name and the views that show it.
// It knows nothing of widgets; a view registers itself through CViewBase.

#include "cmdtarget.h"

#include <QObject>
#include <QString>
#include <vector>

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

    void AddView(CViewBase* pView);
    void RemoveView(CViewBase* pView);
    const std::vector<CViewBase*>& GetViews() const { return m_views; }
    void UpdateAllViews(CViewBase* pSender, long lHint = 0);

    // Empties the document; derived documents free their contents here.
    virtual void DeleteContents() {}
    // A new, empty document: DeleteContents, no path name, not modified.
    virtual bool OnNewDocument();

signals:
    void titleChanged(const QString& strTitle);
    void modifiedChanged(bool bModified);
    void pathNameChanged(const QString& strPathName);

private:
    bool m_bModified = false;
    QString m_strTitle;
    QString m_strPathName;
    std::vector<CViewBase*> m_views;
};
