#pragma once
// Finding the desktop's text editor and the command line that starts it on a file: the default
// application for plain text, its desktop entry and that entry's Exec line, or a known editor.

#include <QString>
#include <QStringList>

// The Exec value of a desktop file's [Desktop Entry] group, with the value escapes undone;
// empty when the file cannot be read or has none.
QString DesktopExec(const QString& strDesktopFile);

// The program and arguments of an Exec line, the file given as one argument where a file or URL
// field code stands (appended when there is none). The line is split by its own quoting rules,
// never by a shell. Empty when the line cannot be used.
QStringList ExecCommand(const QString& strExec, const QString& strFile);

// What starts the desktop's text editor on strFile: its default for plain text, or a known
// editor; empty when there is none.
QStringList TextEditorCommand(const QString& strFile);

// What TextEditorCommand looks for, in its order, for a message that names them.
QStringList TextEditorsLookedFor();
