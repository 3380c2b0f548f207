// The start-up floor: a minimal Qt Widgets program showing an empty main window, ended at its
// first paint. With --menu the window also has a menu bar with one menu, which makes Qt load
// the system's fonts, as any window with text must.

#include "firstpaint.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <cstring>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    CFirstPaintExit exitAtFirstPaint(app);
    QMainWindow window;
    if (argc > 1 && std::strcmp(argv[1], "--menu") == 0)
        window.menuBar()->addMenu(QStringLiteral("&File"));
    window.show();
    return app.exec();
}
