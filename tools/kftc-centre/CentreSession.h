#pragma once

#include "CentreFolder.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace kftccentre {

// Statuses of the centre's own call failures (send results carry the send status codes instead).
enum CallStatus : qint16 {
    kNotInitialised = 10,
    kBadArgument = 11,
    kNotFound = 12,
    kAlreadySent = 13,
    kNotCancellable = 14,
    kNoRequest = 15,
    kInternal = 99,
};

struct CallResult {
    qint16 status = 0;
    QString message;
    static CallResult fail(qint16 status, const QString &message) { return {status, message}; }
};

using ListRecords = QList<QStringList>;

enum class ReceiveKind { Normal, Expired, Reverse };

// One institution's session with the centre: what CP_CMSInit set up, and every operation in plain C++
// types. The C functions only convert buffers around it.
class CentreSession {
public:
    CallResult init(const QString &centreFolder, const QString &workFolder, const QString &orgCode,
                    const QString &password);
    bool initialised() const { return m_folder.has_value(); }
    CentreFolder &folder() { return *m_folder; }

    ListRecords sendResults(const QString &fromDate, const QString &toDate) const;
    ListRecords cancellable(const QString &fromDate, const QString &toDate) const;
    ListRecords receivable(const QString &fromDate, const QString &toDate, char filter) const;
    ListRecords reverseReceivable(const QString &fromDate, const QString &toDate) const;

    CallResult send(const QString &path, qint64 size, QString *reply);
    CallResult result(const QString &fileDate, const QString &name, QStringList *fields) const;
    CallResult cancel(const QString &fileDate, const QString &name, QString *reply);
    CallResult receive(ReceiveKind kind, const QString &name, const QString &fileDate, qint64 *size, QString *reply);
    CallResult receipt(const QString &name, Receipt *receipt) const;
    CallResult serviceRequest(char kind, const QString &bankCode, const QString &accountNo, QString *reply);
    CallResult serviceResponse(char kind, QString *text, QString *code, QString *message);

    static QString stamp(const QDateTime &time) { return time.toString(QStringLiteral("yyyyMMddHHmmss")); }

private:
    struct ServiceRequest {
        QString bankCode;
        QString accountNo;
    };

    // Accepted (status 8) and within the centre's cancel period after its processing date.
    bool canCancel(const SentFile &file) const;

    std::optional<CentreFolder> m_folder;
    QString m_workFolder;
    QString m_orgCode;
    QMap<char, ServiceRequest> m_requests;
};

}  // namespace kftccentre
