#pragma once
// The one gunsight document: the framework's document around a gunsight editor
// (doc/gunsight/editor.h: the gunsight, its history, the selections and the view's centre
// pixel), with the commands that read and save files and ask the player, and the Warbirds
// folder. Its views repaint when the editor notes a change.

#include "base/result.h"
#include "gunsight/editor.h"

#include "framework/document.h"

#include <QFile>
#include <QString>
#include <QStringList>

enum class CWBRestore;

class CKestrovaDoc : public CDocument, public CGunsightEditor {
public:
    CKestrovaDoc();
    ~CKestrovaDoc() override;

    // The Modify command (ID_MODIFY): the selected segment and one circle corrected in a dialog.
    void OnModify();

    // The Warbirds folder, as wbdir.ini or the picker last gave it.
    const QString& GetWBDir() const { return m_strWBDir; }

    // ClearGunsight: the Warbirds folder stays.
    void DeleteContents() override;

    // Writes the gunsight as a .gst file, replacing the target in one step: a failed write leaves
    // the previous file as it was. Through links, the file they name is written. The save's
    // failure when the file cannot be written (bad path, read-only file, a folder, a device or a
    // pipe under the name, a full disk), as ::WriteGunsight gives it.
    CResult<> WriteGunsight(const QString& strPath) const;
    // Reads a .gst file into the (emptied) document. Sets g_strSavePath as soon as the file
    // opens. Fails when it cannot be opened or is not a regular file (a pipe, a device: nothing
    // is read from it), with a short reason; a read that fails on the open file throws
    // CFileException. Does not touch the title, the selection or the modified flag.
    CResult<> ReadGunsight(const QString& strPath);
    // What the checker found at the last read that Open tells the player (OpenFindings).
    const QStringList& GetOpenFindings() const { return m_openFindings; }
    // The document's commands. Open, Save and Save As track the file read (g_strOpenPath) and
    // the save target (g_strSavePath); the title after them is the full path and one blank.
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnEditUndo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI) const;
    // Puts back what the last Undo took away; any new change forgets it.
    void OnEditRedo();
    void OnUpdateEditRedo(CCmdUI* pCmdUI) const;
    // Edit > Mirror Left-Right, Up-Down and Four Ways: the selected segment's images appended as
    // one change; the selection stays on the segment. Enabled while a segment is selected.
    void OnEditMirror(unsigned nID);
    void OnUpdateEditMirror(CCmdUI* pCmdUI);

    void OnOptionsViewSource();
    void OnUpdateOptionsViewSource(CCmdUI* pCmdUI) const;
    // The Warbirds commands: install the gunsight as the game's two default files, and choose
    // the game's folder, remembered in wbdir.ini.
    void OnFileSaveWbDefault();
    void OnOptionsSelectWbFolder();
    // Puts back the defaults as they were before the last install, or the game's own kept at the
    // first, after a Warning that names the folder.
    void OnFileRestoreWbDefault();
    void OnFileRestoreWbOriginal();
    void RestoreWbDefault(CWBRestore what);
    // File > Install for a Plane: the gunsight as a plane's own sight (p381.gst at 640, p383.gst
    // at 1024) for the resolutions the player ticks, with the default install's backups and
    // steps; or, chosen in the same dialog, the plane's sight taken away again, kept as its
    // backup, so that the plane falls back to the default.
    void OnFileInstallForPlane();
    // What kestrova-cli check finds, in a dialog: choosing a finding selects its segment, and
    // Remove takes zero-length segments and duplicates away in one undoable change.
    void OnOptionsCheckGunsight();
    // The folder picker; true and the Warbirds folder set when a folder was chosen.
    bool BrowseForWBDir();
    // Writes the Warbirds folder into wbdir.ini; a failure goes unreported.
    void WriteWBDirIni();

    // Loading reads the archive's file as Open does, without the dialog; storing saves.
    void Serialize(CArchive& ar) override;
    // Saves to strPathName, which becomes the save target.
    CResult<> OnSaveDocument(const QString& strPathName) override;
    // Opening by path; a file with nothing to read leaves no save target.
    void OnDocumentFileOpened(const QString& strPathName) override;
    bool OnNewDocument() override;
    // The save target: the file whose contents the document shows, or none.
    QString GetSaveTarget() const override;

protected:
    void NoteModified(bool bModified) override;
    void NoteRepaint(int nHint) override;

private:
    // Tests set the marker and the counter to states no command reaches (tests/support/docstate.h).
    friend struct CKestrovaDocState;

    // Save and Save As; false when nothing was written (the user has been told why).
    bool SaveTo(const QString& strPath);
    bool DoFileSave();
    bool DoFileSaveAs();
    // Forgets the framework's path name once the document no longer shows that file.
    void ForgetPathNameUnless(const QString& strPath);
    // The Warbirds folder from wbdir.ini, or the picker's choice written there; false when the
    // player cancels.
    bool FindWBDir();
    // Whether the save may go ahead: it would not replace, unasked, a file that read as nothing,
    // nor keep a circle only as plain segments.
    bool MaySaveTo(const QString& strPath);
    // The Notice after Open for a file that does not read as it is written.
    void TellOpenFindings(const QString& strPath);

    // ReadGunsight on a file already open (by Open, or by the framework when opening by path).
    void ReadGunsightFrom(QFile& file, const QString& strPath);

    QString m_strWBDir;
    QString m_strLastPlane;  // the plane Install for a Plane was last used for
    QFile* m_pOpenedFile = nullptr;  // the framework's handle while Serialize reads through it
    // What the checker found in the file last read, when it does not read as it is written;
    // empty after a save, New, or a file that reads cleanly.
    QStringList m_openFindings;
    // The file last read when it held bytes but read as nothing, until a save replaces it.
    QString m_strReadAsNothing;
};
