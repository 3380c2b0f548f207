#include "app/kestrovaapp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return theApp.Run();
}
