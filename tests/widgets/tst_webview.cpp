/*
 * Checks that WebView creates its web engine view and loads the engine library only when first
 * shown. Whether the library is in the process is read from the process's memory map. After
 * showing, the test waits for a local page to load and paint, then sets a second URL while visible
 * and expects it to load at once.
 */
#include "widgets/WebView.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace norva;

namespace {

// True when the process's memory map names the engine core library; false also when the map cannot
// be opened.
bool webEngineLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

}  // namespace

class TstWebView : public QObject {
    Q_OBJECT
private slots:
    void pageLoadsTheEngineOnlyWhenShown();
};

void TstWebView::pageLoadsTheEngineOnlyWhenShown()
{
    QTemporaryDir dir;
    QFile page(dir.filePath(QStringLiteral("notice.html")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><head><meta charset=\"utf-8\"><title>\xea\xb3\xb5\xec\xa7\x80 57</title></head>"
               "<body style=\"background: #ff0000\">\xec\xa0\x90\xea\xb2\x80</body></html>");
    page.close();
    const QUrl url = QUrl::fromLocalFile(page.fileName());

    WebView view;
    view.setUrl(url);
    QCOMPARE(view.url(), url);
    // Before it is shown, the URL is kept but no engine view exists yet.
    QVERIFY(!view.engineView());
    QVERIFY2(!webEngineLoaded(), "the web engine is loaded before any page shows");

    QSignalSpy loaded(&view, &WebView::loadFinished);
    view.resize(400, 300);
    view.show();
    QVERIFY(view.engineView());
    QVERIFY(webEngineLoaded());
    // Engine start-up and first load can be slow, hence the long wait.
    QVERIFY(loaded.wait(20000));
    QCOMPARE(loaded.first().first().toBool(), true);
    QCOMPARE(view.engineView()->property("title").toString(), QStringLiteral("공지 57"));
    // The page is drawn, not only loaded.
    QTRY_COMPARE_WITH_TIMEOUT(view.grab().toImage().pixelColor(200, 150), QColor(Qt::red), 10000);

    // A page set while showing loads at once.
    QFile second(dir.filePath(QStringLiteral("second.html")));
    QVERIFY(second.open(QIODevice::WriteOnly));
    second.write("<html><head><title>second</title></head></html>");
    second.close();
    // Cleared so the next wait sees only the second page's load.
    loaded.clear();
    view.setUrl(QUrl::fromLocalFile(second.fileName()));
    QVERIFY(loaded.wait(20000));
    QCOMPARE(view.engineView()->property("title").toString(), QStringLiteral("second"));
}

QTEST_MAIN(TstWebView)
#include "tst_webview.moc"
