#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace kftccentre {

struct SentFile {
    QString name;
    QString fileDate;     // yyyymmdd, "00000000" when the header gave none
    int status = 8;
    QString message;
    QString time;         // yyyymmddhhnnss
    qint64 size = 0;
    qint64 totalCount = 0;
    qint64 totalAmount = 0;
    QString remaining;    // remaining monthly limit after an EB21, else empty
};

struct WaitingFile {
    QString name;
    QString fileDate;
    QString status = QStringLiteral("06");  // 06 waiting, 08 received, 09 expired EB11
    QString receivedTime;
    qint64 size = 0;
    qint64 totalCount = 0;
    qint64 totalAmount = 0;
    qint64 partCount = 0;
    qint64 partAmount = 0;
};

struct Receipt {
    QString bankName;
    QString depositDate;
    qint64 billedCount = 0;
    qint64 billedAmount = 0;
    qint64 debitedCount = 0;
    qint64 debitedAmount = 0;
    qint64 bankFee = 0;
};

struct Account {
    QString holder;
    QString responseCode = QStringLiteral("0011");  // unknown account
    QMap<char, QString> kindCodes;                  // request kind '2', '3' or '4' -> its own response code

    QString responseCodeFor(char kind) const { return kindCodes.value(kind, responseCode); }
};

struct Failure {
    qint16 status = 0;
    QString message;
};

// Everything the test centre knows, kept as files in one folder so that the module library, the
// preparation tool and the user all see the same state:
//   limit.txt, notices.txt            monthly limit and billed amount; one notice a line
//   sent/<name>-<date>[.txt]          files taken in by a send, and their send results
//   waiting/<name>-<date>[.txt]       files the institution can receive, and their receive status
//   receipts/<EB22 name>.txt          deposit notices
//   accounts/<bank>-<account>.txt     accounts known to the real-time additional service
//   failures/<function>.txt           the next call of that function fails (taken when used)
//   holds/<function>.txt              the next call of that function waits until released (a slow KFTC);
//                                     holds/<function>.held while a call waits
//   settings.txt                      CancelDays: days after its processing date a sent file can be cancelled
//   calls.log                         the latest 2,000 module calls, one line each: the function and its
//                                     arguments, "|"-separated
// Record files are "key=value" lines in code page 949. Every name that becomes part of a path must be a plain
// name (no separator, no ".."); other names are refused: nothing is read or written for them.
class CentreFolder {
public:
    explicit CentreFolder(QString root);
    const QString &root() const { return m_root; }

    // Makes the folder and its sub-folders, and a default limit when there is none.
    bool prepare(QString *error);

    // A name that can stand inside the folder: a plain name with no ".." in it.
    static bool isPlainName(const QString &name);

    // The save and set functions return false when a name is not plain or the write failed.
    bool saveSent(const SentFile &file, const QByteArray *bytes = nullptr);
    std::optional<SentFile> sent(const QString &name, const QString &fileDate) const;
    QList<SentFile> sentFiles() const;
    QByteArray sentBytes(const SentFile &file) const;

    bool saveWaiting(const WaitingFile &file, const QByteArray *bytes = nullptr);
    std::optional<WaitingFile> waiting(const QString &name, const QString &fileDate) const;
    QList<WaitingFile> waitingFiles() const;
    QByteArray waitingBytes(const WaitingFile &file) const;

    qint64 monthLimit() const;
    qint64 billedAmount() const;
    bool setLimit(qint64 monthLimit, qint64 billedAmount);

    int cancelDays() const;
    bool setCancelDays(int days);

    QStringList notices() const;
    bool addNotice(const QString &text);

    std::optional<Receipt> receipt(const QString &name) const;
    bool saveReceipt(const QString &name, const Receipt &receipt);

    Account account(const QString &bankCode, const QString &accountNo) const;
    // Sets the holder, and the response code of one request kind ('2', '3', '4') or of all when kind is 0.
    bool saveAccount(const QString &bankCode, const QString &accountNo, const QString &holder, const QString &code,
                     char kind = 0);

    std::optional<Failure> takeFailure(const QString &function);
    bool injectFailure(const QString &function, const Failure &failure);

    // The next call of `function` waits until release() or until `seconds` have passed, as a module call
    // waits for a slow KFTC up to its time-out.
    bool holdNext(const QString &function, int seconds);
    bool release(const QString &function);
    // Run by the call: takes the hold of `function` if there is one and waits while it stands.
    void waitIfHeld(const QString &function);

    bool recordCall(const QStringList &call);
    QStringList calls() const;

private:
    using Record = QMap<QString, QString>;
    QString path(const QString &relative) const { return m_root + u'/' + relative; }
    static QString accountKey(const QString &bankCode, const QString &accountNo);
    static Record readRecord(const QString &path);
    static bool writeRecord(const QString &path, const Record &record);
    static bool writeBytes(const QString &path, const QByteArray &bytes);

    QString m_root;
};

// Bank codes as three digits ("4" and "004" are the same bank).
QString normalBankCode(const QString &code);

}  // namespace kftccentre
