#include "CentreFolder.h"

#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace kftccentre {
namespace {

using norva::TextCodec;

const QString kSent = QStringLiteral("sent");
const QString kWaiting = QStringLiteral("waiting");
const QString kReceipts = QStringLiteral("receipts");
const QString kAccounts = QStringLiteral("accounts");
const QString kFailures = QStringLiteral("failures");
const QString kRecord = QStringLiteral(".txt");

QString key(const QString &name, const QString &fileDate)
{
    return name + u'-' + fileDate;
}

qint64 toNumber(const QString &text)
{
    return text.toLongLong();
}

QString fromNumber(qint64 value)
{
    return QString::number(value);
}

}  // namespace

QString normalBankCode(const QString &code)
{
    bool ok = false;
    const int value = code.trimmed().toInt(&ok);
    return ok ? QString::number(value).rightJustified(3, u'0') : code.trimmed();
}

CentreFolder::CentreFolder(QString root) : m_root(std::move(root)) {}

bool CentreFolder::prepare(QString *error)
{
    for (const QString &folder : {kSent, kWaiting, kReceipts, kAccounts, kFailures}) {
        if (!QDir().mkpath(path(folder))) {
            *error = QStringLiteral("cannot make ") + path(folder);
            return false;
        }
    }
    if (!QFile::exists(path(QStringLiteral("limit.txt"))))
        setLimit(50'000'000, 0);
    return true;
}

CentreFolder::Record CentreFolder::readRecord(const QString &path)
{
    Record record;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return record;
    const QStringList lines = TextCodec::cp949().decode(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            record.insert(line.left(equals), line.mid(equals + 1).trimmed());
    }
    return record;
}

void CentreFolder::writeRecord(const QString &path, const Record &record)
{
    QString text;
    for (auto it = record.begin(); it != record.end(); ++it)
        text += it.key() + u'=' + it.value() + u'\n';
    writeBytes(path, TextCodec::cp949().encode(text));
}

void CentreFolder::writeBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
        file.commit();
    }
}

void CentreFolder::saveSent(const SentFile &f, const QByteArray *bytes)
{
    const QString base = path(kSent + u'/' + key(f.name, f.fileDate));
    if (bytes)
        writeBytes(base, *bytes);
    writeRecord(base + kRecord, {{QStringLiteral("Name"), f.name},
                                 {QStringLiteral("FileDate"), f.fileDate},
                                 {QStringLiteral("Status"), QString::number(f.status)},
                                 {QStringLiteral("Message"), f.message},
                                 {QStringLiteral("Time"), f.time},
                                 {QStringLiteral("Size"), fromNumber(f.size)},
                                 {QStringLiteral("TotalCount"), fromNumber(f.totalCount)},
                                 {QStringLiteral("TotalAmount"), fromNumber(f.totalAmount)},
                                 {QStringLiteral("Remaining"), f.remaining}});
}

std::optional<SentFile> CentreFolder::sent(const QString &name, const QString &fileDate) const
{
    const Record r = readRecord(path(kSent + u'/' + key(name, fileDate) + kRecord));
    if (r.isEmpty())
        return std::nullopt;
    return SentFile{r.value(QStringLiteral("Name")),          r.value(QStringLiteral("FileDate")),
                    r.value(QStringLiteral("Status")).toInt(), r.value(QStringLiteral("Message")),
                    r.value(QStringLiteral("Time")),          toNumber(r.value(QStringLiteral("Size"))),
                    toNumber(r.value(QStringLiteral("TotalCount"))), toNumber(r.value(QStringLiteral("TotalAmount"))),
                    r.value(QStringLiteral("Remaining"))};
}

QList<SentFile> CentreFolder::sentFiles() const
{
    QList<SentFile> files;
    const QStringList names = QDir(path(kSent)).entryList({u'*' + kRecord}, QDir::Files, QDir::Name);
    for (const QString &recordName : names) {
        const QStringList parts = recordName.chopped(kRecord.size()).split(u'-');
        if (parts.size() == 2) {
            if (auto file = sent(parts[0], parts[1]))
                files.append(*file);
        }
    }
    return files;
}

QByteArray CentreFolder::sentBytes(const SentFile &file) const
{
    QFile f(path(kSent + u'/' + key(file.name, file.fileDate)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void CentreFolder::saveWaiting(const WaitingFile &f, const QByteArray *bytes)
{
    const QString base = path(kWaiting + u'/' + key(f.name, f.fileDate));
    if (bytes)
        writeBytes(base, *bytes);
    writeRecord(base + kRecord, {{QStringLiteral("Name"), f.name},
                                 {QStringLiteral("FileDate"), f.fileDate},
                                 {QStringLiteral("Status"), f.status},
                                 {QStringLiteral("ReceivedTime"), f.receivedTime},
                                 {QStringLiteral("Size"), fromNumber(f.size)},
                                 {QStringLiteral("TotalCount"), fromNumber(f.totalCount)},
                                 {QStringLiteral("TotalAmount"), fromNumber(f.totalAmount)},
                                 {QStringLiteral("PartCount"), fromNumber(f.partCount)},
                                 {QStringLiteral("PartAmount"), fromNumber(f.partAmount)}});
}

std::optional<WaitingFile> CentreFolder::waiting(const QString &name, const QString &fileDate) const
{
    const Record r = readRecord(path(kWaiting + u'/' + key(name, fileDate) + kRecord));
    if (r.isEmpty())
        return std::nullopt;
    return WaitingFile{r.value(QStringLiteral("Name")),
                       r.value(QStringLiteral("FileDate")),
                       r.value(QStringLiteral("Status")),
                       r.value(QStringLiteral("ReceivedTime")),
                       toNumber(r.value(QStringLiteral("Size"))),
                       toNumber(r.value(QStringLiteral("TotalCount"))),
                       toNumber(r.value(QStringLiteral("TotalAmount"))),
                       toNumber(r.value(QStringLiteral("PartCount"))),
                       toNumber(r.value(QStringLiteral("PartAmount")))};
}

QList<WaitingFile> CentreFolder::waitingFiles() const
{
    QList<WaitingFile> files;
    const QStringList names = QDir(path(kWaiting)).entryList({u'*' + kRecord}, QDir::Files, QDir::Name);
    for (const QString &recordName : names) {
        const QStringList parts = recordName.chopped(kRecord.size()).split(u'-');
        if (parts.size() == 2) {
            if (auto file = waiting(parts[0], parts[1]))
                files.append(*file);
        }
    }
    return files;
}

QByteArray CentreFolder::waitingBytes(const WaitingFile &file) const
{
    QFile f(path(kWaiting + u'/' + key(file.name, file.fileDate)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

qint64 CentreFolder::monthLimit() const
{
    return toNumber(readRecord(path(QStringLiteral("limit.txt"))).value(QStringLiteral("MonthLimit")));
}

qint64 CentreFolder::billedAmount() const
{
    return toNumber(readRecord(path(QStringLiteral("limit.txt"))).value(QStringLiteral("BilledAmount")));
}

void CentreFolder::setLimit(qint64 monthLimit, qint64 billedAmount)
{
    writeRecord(path(QStringLiteral("limit.txt")),
                {{QStringLiteral("MonthLimit"), fromNumber(monthLimit)},
                 {QStringLiteral("BilledAmount"), fromNumber(billedAmount)}});
}

QStringList CentreFolder::notices() const
{
    QFile file(path(QStringLiteral("notices.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return TextCodec::cp949().decode(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void CentreFolder::addNotice(const QString &text)
{
    QStringList all = notices();
    all.append(QString(text).replace(u'|', u'/').replace(u'\n', u' '));
    writeBytes(path(QStringLiteral("notices.txt")), TextCodec::cp949().encode(all.join(u'\n') + u'\n'));
}

std::optional<Receipt> CentreFolder::receipt(const QString &name) const
{
    const Record r = readRecord(path(kReceipts + u'/' + name + kRecord));
    if (r.isEmpty())
        return std::nullopt;
    return Receipt{r.value(QStringLiteral("BankName")),
                   r.value(QStringLiteral("DepositDate")),
                   toNumber(r.value(QStringLiteral("BilledCount"))),
                   toNumber(r.value(QStringLiteral("BilledAmount"))),
                   toNumber(r.value(QStringLiteral("DebitedCount"))),
                   toNumber(r.value(QStringLiteral("DebitedAmount"))),
                   toNumber(r.value(QStringLiteral("BankFee")))};
}

void CentreFolder::saveReceipt(const QString &name, const Receipt &r)
{
    writeRecord(path(kReceipts + u'/' + name + kRecord), {{QStringLiteral("BankName"), r.bankName},
                                                           {QStringLiteral("DepositDate"), r.depositDate},
                                                           {QStringLiteral("BilledCount"), fromNumber(r.billedCount)},
                                                           {QStringLiteral("BilledAmount"), fromNumber(r.billedAmount)},
                                                           {QStringLiteral("DebitedCount"), fromNumber(r.debitedCount)},
                                                           {QStringLiteral("DebitedAmount"), fromNumber(r.debitedAmount)},
                                                           {QStringLiteral("BankFee"), fromNumber(r.bankFee)}});
}

Account CentreFolder::account(const QString &bankCode, const QString &accountNo) const
{
    static const QRegularExpression plain(QStringLiteral("^[0-9-]{1,20}$"));
    if (!plain.match(accountNo.trimmed()).hasMatch() || !plain.match(bankCode.trimmed()).hasMatch())
        return {};
    const Record r = readRecord(path(kAccounts + u'/' + normalBankCode(bankCode) + u'-' + accountNo.trimmed() + kRecord));
    if (r.isEmpty())
        return {};
    return Account{r.value(QStringLiteral("Holder")), r.value(QStringLiteral("ResponseCode"))};
}

void CentreFolder::saveAccount(const QString &bankCode, const QString &accountNo, const Account &a)
{
    writeRecord(path(kAccounts + u'/' + normalBankCode(bankCode) + u'-' + accountNo.trimmed() + kRecord),
                {{QStringLiteral("Holder"), a.holder}, {QStringLiteral("ResponseCode"), a.responseCode}});
}

std::optional<Failure> CentreFolder::takeFailure(const QString &function)
{
    const QString file = path(kFailures + u'/' + function + kRecord);
    const Record r = readRecord(file);
    if (r.isEmpty())
        return std::nullopt;
    QFile::remove(file);
    return Failure{static_cast<qint16>(r.value(QStringLiteral("Status")).toInt()), r.value(QStringLiteral("Message"))};
}

void CentreFolder::injectFailure(const QString &function, const Failure &failure)
{
    writeRecord(path(kFailures + u'/' + function + kRecord),
                {{QStringLiteral("Status"), QString::number(failure.status)}, {QStringLiteral("Message"), failure.message}});
}

}  // namespace kftccentre
