/*
 * Gives the subcommands one way to report failures and to move whole files in and out. Each file
 * helper passes on the kind of the failure it got and rewords only the message, so a command can
 * print it as it stands. WriteGunsightTo formats the document and goes through SaveAsGunsightIs,
 * adding the path to its words.
 */
#include "cliutil.h"

#include "cli/cliargs.h"

#include "doc/docread.h"
#include "doc/gunsight/editor.h"

#include "framework/fileio.h"

#include <QFile>
#include <cstdio>

int CliError(std::string_view command, std::string_view message)
{
    const std::string text = CliMessage(command, message);
    std::fwrite(text.data(), 1, text.size(), stderr);
    return kExitError;
}

QString PathFromArg(const std::string& arg) { return QFile::decodeName(QByteArray::fromStdString(arg)); }

std::string CannotRead(const QString& strPath, const QString& strReason)
{
    return "cannot read " + strPath.toStdString() +
           (strReason.isEmpty() ? std::string() : ": " + strReason.toStdString());
}

CResult<> SaveAsGunsightIs(const QString& strPath, const QByteArray& data)
{
    // The same kGunsightSave setting has to serve every gunsight save, or the tool's files would
    // be written differently from one another.
    CSafeSave file(strPath, kGunsightSave);
    if (const CResult<> saved = file.Save(data); !saved)
        return CFailure(saved.Failure().Kind(), WriteFailureWords(saved.Failure().Kind(), file.ErrorString()));
    return {};
}

CResult<> WriteGunsightTo(const CGunsightEditor& doc, const QString& strPath)
{
    const CResult<> saved = SaveAsGunsightIs(strPath, doc.FormatGunsight());
    if (!saved)
        return CFailure(saved.Failure().Kind(),
                        "cannot write " + strPath.toStdString() + ": " + saved.Failure().MessageBytes());
    return {};
}

CResult<QByteArray> ReadWholeFile(const QString& strPath)
{
    QFile file;
    if (const CResult<> opened = OpenRegularFile(file, strPath); !opened)
        return CFailure(opened.Failure().Kind(), CannotRead(strPath, opened.Failure().Message()));
    CResult<QByteArray> read = ReadOpenedFile(file);
    if (!read)
        return CFailure(read.Failure().Kind(), CannotRead(strPath, read.Failure().Message()));
    return read;
}

bool WriteStdout(std::string_view data)
{
    if (!data.empty() && std::fwrite(data.data(), 1, data.size(), stdout) != data.size())
        return false;
    // Standard output is buffered, so a full disk may show only at the flush; without this check a
    // command could report success for lost output.
    return std::fflush(stdout) == 0;
}
