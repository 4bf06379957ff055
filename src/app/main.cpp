#include "app/Application.h"
#include "app/ProgramSetup.h"
#include "platform/ProgramVersion.h"

#include <QApplication>
#include <QTranslator>

#include <cstring>

int main(int argc, char *argv[])
{
    // Answered before the application exists, so a script or a package check needs no display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0)
        return norva::printVersion(QStringLiteral("norvafilemanager"));
    QApplication app(argc, argv);
    QTranslator translator;
    norva::SetUpApplication(app, translator);

    norva::Application norvaApp;
    norvaApp.start(QApplication::arguments().mid(1).join(u' '));
    return QApplication::exec();
}
