#include "framework/widgets/winapp.h"
#include "framework/widgets/doctemplate.h"
#include "framework/widgets/framewnd.h"
#include "framework/widgets/resources.h"
#include "framework/widgets/stdids.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
CWinApp* g_pApp = nullptr;

QString Unquoted(QString str)
{
    if (str.size() >= 2 && str.startsWith(u'"') && str.endsWith(u'"'))
        str = str.mid(1, str.size() - 2);
    return str;
}
}  // namespace

void CCommandLineInfo::ParseArguments(const QStringList& arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& strArg = arguments[i];
        if (strArg.startsWith(u'/') || strArg.startsWith(u'-')) {
            const QString strSwitch = strArg.mid(1).toLower();
            if (strSwitch == u"p") {
                m_nShellCommand = FilePrint;
            } else if (strSwitch == u"pt") {
                m_nShellCommand = FilePrintTo;
                m_strPrinterName = arguments.value(i + 1);
                m_strDriverName = arguments.value(i + 2);
                m_strPortName = arguments.value(i + 3);
                i += 3;
            }
            continue;
        }
        if (m_strFileName.isEmpty()) {
            m_strFileName = Unquoted(strArg);
            if (m_nShellCommand == FileNew)
                m_nShellCommand = FileOpen;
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
    DeleteDocTemplate();
    if (g_pApp == this)
        g_pApp = nullptr;
}

void CWinApp::DeleteDocTemplate()
{
    m_pMainWnd = nullptr;
    m_pDocTemplate.reset();
}

void CWinApp::InitNames()
{
    m_strExeName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    bool bFound = false;
    m_strAppTitle = AfxLoadString(AFX_IDS_APP_TITLE, &bFound);
    if (!bFound || m_strAppTitle.isEmpty())
        m_strAppTitle = m_strExeName;
    if (m_strHelpFile.isEmpty()) {
        // Next to the program while it is built, among the installed documents, or inside it.
        const QString strName = m_strExeName + QStringLiteral(".html");
        const QDir dirExe(QCoreApplication::applicationDirPath());
        for (const QString& strCandidate : {dirExe.filePath(strName),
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
    if (InitInstance())
        QApplication::exec();
    const int nExitCode = ExitInstance();
    DeleteDocTemplate();
    return nExitCode;
}

bool CWinApp::InitInstance() { return true; }

int CWinApp::ExitInstance() { return 0; }

void CWinApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> pTemplate) { m_pDocTemplate = std::move(pTemplate); }

void CWinApp::OnFileNew()
{
    if (m_pDocTemplate)
        m_pDocTemplate->OpenDocumentFile(QString());
}

CDocument* CWinApp::OpenDocumentFile(const QString& strFileName)
{
    return m_pDocTemplate ? m_pDocTemplate->OpenDocumentFile(strFileName) : nullptr;
}

bool CWinApp::SaveAllModified()
{
    if (!m_pDocTemplate || !m_pDocTemplate->GetDocument())
        return true;
    return m_pDocTemplate->SaveModified(m_pDocTemplate->GetDocument());
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) const
{
    rCmdInfo.ParseArguments(QCoreApplication::arguments().mid(1));
}

bool CWinApp::ProcessShellCommand(const CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        // The print verbs open the file without showing it, print, and end the program.
        if (m_pDocTemplate && m_pDocTemplate->OpenDocumentFile(rCmdInfo.m_strFileName, false) && m_pMainWnd)
            m_pMainWnd->SendCommand(ID_FILE_PRINT_DIRECT);
        return false;
    case CCommandLineInfo::FileNothing:
        return true;
    }
    return false;
}

CWinApp* AfxGetApp() { return g_pApp; }

CFrameWnd* AfxGetMainWnd() { return g_pApp ? g_pApp->m_pMainWnd : nullptr; }

QString AfxGetAppTitle()
{
    if (g_pApp && !g_pApp->GetAppTitle().isEmpty())
        return g_pApp->GetAppTitle();
    const QString strTitle = AfxLoadString(AFX_IDS_APP_TITLE);
    return strTitle.isEmpty() ? QCoreApplication::applicationName() : strTitle;
}
