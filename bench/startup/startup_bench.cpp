// Runs the program's start-up exactly as main() does, then prints the wall-clock moment the login window
// stood filled with its notices and the resident memory at that point. bench/startup.sh compares the moment
// with the launch time it took before starting this process. With --bare it shows an empty Qt Widgets
// window instead: the least any window of this toolkit takes on the same display.
#include "app/Application.h"
#include "app/KoreanUi.h"
#include "widgets/WebView.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <chrono>
#include <memory>
#include <cstdio>

namespace {

long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

}  // namespace

int main(int argc, char *argv[])
{
    norva::WebView::prepareApplication();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("NorvaFileManager"));
    QTranslator translator;
    norva::UseKoreanUi(app, translator);

    const bool bare = QApplication::arguments().contains(QStringLiteral("--bare"));
    std::unique_ptr<QWidget> bareWindow;
    std::unique_ptr<norva::Application> norvaApp;
    if (bare) {
        bareWindow = std::make_unique<QWidget>();
        bareWindow->resize(400, 300);
        bareWindow->show();
    } else {
        norvaApp = std::make_unique<norva::Application>();
        norvaApp->start(QString());
    }
    QTimer::singleShot(0, &app, [] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf("ready_ns=%lld rss_kb=%ld\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                    residentKilobytes());
        std::fflush(stdout);
        QApplication::quit();
    });
    return QApplication::exec();
}
