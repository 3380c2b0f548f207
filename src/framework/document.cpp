/*
 * Keeps a document's modified flag, title, path and views, and announces changes through Qt
 * signals. Opening checks the file, empties the document and lets Serialize fill it from a loading
 * archive; saving runs Serialize into a temporary that replaces the target at Commit. Both clear
 * the modified flag only after everything else has succeeded, and turn a CFileException into a
 * failed CResult.
 */
#include "document.h"
#include "fileexception.h"
#include "fileio.h"
#include "filepath.h"
#include "object.h"
#include "safesave.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

CDocument::CDocument() = default;

CDocument::~CDocument() = default;

void CDocument::SetModifiedFlag(bool bModified)
{
    if (m_bModified == bModified)
        return;
    m_bModified = bModified;
    emit modifiedChanged(bModified);
}

void CDocument::SetTitle(const QString& strTitle)
{
    m_strTitle = strTitle;
    emit titleChanged(strTitle);
}

void CDocument::SetPathName(const QString& strPathName)
{
    // The full path is stored first because the title comes from it: /tmp/a.txt gives "a.txt".
    // titleChanged is therefore emitted before pathNameChanged.
    m_strPathName = AfxFullPath(strPathName);
    SetTitle(QFileInfo(m_strPathName).fileName());
    emit pathNameChanged(m_strPathName);
}

void CDocument::NoteFileUsed(const QString& strPathName)
{
    if (!strPathName.isEmpty())
        emit fileUsed(QFileInfo(strPathName).absoluteFilePath());
}

bool CDocument::SaveModified()
{
    if (!IsModified())
        return true;
    return m_saveModified && m_saveModified(*this);
}

void CDocument::AddView(CViewBase* pView)
{
    // A view added twice is kept once, so it gets one OnUpdate per change.
    if (std::find(m_views.begin(), m_views.end(), pView) == m_views.end())
        m_views.push_back(pView);
}

void CDocument::RemoveView(CViewBase* pView) { std::erase(m_views, pView); }

void CDocument::UpdateAllViews(CViewBase* pSender, long lHint)
{
    // Copy: a view may register or unregister while it repaints.
    const std::vector<CViewBase*> views = m_views;
    // A view removed during this loop is still called from the copy, so it must stay alive until
    // the loop ends.
    for (CViewBase* pView : views)
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint);
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(false);
    return true;
}

void CDocument::Serialize(CArchive&) {}

CResult<> CDocument::OnOpenDocument(const QString& strPathName)
{
    // Only a regular file: a pipe or a device would keep the reader waiting or reading on.
    QFile file;
    // A refusal here returns before DeleteContents, so the current contents survive.
    if (const CResult<> opened = OpenRegularFile(file, strPathName); !opened)
        return CFailure(opened.Failure().Kind(), OpenFailureMessage(strPathName, opened.Failure().Message()));
    OnDocumentFileOpened(strPathName);
    DeleteContents();
    // A read that stops half-way must not leave a document that looks saved.
    SetModifiedFlag(true);
    try {
        // An empty file opens as an empty document; reading a value from it would throw.
        if (file.size() > 0) {
            CArchive ar(&file, CArchive::load, AfxFullPath(strPathName));
            Serialize(ar);
        }
    } catch (const CFileException& e) {
        DeleteContents();
        return CFailure(EFailure::cannotRead, e.GetErrorMessage());
    }
    file.close();
    SetModifiedFlag(false);
    return {};
}

CResult<> CDocument::OnSaveDocument(const QString& strPathName)
{
    const auto cannotSave = [&strPathName](const CFailure& failure) {
        return CFailure(failure.Kind(), QStringLiteral("Cannot save %1.\n%2").arg(strPathName, failure.Message()));
    };
    CSafeSave file(strPathName);
    if (const CResult<> opened = file.Open(); !opened)
        return cannotSave(opened.Failure());
    try {
        CArchive ar(file.Device(), CArchive::store, AfxFullPath(strPathName));
        Serialize(ar);
    } catch (const CFileException& e) {
        // Returning without Commit discards the temporary and leaves the target as it was. The
        // message already names the path, so cannotSave is not applied.
        return CFailure(e.m_cause == CFileException::diskFull ? EFailure::diskFull : EFailure::notReplaced,
                        e.GetErrorMessage());
    }
    // Buffered bytes are flushed here, so a full disk may show only now.
    if (const CResult<> committed = file.Commit(); !committed)
        return cannotSave(committed.Failure());
    SetModifiedFlag(false);
    return {};
}
