/*
 * Runs the application from its names to its exit status and carries its file, recent-file and
 * settings commands. Run calls InitNames, InitInstance, the event loop and ExitInstance in that
 * order, then destroys the template. Opening by name, from the dialog, the recent list or the
 * command line, goes through OpenDocumentFile, which hands over to the template unless the file is
 * already open; New and the print verbs call the template directly. Settings are not cached as a
 * file: each access loads the profile afresh. The free functions at the end reach the object
 * through g_pApp.
 */
#include "framework/widgets/winapp.h"
#include "framework/document.h"
#include "framework/filepath.h"
#include "framework/widgets/doctemplate.h"
#include "framework/widgets/framewnd.h"
#include "framework/widgets/profile.h"
#include "framework/widgets/recentfilelist.h"
#include "framework/widgets/resources.h"
#include "framework/stdids.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>

namespace {
// Set by the constructor and cleared by the destructor of the same object; it does not own the
// application.
CWinApp* g_pApp = nullptr;

const QString kRecentFileSection = QStringLiteral("Recent File List");
const QString kRecentFileEntry = QStringLiteral("File%1");
const QString kSettingsSection = QStringLiteral("Settings");
const QString kPreviewPages = QStringLiteral("PreviewPages");
constexpr int kMaxDisplayLength = 30;
// Where a menu item that a list replaces keeps its own text.
const char* const kResourceText = "kestrovaResourceText";

// A switch begins with "-", and on Windows with "/" too; elsewhere a leading "/" names a full path.
bool IsSwitch(const QString& strArg)
{
    // A lone "-" is too short to be a switch and counts as a name.
    if (strArg.size() < 2)
        return false;
#ifdef Q_OS_WIN
    if (strArg.startsWith(u'/'))
        return true;
#endif
    return strArg.startsWith(u'-');
}

QString Unquoted(QString str)
{
    // Only a pair is removed; the length test keeps a single quote mark from counting as both its
    // ends.
    if (str.size() >= 2 && str.startsWith(u'"') && str.endsWith(u'"'))
        str = str.mid(1, str.size() - 2);
    return str;
}
}  // namespace

// Walks the arguments once, each switch or name changing the state that later ones are judged by.
// "a.txt" alone turns FileNew into FileOpen; "-p a.txt" stays FilePrint, because the file name
// replaces only FileNew; in "a.txt -p" the switch overwrites FileOpen.
void CCommandLineInfo::ParseArguments(const QStringList& arguments)
{
    bool bSwitches = true;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& strArg = arguments[i];
        if (bSwitches && strArg == u"--") {
            bSwitches = false;
            continue;
        }
        if (bSwitches && IsSwitch(strArg)) {
            const QString strSwitch = strArg.mid(1).toLower();
            if (strSwitch == u"p") {
                m_nShellCommand = FilePrint;
            } else if (strSwitch == u"pt") {
                m_nShellCommand = FilePrintTo;
            }
            // Unknown switches end here too, so they are ignored and not taken for the file name.
            continue;
        }
        // The names come in one order wherever the switch stands: the file, then (printing
        // to a printer) the printer, its driver and its port.
        if (m_strFileName.isEmpty()) {
            m_strFileName = Unquoted(strArg);
            if (m_nShellCommand == FileNew)
                m_nShellCommand = FileOpen;
        } else if (m_nShellCommand == FilePrintTo) {
            // Each further name goes into the first field still empty, so "-pt a.txt P D O" gives
            // printer P, driver D and port O; names after that are dropped.
            for (QString* pName : {&m_strPrinterName, &m_strDriverName, &m_strPortName})
                if (pName->isEmpty()) {
                    *pName = Unquoted(strArg);
                    break;
                }
        }
    }
}

CWinApp::CWinApp() { g_pApp = this; }

CWinApp::~CWinApp()
{
    // Windows cannot be destroyed once the window system has gone; at that point the process
    // is ending anyway.
    if (!QCoreApplication::instance())
        (void)m_pDocTemplate.release();
    // Has nothing left to destroy when Run has already done it or the template was released above.
    DeleteDocTemplate();
    if (g_pApp == this)
        g_pApp = nullptr;
}

void CWinApp::DeleteDocTemplate()
{
    // Cleared before the template goes, so that code running during the destruction gets null from
    // AfxGetMainWnd and not a window that is being destroyed.
    m_pMainWnd = nullptr;
    m_pDocTemplate.reset();
}

void CWinApp::InitNames()
{
    // Must come first: the name is the fallback for the title and the base of the help file's
    // name.
    m_strExeName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    bool bFound = false;
    m_strAppTitle = AfxLoadString(AFX_IDS_APP_TITLE, &bFound);
    if (!bFound || m_strAppTitle.isEmpty())
        m_strAppTitle = m_strExeName;
    // A help file set before Run is kept. When no candidate exists the name stays empty.
    if (m_strHelpFile.isEmpty()) {
        // Next to the program while it is built, among the installed documents, or inside it.
        const QString strName = m_strExeName + QStringLiteral(".html");
        const QDir dirExe(QCoreApplication::applicationDirPath());
        // The first existing file wins. For /opt/bin/app the order is /opt/bin/app.html,
        // /opt/bin/../share/doc/app/app.html, then the resource :/help/app.html.
        for (const QString& strCandidate :
             {dirExe.filePath(strName),
              dirExe.filePath(QStringLiteral("../share/doc/%1/%2").arg(m_strExeName, strName)),
              QStringLiteral(":/help/") + strName}) {
            if (QFile::exists(strCandidate)) {
                m_strHelpFile = strCandidate;
                break;
            }
        }
    }
}

int CWinApp::Run()
{
    InitNames();
    const bool bStarted = InitInstance();
    if (bStarted)
        QApplication::exec();
    // Runs after a failed start as well, while the template and its document still exist.
    const int nExitCode = ExitInstance();
    DeleteDocTemplate();
    // The condition is "started or non-zero": a good start returns ExitInstance's code as it is, a
    // failed one with code 0 returns 1, and a failed one with code 3 returns 3. The event loop's
    // own result is not used.
    return bStarted || nExitCode != 0 ? nExitCode : 1;
}

bool CWinApp::InitInstance() { return true; }

int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    return 0;
}

QString CWinApp::GetProfilePath() const
{
    if (!m_strProfilePath.isEmpty())
        return m_strProfilePath;
    // Before InitNames has run the member is empty, and AfxGetAppTitle supplies the title from the
    // string resource or Qt's application name.
    const QString strTitle = m_strAppTitle.isEmpty() ? AfxGetAppTitle() : m_strAppTitle;
#ifdef Q_OS_WIN
    // The user's own application data folder, which roams with the user: %APPDATA%\Kestrova.ini.
    const QString strAppData = qEnvironmentVariable("APPDATA");
    if (!strAppData.isEmpty())
        return QDir::toNativeSeparators(QDir(strAppData).filePath(strTitle + QStringLiteral(".ini")));
#endif
    // On Windows this is reached only when APPDATA is unset or empty.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::ConfigLocation))
        .filePath(strTitle + QStringLiteral(".ini"));
}

// Creates the recent-file list; until this has run, adding and opening recent files do nothing. A
// second call replaces the list with what the file holds, dropping entries not yet saved.
void CWinApp::LoadStdProfileSettings(int nMaxMRU)
{
    CProfile profile;
    profile.Load(GetProfilePath());
    m_pRecentFileList = std::make_unique<CRecentFileList>(kRecentFileSection, kRecentFileEntry, nMaxMRU,
                                                          kMaxDisplayLength);
    m_pRecentFileList->ReadList(profile);
    m_nNumPreviewPages = profile.GetInt(kSettingsSection, kPreviewPages, 0);
}

void CWinApp::SaveStdProfileSettings()
{
    // Nothing was read, so there is nothing of ours to write back.
    if (!m_pRecentFileList && m_nNumPreviewPages == 0)
        return;
    CProfile profile;
    // The file is loaded again before it is changed, so that values written by WriteProfileString
    // or WriteProfileInt during the run go back with it.
    profile.Load(GetProfilePath());
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList(profile);
    // A count of 0 is not written, so an entry already in the file keeps its value.
    if (m_nNumPreviewPages != 0)
        profile.WriteInt(kSettingsSection, kPreviewPages, m_nNumPreviewPages);
    (void)profile.Save(GetProfilePath());
}

QString CWinApp::GetProfileString(const QString& strSection, const QString& strEntry, const QString& strDefault) const
{
    CProfile profile;
    profile.Load(GetProfilePath());
    return profile.GetString(strSection, strEntry, strDefault);
}

bool CWinApp::WriteProfileString(const QString& strSection, const QString& strEntry, const QString& strValue)
{
    CProfile profile;
    profile.Load(GetProfilePath());
    profile.WriteString(strSection, strEntry, strValue);
    return profile.Save(GetProfilePath()).Ok();
}

int CWinApp::GetProfileInt(const QString& strSection, const QString& strEntry, int nDefault) const
{
    CProfile profile;
    profile.Load(GetProfilePath());
    return profile.GetInt(strSection, strEntry, nDefault);
}

bool CWinApp::WriteProfileInt(const QString& strSection, const QString& strEntry, int nValue)
{
    CProfile profile;
    profile.Load(GetProfilePath());
    profile.WriteInt(strSection, strEntry, nValue);
    return profile.Save(GetProfilePath()).Ok();
}

void CWinApp::AddToRecentFileList(const QString& strPathName)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(strPathName);
}

void CWinApp::OnOpenRecentFile(int nIndex)
{
    if (!m_pRecentFileList || nIndex < 0 || nIndex >= m_pRecentFileList->GetCount())
        return;
    // Kept as a copy because opening can reorder the list, and the search below goes by this text,
    // not by nIndex.
    const QString strPath = (*m_pRecentFileList)[nIndex];
    // A cancelled opening says nothing about the file, so its entry stays; only a real failure
    // goes on to the removal.
    if (OpenDocumentFile(strPath) || (m_pDocTemplate && m_pDocTemplate->WasCancelled()))
        return;
    // A save on request may have put another file at the top meanwhile: find the entry again.
    for (int i = 0; i < m_pRecentFileList->GetCount(); ++i)
        if ((*m_pRecentFileList)[i] == strPath) {
            m_pRecentFileList->Remove(i);
            break;
        }
}

// Rebuilds the list's items in each menu that holds the first entry's action. The commands of the
// entries are consecutive numbers from nFirstID, so entry i has nFirstID + i.
void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI, unsigned nFirstID) const
{
    const bool bAny = m_pRecentFileList && !m_pRecentFileList->IsEmpty();
    pCmdUI->Enable(bAny);
    QAction* pFirst = m_pMainWnd ? m_pMainWnd->FindCommandAction(nFirstID) : nullptr;
    if (!pFirst)
        return;
    // The first entry's item stands in its menus for the whole list: the other entries are
    // taken out and put back after it as the list now is.
    if (!pFirst->property(kResourceText).isValid())
        pFirst->setProperty(kResourceText, pFirst->text());
    // With an empty list the item shows its resource text again, disabled by the Enable call
    // above.
    pFirst->setText(bAny ? m_pRecentFileList->GetMenuText(0) : pFirst->property(kResourceText).toString());
    const int nSize = m_pRecentFileList ? m_pRecentFileList->GetSize() : 0;
    for (QObject* pObject : pFirst->associatedObjects()) {
        auto* pMenu = qobject_cast<QMenu*>(pObject);
        if (!pMenu)
            continue;
        // Runs to the list's size and not its count, because the list may have shrunk: with size 4
        // and count 2, entries 1 to 3 are taken out and only entry 1 is put back.
        for (int i = 1; i < nSize; ++i)
            if (QAction* pAction = m_pMainWnd->FindCommandAction(nFirstID + unsigned(i)))
                pMenu->removeAction(pAction);
        if (!bAny)
            continue;
        const QList<QAction*> actions = pMenu->actions();
        // Looked up after the removal, so it is the item that follows the whole list. Inserting
        // each entry before it keeps their order. If the first entry is the menu's last item,
        // value() gives null and insertAction appends.
        QAction* pBefore = actions.value(actions.indexOf(pFirst) + 1);
        for (int i = 1; i < m_pRecentFileList->GetCount(); ++i) {
            QAction* pAction = m_pMainWnd->GetCommandAction(nFirstID + unsigned(i));
            pAction->setText(m_pRecentFileList->GetMenuText(i));
            pAction->setEnabled(true);
            pMenu->insertAction(pBefore, pAction);
        }
    }
}

void CWinApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> pTemplate) { m_pDocTemplate = std::move(pTemplate); }

void CWinApp::OnFileNew()
{
    if (m_pDocTemplate)
        m_pDocTemplate->OpenDocumentFile(QString());
}

void CWinApp::OnFileOpen()
{
    QString strPath;
    if (m_pDocTemplate && m_pDocTemplate->DoPromptFileName(strPath, true))
        OpenDocumentFile(strPath);
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd)
        m_pMainWnd->close();
}

CDocument* CWinApp::OpenDocumentFile(const QString& strFileName)
{
    if (!m_pDocTemplate)
        return nullptr;
    // An empty name, which asks for a new document, is passed on as it is and must not become a
    // path.
    const QString strPath = strFileName.isEmpty() ? strFileName : AfxFullPath(strFileName);
    CDocument* pDocument = m_pDocTemplate->GetDocument();
    // Both names must be present, so an untitled document never counts as the file asked for.
    if (pDocument && !strPath.isEmpty() && !pDocument->GetPathName().isEmpty() &&
        AfxComparePath(pDocument->GetPathName(), strPath)) {
        // Already open: the file is not read again and unsaved changes stay.
        if (m_pMainWnd) {
            m_pMainWnd->show();
            m_pMainWnd->raise();
            m_pMainWnd->activateWindow();
        }
        return pDocument;
    }
    return m_pDocTemplate->OpenDocumentFile(strPath);
}

bool CWinApp::SaveAllModified()
{
    // Without a document there is nothing to save, and closing may go on.
    if (!m_pDocTemplate || !m_pDocTemplate->GetDocument())
        return true;
    return m_pDocTemplate->SaveModified(m_pDocTemplate->GetDocument());
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) const
{
    // The optional tells "not set" from "set to nothing": an empty list given to SetArguments is
    // still used in place of the process's arguments.
    rCmdInfo.ParseArguments(m_arguments ? *m_arguments : QCoreApplication::arguments().mid(1));
}

bool CWinApp::ProcessShellCommand(const CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    // OnFileNew returns nothing, so success is judged by whether a main window now exists.
    case CCommandLineInfo::FileNew: OnFileNew(); return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen: return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        // The print verbs open the file without showing it, print, and end the program.
        if (m_pDocTemplate && m_pDocTemplate->OpenDocumentFile(rCmdInfo.m_strFileName, false) && m_pMainWnd)
            m_pMainWnd->SendCommand(ID_FILE_PRINT_DIRECT);
        return false;
    case CCommandLineInfo::FileNothing: return true;
    }
    return false;
}

CWinApp* AfxGetApp() { return g_pApp; }

CFrameWnd* AfxGetMainWnd() { return g_pApp ? g_pApp->m_pMainWnd : nullptr; }

// Usable before InitNames and without an application object: it tries the object's title, then the
// string resource, then Qt's application name.
QString AfxGetAppTitle()
{
    if (g_pApp && !g_pApp->GetAppTitle().isEmpty())
        return g_pApp->GetAppTitle();
    const QString strTitle = AfxLoadString(AFX_IDS_APP_TITLE);
    return strTitle.isEmpty() ? QCoreApplication::applicationName() : strTitle;
}
