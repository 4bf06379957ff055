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
            // The font's own hints, as Windows draws it. FreeType's automatic hinter would first measure
            // dozens of Han characters of each face for its zones, which maps most of a Korean font into
            // memory (about 1.7 MB a face, at start-up two).
            font.setHintingPreference(QFont::PreferFullHinting);
            app.setFont(font);
            break;
        }
    }
}

}  // namespace norva
