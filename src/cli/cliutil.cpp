#include "cliutil.h"

#include "doc/kestrovadoc.h"

#include "framework/fileexception.h"

#include <QFile>
#include <cstdio>

int CliError(std::string_view command, std::string_view message)
{
    std::string text = "kestrova-cli";
    if (!command.empty())
        text += " " + std::string(command);
    text += ": " + std::string(message) + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    return kExitError;
}

QString PathFromArg(const std::string& arg) { return QFile::decodeName(QByteArray::fromStdString(arg)); }

bool OpenGunsight(CKestrovaDoc& doc, const std::string& path, std::string& strError)
{
    doc.DeleteContents();
    try {
        if (!doc.ReadGunsight(PathFromArg(path))) {
            strError = "cannot read " + path;
            return false;
        }
    } catch (const CFileException& e) {
        strError = e.GetErrorMessage().toStdString();
        return false;
    }
    doc.SetSelLine(doc.GetLineCount());
    doc.SetModifiedFlag(false);
    return true;
}

bool ReadWholeFile(const std::string& path, QByteArray& data, std::string& strError)
{
    QFile file(PathFromArg(path));
    if (!file.open(QIODevice::ReadOnly)) {
        strError = "cannot read " + path;
        return false;
    }
    data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        strError = "cannot read " + path + ": " + file.errorString().toStdString();
        return false;
    }
    return true;
}

bool WriteStdout(std::string_view data)
{
    if (!data.empty() && std::fwrite(data.data(), 1, data.size(), stdout) != data.size())
        return false;
    return std::fflush(stdout) == 0;
}
