/*
 * Turns the arguments of the render command into a picture file of the drawing area. ParseRequest
 * checks the arguments and fills a CRenderRequest, without opening a file. RunRenderCommand then
 * makes sure there is a GUI application and that the resources are loaded, reads the gunsight into
 * a document, applies the selection and hands everything to WriteExport. That order matters: the
 * application must exist before the drawing area is measured, and the document must be read before
 * a segment is selected. Failures are reported through Fail, whose result is the exit status.
 */
#include "cli/rendercommand.h"
#include "cli/cliargs.h"
#include "cli/exitcodes.h"

#include "view/formlayout.h"
#include "render/exportpicture.h"
#include "render/gunsightrenderer.h"

#include "doc/docread.h"
#include "doc/docwrite.h"
#include "doc/gunsight/editor.h"
#include "framework/widgets/resources.h"
#include "res/kestrovares.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <climits>
#include <memory>
#include <optional>

const char kRenderCommandSummary[] = "write the drawing area as the editor paints it, as a PNG or an SVG";

// The ranges and names here are typed by hand, while the parser takes them from the tables and
// limits below, so a change there needs the same change in this text.
const char kRenderCommandHelp[] =
    "Usage: kestrova-cli render FILE -o OUT.png [OPTIONS]\n"
    "       kestrova-cli render FILE -o OUT.svg [OPTIONS]\n"
    "\n"
    "Reads FILE as the editor's Open does and writes the drawing area as the editor paints it,\n"
    "at the area's size in the form's own font, 147 x 154 pixels on every system.\n"
    "\n"
    "Options:\n"
    "  -o, --output OUT.png     the picture to write (required); a name ending in .svg writes\n"
    "                           an SVG drawing instead: the segments cut to the picture in\n"
    "                           a few paths, the background (the reflector glass as a\n"
    "                           picture) and the grid\n"
    "  --zoom 1-5               zoom factor: 1 is 100 %, 5 is 500 % (default 1)\n"
    "  --pan PX,PY              pan offsets in pixels; positive moves the drawing left and up\n"
    "                           (default 0,0)\n"
    "  --background white|black|warbirds\n"
    "                           background (default warbirds, the reflector glass)\n"
    "  --grid none|coarse|normal|fine|ultrafine\n"
    "                           grid lines (default none)\n"
    "  --country purple|red|green|gold\n"
    "                           colour of segments and circles (default purple)\n"
    "  --select I               highlight segment I, counted from 0 (default: none)\n"
    "  --scale K                enlarge K times, 1 to 16, each pixel a K x K block (default 1)\n"
    "  -h, --help               show this text\n"
    "\n"
    "Exit status: 0 when the picture was written, 2 for bad options or a file that cannot be\n"
    "read or written.\n";

namespace {

constexpr int kMaxScale = kMaxExportScale;

// Pairs a word of the command line with the resource ID it stands for. FindChoice and ChoiceList
// read the same tables, so a new entry is both accepted and named in the error message.
struct CChoice {
    const char* m_pszName;
    unsigned m_nID;
};

constexpr CChoice kBackgrounds[] = {
    {"white", ID_BACKGROUND_WHITE}, {"black", ID_BACKGROUND_BLACK}, {"warbirds", ID_BACKGROUND_WARBIRDS}};
constexpr CChoice kGrids[] = {{"none", ID_GRID_NONE},
                              {"coarse", ID_GRID_COARSE},
                              {"normal", ID_GRID_NORMAL},
                              {"fine", ID_GRID_FINE},
                              {"ultrafine", ID_GRID_ULTRAFINE}};
constexpr CChoice kCountries[] = {
    {"purple", ID_COUNTRY_PURPLE}, {"red", ID_COUNTRY_RED}, {"green", ID_COUNTRY_GREEN}, {"gold", ID_COUNTRY_GOLD}};

// The whole word must match, in upper or lower case: "WHITE" gives ID_BACKGROUND_WHITE, "whi"
// gives nothing. N is deduced from the table, so no length has to be kept in step.
template <std::size_t N>
std::optional<unsigned> FindChoice(const CChoice (&choices)[N], const QString& strValue)
{
    for (const CChoice& choice : choices)
        if (strValue.compare(QLatin1String(choice.m_pszName), Qt::CaseInsensitive) == 0)
            return choice.m_nID;
    return std::nullopt;
}

// Joins the names in table order for an error message: kBackgrounds gives "white|black|warbirds".
template <std::size_t N>
QString ChoiceList(const CChoice (&choices)[N])
{
    QStringList names;
    for (const CChoice& choice : choices)
        names << QLatin1String(choice.m_pszName);
    return names.join(u'|');
}

// A whole number from nMin to nMax, blanks around it allowed.
std::optional<int> ParseInt(const QString& strValue, int nMin, int nMax)
{
    // Text that is no number and a number out of range end alike, in an empty result. With limits
    // 1 and 5, " 3 " gives 3, while "6" and "x" give nothing.
    const CResult<int> n = ParseWholeInt(strValue.trimmed().toStdString());
    if (!n || n.Value() < nMin || n.Value() > nMax)
        return std::nullopt;
    return n.Value();
}

int Fail(QTextStream& err, const QString& strMessage) { return CliError(err, "render", strMessage.toStdString()); }

// What the command line asked for. The display options keep the defaults of CDisplayOptions unless
// an option replaces them, and an empty m_nSelect means that --select was not given, which differs
// from segment 0.
struct CRenderRequest {
    QString m_strInput;
    QString m_strOutput;
    CDisplayOptions m_options;
    std::optional<int> m_nSelect;
    int m_nScale = 1;
};

// Fills request from the arguments; an empty result means success, otherwise the message.
QString ParseRequest(const QStringList& args, CRenderRequest& request, bool& bHelp)
{
    QCommandLineParser parser;
    // The long name stands last in the list, because the check for repeated options takes the last
    // name for its message.
    const QCommandLineOption output(QStringList{"o", "output"}, {}, "OUT.png");
    const QCommandLineOption zoom("zoom", {}, "Z");
    const QCommandLineOption pan("pan", {}, "PX,PY");
    const QCommandLineOption background("background", {}, "NAME");
    const QCommandLineOption grid("grid", {}, "NAME");
    const QCommandLineOption country("country", {}, "NAME");
    const QCommandLineOption select("select", {}, "I");
    const QCommandLineOption scale("scale", {}, "K");
    const QCommandLineOption help(QStringList{"h", "help"});
    parser.addOptions({output, zoom, pan, background, grid, country, select, scale, help});

    if (QString strArg; ParseCliArgs(parser, args, strArg) != CArgRefusal::none)
        return parser.errorText();
    // Help is answered before anything is required, so it works without FILE or -o. The result is
    // empty as for success, and bHelp tells the caller that request was not filled.
    if (parser.isSet(help)) {
        bHelp = true;
        return {};
    }
    // The parser itself accepts repeats, so they are refused here: "-o a.png -o b.png" gives
    // "--output given more than once".
    for (const QCommandLineOption* pOption : {&output, &zoom, &pan, &background, &grid, &country, &select, &scale})
        if (parser.values(*pOption).size() > 1)
            return QStringLiteral("--%1 given more than once").arg(pOption->names().constLast());

    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        return QStringLiteral("no FILE given; see kestrova-cli render --help");
    if (files.size() > 1)
        return QStringLiteral("one FILE only, got '%1' too").arg(files.at(1));
    request.m_strInput = files.front();
    // An empty name, as in -o "", is refused like a missing one.
    if (!parser.isSet(output) || parser.value(output).isEmpty())
        return QStringLiteral("-o OUT.png is required");
    request.m_strOutput = parser.value(output);

    CDisplayOptions& options = request.m_options;
    if (parser.isSet(zoom)) {
        auto n = ParseInt(parser.value(zoom), 1, 5);
        if (!n)
            return QStringLiteral("--zoom takes 1 to 5, not '%1'").arg(parser.value(zoom));
        options.m_nZoom = *n;
    }
    if (parser.isSet(pan)) {
        // "10,-5" splits into two parts and gives 10 and -5. "10" or "1,2,3" has the wrong number
        // of parts, so px and py stay empty and the test below refuses it. Blanks around each
        // number are allowed.
        const QStringList parts = parser.value(pan).split(u',');
        std::optional<int> px, py;
        if (parts.size() == 2) {
            px = ParseInt(parts[0], INT_MIN, INT_MAX);
            py = ParseInt(parts[1], INT_MIN, INT_MAX);
        }
        if (!px || !py)
            return QStringLiteral("--pan takes PX,PY, two whole numbers, not '%1'").arg(parser.value(pan));
        options.m_nPanX = *px;
        options.m_nPanY = *py;
    }
    if (parser.isSet(background)) {
        auto n = FindChoice(kBackgrounds, parser.value(background));
        if (!n)
            return QStringLiteral("--background takes %1, not '%2'")
                .arg(ChoiceList(kBackgrounds), parser.value(background));
        // The ID and the colour are two views of one choice and are set together; setting only one
        // would leave the other at its default.
        options.m_nBackground = *n;
        options.m_crBackground = BackgroundColor(*n);
    }
    if (parser.isSet(grid)) {
        auto n = FindChoice(kGrids, parser.value(grid));
        if (!n)
            return QStringLiteral("--grid takes %1, not '%2'").arg(ChoiceList(kGrids), parser.value(grid));
        options.m_nGrid = *n;
    }
    if (parser.isSet(country)) {
        auto n = FindChoice(kCountries, parser.value(country));
        if (!n)
            return QStringLiteral("--country takes %1, not '%2'").arg(ChoiceList(kCountries), parser.value(country));
        // Unlike the background, the country is kept only as its line colour, not as an ID.
        options.m_crLine = CountryColor(*n);
    }
    if (parser.isSet(select)) {
        // The file has not been read yet, so the number of segments is unknown and every int is
        // accepted here.
        auto n = ParseInt(parser.value(select), INT_MIN, INT_MAX);
        if (!n)
            return QStringLiteral("--select takes a segment number, not '%1'").arg(parser.value(select));
        request.m_nSelect = *n;
    }
    if (parser.isSet(scale)) {
        auto n = ParseInt(parser.value(scale), 1, kMaxScale);
        // The limit is put in first and the user's text last, so a "%1" typed by the user is not
        // taken for a place to fill.
        if (!n)
            return QStringLiteral("--scale takes 1 to %1, not '%2'").arg(kMaxScale).arg(parser.value(scale));
        request.m_nScale = *n;
    }
    return {};
}

}  // namespace

int RunRenderCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    CRenderRequest request;
    bool bHelp = false;
    // An error is told by a non-empty text. Help also comes back with an empty one, so bHelp has
    // to be looked at before request is used.
    if (QString strError = ParseRequest(args, request, bHelp); !strError.isEmpty())
        return Fail(err, strError);
    if (bHelp) {
        out << kRenderCommandHelp;
        // The stream buffers its text; flushing hands it on before the function returns, whatever
        // the caller does with the stream.
        out.flush();
        return kExitOk;
    }

    // The drawing area's size follows from the dialog font, which needs a GUI application.
    std::unique_ptr<QGuiApplication> pApp;
    // An application that already exists is used as it is. One made here is owned by pApp, which
    // is declared before the document and the picture and so is destroyed after them.
    if (!QCoreApplication::instance()) {
#ifdef Q_OS_WIN
        // Windows' own platform is always there and gives the dialog font the editor uses.
        static int argc = 3;
        // QGuiApplication keeps referring to argc and argv for as long as it lives, so they are
        // static and not temporaries. They are writable arrays because Qt takes out the arguments
        // it has used.
        static char arg0[] = "kestrova-cli", arg1[] = "-platform", arg2[] = "windows";
        static char* argv[] = {arg0, arg1, arg2, nullptr};
#else
        // The offscreen platform needs no display, so the command also runs in a script without a
        // desktop session.
        static int argc = 3;
        static char arg0[] = "kestrova-cli", arg1[] = "-platform", arg2[] = "offscreen";
        static char* argv[] = {arg0, arg1, arg2, nullptr};
#endif
        pApp = std::make_unique<QGuiApplication>(argc, argv);
    } else if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Qt allows one application object in a process, so a GUI one cannot be added beside a
        // plain QCoreApplication.
        return Fail(err, QStringLiteral("needs a GUI application object for the dialog font"));
    }

    // Loaded only if no resources are set, so a process that already has them keeps its own.
    if (!AfxGetResources())
        InitKestrovaResources();

    CGunsightEditor doc;
    // A file that cannot be read ends the command here, before the output is touched.
    if (const CResult<> read = ReadGunsightAsOpen(doc, request.m_strInput); !read)
        return Fail(err, read.Failure().Message());
    // The selection belongs to the document just read, so it can only be set now.
    if (request.m_nSelect)
        doc.SetSelLine(*request.m_nSelect);

    // A PNG picture, or an SVG drawing for a name ending in .svg, as File > Export Picture writes it.
    const CExportRequest exportRequest{request.m_options, request.m_nScale};
    // The reflector glass is decoded only for the background that shows it.
    const QImage picture = request.m_options.m_nBackground == ID_BACKGROUND_WARBIRDS ? LoadWarbirdsPicture() : QImage();
    // The drawing area in the template's own font: the same picture whatever fonts the system has.
    CSafeSave file(request.m_strOutput, kGunsightSave);
    // file is declared outside the condition because its ErrorString is still needed for the
    // message after the write has failed. Both texts go into one arg call, which fills the places
    // in a single pass, so a "%2" in the output path stays as it is.
    if (const CResult<> written = WriteExport(file, request.m_strOutput, doc, FormDrawRectInTemplateFont(),
                                              exportRequest, picture);
        !written)
        return Fail(err,
                    QStringLiteral("cannot write %1: %2")
                        .arg(request.m_strOutput, WriteFailureWords(written.Failure().Kind(), file.ErrorString())));
    return kExitOk;
}
