#pragma once
// Installing a gunsight as the Warbirds default: the game reads defgst3.gst and defgst1.gst from
// its folder. One generation of backups is kept: every install keeps the current defaults under
// their backup names, then replaces both files. Restoring swaps the defaults and the backups.

#include <QString>
#include <QStringList>
#include <functional>

inline const QString kWBDefault3 = QStringLiteral("defgst3.gst");
inline const QString kWBDefault1 = QStringLiteral("defgst1.gst");
inline const QString kWBBackup3 = QStringLiteral("defgst3_bak.gst");
inline const QString kWBBackup1 = QStringLiteral("defgst1_bak.gst");

// Writes the gunsight to a path, replacing the file in one step; false with a sentence for the
// user in strReason when it was not written.
using WBWriter = std::function<bool(const QString& strPath, QString& strReason)>;

struct CWBInstallResult {
    QStringList m_writtenFiles;  // the default files written, full paths
    QStringList m_failedFiles;  // the default files not written, full paths
    QStringList m_reasons;  // why, one for each
    // A backup that could not be made stops the install before any default is touched.
    QString m_strBackupFailed;  // its full path, or empty
    QString m_strBackupReason;
    bool Succeeded() const { return m_failedFiles.isEmpty(); }
    // One line a file: "Written: PATH", "Could not write PATH. REASON", and for a backup that
    // could not be made "Could not make the backup PATH: REASON." with what was left as it was.
    QString Report() const;
    // For the editor's message box: whether nothing, or only part, was installed, then Report().
    QString Message() const;
};

// The backup steps and both writes, in the game's order. A default that is not there leaves its
// backup alone; a default that is a link is moved to the backup name as the link itself, and the
// new default is a new file in the folder. When a backup cannot be made (its name is a folder, or
// a file that cannot be removed), nothing is written. strDir must be a usable folder
// (IsWBDirUsable).
CWBInstallResult InstallWBDefaults(const QString& strDir, const WBWriter& write);

struct CWBRestoreResult {
    QStringList m_swapped;  // the default files swapped with their backups, full paths
    QStringList m_notSwapped;  // the ones left as they were, full paths
    QStringList m_reasons;  // why, one for each
    bool Succeeded() const { return m_notSwapped.isEmpty() && !m_swapped.isEmpty(); }
    // One line a file: "Swapped: PATH and BACKUP", "Not restored: PATH. REASON"
    QString Report() const;
};

// Puts the backups back as the game's defaults: each default and its backup change places, so a
// second restore swaps them back. Where both are files, each is rewritten in one step with the
// other's contents, so the game always finds a default; a link, or a backup without its default,
// changes places by renaming. A default without a backup is left alone. strDir must be a usable
// folder.
CWBRestoreResult RestoreWBDefaults(const QString& strDir);
