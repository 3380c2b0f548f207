#pragma once
// A plane's own sight. The game looks first for a file named after the plane's art-file name
// and a digit for the screen resolution (p381.gst is the P-38's sight at 640, p383.gst at
// 1024), then for the defaults defgst1.gst and defgst3.gst, then draws its built-in cross. The
// same drawing is written for each resolution, so it looks smaller at 1024.

#include "wbinstall.h"

#include "base/result.h"

#include <QString>
#include <QStringList>
#include <vector>

// The resolutions a plane's sight is written for.
enum EPlaneResolution : unsigned { res640 = 1, res1024 = 2, resBoth = res640 | res1024 };

// The plane name a sight may be installed for: a plain file stem of letters and digits (ASCII),
// at most 32, and not "defgst", the defaults' own stem. Fails (badInput) with a sentence for the
// user.
CResult<> IsPlaneNameUsable(const QString& strPlane);

// "p381.gst" for p38 at 640, "p383.gst" at 1024.
QString PlaneSightFile(const QString& strPlane, EPlaneResolution resolution);
// The files for the resolutions given, 1024 first as the default install writes them.
QStringList PlaneSightFiles(const QString& strPlane, unsigned nResolutions);

// A plane that has a sight of its own in the folder, and for which resolutions.
struct CPlaneSight {
    QString m_strPlane;  // as the file names it
    unsigned m_nResolutions = 0;
    bool operator==(const CPlaneSight&) const = default;
};
// Every plane with a file of its own in the folder, in the order of their names (letter case
// aside); none for a folder that is not there.
std::vector<CPlaneSight> PlanesWithSights(const QString& strDir);

// The names the install keeps beside each of the plane's files (p381_bak.gst, p381_bak.none,
// p381_orig.gst), 1024 first.
std::vector<CWBFileNames> PlaneSightNames(const QString& strDir, const QString& strPlane, unsigned nResolutions);

// Writes the gunsight as the plane's file of each resolution given, with the default install's
// steps and names (wbinstall.h): the file that was there is kept as its backup, all files
// change or none. strDir must be a usable folder and strPlane a usable name.
CWBInstallResult InstallPlaneSight(const QString& strDir, const QString& strPlane, unsigned nResolutions,
                                   const WBWriter& write);
// Takes the plane's file of each resolution given away, each kept as its backup (replacing the
// backup before it) by one rename, so that the game falls back to the default sight. A
// resolution without a file is left alone; nothing changes unless every backup name is free to
// take its file.
CWBInstallResult RemovePlaneSight(const QString& strDir, const QString& strPlane, unsigned nResolutions);
