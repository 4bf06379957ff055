// kftc-centre: prepares a KFTC test centre folder for the test-centre module.
#include "CentreAdmin.h"
#include "CmsRecords.h"
#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

using namespace kftccentre;

namespace {

const char *kUsage =
    "usage: kftc-centre [--centre DIR] COMMAND ...\n"
    "  The centre folder is DIR, else [Centre] Folder of $NORVA_KFTC_CENTRE_INI.\n"
    "commands:\n"
    "  prepare                                   make the folder (default monthly limit 50,000,000)\n"
    "  build NAME YYYYMMDD ORGCODE RECORDS FILE  write a sound CMS file (e.g. an EB13 to send)\n"
    "  sample NAME YYYYMMDD ORGCODE RECORDS [STATUS]  build a file and put it up for receiving\n"
    "  offer FILE [STATUS]                       put a file up for receiving (06 default, 08, 09 = expired EB11)\n"
    "  answer NAME [REFUSED] [YYYYMMDD]          answer a sent EB13 with EB14, EB21 with EB22\n"
    "  limit MONTHLY [BILLED]                    set the monthly limit and the billed amount\n"
    "  notice TEXT                               add a notice\n"
    "  inject FUNCTION STATUS MESSAGE            the next call of FUNCTION fails so\n"
    "  account BANK ACCOUNT HOLDER [CODE]        an account for the additional service (code 0000)\n";

int fail(const QString &message)
{
    std::fprintf(stderr, "kftc-centre: %s\n", message.toLocal8Bit().constData());
    return 1;
}

QString arg(const QStringList &args, int index, const QString &fallback = {})
{
    return index < args.size() ? args[index] : fallback;
}

int done(const QString &error)
{
    return error.isEmpty() ? 0 : fail(error);
}

int run(CentreFolder &centre, const QStringList &args)
{
    const QString command = arg(args, 0);
    if (command == u"prepare")
        return 0;  // prepared by the caller already
    if (command == u"build" || command == u"sample") {
        if (args.size() < 6 - (command == u"sample"))
            return fail(QString::fromLatin1(kUsage));
        const QString name = args[1];
        const QDate date = QDate::fromString(args[2], QStringLiteral("yyyyMMdd"));
        if (!isCmsFileName(name) || !date.isValid())
            return fail(QStringLiteral("bad name or date"));
        const QByteArray bytes = buildFile(name, date, args[3], args[4].toInt());
        if (command == u"sample")
            return done(offerFile(centre, name, bytes, arg(args, 5, QStringLiteral("06"))));
        QFile out(args[5]);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return fail(QStringLiteral("cannot write ") + args[5]);
        return 0;
    }
    if (command == u"offer" && args.size() >= 2) {
        QFile in(args[1]);
        if (!in.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read ") + args[1]);
        return done(offerFile(centre, QFileInfo(args[1]).fileName(), in.readAll(), arg(args, 2, QStringLiteral("06"))));
    }
    if (command == u"answer" && args.size() >= 2)
        return done(answerSentFile(centre, args[1], arg(args, 3), arg(args, 2, QStringLiteral("0")).toInt()));
    if (command == u"limit" && args.size() >= 2) {
        centre.setLimit(args[1].toLongLong(), arg(args, 2, QString::number(centre.billedAmount())).toLongLong());
        return 0;
    }
    if (command == u"notice" && args.size() >= 2) {
        centre.addNotice(args.mid(1).join(u' '));
        return 0;
    }
    if (command == u"inject" && args.size() >= 4) {
        centre.injectFailure(args[1], {static_cast<qint16>(args[2].toInt()), args.mid(3).join(u' ')});
        return 0;
    }
    if (command == u"account" && args.size() >= 4) {
        centre.saveAccount(args[1], args[2], {args[3], arg(args, 4, QStringLiteral("0000"))});
        return 0;
    }
    return fail(QString::fromLatin1(kUsage));
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString folder;
    if (args.size() >= 2 && args[0] == u"--centre") {
        folder = args[1];
        args = args.mid(2);
    } else if (const QString settings = qEnvironmentVariable("NORVA_KFTC_CENTRE_INI"); !settings.isEmpty()) {
        folder = norva::IniFile(settings).value(QStringLiteral("Centre"), QStringLiteral("Folder")).value_or(QString());
    }
    if (folder.isEmpty() || args.isEmpty())
        return fail(QString::fromLatin1(kUsage));
    CentreFolder centre(folder);
    QString error;
    if (!centre.prepare(&error))
        return fail(error);
    return run(centre, args);
}
