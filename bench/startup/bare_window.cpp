// An empty Qt Widgets window and nothing else: the least any window of this toolkit takes to show on the
// same display, the limit bench/startup.sh measures the program's start-up against.
#include "ReadyReport.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(400, 300);
    window.show();
    norva::bench::reportReadyAndQuit();
    return QApplication::exec();
}
