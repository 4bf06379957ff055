#include "app/Application.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Standard buttons read 예/아니요/확인, and Korean renders in a Korean face wherever one is installed.
void useKorean(QApplication &app, QTranslator &translator)
{
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
    if (translator.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);
    for (const QString &family : {QStringLiteral("Malgun Gothic"), QStringLiteral("NanumGothic"),
                                  QStringLiteral("Noto Sans CJK KR")}) {
        if (QFontDatabase::hasFamily(family)) {
            QFont font(family);
            font.setPointSize(9);
            app.setFont(font);
            break;
        }
    }
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("NorvaFileManager"));
    QTranslator translator;
    useKorean(app, translator);

    norva::Application norvaApp;
    norvaApp.start(QApplication::arguments().mid(1).join(u' '));
    return QApplication::exec();
}
