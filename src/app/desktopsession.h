#pragma once
// Whether the editor has a window system to show itself on, judged before Qt starts: without
// one, Qt's platform plugin gives up with advice about reinstalling that helps nobody.

#include <QString>

// Empty when the editor can start: a display or a Wayland socket is named, or the user chose
// a platform (QT_QPA_PLATFORM, -platform). Otherwise the one line to print, which names
// kestrova-cli beside the program (argv[0]) as what works without a desktop.
QString NoDesktopSessionMessage(int argc, char* argv[]);
