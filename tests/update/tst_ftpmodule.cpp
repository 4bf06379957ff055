#include "platform/ProgramModule.h"
#include "update/FtpConnection.h"
#include "update/TransferObserver.h"

#include <QFile>
#include <QTest>

#include <memory>

using namespace norva;

namespace {

// Which of the libraries the FTP module brings are mapped into this process now.
QStringList mappedFtpLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("unreadable maps")};
    const QByteArray text = maps.readAll();
    QStringList mapped;
    for (const char *library : {"libnorva_ftp.so", "libcurl.so"}) {
        if (text.contains(library))
            mapped << QLatin1String(library);
    }
    return mapped;
}

const FtpAccount closed{QStringLiteral("127.0.0.1"), NORVA_TEST_FTP_CLOSED_PORT, QStringLiteral("user"),
                        QStringLiteral("secret"), QStringLiteral("/")};

struct EventCount : TransferObserver {
    int connecting = 0;
    void transferEvent(TransferEvent event, qint64) override { connecting += event == TransferEvent::Connecting; }
};

}  // namespace

class TstFtpModule : public QObject {
    Q_OBJECT
private slots:
    void libcurlIsMappedOnlyWhileAConnectionLives();
    void preloadedModuleServesConnectionsUntilTheLastGoes();
};

// The update runs at every start-up; once it is through, none of libcurl's libraries may stay behind. Two
// connections of one update overlap (a search beside the open connection): the first to go must leave the
// module to the other.
void TstFtpModule::libcurlIsMappedOnlyWhileAConnectionLives()
{
    QCOMPARE(mappedFtpLibraries(), QStringList());
    EventCount firstEvents;
    EventCount secondEvents;
    auto first = std::make_unique<FtpConnection>(closed, firstEvents);
    QCOMPARE(mappedFtpLibraries(), (QStringList{QStringLiteral("libnorva_ftp.so"), QStringLiteral("libcurl.so")}));
    auto second = std::make_unique<FtpConnection>(closed, secondEvents);
    QVERIFY(!first->open());
    QCOMPARE(firstEvents.connecting, 1);
    first.reset();

    QCOMPARE(mappedFtpLibraries(), (QStringList{QStringLiteral("libnorva_ftp.so"), QStringLiteral("libcurl.so")}));
    QVERIFY(!second->open());
    QCOMPARE(secondEvents.connecting, 1);
    second.reset();
    QCOMPARE(mappedFtpLibraries(), QStringList());
}

// Start-up loads the module on another thread while it builds the login window; the update's connections then
// share it, and it goes once the update and the preload's handle are both through, whichever goes first.
void TstFtpModule::preloadedModuleServesConnectionsUntilTheLastGoes()
{
    QCOMPARE(mappedFtpLibraries(), QStringList());
    std::future<std::unique_ptr<ProgramModule>> preload = preloadFtpModule();
    std::unique_ptr<ProgramModule> preloaded = preload.get();
    QVERIFY2(preloaded->resolve("norvaCreateFtpSession"), qPrintable(preloaded->errorString()));
    QCOMPARE(mappedFtpLibraries(), (QStringList{QStringLiteral("libnorva_ftp.so"), QStringLiteral("libcurl.so")}));

    EventCount events;
    auto connection = std::make_unique<FtpConnection>(closed, events);
    preloaded.reset();
    QVERIFY(!connection->open());
    QCOMPARE(events.connecting, 1);
    connection.reset();
    QCOMPARE(mappedFtpLibraries(), QStringList());

    // The handle that goes last takes the module along.
    preloaded = preloadFtpModule().get();
    connection = std::make_unique<FtpConnection>(closed, events);
    connection.reset();
    QCOMPARE(mappedFtpLibraries(), (QStringList{QStringLiteral("libnorva_ftp.so"), QStringLiteral("libcurl.so")}));
    preloaded.reset();
    QCOMPARE(mappedFtpLibraries(), QStringList());
}

QTEST_GUILESS_MAIN(TstFtpModule)
#include "tst_ftpmodule.moc"
