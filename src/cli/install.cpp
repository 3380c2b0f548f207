// kestrova-cli install FILE --wbdir DIR: FILE's gunsight as the game's two default files, with
// the editor's backup steps.

#include "cliargs.h"
#include "clicommand.h"
#include "cliutil.h"

#include "doc/docwrite.h"
#include "doc/kestrovadoc.h"
#include "warbirds/wbdir.h"
#include "warbirds/wbinstall.h"

#include <string>

namespace {
constexpr std::string_view kName = "install";

// Whether the folder can be used, saying why not: "does not exist", "is not a folder" or the
// system's own reason.
bool UsableWBDir(const QString& strDir, const std::string& dir)
{
    const QString strProblem = WBDirProblem(strDir);
    if (strProblem.isEmpty())
        return true;
    CliError(kName, "the Warbirds folder '" + dir + "' " + strProblem.toStdString());
    return false;
}

// The backups back as the defaults, the defaults as the backups.
int RunRestore(const std::string& dir)
{
    const QString strDir = PathFromArg(dir);
    if (!UsableWBDir(strDir, dir))
        return kExitFindings;
    const CWBRestoreResult result = RestoreWBDefaults(strDir);
    if (result.Succeeded())
        return kExitOk;
    for (const QString& strLine : result.Report().split(u'\n'))
        CliError(kName, strLine.toStdString());
    return kExitFindings;
}

int RunInstall(const std::vector<std::string>& args)
{
    QCommandLineParser parser;
    const QCommandLineOption wbdir(QStringLiteral("wbdir"), {}, QStringLiteral("DIR"));
    const QCommandLineOption restore(QStringLiteral("restore"));
    parser.addOptions({wbdir, restore});
    QString strArg;
    switch (ParseCliArgs(parser, CliArgList(args), strArg)) {
    case CArgRefusal::none: break;
    case CArgRefusal::unknownOption:
        return CliError(kName, "unknown option '" + strArg.toStdString() + "'; see kestrova-cli install --help");
    case CArgRefusal::missingValue: return CliError(kName, "--wbdir needs a DIR; see kestrova-cli install --help");
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return CliError(kName, "unexpected argument '" + files.at(1).toStdString() + "'");
    const bool bFile = !files.isEmpty(), bDir = parser.isSet(wbdir), bRestore = parser.isSet(restore);
    const QString file = bFile ? files.front() : QString();
    const std::string dir = parser.value(wbdir).toStdString();
    if (bRestore && bFile)
        return CliError(kName, "--restore takes no FILE; see kestrova-cli install --help");
    if (!bFile && !bRestore)
        return CliError(kName, "no FILE given; see kestrova-cli install --help");
    if (!bDir)
        return CliError(kName, "no --wbdir DIR given; see kestrova-cli install --help");
    if (bRestore)
        return RunRestore(dir);

    CKestrovaDoc doc;
    std::string strError;
    if (!OpenGunsight(doc, file, strError))
        return CliError(kName, strError);

    // Nothing is touched unless the folder is there: an empty name would mean the root.
    const QString strDir = PathFromArg(dir);
    if (!UsableWBDir(strDir, dir))
        return kExitFindings;
    const CWBInstallResult result = InstallWBDefaults(strDir, [&doc](const QString& strPath, QString& strReason) {
        CSaveFailure failure = CSaveFailure::none;
        QString strSystem;
        if (WriteGunsightFile(doc, strPath, strReason, &failure, &strSystem))
            return true;
        strReason = WriteFailureWords(failure, strSystem);
        return false;
    });
    if (result.Succeeded())
        return kExitOk;
    // Each default named: what was written, what was not and why.
    if (!result.m_strBackupFailed.isEmpty())
        CliError(kName, "cannot make the backup " + result.m_strBackupFailed.toStdString() + ": " +
                            result.m_strBackupReason.toStdString());
    for (const QString& strPath : result.m_writtenFiles)
        CliError(kName, "written: " + strPath.toStdString());
    for (qsizetype i = 0; i < result.m_failedFiles.size(); ++i) {
        const std::string path = result.m_failedFiles[i].toStdString();
        CliError(kName, result.m_reasons[i].isEmpty()
                            ? path + " was left as it was"
                            : "cannot write " + path + ": " + result.m_reasons[i].toStdString());
    }
    return kExitFindings;
}
}  // namespace

extern const CCliCommand g_installCommand = {
    "install",
    "install a .gst file as the Warbirds default gunsight",
    "Usage: kestrova-cli install FILE --wbdir DIR\n"
    "       kestrova-cli install --restore --wbdir DIR\n"
    "\n"
    "Installs FILE's gunsight as the Warbirds default, as the editor's Save As WB Default does:\n"
    "in the Warbirds folder DIR, the current defgst3.gst and defgst1.gst become the new backups\n"
    "defgst3_bak.gst and defgst1_bak.gst, and the gunsight replaces defgst3.gst and defgst1.gst.\n"
    "One generation of backups is kept: a second install replaces the backups of the first. A\n"
    "backup is replaced only by the default that takes its place, and a default that is a link\n"
    "becomes the backup as the link itself. When a backup cannot be made, no default is touched.\n"
    "The game always finds its default files, the old ones or the new.\n"
    "\n"
    "With --restore, as the editor's Restore WB Default: the backups become the defaults again\n"
    "and the defaults the backups, so a second restore swaps them back. A default without a\n"
    "backup is left as it is.\n"
    "\n"
    "Exit status: 0 when both files were written; 1 when DIR does not exist, a backup could not be\n"
    "made or a file could not be written or restored (each file is named, written or not, with\n"
    "the reason);\n"
    "2 for bad usage or a FILE that cannot be read.\n",
    RunInstall,
};
