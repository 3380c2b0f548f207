#include "cli/cliargs.h"
#include "cli/exitcodes.h"

#include <QFile>
#include <charconv>

QString OptionFromSwitch(const QString& strArg)
{
    if (strArg == u"/?")
        return QStringLiteral("--help");
    if (strArg.size() < 2 || !strArg.startsWith(u'/') || !strArg[1].isLetter())
        return strArg;
    const qsizetype nEnd = strArg.indexOf(u'=');
    const QStringView name = QStringView(strArg).mid(1, nEnd < 0 ? -1 : nEnd - 1);
    for (const QChar c : name)
        if (!c.isLetterOrNumber() && c != u'-')
            return strArg;
    return QStringLiteral("--") + strArg.mid(1);
}

QStringList CliArgList(const std::vector<std::string>& args)
{
    QStringList list;
    list.reserve(qsizetype(args.size()));
    for (const std::string& arg : args)
        list << QFile::decodeName(QByteArray::fromStdString(arg));
    return list;
}

namespace {
// "--name=value" and "-name" give "name".
QString OptionName(const QString& strArg)
{
    QString strName = strArg.mid(strArg.startsWith(QLatin1String("--")) ? 2 : 1);
    return strName.left(strName.indexOf(u'='));
}

bool IsOption(const QString& strArg) { return strArg.size() > 1 && strArg.startsWith(u'-'); }
}  // namespace

CArgRefusal ParseCliArgs(QCommandLineParser& parser, const QStringList& args, QString& strArg)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The parser takes the program's name first, and on Windows "/name" as "--name"; what is
    // refused is named as it was given.
    QStringList options{QStringLiteral("kestrova-cli")};
    for (const QString& strGiven : args)
#ifdef Q_OS_WIN
        options << OptionFromSwitch(strGiven);
#else
        options << strGiven;
#endif
    if (parser.parse(options))
        return CArgRefusal::none;
    const auto IsOption = [&](qsizetype i) { return ::IsOption(options[i + 1]); };
    const auto OptionName = [&](qsizetype i) { return ::OptionName(options[i + 1]); };

    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        for (qsizetype i = 0; i < args.size(); ++i)
            if (IsOption(i) && OptionName(i) == unknown.constFirst()) {
                strArg = args[i];
                return CArgRefusal::unknownOption;
            }
    }
    // The parser takes the next argument as the value whatever it is, so a value can only be
    // missing after the last one.
    const qsizetype nLast = args.size() - 1;
    strArg = args.isEmpty() ? QString() : args.constLast();
    if (unknown.isEmpty() && nLast >= 0 && IsOption(nLast) && !options.constLast().contains(u'='))
        return CArgRefusal::missingValue;
    // A value after an option that takes none.
    for (qsizetype i = 0; i < args.size(); ++i)
        if (IsOption(i) && options[i + 1].contains(u'=')) {
            strArg = args[i];
            break;
        }
    return CArgRefusal::unknownOption;
}

CResult<int> ParseWholeInt(std::string_view word)
{
    const auto failure = [word] {
        std::string message(1, '\'');
        message.append(word).append("' is not a whole number in the int range");
        return CFailure(EFailure::badInput, message);
    };
    // std::from_chars takes a minus but no plus: a plus is taken off first, and no sign may follow.
    std::string_view digits = word;
    const bool bPlus = !digits.empty() && digits.front() == '+';
    if (bPlus)
        digits.remove_prefix(1);
    if (digits.empty() || (bPlus && (digits.front() == '+' || digits.front() == '-')))
        return failure();
    int nValue = 0;
    const auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), nValue);
    if (ec != std::errc() || p != digits.data() + digits.size())
        return failure();
    return nValue;
}

std::string CliMessage(std::string_view command, std::string_view message)
{
    std::string text = "kestrova-cli";
    if (!command.empty())
        text.append(" ").append(command);
    return text.append(": ").append(message).append("\n");
}

int CliError(QTextStream& err, std::string_view command, std::string_view message)
{
    err << QString::fromStdString(CliMessage(command, message));
    err.flush();
    return kExitError;
}
