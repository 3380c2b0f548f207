/*
 * Refuses to start when there is no desktop session, before QApplication is built, since that
 * aborts without a display.
 */
#include "app/desktopsession.h"
#include "app/kestrovaapp.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (const QString strNoDesktop = NoDesktopSessionMessage(argc, argv); !strNoDesktop.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(strNoDesktop));
        return 1;
    }
    QApplication app(argc, argv);
    return theApp.Run();
}
