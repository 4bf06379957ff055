/*
 * Reads the newest notices from the notice board over a connection of its own and turns each row
 * into a NoticeRow. FetchNotices opens the connection, runs the query and passes the result to
 * NoticeRowsFrom.
 */
#include "shell/NoticeList.h"

#include "db/CentralConnection.h"
#include "db/Database.h"
#include "config/ServiceSettings.h"

#include <stdexcept>

namespace norva {

std::vector<NoticeRow> NoticeRowsFrom(ResultSet &result)
{
    std::vector<NoticeRow> rows;
    // moveFirst rewinds the cursor, so every row is read whatever position the result was at; the
    // result is left at eof.
    for (result.moveFirst(); !result.eof(); result.moveNext()) {
        QString subject = result.field(QStringLiteral("subject")).text();
        // Removes only those two exact tags.
        subject.replace(QStringLiteral("</b>"), QString()).replace(QStringLiteral("<b>"), QString());
        // Keys are numbered from 1 in reading order; the query sorts by no descending, so TM1 is
        // the newest notice.
        rows.push_back({QStringLiteral("TM") + QString::number(rows.size() + 1),
                        result.field(QStringLiteral("regdate")).text(), subject,
                        result.field(QStringLiteral("no")).text()});
    }
    return rows;
}

std::vector<NoticeRow> FetchNotices(const ServiceSettings &service, Prompt &prompt, AppControl &appControl)
{
    // The connection lives only for this call.
    Database board(prompt, appControl);
    QString error;
    // A failure throws instead of returning an empty list, so callers can tell an empty board from
    // an unreachable one.
    if (!board.open(EndpointOf(service.noticeBoard, service.noticeBoard.host), kConnectTimeoutSeconds, &error))
        throw std::runtime_error(error.toStdString());
    std::optional<ResultSet> result = board.tryQuery(
        QStringLiteral("SELECT `no`,`subject`,from_unixtime(`signdate`,'%y-%m-%d') regdate FROM "
                       "orusystem.oruboard1 ORDER BY no desc limit 6"),
        &error);
    if (!result)
        throw std::runtime_error(error.toStdString());
    return NoticeRowsFrom(*result);
}

}  // namespace norva
