#include "LocalFtpServer.h"
#include "SigningKey.h"
#include "UpdateRun.h"
#include "support/SpecialFiles.h"
#include "update/frmDownSub.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace norva;

namespace {

// A slow line: the program arrives in bursts of this size about a second apart.
constexpr int kBytesPerSecond = 64 * 1024;

// Notes the progress the bar shows each time it paints.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QProgressBar &bar) : m_bar(bar) { bar.installEventFilter(this); }

    QList<int> paintedValues;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            paintedValues << m_bar.value();
        return false;
    }

private:
    QProgressBar &m_bar;
};

// The progress values strictly between the start and the end of the download.
QSet<int> valuesUnderWay(const QList<int> &values)
{
    QSet<int> underWay;
    for (const int value : values) {
        if (value > 0 && value < 100)
            underWay.insert(value);
    }
    return underWay;
}

}  // namespace

class TstDownloadWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void showsTheDownloadWhileItRuns();

private:
    QTemporaryDir m_serverRoot;
    test::LocalFtpServer m_server;
    test::SigningKey m_key;
};

void TstDownloadWindow::initTestCase()
{
    QVERIFY(m_serverRoot.isValid());
    const ServiceSettings shipped = test::TestEnvironment().service();
    QVERIFY2(m_server.start(m_serverRoot.path(), QStringLiteral(NORVA_TEST_FTP_PORTS), QStringLiteral(NORVA_TEST_FTP_PASSIVE),
                            shipped.updateUser, shipped.updatePassword, kBytesPerSecond),
             qPrintable(m_server.errorText()));
}

// Over a slow line the window keeps painting its texts and progress while the program arrives (a timer of
// the event loop sees them change), a close meanwhile is refused, and the program arrives byte for byte.
void TstDownloadWindow::showsTheDownloadWhileItRuns()
{
    const QString folder = m_serverRoot.path() + QStringLiteral("/html/upgrade");
    QVERIFY(QDir().mkpath(folder));
    const QByteArray program = test::programOfSize(4 * kBytesPerSecond);
    QVERIFY(test::publishRelease(folder, m_key, QStringLiteral("2011060918"), program));
    test::UpdateRun run(m_key.publicKey(), m_server.port());
    frmDownSub window;
    const PaintWatch paints(*window.ProgressBar1);

    struct Sample {
        int progress;
        QString percentText;
        QString stampText;
        bool visible;
    };
    QList<Sample> samples;
    QTimer sampler;
    sampler.setInterval(50);
    connect(&sampler, &QTimer::timeout, this, [&] {
        samples.append({window.ProgressBar1->value(), window.LBL_Percent->text(), window.LBL_Version->text(),
                        window.isVisible()});
        window.close();
    });
    sampler.start();
    QVERIFY(run.runOn(window));
    sampler.stop();

    QList<int> sampledValues;
    for (const Sample &sample : std::as_const(samples)) {
        if (sample.progress <= 0 || sample.progress >= 100)
            continue;
        sampledValues << sample.progress;
        QCOMPARE(sample.percentText, QStringLiteral("(%1%)").arg(sample.progress));
        QCOMPARE(sample.stampText, QStringLiteral("Auto-UpGrade V1.5   2004.09.06/01h"));
        QVERIFY(sample.visible);
    }
    QVERIFY2(valuesUnderWay(sampledValues).size() >= 2, "the event loop never saw the progress move");
    QVERIFY2(valuesUnderWay(paints.paintedValues).size() >= 2, "the bar was not painted while the program arrived");
    QCOMPARE(test::readBytes(run.appFile(QStringLiteral("norvafilemanager_ext.exe"))), program);
    QCOMPARE(run.updater.starts.size(), 1);
}

QTEST_MAIN(TstDownloadWindow)
#include "tst_downloadwindow.moc"
