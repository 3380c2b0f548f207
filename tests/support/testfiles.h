#pragma once
// Whole-file reads and writes for tests that prepare and inspect real files.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// A path as the program keeps and shows it: with backslashes on Windows.
inline QString NativePath(const QString& strPath) { return QDir::toNativeSeparators(strPath); }

// The text of a file the program makes anew where the platform's line ends count: CR LF on
// Windows.
inline QByteArray NewFileText(QByteArray text)
{
#ifdef Q_OS_WIN
    text.replace("\n", "\r\n");
#endif
    return text;
}

// The file's bytes, or "<missing>" when it cannot be read, so a comparison names the problem.
inline QByteArray ReadAll(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Creates or empties the file and writes data; false when any of it could not be written.
inline bool WriteAll(const QString& strPath, const QByteArray& data)
{
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}
