/*
 * Sends message boxes, file and folder pickers and dialogs through one replaceable CModalSeam. The
 * system seam is in force until AfxSetModalSeam installs another. Its methods wait for the user
 * and turn the outcome into a result such as IDOK or IDCANCEL, and the two pickers store the
 * chosen path in the dialog object before they report IDOK. Each of them first calls
 * EndIfNobodyCanAnswer, which ends the process when the environment variable is set.
 */
#include "framework/widgets/modalseam.h"
#include "framework/widgets/dialog.h"
#include "framework/widgets/filedialog.h"
#include "framework/widgets/resources.h"
#include "framework/stdids.h"
#include "framework/widgets/framewnd.h"
#include "framework/widgets/winapp.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include "framework/widgets/shellfolder_win.h"
#endif

namespace {
// A test run sets KESTROVA_NO_MODAL_LOOPS: a real modal loop there would wait for a player who is
// not coming, so the program ends at once and says what opened.
void EndIfNobodyCanAnswer(const char* pszKind, const QString& strWhat)
{
    // Read once, at the first call; setting the variable later has no effect. An empty value
    // counts as set.
    static const bool bNobody = qEnvironmentVariableIsSet("KESTROVA_NO_MODAL_LOOPS");
    if (bNobody) {
        // Straight to standard error (a Windows program without a console gives Qt's messages
        // to the debugger alone), and an exit that no crash handler turns into a dialog.
        std::fprintf(stderr, "a %s opened with nobody to answer it: %s\n", pszKind, strWhat.toLocal8Bit().constData());
        // _Exit need not flush open streams, so the message is pushed out first.
        std::fflush(stderr);
        std::_Exit(70);
    }
}

// The real modal loops.
class CSystemModalSeam : public CModalSeam {
public:
    int MessageBox(QWidget* pOwner, const QString& strText, const QString& strCaption, unsigned nType) override;
    int RunFileDialog(CFileDialog& dlg) override;
    int RunFolderDialog(CFolderDialog& dlg) override;
    int RunDialog(CDialog& dlg) override;
};

// The mask leaves only the icon bits, so the button type in nType does not matter here.
QMessageBox::Icon BoxIcon(unsigned nType)
{
    switch (nType & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int CSystemModalSeam::MessageBox(QWidget* pOwner, const QString& strText, const QString& strCaption, unsigned nType)
{
    EndIfNobodyCanAnswer("message box", strText);
    QMessageBox box(BoxIcon(nType), strCaption, strText, QMessageBox::NoButton, pOwner);
    struct Choice {
        QMessageBox::StandardButton button;
        int nResult;
    };
    // The order matters: the first entry becomes the default button, and the last one answers
    // Escape except in a Yes/No box.
    std::vector<Choice> choices;
    switch (nType & MB_TYPEMASK) {
    case MB_OKCANCEL: choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNOCANCEL:
        choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    // A type not listed above gets a single OK button.
    default: choices = {{QMessageBox::Ok, IDOK}}; break;
    }
    for (const Choice& c : choices)
        box.addButton(c.button);
    box.setDefaultButton(choices.front().button);
    // Escape answers Cancel where there is one, and OK in a box that has only OK.
    if ((nType & MB_TYPEMASK) != MB_YESNO)
        box.setEscapeButton(choices.back().button);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const Choice& c : choices)
        if (c.button == clicked)
            return c.nResult;
    // Reached when no listed button was clicked. Only an MB_OK box then answers IDOK; a Yes/No box
    // gives IDCANCEL, which is neither of its buttons.
    return (nType & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
}

// On cancel the dialog object is left as it was, so its path changes only together with IDOK.
int CSystemModalSeam::RunFileDialog(CFileDialog& dlg)
{
    EndIfNobodyCanAnswer(dlg.IsOpenDialog() ? "file dialog (open)" : "file dialog (save)", dlg.GetFileName());
    QFileDialog fd(dlg.GetParent() ? dlg.GetParent() : AfxGetMainWnd());
    fd.setAcceptMode(dlg.IsOpenDialog() ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (dlg.IsOpenDialog())
        fd.setFileMode((dlg.GetFlags() & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt asks before overwriting by default, so it is the missing flag that needs an option.
    if (!dlg.IsOpenDialog() && !(dlg.GetFlags() & OFN_OVERWRITEPROMPT))
        fd.setOption(QFileDialog::DontConfirmOverwrite);
    if (!dlg.GetFilter().isEmpty())
        fd.setNameFilter(dlg.GetNameFilters());
    fd.setDefaultSuffix(dlg.GetDefaultSuffix());
    if (!dlg.GetFileName().isEmpty())
        fd.selectFile(dlg.GetFileName());
    if (fd.exec() != QDialog::Accepted || fd.selectedFiles().isEmpty())
        return IDCANCEL;
    // Qt returns forward slashes; on Windows C:/maps/a.txt is stored with backslashes.
    dlg.SetPathName(QDir::toNativeSeparators(fd.selectedFiles().constFirst()));
    return IDOK;
}

#ifdef Q_OS_WIN
int CSystemModalSeam::RunFolderDialog(CFolderDialog& dlg)
{
    EndIfNobodyCanAnswer("folder picker", dlg.GetInstruction());
    QString strFolder;
    if (!AfxShellBrowseForFolder(dlg.GetInstruction(), strFolder))
        return IDCANCEL;
    dlg.SetFolderPath(strFolder);
    return IDOK;
}
#else
int CSystemModalSeam::RunFolderDialog(CFolderDialog& dlg)
{
    EndIfNobodyCanAnswer("folder picker", dlg.GetInstruction());
    const QString strFolder = QFileDialog::getExistingDirectory(dlg.GetParent() ? dlg.GetParent() : AfxGetMainWnd(),
                                                                dlg.GetInstruction());
    // Qt reports a cancelled picker as an empty string.
    if (strFolder.isEmpty())
        return IDCANCEL;
    dlg.SetFolderPath(strFolder);
    return IDOK;
}
#endif

// Returns -1 when Create fails, before any loop has run; otherwise the dialog's own result.
int CSystemModalSeam::RunDialog(CDialog& dlg)
{
    EndIfNobodyCanAnswer("dialog", QString::number(dlg.GetTemplateID()));
    if (!dlg.Create())
        return -1;
    dlg.CenterWindow();
    dlg.exec();
    // A loop that finished without the dialog being ended counts as a cancel. This has to come
    // before DestroyWindow and before the result is read.
    if (!dlg.IsEnded())
        dlg.EndDialog(IDCANCEL);
    dlg.DestroyWindow();
    return dlg.GetModalResult();
}

CSystemModalSeam g_systemSeam;
// Starts at the system seam and is never set to null, so AfxGetModalSeam can dereference it
// without a test.
CModalSeam* g_pSeam = &g_systemSeam;
}  // namespace

CModalSeam& AfxGetModalSeam() { return *g_pSeam; }

// Null brings the system seam back. The seam is not owned: the caller keeps it alive while it is
// installed, and can pass the returned pointer back to restore the previous one.
CModalSeam* AfxSetModalSeam(CModalSeam* pSeam)
{
    CModalSeam* pOld = g_pSeam;
    g_pSeam = pSeam ? pSeam : &g_systemSeam;
    return pOld;
}

// Goes through the seam in force, so an installed replacement receives these boxes too.
int AfxMessageBox(const QString& strText, unsigned nType)
{
    return AfxGetModalSeam().MessageBox(AfxGetMainWnd(), strText, AfxGetAppTitle(), nType);
}

int AfxMessageBox(unsigned nIDPrompt, unsigned nType) { return AfxMessageBox(AfxLoadString(nIDPrompt), nType); }
