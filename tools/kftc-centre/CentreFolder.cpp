/*
 * Keeps the test centre's state as files under one root. Each entity is a key=value record in code
 * page 949. Sent and waiting files are stored as a raw copy plus a .txt record under name-date,
 * while receipts, accounts, failures and holds are one record each. Reads do not report errors: a
 * missing or unreadable file gives an empty record, which callers turn into nullopt, zero or
 * Account's defaults. Writes go through writeBytes to the platform's safe write, and the
 * name-keyed public functions first check that every name used as a path piece is plain. A hold is
 * taken by renaming its .txt to .held and released by deleting the file, so separate programs
 * using the folder can coordinate.
 */
#include "CentreFolder.h"

#include "platform/PlainName.h"
#include "platform/SafeWrite.h"
#include "platform/TextCodec.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QRegularExpression>

namespace kftccentre {
namespace {

using norva::TextCodec;

// Sub-folder and file names under the root. kRecord is the suffix of every record file, and kHeld
// marks a hold that a call is waiting on.
const QString kSent = QStringLiteral("sent");
const QString kWaiting = QStringLiteral("waiting");
const QString kReceipts = QStringLiteral("receipts");
const QString kAccounts = QStringLiteral("accounts");
const QString kFailures = QStringLiteral("failures");
const QString kHolds = QStringLiteral("holds");
const QString kHeld = QStringLiteral(".held");
const QString kRecord = QStringLiteral(".txt");
const QString kLimit = QStringLiteral("limit.txt");
const QString kSettings = QStringLiteral("settings.txt");
const QString kCalls = QStringLiteral("calls.log");
// Upper bound on the lines recordCall keeps in calls.log.
constexpr qsizetype kCallsKept = 2000;

// Storage key of a sent or waiting file. sentFiles and waitingFiles split it back on '-', so a
// name or date holding a '-' gives more than two parts and that file is not listed.
QString key(const QString &name, const QString &fileDate)
{
    return name + u'-' + fileDate;
}

// Missing or non-numeric text gives 0 because of how toLongLong fails, so an absent field reads as
// zero.
qint64 toNumber(const QString &text)
{
    return text.toLongLong();
}

QString fromNumber(qint64 value)
{
    return QString::number(value);
}

}  // namespace

// Trims the code, reads it as an integer and pads it to three digits: " 4" and "0004" both give
// "004". Longer values are not cut, so "1234" stays "1234". Text that is not an integer, such as
// "04a", is returned trimmed and unchanged.
QString normalBankCode(const QString &code)
{
    bool ok = false;
    const int value = code.trimmed().toInt(&ok);
    return ok ? QString::number(value).rightJustified(3, u'0') : code.trimmed();
}

CentreFolder::CentreFolder(QString root) : m_root(std::move(root)) {}

bool CentreFolder::isPlainName(const QString &name)
{
    // The program's rule for path pieces, and stricter still: no ".." anywhere in a name.
    return norva::isPlainName(name) && !name.contains(QStringLiteral(".."));
}

// An existing limit.txt is left alone, so preparing again never resets the billed amount. A fresh
// centre gets a monthly limit of 50,000,000 with nothing billed.
bool CentreFolder::prepare(QString *error)
{
    for (const QString &folder : {kSent, kWaiting, kReceipts, kAccounts, kFailures, kHolds}) {
        if (!QDir().mkpath(path(folder))) {
            *error = QStringLiteral("cannot make ") + path(folder);
            return false;
        }
    }
    if (!QFile::exists(path(kLimit)) && !setLimit(50'000'000, 0)) {
        *error = QStringLiteral("cannot write ") + path(kLimit);
        return false;
    }
    return true;
}

// Splits the decoded text into lines, skipping empty ones, and splits each line at its first '='.
// A line with no '=', or one that starts with '=', is ignored. Keys are not trimmed but values
// are, and a repeated key keeps its last value.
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

// Newlines in values become spaces so each value stays on one line and readRecord reads it back
// whole. The text is written in the map's sorted key order.
bool CentreFolder::writeRecord(const QString &path, const Record &record)
{
    QString text;
    for (auto it = record.begin(); it != record.end(); ++it)
        text += it.key() + u'=' + QString(it.value()).replace(u'\n', u' ') + u'\n';
    return writeBytes(path, TextCodec::cp949().encode(text));
}

bool CentreFolder::writeBytes(const QString &path, const QByteArray &bytes)
{
    return norva::writeFileSafely(path, bytes).ok();
}

// The bytes are written before the record, so a failed copy writes no record. Passing no bytes
// rewrites only the record, which is how a status change keeps the earlier copy.
bool CentreFolder::saveSent(const SentFile &f, const QByteArray *bytes)
{
    if (!isPlainName(f.name) || !isPlainName(f.fileDate))
        return false;
    const QString base = path(kSent + u'/' + key(f.name, f.fileDate));
    if (bytes && !writeBytes(base, *bytes))
        return false;
    return writeRecord(base + kRecord, {{QStringLiteral("Name"), f.name},
                                 {QStringLiteral("FileDate"), f.fileDate},
                                 {QStringLiteral("Status"), QString::number(f.status)},
                                 {QStringLiteral("Message"), f.message},
                                 {QStringLiteral("Time"), f.time},
                                 {QStringLiteral("Size"), fromNumber(f.size)},
                                 {QStringLiteral("TotalCount"), fromNumber(f.totalCount)},
                                 {QStringLiteral("TotalAmount"), fromNumber(f.totalAmount)},
                                 {QStringLiteral("Remaining"), f.remaining}});
}

// Missing numeric keys read as 0. A missing Status also reads as 0, not as the struct's default of
// 8.
std::optional<SentFile> CentreFolder::sent(const QString &name, const QString &fileDate) const
{
    if (!isPlainName(name) || !isPlainName(fileDate))
        return std::nullopt;
    const Record r = readRecord(path(kSent + u'/' + key(name, fileDate) + kRecord));
    if (r.isEmpty())
        return std::nullopt;
    return SentFile{r.value(QStringLiteral("Name")),          r.value(QStringLiteral("FileDate")),
                    r.value(QStringLiteral("Status")).toInt(), r.value(QStringLiteral("Message")),
                    r.value(QStringLiteral("Time")),          toNumber(r.value(QStringLiteral("Size"))),
                    toNumber(r.value(QStringLiteral("TotalCount"))), toNumber(r.value(QStringLiteral("TotalAmount"))),
                    r.value(QStringLiteral("Remaining"))};
}

// Lists by record file in name order, so a copy without its .txt is not listed. Each entry is
// re-read through sent(), which drops keys whose parts are not plain names.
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

// Looks the copy up by name and date with no plain-name check. A missing copy gives an empty
// array.
QByteArray CentreFolder::sentBytes(const SentFile &file) const
{
    QFile f(path(kSent + u'/' + key(file.name, file.fileDate)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Same layout and write order as saveSent, under waiting/. Status is stored as its two-character
// text.
bool CentreFolder::saveWaiting(const WaitingFile &f, const QByteArray *bytes)
{
    if (!isPlainName(f.name) || !isPlainName(f.fileDate))
        return false;
    const QString base = path(kWaiting + u'/' + key(f.name, f.fileDate));
    if (bytes && !writeBytes(base, *bytes))
        return false;
    return writeRecord(base + kRecord, {{QStringLiteral("Name"), f.name},
                                 {QStringLiteral("FileDate"), f.fileDate},
                                 {QStringLiteral("Status"), f.status},
                                 {QStringLiteral("ReceivedTime"), f.receivedTime},
                                 {QStringLiteral("Size"), fromNumber(f.size)},
                                 {QStringLiteral("TotalCount"), fromNumber(f.totalCount)},
                                 {QStringLiteral("TotalAmount"), fromNumber(f.totalAmount)},
                                 {QStringLiteral("PartCount"), fromNumber(f.partCount)},
                                 {QStringLiteral("PartAmount"), fromNumber(f.partAmount)}});
}

// A missing Status key reads as an empty string, not as the struct's default "06".
std::optional<WaitingFile> CentreFolder::waiting(const QString &name, const QString &fileDate) const
{
    if (!isPlainName(name) || !isPlainName(fileDate))
        return std::nullopt;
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

// A missing limit.txt gives a limit of 0; prepare() writes one with a real value.
qint64 CentreFolder::monthLimit() const
{
    return toNumber(readRecord(path(kLimit)).value(QStringLiteral("MonthLimit")));
}

qint64 CentreFolder::billedAmount() const
{
    return toNumber(readRecord(path(kLimit)).value(QStringLiteral("BilledAmount")));
}

// Writes both values together and replaces the whole record, so a change to one must pass the
// current value of the other.
bool CentreFolder::setLimit(qint64 monthLimit, qint64 billedAmount)
{
    return writeRecord(path(kLimit),
                {{QStringLiteral("MonthLimit"), fromNumber(monthLimit)},
                 {QStringLiteral("BilledAmount"), fromNumber(billedAmount)}});
}

// One notice per non-empty line. A missing notices.txt means no notices.
QStringList CentreFolder::notices() const
{
    QFile file(path(QStringLiteral("notices.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return TextCodec::cp949().decode(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// A missing file or key gives 0 days.
int CentreFolder::cancelDays() const
{
    return readRecord(path(kSettings)).value(QStringLiteral("CancelDays")).toInt();
}

// Reads, changes and writes the record, so any other keys in settings.txt are kept.
bool CentreFolder::setCancelDays(int days)
{
    Record settings = readRecord(path(kSettings));
    settings.insert(QStringLiteral("CancelDays"), QString::number(days));
    return writeRecord(path(kSettings), settings);
}

// In the new notice '|' becomes '/' and newlines become spaces, because notices are stored one per
// line and list replies join fields with '|'. The whole file is rewritten from the current list.
bool CentreFolder::addNotice(const QString &text)
{
    QStringList all = notices();
    all.append(QString(text).replace(u'|', u'/').replace(u'\n', u' '));
    return writeBytes(path(QStringLiteral("notices.txt")), TextCodec::cp949().encode(all.join(u'\n') + u'\n'));
}

// Keyed by file name alone, without a date, so two EB22 files with the same name share one notice.
std::optional<Receipt> CentreFolder::receipt(const QString &name) const
{
    if (!isPlainName(name))
        return std::nullopt;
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

bool CentreFolder::saveReceipt(const QString &name, const Receipt &r)
{
    if (!isPlainName(name))
        return false;
    return writeRecord(path(kReceipts + u'/' + name + kRecord), {{QStringLiteral("BankName"), r.bankName},
                                                           {QStringLiteral("DepositDate"), r.depositDate},
                                                           {QStringLiteral("BilledCount"), fromNumber(r.billedCount)},
                                                           {QStringLiteral("BilledAmount"), fromNumber(r.billedAmount)},
                                                           {QStringLiteral("DebitedCount"), fromNumber(r.debitedCount)},
                                                           {QStringLiteral("DebitedAmount"), fromNumber(r.debitedAmount)},
                                                           {QStringLiteral("BankFee"), fromNumber(r.bankFee)}});
}

// "004-1234567890" for an account of digits and "-", else empty.
QString CentreFolder::accountKey(const QString &bankCode, const QString &accountNo)
{
    // After trimming, both the bank code and the account must be 1 to 20 digits or '-'. Anything
    // else, empty included, gives no key and so no record.
    static const QRegularExpression plain(QStringLiteral("^[0-9-]{1,20}$"));
    if (!plain.match(accountNo.trimmed()).hasMatch() || !plain.match(bankCode.trimmed()).hasMatch())
        return {};
    // The normalised bank code sends "4" and "004" to the same file: "4" with "12-34" gives
    // "004-12-34".
    return normalBankCode(bankCode) + u'-' + accountNo.trimmed();
}

// An invalid or unknown account gives a default Account. Per-kind codes come from the keys
// ResponseCode2, ResponseCode3 and ResponseCode4 when they are present and non-empty.
Account CentreFolder::account(const QString &bankCode, const QString &accountNo) const
{
    const QString name = accountKey(bankCode, accountNo);
    const Record r = name.isEmpty() ? Record() : readRecord(path(kAccounts + u'/' + name + kRecord));
    if (r.isEmpty())
        return {};
    Account account{r.value(QStringLiteral("Holder")), r.value(QStringLiteral("ResponseCode")), {}};
    for (char kind : {'2', '3', '4'}) {
        if (const QString code = r.value(QStringLiteral("ResponseCode") + QLatin1Char(kind)); !code.isEmpty())
            account.kindCodes.insert(kind, code);
    }
    return account;
}

// Merges into the existing record. The holder is always replaced, and only the chosen code key
// changes. When the first save sets just one kind, a general ResponseCode is added from Account's
// default, so other kinds still get that default code.
bool CentreFolder::saveAccount(const QString &bankCode, const QString &accountNo, const QString &holder,
                               const QString &code, char kind)
{
    const QString name = accountKey(bankCode, accountNo);
    if (name.isEmpty())
        return false;
    const QString file = path(kAccounts + u'/' + name + kRecord);
    Record r = readRecord(file);
    r.insert(QStringLiteral("Holder"), holder);
    if (kind)
        r.insert(QStringLiteral("ResponseCode") + QLatin1Char(kind), code);
    else
        r.insert(QStringLiteral("ResponseCode"), code);
    if (!r.contains(QStringLiteral("ResponseCode")))
        r.insert(QStringLiteral("ResponseCode"), Account().responseCode);
    return writeRecord(file, r);
}

// The record is removed once it is read, so the injected failure is used up by the call that takes
// it. The removal's result is not checked. Status is narrowed to 16 bits.
std::optional<Failure> CentreFolder::takeFailure(const QString &function)
{
    if (!isPlainName(function))
        return std::nullopt;
    const QString file = path(kFailures + u'/' + function + kRecord);
    const Record r = readRecord(file);
    if (r.isEmpty())
        return std::nullopt;
    QFile::remove(file);
    return Failure{static_cast<qint16>(r.value(QStringLiteral("Status")).toInt()), r.value(QStringLiteral("Message"))};
}

// A second injection before use replaces the first, because writeRecord writes the file whole.
bool CentreFolder::injectFailure(const QString &function, const Failure &failure)
{
    if (!isPlainName(function))
        return false;
    return writeRecord(path(kFailures + u'/' + function + kRecord),
                       {{QStringLiteral("Status"), QString::number(failure.status)},
                        {QStringLiteral("Message"), failure.message}});
}

// Makes holds/ itself, so a hold can be set even when that folder is missing. seconds must be
// positive.
bool CentreFolder::holdNext(const QString &function, int seconds)
{
    if (!isPlainName(function) || seconds <= 0 || !QDir().mkpath(path(kHolds)))
        return false;
    return writeRecord(path(kHolds + u'/' + function + kRecord), {{QStringLiteral("Seconds"), QString::number(seconds)}});
}

bool CentreFolder::release(const QString &function)
{
    if (!isPlainName(function))
        return false;
    const QString hold = path(kHolds + u'/' + function);
    QFile::remove(hold + kRecord);
    QFile::remove(hold + kHeld);
    return !QFile::exists(hold + kRecord) && !QFile::exists(hold + kHeld);
}

// The rename takes the hold. Once the .txt has been renamed, a later rename of it fails, so one
// call waits per hold. The loop checks every 5 ms until release() deletes the file or the time
// runs out; 30 seconds gives a 30000 ms deadline. The .held file is then removed, so a hold that
// timed out does not linger.
void CentreFolder::waitIfHeld(const QString &function)
{
    if (!isPlainName(function))
        return;
    const QString hold = path(kHolds + u'/' + function);
    const int seconds = readRecord(hold + kRecord).value(QStringLiteral("Seconds")).toInt();
    if (seconds <= 0 || !QFile::rename(hold + kRecord, hold + kHeld))
        return;
    const QDeadlineTimer deadline(seconds * 1000);
    while (QFile::exists(hold + kHeld) && !deadline.hasExpired())
        QThread::msleep(5);
    QFile::remove(hold + kHeld);
}

// Reads the whole log, appends one line and rewrites the file. Arguments are joined by '|' and
// newlines are flattened, so each call stays one line. Once the cap is reached, each new call
// drops the oldest line.
bool CentreFolder::recordCall(const QStringList &call)
{
    QStringList lines = calls();
    lines.append(call.join(u'|').replace(u'\n', u' '));
    // A training day must not grow the log without end: the latest calls are the ones anybody reads.
    if (lines.size() > kCallsKept)
        lines.remove(0, lines.size() - kCallsKept);
    return writeBytes(path(kCalls), TextCodec::cp949().encode(lines.join(u'\n') + u'\n'));
}

// A missing log gives an empty list.
QStringList CentreFolder::calls() const
{
    QFile log(path(kCalls));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return TextCodec::cp949().decode(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace kftccentre
