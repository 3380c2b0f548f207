#pragma once
// `kestrova-cli render`: reads a gunsight as the editor's Open does and writes the drawing
// rectangle as a PNG, painted by the view's own renderer at the rectangle's size.

#include <QStringList>

class QTextStream;

// One line for `kestrova-cli --help`, and the whole text of `kestrova-cli render --help`.
extern const char kRenderCommandSummary[];
extern const char kRenderCommandHelp[];

// Runs with the arguments after "render"; 0 on success, 2 on bad options or a file that cannot
// be read or written. Needs a QGuiApplication for the dialog font; makes an offscreen one when
// the process has no application object yet.
int RunRenderCommand(const QStringList& args, QTextStream& out, QTextStream& err);
