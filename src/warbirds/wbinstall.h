#pragma once
// Installing a gunsight as the Warbirds default: the game reads defgst3.gst and defgst1.gst from
// its folder. Every install keeps the defaults it replaces under their backup names (one
// generation), and the first time a default is replaced, a copy of the game's own under a name
// never written again. Restoring brings back either.
//
// An install is one change or none: every step that can fail is looked at before the first
// change, the new files and copies of the old are made beside their names, and only then does
// each name take its new file, by one rename. A step that still fails puts back every name
// already changed. At any instant each name is either what it was or what it becomes, so the
// game always finds its defaults, even when the program is killed halfway.

#include "base/result.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

inline const QString kWBDefault3 = QStringLiteral("defgst3.gst");
inline const QString kWBDefault1 = QStringLiteral("defgst1.gst");
inline const QString kWBBackup3 = QStringLiteral("defgst3_bak.gst");
inline const QString kWBBackup1 = QStringLiteral("defgst1_bak.gst");

// One file of the game that an install replaces, and the names kept beside it.
struct CWBFileNames {
    QString m_strTarget;  // the file the game reads
    QString m_strBackup;  // the target as it was before the last install or restore
    QString m_strNone;  // there when the target did not exist before it (and no backup is)
    QString m_strOrig;  // the game's own target, kept the first time it was replaced
    QString m_strOrigNone;  // there when the game had no target when the first install made one
};

// For "defgst3.gst" in strDir: defgst3_bak.gst, defgst3_bak.none, defgst3_orig.gst and
// defgst3_orig.none.
CWBFileNames WBFileNames(const QString& strDir, const QString& strName);
// defgst3.gst and defgst1.gst, in the game's order.
std::vector<CWBFileNames> WBDefaultFiles(const QString& strDir);

// Writes the gunsight to a path, replacing the file in one step; the failure, with a sentence for
// the user, when it was not written.
using WBWriter = std::function<CResult<>(const QString& strPath)>;

struct CWBInstallResult {
    QStringList m_changed;  // every file that changed, full paths, in the order they changed
    QString m_strFailed;  // the file whose step failed, or empty
    QString m_strReason;  // why, a sentence
    // After a failure: the files that could not be put back, each with its old contents beside
    // it under the name and ".kestrova-old".
    QStringList m_notPutBack;
    bool Succeeded() const { return m_strFailed.isEmpty(); }
    // One line a file: "Changed: PATH"; after a failure "Could not change PATH. REASON" and
    // "Nothing was changed." or "Not put back: PATH (its old contents are in PATH.kestrova-old)".
    QString Report() const;
};
using CWBRestoreResult = CWBInstallResult;

// Installs the gunsight as each target, keeping the target that was there as its backup (a
// link as the link itself: the new target is a file of the folder, and nothing the link names
// is written), and the first time, a copy of it as its original. A target that was not there
// leaves its backup aside under the "none" name.
CWBInstallResult InstallWBFiles(const std::vector<CWBFileNames>& files, const WBWriter& write);
// The same for both defaults. strDir must be a usable folder (IsWBDirUsable).
CWBInstallResult InstallWBDefaults(const QString& strDir, const WBWriter& write);

enum class CWBRestore {
    previous,  // each target and its backup change places: a second restore swaps them back
    originals,  // each target that has an original becomes it; the target is kept as the backup
};
// Puts back the targets as they were before the last install (a target that was not there is
// not there after), or the game's originals. A target with nothing to put back stays.
CWBRestoreResult RestoreWBFiles(const std::vector<CWBFileNames>& files, CWBRestore what);
CWBRestoreResult RestoreWBDefaults(const QString& strDir, CWBRestore what = CWBRestore::previous);
