// File > Install for a Plane: the gunsight as one plane's own sight in the Warbirds folder, or
// that plane's sight taken away again.

#include "kestrovadoc.h"

#include "docprompts.h"
#include "docwrite.h"

#include "warbirds/planesight.h"

#include <QDir>

// Runs the command in steps that each return early: folder, dialog, checks, then removal or
// installation. No sight is written or taken away until the name and the resolutions have both
// passed.
void CKestrovaDoc::OnFileInstallForPlane()
{
    if (!FindWBDir())
        return;
    CPlaneInstallData data;
    data.m_strFolder = m_strWBDir;
    data.m_planes = PlanesWithSights(m_strWBDir);
    data.m_strPlane = m_strLastPlane;
    if (!DocPrompts().RunPlaneInstall(data))
        return;
    // The name goes into the sight's file names below, so a refused one must stop here, before it
    // is remembered.
    if (const CResult<> usable = IsPlaneNameUsable(data.m_strPlane); !usable) {
        DocPrompts().Error(usable.Failure().Message());
        return;
    }
    // The resolutions are bit flags; with neither set there would be no file to install or remove.
    if ((data.m_nResolutions & resBoth) == 0) {
        DocPrompts().Error(QStringLiteral("Tick 640 or 1024, or both, for the plane's sight."));
        return;
    }
    // Remembered only after both checks, so a refused name is not offered next time, but kept even
    // when the work below fails.
    m_strLastPlane = data.m_strPlane;
    const QString strFolder = QDir::toNativeSeparators(m_strWBDir);
    const QString strFiles = PlaneSightFiles(data.m_strPlane, data.m_nResolutions).join(QStringLiteral(" and "));

    if (data.m_nAction == CPlaneInstallData::remove) {
        const CWBInstallResult result = RemovePlaneSight(m_strWBDir, data.m_strPlane, data.m_nResolutions);
        if (!result.Succeeded()) {
            DocPrompts().Error(QStringLiteral("The sight of %1 was not removed.\n").arg(data.m_strPlane) +
                               result.Report());
            return;
        }
        // Success with nothing changed means the plane had no sight to remove, which is told as a
        // status and not as an error. One arg() call fills all the places at once, so a "%1"
        // within a folder's name stays as it is.
        DocPrompts().ShowStatus(
            result.m_changed.isEmpty()
                ? QStringLiteral("%1 has no sight of its own in %2.").arg(data.m_strPlane, strFolder)
                : QStringLiteral("%1 has gone to its backup in %2: %3 flies the default sight.")
                      .arg(strFiles, strFolder, data.m_strPlane));
        return;
    }

    // The callback writes the current drawing to whatever path the installer hands it.
    const CWBInstallResult result = InstallPlaneSight(
        m_strWBDir, data.m_strPlane, data.m_nResolutions,
        [this](const QString& strPath) { return WriteGunsight(strPath); });
    if (!result.Succeeded()) {
        DocPrompts().Error(QStringLiteral("The gunsight was not installed for %1.\n").arg(data.m_strPlane) +
                           result.Report());
        return;
    }
    DocPrompts().ShowStatus(
        QStringLiteral("The gunsight was installed for %1 as %2 in %3.").arg(data.m_strPlane, strFiles, strFolder));
}
