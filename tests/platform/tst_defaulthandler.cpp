// Whether the desktop has a program for a file, asked of xdg-mime before xdg-open is left to fail unseen.
#include "platform/DefaultHandler.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace norva;

class TstDefaultHandler : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void asksTheDesktopsDefault_data();
    void asksTheDesktopsDefault();

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};

void TstDefaultHandler::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // PATH is saved once, so cleanupTestCase can restore it after each row has replaced it.
    m_path = qgetenv("PATH");
}

void TstDefaultHandler::cleanupTestCase()
{
    qputenv("PATH", m_path);
}

void TstDefaultHandler::asksTheDesktopsDefault_data()
{
    QTest::addColumn<QString>("script");  // xdg-mime's body; empty: there is no xdg-mime
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QString>("asked");   // xdg-mime's arguments, one call a line
    const QString both = QStringLiteral("query filetype /tmp/EB110105.xls\nquery default application/vnd.ms-excel\n");
    // Each row with a script expects filetype to be queried first. The default is queried only
    // once a type comes back, and here that query prints nothing, so there is no program.
    QTest::newRow("no program for the type")
        << QStringLiteral("[ \"$2\" = filetype ] && echo application/vnd.ms-excel; exit 0") << false << both;
    QTest::newRow("a program for the type")
        << QStringLiteral("[ \"$2\" = filetype ] && echo application/vnd.ms-excel || echo libreoffice-calc.desktop")
        << true << both;
    // When xdg-mime fails, hangs or is absent, the answer is true and opening the file decides.
    QTest::newRow("type unknown: the opening decides")
        << QStringLiteral("exit 1") << true << QStringLiteral("query filetype /tmp/EB110105.xls\n");
    // This row passes only if hasDefaultHandler stops waiting for xdg-mime well before the
    // 30-second sleep ends.
    QTest::newRow("xdg-mime hangs: the opening decides")
        << QStringLiteral("exec /bin/sleep 30") << true << QStringLiteral("query filetype /tmp/EB110105.xls\n");
    QTest::newRow("no xdg-mime: the opening decides") << QString() << true << QString();
}

void TstDefaultHandler::asksTheDesktopsDefault()
{
    QFETCH(QString, script);
    QFETCH(bool, expected);
    QFETCH(QString, asked);
    QTemporaryDir bin;
    const QString log = bin.path() + QStringLiteral("/asked.log");
    if (!script.isEmpty()) {
        QFile program(bin.path() + QStringLiteral("/xdg-mime"));
        QVERIFY(program.open(QIODevice::WriteOnly));
        // The script appends its arguments to the log, one call a line, then runs the row's body.
        // echo is a shell builtin and sleep is called by full path, because PATH holds only this
        // folder.
        program.write(QStringLiteral("#!/bin/sh\necho \"$*\" >> %1\n%2\n").arg(log, script).toUtf8());
        program.close();
        QVERIFY(program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // With PATH limited to this folder, a row without a script has no xdg-mime to find at all.
    qputenv("PATH", QFile::encodeName(bin.path()));  // only the stand-in, whatever the machine has
    QCOMPARE(hasDefaultHandler(QStringLiteral("/tmp/EB110105.xls")), expected);
    QFile record(log);
    // When xdg-mime never ran, the log does not exist and the expected text is empty.
    QCOMPARE(record.open(QIODevice::ReadOnly) ? QString::fromUtf8(record.readAll()) : QString(), asked);
}

QTEST_GUILESS_MAIN(TstDefaultHandler)
#include "tst_defaulthandler.moc"
