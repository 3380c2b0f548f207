#pragma once
// How every subcommand of kestrova-cli reads its arguments: Qt's command-line parser, with
// options written with one dash or two ("-o", "--output", "-zoom"), "--name VALUE" or
// "--name=VALUE", and "-" taken as a file name.

#include "base/result.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <string>
#include <string_view>
#include <vector>

// A Windows switch as the option it stands for: "/wbdir" is "--wbdir", "/o=x.png" is "--o=x.png"
// and "/?" is "--help". Anything else, a path such as "/tmp/x.gst" among them, comes back as it
// is. kestrova-cli applies it on Windows only, where a "/" cannot begin a file's full name.
QString OptionFromSwitch(const QString& strArg);

// The arguments after the command's name as Qt strings, decoded as file names are.
QStringList CliArgList(const std::vector<std::string>& args);

// Why ParseCliArgs refused the arguments.
enum class CArgRefusal {
    none,
    unknownOption,  // an option the command does not take, or a value after one that takes none
    missingValue,  // an option that takes a value came last, without one
};

// Parses args (without the command's name) with the options already added to parser. On a
// refusal, strArg is the argument as it was given ("--force", "--strict=1", "--wbdir") and
// parser.errorText() has Qt's own sentence.
CArgRefusal ParseCliArgs(QCommandLineParser& parser, const QStringList& args, QString& strArg);

// A whole number as every command takes one: an optional sign and decimal digits, nothing else,
// within the range of int. Anything else ("", "+", "1.5", "0x10", "++1", "+-1") fails with
// "'WORD' is not a whole number in the int range".
CResult<int> ParseWholeInt(std::string_view word);

// "kestrova-cli COMMAND: message" and a line end, the one form of every command's failure; the
// command may be empty.
std::string CliMessage(std::string_view command, std::string_view message);
// CliMessage written to err; returns kExitError.
int CliError(QTextStream& err, std::string_view command, std::string_view message);
