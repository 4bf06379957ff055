#include "app/Application.h"
#include "app/KoreanUi.h"

#include <QApplication>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("NorvaFileManager"));
    QTranslator translator;
    norva::UseKoreanUi(app, translator);

    norva::Application norvaApp;
    norvaApp.start(QApplication::arguments().mid(1).join(u' '));
    return QApplication::exec();
}
