#pragma once
// The application object: it owns the document template, knows the main window and its own
// names, carries out the command line and runs the event loop. It is the last target on the
// command route.

#include "framework/cmdtarget.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class CCmdUI;
class CDocument;
class CFrameWnd;
class CProfile;
class CRecentFileList;
class CSingleDocTemplate;

// What the command line asks for.
class CCommandLineInfo {
public:
    enum Shell { FileNew, FileOpen, FilePrint, FilePrintTo, FileNothing };
    Shell m_nShellCommand = FileNew;
    QString m_strFileName;
    QString m_strPrinterName, m_strDriverName, m_strPortName;

    // Arguments that begin with "-" are switches ("p" prints the file, "pt" prints it to a
    // printer: -pt FILE PRINTER DRIVER PORT); the first other argument is the file, quotes
    // removed, and with "pt" the next three name the printer, driver and port. A "/" starts a
    // full path here, not a switch; after "--" every argument is a name.
    void ParseArguments(const QStringList& arguments);
};

class CWinApp : public CCmdTarget {
public:
    CWinApp();
    ~CWinApp() override;

    // Sets the names, runs InitInstance, the event loop and ExitInstance, then destroys the
    // template with its frame and document while the window system still exists. A start-up
    // that failed ends with status 1.
    int Run();
    virtual bool InitInstance();
    // Writes the standard settings (SaveStdProfileSettings).
    virtual int ExitInstance();

    // Takes the template; a single-document program has one.
    void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> pTemplate);
    CSingleDocTemplate* GetDocTemplate() const { return m_pDocTemplate.get(); }
    // Destroys the template with its frame and document; Run does it after ExitInstance.
    void DeleteDocTemplate();

    // New: the template makes or reuses the document, asking to save the old one first.
    void OnFileNew();
    // Open: the template's file dialog, then opening by name.
    void OnFileOpen();
    // Exit: asks the main window to close, which offers to save first.
    void OnAppExit();
    // Opening by name: the name is made absolute; when the document already shows that file
    // the window is only brought forward. Null when it fails or the user cancelled.
    virtual CDocument* OpenDocumentFile(const QString& strFileName);
    // Asked before the main window closes; false keeps it open.
    virtual bool SaveAllModified();

    // The settings file: the application's title with ".ini", in the user's configuration
    // folder as it is when asked.
    QString GetProfilePath() const;
    // A path of its own instead of the default; empty goes back to the default.
    void SetProfilePath(const QString& strPath) { m_strProfilePath = strPath; }
    // Reads the recent-file list of nMaxMRU entries and "PreviewPages" from the settings file.
    void LoadStdProfileSettings(int nMaxMRU = 4);
    // Writes the recent-file list and, when not 0, "PreviewPages" back.
    void SaveStdProfileSettings();
    // One value of the settings file, read from the file as it is now and written into it at
    // once (the file is replaced whole, as every write of it is), so that a setting outlives
    // a run that does not end normally. False when the file could not be written.
    QString GetProfileString(const QString& strSection, const QString& strEntry, const QString& strDefault = {}) const;
    bool WriteProfileString(const QString& strSection, const QString& strEntry, const QString& strValue);
    int GetProfileInt(const QString& strSection, const QString& strEntry, int nDefault) const;
    bool WriteProfileInt(const QString& strSection, const QString& strEntry, int nValue);
    void AddToRecentFileList(const QString& strPathName);
    CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }
    // The recent-file commands: entry nIndex opened by name, removed from the list when it
    // cannot be opened; the menu item of the first entry stands for the whole list.
    void OnOpenRecentFile(int nIndex);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI, unsigned nFirstID) const;

    // Parses the process's arguments, or those given to SetArguments.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo) const;
    // The arguments to parse instead of the process's, the program's own name left out.
    void SetArguments(const QStringList& arguments) { m_arguments = arguments; }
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
    // Print preview's page count, kept in the settings only.
    int m_nNumPreviewPages = 0;

private:
    QString m_strAppTitle;
    QString m_strExeName;
    QString m_strProfilePath;
    std::unique_ptr<CSingleDocTemplate> m_pDocTemplate;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    std::optional<QStringList> m_arguments;
};

CWinApp* AfxGetApp();
CFrameWnd* AfxGetMainWnd();
// The caption of the framework's message boxes.
QString AfxGetAppTitle();
