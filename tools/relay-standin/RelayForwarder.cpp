/*
 * Reads each ready relay run's detail records from the database, checks how they are framed, and
 * writes the resulting state and error text back to the run. judgeRun only inspects the records:
 * it wants at least three of kRelayRecordLength characters, kinds S, H, any number of D, then T,
 * and a header count equal to the number of D records. forwardReadyRuns takes runs with stat '1'
 * in inx order, collects each run's u_detail values in d_inx order and updates that run; the first
 * database failure stops the loop, and runs updated before it stay updated.
 */
#include "RelayForwarder.h"

#include "db/Database.h"
#include "db/SqlText.h"
#include "relay/RelayRecords.h"

#include <algorithm>

namespace norva {

namespace {

ForwarderVerdict refused(const QString &reason)
{
    return {QStringLiteral("3"), reason};
}

}  // namespace

ForwarderVerdict judgeRun(const QStringList &records)
{
    // Fewer than three records cannot hold the start, header and trailer.
    if (records.size() < 3)
        return refused(QStringLiteral("시작, 헤더, 트레일러 레코드가 없습니다."));
    if (std::any_of(records.begin(), records.end(),
                    [](const QString &record) { return record.size() != kRelayRecordLength; }))
        return refused(QStringLiteral("레코드 길이가 128자가 아닙니다."));
    const auto kindAt = [&records](qsizetype i) { return records.at(i).at(0); };
    const qsizetype last = records.size() - 1;
    // With five records the kinds must read S, H, D, D, T; with exactly three there are no D
    // records and the loop body never runs.
    bool framed = kindAt(0) == u'S' && kindAt(1) == u'H' && kindAt(last) == u'T';
    for (qsizetype i = 2; framed && i < last; ++i)
        framed = kindAt(i) == u'D';
    if (!framed)
        return refused(QStringLiteral("레코드 구성이 올바르지 않습니다."));
    // The header's count field must equal the data count in plain decimal: for five records last
    // is 4, so it must read "2"; a zero-padded "000002" is refused.
    const QString headerCount = records.at(1).mid(9, 6).trimmed();
    if (headerCount != QString::number(last - 2))
        return refused(QStringLiteral("헤더 레코드의 건수와 데이터 건수가 일치하지 않습니다."));
    return {QStringLiteral("5"), QString()};
}

std::optional<int> RelayForwarder::forwardReadyRuns(QString *error)
{
    const std::optional<ResultSet> ready =
        m_db.tryQuery(QStringLiteral("select inx from rlay.filerun where stat='1' order by inx"), error);
    if (!ready)
        return std::nullopt;
    for (const ResultSet::Row &run : ready->rows()) {
        const QString inx = QString::number(run.at(0).toInt64());
        std::optional<ResultSet> details = m_db.tryQuery(
            QStringLiteral("select u_detail from rlay.filedetail where u_inx=") + inx + QStringLiteral(" order by d_inx"),
            error);
        if (!details)
            return std::nullopt;
        QStringList records;
        for (const ResultSet::Row &detail : details->rows())
            records << detail.at(0).text();
        // judgeRun is still evaluated when a verdict is forced; the forced one simply replaces it.
        const ForwarderVerdict verdict = m_forced.value_or(judgeRun(records));
        // An empty error text is stored as SQL NULL, not as an empty string.
        const QString errorText = verdict.errorText.isEmpty()
                                      ? QStringLiteral("NULL")
                                      : sqlQuoted(verdict.errorText);
        // The stat='1' condition leaves a run untouched if it moved after the select, yet that run
        // still counts in the returned number.
        if (!m_db.tryExecute(QStringLiteral("update rlay.filerun set stat='") + sqlEscape(verdict.stat) +
                                 QStringLiteral("', err_msg=") + errorText + QStringLiteral(" where inx=") + inx +
                                 QStringLiteral(" and stat='1'"),
                             error))
            return std::nullopt;
    }
    return static_cast<int>(ready->rowCount());
}

}  // namespace norva
