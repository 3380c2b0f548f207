// kestrova-cli install FILE --wbdir DIR: FILE's gunsight as the game's two default files, with
// the editor's backup steps.

#include "cliargs.h"
#include "clicommand.h"
#include "cliutil.h"

#include "doc/docwrite.h"
#include "doc/gunsight/gstcheck.h"
#include "doc/gunsight/editor.h"
#include "warbirds/wbdir.h"
#include "warbirds/planesight.h"
#include "warbirds/wbinstall.h"

#include <string>

namespace {
// Put in front of this command's messages by CliError; it is the same word that g_installCommand
// registers at the end.
constexpr std::string_view kName = "install";

// Whether the folder can be used, saying why not: "does not exist", "is not a folder" or the
// system's own reason.
bool UsableWBDir(const QString& strDir, const std::string& dir)
{
    // An empty text means usable. Otherwise it is the second half of a sentence, so a missing
    // folder "wb" reads "the Warbirds folder 'wb' does not exist". The path is checked as strDir,
    // while the message shows dir as it was typed.
    const QString strProblem = WBDirProblem(strDir);
    if (strProblem.isEmpty())
        return true;
    CliError(kName, "the Warbirds folder '" + dir + "' " + strProblem.toStdString());
    return false;
}

// What the folder now holds, one line a file that changed, on standard output; then, after a
// failure, the reason and what was put back, on standard error.
int Report(const CWBInstallResult& result)
{
    // A path in m_notPutBack is left out of the "changed:" lines, because it gets its own message
    // below saying where its old contents are.
    std::string out;
    for (const QString& strPath : result.m_changed)
        if (!result.m_notPutBack.contains(strPath))
            out += "changed: " + strPath.toStdString() + "\n";
    // By this point the files are already changed, so an unwritable standard output alters only
    // the exit status and undoes nothing.
    if (result.Succeeded())
        return WriteStdout(out) ? kExitOk : CliError(kName, "cannot write standard output");
    // The write's result is dropped on purpose: the status is kExitFindings whether or not this
    // list gets out.
    if (!out.empty())
        (void)WriteStdout(out);
    // One closing full stop is cut from the reason, so "Access denied." is printed as "cannot
    // change FILE: Access denied". The status CliError returns is ignored here and below, since
    // the function ends on its own.
    CliError(
        kName,
        "cannot change " + result.m_strFailed.toStdString() + ": " +
            (result.m_strReason.endsWith(u'.') ? result.m_strReason.chopped(1) : result.m_strReason).toStdString());
    // The ".kestrova-old" ending is spelled out here rather than taken from the result, so it has
    // to stay the same as the name the install steps give the old file.
    for (const QString& strPath : result.m_notPutBack)
        CliError(kName, "not put back: " + strPath.toStdString() + " (its old contents are in " +
                            strPath.toStdString() + ".kestrova-old)");
    // Both lists must be empty: a file that was not put back is a change too, even when m_changed
    // has nothing in it.
    if (result.m_changed.isEmpty() && result.m_notPutBack.isEmpty())
        CliError(kName, "nothing was changed");
    return kExitFindings;
}

// The previous defaults, or the game's own, back as the defaults.
int RunRestore(const std::string& dir, CWBRestore what)
{
    // The caller has already settled that dir was given. UsableWBDir writes its own message, so a
    // refusal needs only the exit status here.
    const QString strDir = PathFromArg(dir);
    if (!UsableWBDir(strDir, dir))
        return kExitFindings;
    return Report(RestoreWBDefaults(strDir, what));
}

// The planes that have a sight of their own in the folder, one a line with its resolutions.
int RunListPlanes(const std::string& dir)
{
    const QString strDir = PathFromArg(dir);
    if (!UsableWBDir(strDir, dir))
        return kExitFindings;
    std::string out;
    for (const CPlaneSight& plane : PlanesWithSights(strDir)) {
        out += plane.m_strPlane.toStdString();
        // m_nResolutions is a set of bits, tested one at a time, 640 first. With both bits set,
        // p38 gives "p38 640:p381.gst 1024:p383.gst"; with only the second, "p38 1024:p383.gst".
        for (EPlaneResolution resolution : {res640, res1024})
            if (plane.m_nResolutions & resolution)
                out += (resolution == res640 ? " 640:" : " 1024:") +
                       PlaneSightFile(plane.m_strPlane, resolution).toStdString();
        out += "\n";
    }
    // The lines are gathered first and written in one go, so a failing output gives one message
    // and not one a plane.
    return WriteStdout(out) ? kExitOk : CliError(kName, "cannot write standard output");
}

// Usage is settled first, from the arguments alone; then FILE is read and checked, then the
// folder, and only then is anything written. Listing, removing and restoring each return on the
// way, so what reaches the end is an install, for one plane or as the defaults.
int RunInstall(const std::vector<std::string>& args)
{
    QCommandLineParser parser;
    const QCommandLineOption wbdir(QStringLiteral("wbdir"), {}, QStringLiteral("DIR"));
    const QCommandLineOption restore(QStringLiteral("restore"));
    const QCommandLineOption restoreOriginals(QStringLiteral("restore-originals"));
    const QCommandLineOption plane(QStringLiteral("plane"), {}, QStringLiteral("NAME"));
    const QCommandLineOption resolution(QStringLiteral("resolution"), {}, QStringLiteral("640|1024"));
    const QCommandLineOption remove(QStringLiteral("remove"));
    const QCommandLineOption planes(QStringLiteral("planes"));
    // No help option is registered, because main answers --help and -h itself before it calls this
    // function.
    parser.addOptions({wbdir, restore, restoreOriginals, plane, resolution, remove, planes});
    QString strArg;
    // Both refusals return from inside the switch, so the code after it runs only with arguments
    // that parsed.
    switch (ParseCliArgs(parser, CliArgList(args), strArg)) {
    case CArgRefusal::none: break;
    case CArgRefusal::unknownOption:
        return CliError(kName, "unknown option '" + strArg.toStdString() + "'; see kestrova-cli install --help");
    case CArgRefusal::missingValue: {
        // The option is told by a part of its name. "planes" contains "plane" as well, but it
        // takes no value and so cannot lack one; what is left after the first two tests is
        // --wbdir.
        const char* pszWhat = strArg.contains(u"plane")        ? "a NAME"
                              : strArg.contains(u"resolution") ? "640 or 1024"
                                                               : "a DIR";
        return CliError(kName, strArg.toStdString() + " needs " + pszWhat + "; see kestrova-cli install --help");
    }
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return CliError(kName, "unexpected argument '" + files.at(1).toStdString() + "'");
    // bDir says that the option was given, not that it has a value: an empty DIR passes here and
    // is left to UsableWBDir.
    const bool bFile = !files.isEmpty(), bDir = parser.isSet(wbdir);
    const bool bRestore = parser.isSet(restore), bOriginals = parser.isSet(restoreOriginals);
    const QString file = bFile ? files.front() : QString();
    const std::string dir = parser.value(wbdir).toStdString();
    const bool bPlane = parser.isSet(plane), bRemove = parser.isSet(remove), bPlanes = parser.isSet(planes);
    const QString strPlane = parser.value(plane);
    // Without --resolution both bits are set. With it the set starts empty and each value adds its
    // bit, so "--resolution 640 --resolution 1024" is both again, and the same value twice does no
    // harm.
    unsigned nResolutions = parser.isSet(resolution) ? 0u : unsigned(resBoth);
    for (const QString& strResolution : parser.values(resolution)) {
        if (strResolution == u"640")
            nResolutions |= res640;
        else if (strResolution == u"1024")
            nResolutions |= res1024;
        else
            return CliError(kName, "--resolution is 640 or 1024, not '" + strResolution.toStdString() + "'");
    }
    // After this check a plane option and a restore cannot both be set, so the order of the
    // branches below does not decide between them.
    if ((bPlane || bRemove || bPlanes || parser.isSet(resolution)) && (bRestore || bOriginals))
        return CliError(kName, "the plane options do not go with --restore; see kestrova-cli install --help");
    if (bPlanes) {
        if (bFile || bPlane || bRemove)
            return CliError(kName, "--planes takes no FILE, --plane or --remove; see kestrova-cli install --help");
        if (!bDir)
            return CliError(kName, "no --wbdir DIR given; see kestrova-cli install --help");
        return RunListPlanes(dir);
    }
    // Without this, a --resolution would be silently ignored, as InstallWBDefaults takes no
    // resolutions.
    if ((bRemove || parser.isSet(resolution)) && !bPlane)
        return CliError(kName, "--remove and --resolution need --plane NAME; see kestrova-cli install --help");
    if (bPlane) {
        // The name becomes part of file names, so it is checked before either removing or
        // installing uses it.
        if (const CResult<> usable = IsPlaneNameUsable(strPlane); !usable)
            return CliError(kName, "--plane " + strPlane.toStdString() + ": " + usable.Failure().MessageBytes());
        if (bRemove && bFile)
            return CliError(kName, "--remove takes no FILE; see kestrova-cli install --help");
        // Removing ends inside this block. If bPlane is still set further down, it means an
        // install, which needs a FILE like the plain one.
        if (bRemove) {
            if (!bDir)
                return CliError(kName, "no --wbdir DIR given; see kestrova-cli install --help");
            const QString strDir = PathFromArg(dir);
            if (!UsableWBDir(strDir, dir))
                return kExitFindings;
            // nResolutions limits what is taken away: "--remove --plane p38 --resolution 640"
            // passes only the 640 bit, and without --resolution both are passed.
            return Report(RemovePlaneSight(strDir, strPlane, nResolutions));
        }
    }
    // The choice made for RunRestore below relies on this: it looks at bOriginals alone, which
    // would win if both were set.
    if (bRestore && bOriginals)
        return CliError(kName, "--restore and --restore-originals exclude each other; see kestrova-cli install --help");
    if ((bRestore || bOriginals) && bFile)
        return CliError(kName, std::string(bRestore ? "--restore" : "--restore-originals") +
                                   " takes no FILE; see kestrova-cli install --help");
    // This covers the plane install too, since a --plane that was not a --remove comes through
    // here with both restore flags false.
    if (!bFile && !bRestore && !bOriginals)
        return CliError(kName, "no FILE given; see kestrova-cli install --help");
    if (!bDir)
        return CliError(kName, "no --wbdir DIR given; see kestrova-cli install --help");
    if (bRestore || bOriginals)
        return RunRestore(dir, bOriginals ? CWBRestore::originals : CWBRestore::previous);

    // Only a gunsight is installed: a file with problems would be installed as something else.
    const CResult<QByteArray> read = ReadWholeFile(file);
    if (!read)
        return CliError(kName, read.Failure().MessageBytes());
    // A reference into read, which lives until the function returns, so the views made over these
    // bytes stay valid.
    const QByteArray& data = read.Value();
    bool bGunsight = true;
    // The loop does not stop at the first problem, so the user sees them all. bGunsight also
    // serves to print the heading once: two problems give three lines. Findings of another
    // severity do not prevent the install.
    for (const CGstFinding& finding : CheckGstText(std::string_view(data.constData(), std::size_t(data.size()))))
        if (finding.m_severity == CGstFinding::problem) {
            if (bGunsight)
                CliError(kName, file.toStdString() + " does not read as a gunsight; nothing was installed:");
            bGunsight = false;
            CliError(kName, finding.m_strText);
        }
    // The folder has not been looked at yet, so a bad FILE ends with this status even when DIR is
    // unusable as well.
    if (!bGunsight)
        return kExitError;
    // The bytes just checked are the gunsight installed: the file is read once.
    CGunsightEditor doc;
    doc.ReadAsOpened(std::string_view(data.constData(), std::size_t(data.size())));

    // Nothing is touched unless the folder is there: an empty name would mean the root.
    const QString strDir = PathFromArg(dir);
    if (!UsableWBDir(strDir, dir))
        return kExitFindings;
    // The lambda holds doc by reference and may be called only while this function runs. It is
    // given the path for each file it is to write, and doc is not read again in between, so every
    // file comes from the same gunsight.
    const WBWriter write = [&doc](const QString& strPath) -> CResult<> {
        const CResult<> saved = SaveAsGunsightIs(strPath, doc.FormatGunsight());
        // The kind of failure is passed on unchanged; only the message is reworked, and Report
        // later prints it as the reason.
        if (!saved)
            return CFailure(saved.Failure().Kind(), AfxSentence(saved.Failure().Message()));
        return {};
    };
    // Only the plane install is given nResolutions; the defaults are installed without a choice of
    // resolution.
    if (bPlane)
        return Report(InstallPlaneSight(strDir, strPlane, nResolutions, write));
    return Report(InstallWBDefaults(strDir, write));
}
}  // namespace

// A const object at namespace scope is private to its file unless declared extern, hence the
// keyword on a definition. FindCommand in main.cpp compares the first field with the command
// typed, and RunInstall receives only the arguments after it.
extern const CCliCommand g_installCommand = {
    "install",
    "install a .gst file as the Warbirds default gunsight",
    "Usage: kestrova-cli install FILE --wbdir DIR\n"
    "       kestrova-cli install --restore --wbdir DIR\n"
    "       kestrova-cli install --restore-originals --wbdir DIR\n"
    "       kestrova-cli install FILE --plane NAME [--resolution 640|1024] --wbdir DIR\n"
    "       kestrova-cli install --remove --plane NAME [--resolution 640|1024] --wbdir DIR\n"
    "       kestrova-cli install --planes --wbdir DIR\n"
    "\n"
    "Installs FILE's gunsight as the Warbirds default, as the editor's Save As WB Default does:\n"
    "in the Warbirds folder DIR, the current defgst3.gst and defgst1.gst become the new backups\n"
    "defgst3_bak.gst and defgst1_bak.gst, and the gunsight replaces defgst3.gst and defgst1.gst.\n"
    "The first time a default is replaced, a copy of the game's own is kept as defgst3_orig.gst\n"
    "and defgst1_orig.gst (defgst3_orig.none where the game had none), never written again. A\n"
    "default that is a link becomes the backup as\n"
    "the link itself; where there was no default, defgst3_bak.none says so. A FILE that does not\n"
    "read as a gunsight (kestrova-cli check finds problems in it) is not installed.\n"
    "\n"
    "An install changes everything or nothing: what could fail is looked at first, and a step\n"
    "that fails all the same puts back what was changed. The game always finds its default\n"
    "files, the old ones or the new. Each file that changed is named on standard output.\n"
    "\n"
    "With --restore, as the editor's Restore WB Default: the defaults as they were before the\n"
    "last install (a default that was not there is taken away), and the defaults become the\n"
    "backups, so a second restore swaps them back. With --restore-originals, as Restore Game's\n"
    "WB Default: the game's own defaults, kept at the first install, and the current ones become\n"
    "the backups.\n"
    "\n"
    "With --plane, as the editor's Install for a Plane: FILE's gunsight as one plane's own\n"
    "sight, which the game looks for before the defaults: NAME is the plane's art-file name, a\n"
    "plain stem of letters and digits (defgst is refused), and the files are NAME1.gst for 640\n"
    "and NAME3.gst for 1024 (p381.gst and p383.gst for p38), both unless --resolution names one.\n"
    "The same steps and backups as for the defaults (p381_bak.gst, p381_orig.gst). The same\n"
    "drawing is written for each resolution, so it looks smaller at 1024. With --remove, the\n"
    "plane's files are taken away again, each kept as its backup, and the plane falls back to\n"
    "the default. --planes lists the planes that have a sight of their own in DIR, one a line,\n"
    "with their files.\n"
    "\n"
    "Exit status: 0 when every file was changed; 1 when DIR cannot be used or a file could not\n"
    "be changed (the reason, and what was put back, on standard error); 2 for bad usage or a\n"
    "FILE that cannot be read or does not read as a gunsight.\n",
    RunInstall,
};
