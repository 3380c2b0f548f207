#pragma once
// Installing a gunsight as the Warbirds default: the game reads defgst3.gst and defgst1.gst from
// its folder. One generation of backups is kept: every install first deletes the old backups,
// then keeps the current defaults under their backup names, then replaces both files.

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
    QStringList m_failedFiles;  // the default files not written, full paths
    QStringList m_reasons;      // why, one for each
    bool Succeeded() const { return m_failedFiles.isEmpty(); }
    // One line for each file not written: "Could not write PATH. REASON"
    QString Report() const;
};

// The backup steps and both writes, in the game's order. Deletes and backups that fail are of
// no consequence (there may be no defaults yet); only the writes count. strDir must be a usable
// folder (IsWBDirUsable).
CWBInstallResult InstallWBDefaults(const QString& strDir, const WBWriter& write);
