// Runs the program's start-up exactly as main() does and reports when the login window stands filled with
// its notices (see ReadyReport.h).
#include "ReadyReport.h"

#include "app/Application.h"
#include "app/ProgramSetup.h"

#include <QApplication>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTranslator translator;
    norva::SetUpApplication(app, translator);

    norva::Application norvaApp;
    norvaApp.start(QString());
    norva::bench::reportReadyAndQuit();
    return QApplication::exec();
}
