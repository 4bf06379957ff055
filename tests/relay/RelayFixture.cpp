/*
 * Builds and tears down a separate organisation database for the relay tests and opens the
 * program's own connection to it. createOrganisation drops and recreates kam_9240 with four file
 * tables copied in structure from kam_3, then calls reset, which empties those tables, the relay
 * rows keyed by hv924000 and the holidays dated 2029. dropOrganisation resets before dropping, so
 * relay rows outside kam_9240 go too. connect rebuilds the prompt, session and Database each time,
 * so every test starts with no earlier messages. runFaultOn checks a finished run through
 * whichever administrator connection it is given.
 */
#include "RelayFixture.h"

#include "db/CentralConnection.h"
#include "config/ConfigStore.h"

namespace norva::test {

QString RelayFixture::createOrganisation()
{
    // Dropping first lets creation succeed even when an interrupted earlier run left the database
    // behind.
    QStringList statements{QStringLiteral("drop database if exists kam_9240"),
                           QStringLiteral("create database kam_9240 character set euckr collate euckr_korean_ci")};
    // "create table ... like" copies the columns and indexes of kam_3's tables but none of their
    // rows.
    for (const char *table : {"ea13", "ea21", "file_ea13", "file_ea21"})
        statements << QStringLiteral("create table kam_9240.%1 like kam_3.%1").arg(QLatin1String(table));
    const QString error = admin.exec(statements);
    // On success the result of reset is returned, so relay rows and holidays left by earlier runs
    // are cleared as well.
    return error.isEmpty() ? reset() : error;
}

QString RelayFixture::dropOrganisation()
{
    const QString error = reset();
    // If reset fails, the database is kept and reset's error is returned instead of dropping it.
    return error.isEmpty() ? admin.exec({QStringLiteral("drop database if exists kam_9240")}) : error;
}

QString RelayFixture::reset()
{
    QStringList statements;
    for (const char *table : {"ea13", "ea21", "file_ea13", "file_ea21"})
        statements << QStringLiteral("delete from kam_9240.%1").arg(QLatin1String(table));
    // Detail rows go by two routes: rows whose u_inx names a hv924000 run, and rows whose u_detail
    // has one character and then hv924000, which also catches lone records written with u_inx 0.
    // These must be deleted before filerun, because the subquery reads filerun.
    statements << QStringLiteral("delete from rlay.filedetail where u_inx in (select inx from rlay.filerun where "
                                 "id='hv924000') or u_detail like '_hv924000%'")
               << QStringLiteral("delete from rlay.filerun where id='hv924000'")
               << QStringLiteral("delete from rlay.fileguard where id='hv924000'")
               << QStringLiteral("delete from orusystem.holiday where inday like '2029-%'");
    return admin.exec(statements);
}

bool RelayFixture::connect()
{
    prompt.clear();
    session = SessionState();
    session.OrgCode = orgCode();
    session.OrgDbIndex = QStringLiteral("9240");
    session.AddinPassword = QStringLiteral("pw92pw92");
    session.CompanyName = QStringLiteral("(주)시험상사");
    // Replacing the unique_ptr destroys the previous Database before the new connection is made.
    db = std::make_unique<Database>(prompt, appControl);
    ConfigStore config(env.paths(), session);
    return DbConnect(*db, config, env.service(), session);
}

QString RelayFixture::addDebitRows(const QString &fileDate, int rows, const QString &amount)
{
    // Each number seq from the server's seq_1_to_N table gives one row. For example, rows 3 and
    // amount "seq*1000" give user_no U1 to U3 with amounts 1000, 2000 and 3000. amount is spliced
    // into the SQL as it stands.
    return admin.exec({QStringLiteral("insert into kam_9240.file_ea21 (reg_date, seq_num, user_no, amount) select '") +
                       fileDate + QStringLiteral("', seq, concat('U', seq), ") + amount +
                       QStringLiteral(" from orusystem.seq_1_to_") + QString::number(rows)});
}

QString RelayFixture::runFaultOn(AdminDatabase &admin, qint64 run, qint64 details)
{
    const QString inx = QString::number(run);
    // Only stat exactly "1" passes; any other value is reported in the returned text.
    const QString stat = admin.scalar(QStringLiteral("select stat from rlay.filerun where inx=") + inx).text();
    if (stat != QStringLiteral("1"))
        return QStringLiteral("stat is '%1'").arg(stat);
    // Each row yields its record kind (the first character of u_detail), its trimmed u_seq, and 1
    // when u_rtn is 35 blanks and u_end equals d_inx padded to 10 followed by CR LF. The two are
    // compared as hex.
    const ResultSet rows = admin.query(
        QStringLiteral("select left(u_detail,1), trim(u_seq), u_rtn=space(35) and hex(u_end)=concat(hex(left(concat("
                       "d_inx,space(10)),10)),'0D0A') from rlay.filedetail where u_inx=") +
        inx + QStringLiteral(" order by d_inx"));
    QString kinds;
    qint64 lastSeq = -1;
    for (const ResultSet::Row &row : rows.rows()) {
        kinds += row.at(0).text();
        if (row.at(2).text() != QStringLiteral("1"))
            return QStringLiteral("record %1 lacks its closing values").arg(kinds.size());
        // Only D records must rise in seq_num; a repeated seq_num fails as well.
        if (row.at(0).text() == QStringLiteral("D")) {
            const qint64 seq = row.at(1).text().toLongLong();
            if (seq <= lastSeq)
                return QStringLiteral("record %1 holds seq_num %2 after %3").arg(kinds.size()).arg(seq).arg(lastSeq);
            lastSeq = seq;
        }
    }
    // For example, details 3 expects "SHDDDT". The message shows at most 40 characters of each
    // side.
    const QString expected = QStringLiteral("SH") + QString(details, u'D') + u'T';
    return kinds == expected ? QString() : QStringLiteral("records %1 instead of %2").arg(kinds.left(40), expected.left(40));
}

void RelayFixture::setServerTime(const QString &time)
{
    // The timestamp is set on the program's own connection, so NOW() changes only for that session
    // and not for the admin connection.
    db->DbExecute(QStringLiteral("set timestamp = unix_timestamp('") + time + QStringLiteral("')"));
}

}  // namespace norva::test
