// kestrova-cli gallery [NAME -o OUT]: the gunsights installed with the program to start from.

#include "cliargs.h"
#include "clicommand.h"
#include "cliutil.h"

#include "doc/gallery.h"
#include "doc/gunsight/editor.h"
#include "framework/safesave.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace {
constexpr std::string_view kName = "gallery";

// Without a NAME it lists the entries, with one it copies that entry's file; the checks before the
// gallery is read make sure that NAME and -o come together or not at all.
int RunGallery(const std::vector<std::string>& args)
{
    QCommandLineParser parser;
    // The value name in the third argument is what makes the option take a value, and so what
    // makes missingValue possible here.
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")}, {},
                                    QStringLiteral("OUT"));
    const QCommandLineOption folder(QStringLiteral("folder"), {}, QStringLiteral("DIR"));
    parser.addOptions({output, folder});
    QString strArg;
    switch (ParseCliArgs(parser, CliArgList(args), strArg)) {
    case CArgRefusal::none: break;
    case CArgRefusal::unknownOption:
        return CliError(kName, "unknown option '" + strArg.toStdString() + "'; see kestrova-cli gallery --help");
    case CArgRefusal::missingValue:
        return CliError(kName, strArg.toStdString() + " needs a value; see kestrova-cli gallery --help");
    }
    const QStringList names = parser.positionalArguments();
    if (names.size() > 1)
        return CliError(kName, "unexpected argument '" + names.at(1).toStdString() + "'");
    if (names.isEmpty() && parser.isSet(output))
        return CliError(kName, "-o needs a NAME; see kestrova-cli gallery --help");
    if (!names.isEmpty() && !parser.isSet(output))
        return CliError(kName, "no -o OUT given; see kestrova-cli gallery --help");

    // The program's folder, where the gallery is looked for, is known to an application object.
    std::unique_ptr<QCoreApplication> pApp;
    if (!QCoreApplication::instance()) {
        // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so
        // both are static and outlast pApp.
        static int argc = 1;
        static char arg0[] = "kestrova-cli";
        static char* argv[] = {arg0, nullptr};
        pApp = std::make_unique<QCoreApplication>(argc, argv);
    }
    const QString strFolder = parser.isSet(folder) ? PathFromArg(parser.value(folder).toStdString()) : QString();
    // A missing installed gallery is an error only when no folder was given either; with --folder
    // DIR the command goes on with the files of DIR.
    if (ShippedGalleryFolder().isEmpty() && strFolder.isEmpty())
        return CliError(kName, "no gallery is installed beside kestrova-cli");
    const std::vector<CGalleryEntry> entries = ReadGallery(strFolder);

    if (names.isEmpty()) {
        // Measured in UTF-8 bytes, the same unit as name.size() below, so the padding count cannot
        // drop below zero.
        std::size_t nWidth = 0;
        for (const CGalleryEntry& entry : entries)
            nWidth = std::max(nWidth, std::size_t(entry.m_strName.toUtf8().size()));
        // Collected first and written at the end, so an entry that cannot be read stops the
        // command before any part of the list is printed.
        std::string out;
        for (const CGalleryEntry& entry : entries) {
            // A new document for each entry, so nothing from the one before can enter the counts.
            CGunsightEditor doc;
            if (const CResult<> read = ReadGalleryEntry(doc, entry); !read)
                return CliError(kName, read.Failure().MessageBytes());
            const std::string name = entry.m_strName.toStdString();
            // Two ints of at most 11 characters, a space and the terminator need 24 bytes. With 12
            // segments and 3 circles the text is "   12   3".
            char counts[32];
            std::snprintf(counts, sizeof counts, "%5d %3d", doc.GetLineCount(), doc.GetCircleCount());
            out += name + std::string(nWidth - name.size(), ' ') + counts + "  " + entry.m_strTitle.toStdString() +
                   "\n";
        }
        if (!WriteStdout(out))
            return CliError(kName, "cannot write standard output");
        return kExitOk;
    }

    const QString strName = names.front();
    // The name must match exactly, case included; if two entries share a name, the first in the
    // order of ReadGallery is taken.
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&strName](const CGalleryEntry& entry) { return entry.m_strName == strName; });
    if (it == entries.end())
        return CliError(kName,
                        "no entry '" + strName.toStdString() + "' in the gallery; kestrova-cli gallery lists them");
    // The entry's file as it is in the gallery, byte for byte.
    const CResult<QByteArray> read = ReadWholeFile(it->m_strPath);
    if (!read)
        return CliError(kName, read.Failure().MessageBytes());
    // The bytes go out without passing through a document, so the copy does not depend on how the
    // editor would read or format them.
    const QByteArray& data = read.Value();
    const QString strOut = parser.value(output);
    CSafeSave file(strOut);
    // A failed save is reported with the name given to -o, and the status is then 2 although the
    // entry itself was found and read.
    if (const CResult<> saved = file.Save(data); !saved)
        return CliError(kName, "cannot write " + strOut.toStdString() + ": " + saved.Failure().MessageBytes());
    return kExitOk;
}
}  // namespace

extern const CCliCommand g_galleryCommand = {
    "gallery",
    "list the gallery of ready-made gunsights, or write one out",
    "Usage: kestrova-cli gallery [--folder DIR]\n"
    "       kestrova-cli gallery NAME -o OUT [--folder DIR]\n"
    "\n"
    "Without NAME, lists the gunsights of the gallery installed with Kestrova, one a line: the\n"
    "entry's name, its segments, its circles and its title. With NAME, copies that entry's\n"
    "file to OUT.\n"
    "\n"
    "  -o, --output OUT   the .gst file to write\n"
    "  --folder DIR       the .gst files of DIR too, after the gallery's own, as the editor's\n"
    "                     Gallery Folder option adds them\n"
    "\n"
    "Exit status: 0 on success; 2 for bad usage, a NAME the gallery does not have, no gallery\n"
    "installed, or a file that cannot be read or written.\n",
    RunGallery,
};
