#include "cli/cliargs.h"

#include <QFile>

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
    // The parser takes the program's name first.
    if (parser.parse(QStringList{QStringLiteral("kestrova-cli")} + args))
        return CArgRefusal::none;

    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        for (const QString& strGiven : args)
            if (IsOption(strGiven) && OptionName(strGiven) == unknown.constFirst()) {
                strArg = strGiven;
                return CArgRefusal::unknownOption;
            }
    }
    // The parser takes the next argument as the value whatever it is, so a value can only be
    // missing after the last one.
    const QString strLast = args.isEmpty() ? QString() : args.constLast();
    if (unknown.isEmpty() && IsOption(strLast) && !strLast.contains(u'=')) {
        strArg = strLast;
        return CArgRefusal::missingValue;
    }
    // A value after an option that takes none.
    strArg = strLast;
    for (const QString& strGiven : args)
        if (IsOption(strGiven) && strGiven.contains(u'=')) {
            strArg = strGiven;
            break;
        }
    return CArgRefusal::unknownOption;
}
