#include "document.h"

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
    m_strPathName = QFileInfo(strPathName).absoluteFilePath();
    SetTitle(QFileInfo(m_strPathName).fileName());
    emit pathNameChanged(m_strPathName);
}

void CDocument::AddView(CViewBase* pView)
{
    if (std::find(m_views.begin(), m_views.end(), pView) == m_views.end())
        m_views.push_back(pView);
}

void CDocument::RemoveView(CViewBase* pView) { std::erase(m_views, pView); }

void CDocument::UpdateAllViews(CViewBase* pSender, long lHint)
{
    // Copy: a view may register or unregister while it repaints.
    const std::vector<CViewBase*> views = m_views;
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
