// The editor's own start-up, as its main() runs it, ended at its first painted main window.

#include "firstpaint.h"

#include "app/kestrovaapp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    CFirstPaintExit exitAtFirstPaint(app);
    return theApp.Run();
}
