#pragma once
// The application object: it owns the document template, knows the main window and its own
// names, carries out the command line and runs the event loop. It is the last target on the
// command route.

#include "framework/cmdtarget.h"

#include <QString>
#include <QStringList>
#include <memory>

class CDocument;
class CFrameWnd;
class CSingleDocTemplate;

// What the command line asks for.
class CCommandLineInfo {
public:
    enum Shell { FileNew, FileOpen, FilePrint, FilePrintTo, FileNothing };
    Shell m_nShellCommand = FileNew;
    QString m_strFileName;
    QString m_strPrinterName, m_strDriverName, m_strPortName;

    // Arguments that begin with "/" or "-" are switches ("p" prints, "pt" prints to the
    // printer, driver and port named next); the first other argument is the file, quotes removed.
    void ParseArguments(const QStringList& arguments);
};

class CWinApp : public CCmdTarget {
public:
    CWinApp();
    ~CWinApp() override;

    // Sets the names, runs InitInstance, the event loop and ExitInstance, then destroys the
    // template with its frame and document while the window system still exists.
    int Run();
    virtual bool InitInstance();
    virtual int ExitInstance();

    // Takes the template; a single-document program has one.
    void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> pTemplate);
    CSingleDocTemplate* GetDocTemplate() const { return m_pDocTemplate.get(); }
    // Destroys the template with its frame and document; Run does it after ExitInstance.
    void DeleteDocTemplate();

    // New: the template makes or reuses the document, asking to save the old one first.
    void OnFileNew();
    // Opening by name; null when it fails.
    virtual CDocument* OpenDocumentFile(const QString& strFileName);
    // Asked before the main window closes; false keeps it open.
    virtual bool SaveAllModified();

    void ParseCommandLine(CCommandLineInfo& rCmdInfo) const;
    // Makes or opens the document the command line asks for; false when start-up must end.
    bool ProcessShellCommand(const CCommandLineInfo& rCmdInfo);

    // The title (string AFX_IDS_APP_TITLE, or the executable's name), the executable's name
    // without folder or extension, and the help file named after it.
    const QString& GetAppTitle() const { return m_strAppTitle; }
    // Sets the title, the executable's name and the help file; Run does it first.
    void InitNames();
    const QString& GetExeName() const { return m_strExeName; }
    QString m_strHelpFile;
    CFrameWnd* m_pMainWnd = nullptr;

private:
    QString m_strAppTitle;
    QString m_strExeName;
    std::unique_ptr<CSingleDocTemplate> m_pDocTemplate;
};

CWinApp* AfxGetApp();
CFrameWnd* AfxGetMainWnd();
// The caption of the framework's message boxes.
QString AfxGetAppTitle();
