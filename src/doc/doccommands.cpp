// The document's file commands. Two files are tracked: the one last read
// (g_strOpenPath), which View Source shows, and the save target (g_strSavePath). The save target
// only ever names the file whose contents the document shows, the one last read or last saved,
// or nothing: Save then asks for a name instead of writing over some other file.

#include "kestrovadoc.h"

#include "docpaths.h"
#include "docprompts.h"
#include "docwrite.h"

#include "framework/fileexception.h"
#include "framework/fileio.h"
#include "framework/filepath.h"
#include "framework/object.h"
#include "res/resource.h"

#include <QFile>

namespace {
// The title after the program's own reads and saves.
QString PathTitle(const QString& strPath) { return strPath + u' '; }
}  // namespace

void CKestrovaDoc::NoteModified(bool bModified) { SetModifiedFlag(bModified); }

void CKestrovaDoc::NoteRepaint(int nHint) { UpdateAllViews(nullptr, nHint); }

void CKestrovaDoc::DeleteContents()
{
    ClearGunsight();
    CDocument::DeleteContents();
}

void CKestrovaDoc::OnFileOpen()
{
    QString strPath = g_strOpenPath;
    const bool bFromCommand = !g_bSkipOpenDialog;
    g_bSkipOpenDialog = false;
    if (bFromCommand && !DocPrompts().ChooseOpenPath(strPath))
        return;

    // The file is opened once, here or by the framework when opening by path, and read from that
    // handle. A file that cannot be read costs nothing: the document, its title and both paths
    // stay. Nor does a pipe or a device, which is never opened in a way that could wait or read
    // on without end.
    QFile file;
    QFile* pFile = m_pOpenedFile;
    if (!pFile) {
        QString strReason;
        if (OpenRegularFile(file, strPath, strReason) != CReadRefusal::none) {
            DocPrompts().Error(OpenFailureMessage(strPath, strReason));
            return;
        }
        pFile = &file;
    }
    // Opening by path has already offered to save.
    if (bFromCommand && !SaveModified())
        return;

    g_strOpenPath = strPath;
    DeleteContents();
    try {
        ReadGunsightFrom(*pFile, g_strOpenPath);
        NoteFileUsed(g_strOpenPath);
    } catch (const CFileException&) {
        // What was read is gone; the file is not the document's, so Save must not write over it.
        g_strSavePath.clear();
        ClearPathName();
        throw;
    }
    SetTitle(PathTitle(g_strOpenPath));
    ForgetPathNameUnless(g_strOpenPath);
    UpdateAllViews(nullptr, 0);
    m_nSelLine = GetLineCount();
    SetModifiedFlag(false);
}

void CKestrovaDoc::OnFileSave() { DoFileSave(); }

void CKestrovaDoc::OnFileSaveAs() { DoFileSaveAs(); }

bool CKestrovaDoc::DoFileSave()
{
    if (g_strSavePath.isEmpty())
        return DoFileSaveAs();
    if (!SaveTo(g_strSavePath))
        return false;
    UpdateAllViews(nullptr, 0);
    return true;
}

bool CKestrovaDoc::DoFileSaveAs()
{
    QString strPath;
    if (!DocPrompts().ChooseSavePath(strPath))
        return false;
    return SaveTo(strPath);
}

bool CKestrovaDoc::SaveTo(const QString& strPath)
{
    QString strReason;
    if (!WriteGunsightFile(GetGunsight(), strPath, strReason)) {
        DocPrompts().Error(QStringLiteral("Could not save %1.\n%2").arg(strPath, strReason));
        return false;
    }
    g_strSavePath = strPath;
    SetTitle(PathTitle(strPath));
    ForgetPathNameUnless(strPath);
    SetModifiedFlag(false);
    NoteFileUsed(strPath);
    return true;
}

void CKestrovaDoc::ForgetPathNameUnless(const QString& strPath)
{
    if (!GetPathName().isEmpty() && !AfxComparePath(GetPathName(), strPath))
        ClearPathName();
}

void CKestrovaDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        OnFileSave();
        return;
    }
    g_strOpenPath = ar.GetFilePath();
    // Read from the framework's own handle: the file is not opened again.
    m_pOpenedFile = qobject_cast<QFile*>(ar.GetFile());
    g_bSkipOpenDialog = true;
    OnFileOpen();
    m_pOpenedFile = nullptr;
}

bool CKestrovaDoc::OnSaveDocument(const QString& strPathName, QString& strError)
{
    // SaveTo has told the user already when it fails.
    strError.clear();
    if (!SaveTo(strPathName))
        return false;
    UpdateAllViews(nullptr, 0);
    return true;
}

void CKestrovaDoc::OnDocumentFileOpened(const QString&)
{
    // A file that cannot be opened leaves the document as it was, save target included; once it
    // is open, the read sets the target again, and an empty file is not read and leaves none.
    g_strSavePath.clear();
}

bool CKestrovaDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return false;
    g_strSavePath.clear();
    return true;
}

QString CKestrovaDoc::GetSaveTarget() const { return g_strSavePath; }

void CKestrovaDoc::OnOptionsViewSource()
{
    if (!g_strOpenPath.isEmpty())
        DocPrompts().StartTextViewer(g_strOpenPath);
}

void CKestrovaDoc::OnUpdateOptionsViewSource(CCmdUI* pCmdUI) const { pCmdUI->Enable(!g_strOpenPath.isEmpty()); }
