// The document's file commands. Two files are tracked: the one last read
// (g_strOpenPath), which View Source shows, and the save target (g_strSavePath). The save target
// only ever names the file whose contents the document shows, the one last read or last saved,
// or nothing: Save then asks for a name instead of writing over some other file.

#include "kestrovadoc.h"

#include "docpaths.h"
#include "docprompts.h"
#include "docwrite.h"
#include "gunsight/gstformat.h"

#include "framework/fileexception.h"
#include "framework/fileio.h"
#include "framework/filepath.h"
#include "framework/object.h"
#include "res/resource.h"

#include <QFile>
#include <QFileInfo>

namespace {
// The title after the program's own reads and saves.
QString PathTitle(const QString& strPath) { return strPath + u' '; }
}  // namespace

void CKestrovaDoc::NoteModified(bool bModified) { SetModifiedFlag(bModified); }

void CKestrovaDoc::NoteRepaint(int nHint) { UpdateAllViews(nullptr, nHint); }

void CKestrovaDoc::DeleteContents()
{
    ClearGunsight();
    m_openFindings.clear();
    m_strReadAsNothing.clear();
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
        if (const CResult<> opened = OpenRegularFile(file, strPath); !opened) {
            DocPrompts().Error(OpenFailureMessage(strPath, opened.Failure().Message()));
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
    // The history starts with the file: Undo takes back changes, not what was read.
    ForgetLastAddition();
    SetModifiedFlag(false);
    TellOpenFindings(g_strOpenPath);
}

void CKestrovaDoc::TellOpenFindings(const QString& strPath)
{
    if (m_openFindings.isEmpty())
        return;
    const QString strHead = m_strReadAsNothing.isEmpty()
                                ? QStringLiteral("%1 does not read exactly as it is written:").arg(strPath)
                                : QStringLiteral("%1 did not read as a gunsight:").arg(strPath);
    const QString strSave = m_strReadAsNothing.isEmpty()
                                ? QStringLiteral(
                                      "Save will write the gunsight as it is shown: %1 segments and %2 circles.")
                                      .arg(GetLineCount())
                                      .arg(GetCircleCount())
                                : QStringLiteral("Save will ask before it replaces the file.");
    DocPrompts().Notice(strHead + QStringLiteral("\n- ") + m_openFindings.join(QStringLiteral("\n- ")) + u'\n' +
                        strSave + QStringLiteral("\nOptions > Check Gunsight lists what was found."));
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

bool CKestrovaDoc::MaySaveTo(const QString& strPath)
{
    if (!m_strReadAsNothing.isEmpty() && AfxComparePath(strPath, m_strReadAsNothing) && QFileInfo(strPath).size() > 0 &&
        !DocPrompts().Warning(QStringLiteral("%1 did not read as a gunsight. Saving replaces its %2 bytes with the "
                                             "drawing. Are you sure you want to replace it?")
                                  .arg(strPath)
                                  .arg(QFileInfo(strPath).size())))
        return false;
    const std::vector<int> circles = CirclesWrittenAsSegments(GetGunsight());
    if (circles.empty())
        return true;
    QStringList numbers;
    for (int nCircle : circles)
        numbers << QString::number(nCircle + 1);
    return DocPrompts().Warning(
        QStringLiteral("Circle %1 has %2 ticks where circle 1 has %3, and a file keeps one tick count for all its "
                       "circles: it is saved as plain segments, without its centre and radius. Are you sure you "
                       "want to save?")
            .arg(numbers.join(QStringLiteral(", ")))
            .arg(GetCircle(circles.front())->GetNumTicks())
            .arg(GetCircle(0)->GetNumTicks()));
}

bool CKestrovaDoc::SaveTo(const QString& strPath)
{
    if (!MaySaveTo(strPath))
        return false;
    if (const CResult<> written = WriteGunsight(strPath); !written) {
        DocPrompts().Error(QStringLiteral("Could not save %1.\n%2").arg(strPath, written.Failure().Message()));
        return false;
    }
    g_strSavePath = strPath;
    SetTitle(PathTitle(strPath));
    ForgetPathNameUnless(strPath);
    SetModifiedFlag(false);
    NoteFileUsed(strPath);
    // The file now holds what is shown.
    m_openFindings.clear();
    m_strReadAsNothing.clear();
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

CResult<> CKestrovaDoc::OnSaveDocument(const QString& strPathName)
{
    // SaveTo has told the user already when it fails, or the user chose not to save.
    if (!SaveTo(strPathName))
        return CFailure(EFailure::notReplaced, QString());
    UpdateAllViews(nullptr, 0);
    return {};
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
    ForgetLastAddition();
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
