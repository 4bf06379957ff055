#include "app/KoreanUi.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace norva {

void UseKoreanUi(QApplication &app, QTranslator &translator)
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

}  // namespace norva
