/*
 * Builds the relay's two lists for the session's organization: files that can still be sent and
 * files that cannot. Each refresh reads the server time into a key and gives up during hour 18.
 * Otherwise it runs one query of sendable files and one of refused files for each of the two
 * tables. ListBuilder turns every row into texts, using its deadline key to choose the list, and
 * numbers the row within that list.
 */
#include "relay/RelayLists.h"

#include "db/BusinessCalendar.h"
#include "db/CentralConnection.h"
#include "db/Database.h"
#include "db/HolidayTable.h"
#include "db/SqlText.h"
#include "platform/Prompt.h"
#include "relay/RelayKeys.h"
#include "config/SessionState.h"

#include <QLocale>

namespace norva {

namespace {

// The two kinds of file the relay takes, as their statements name them.
struct FileKind {
    // Table read in the session's organization database; it also prefixes every column in the
    // statements.
    QString table;
    QString sendableFigures;
    QString refusedFigures;
    QString andGap;  // the blanks before "and" in the statement's where clause
    // Debit files take their deadline from the business day before the file date, not from the
    // query.
    bool debit;
};

const FileKind kRegistrationFiles{QStringLiteral("ea13"), QStringLiteral("total_cnt,create_cnt,delete_cnt,0 aa"),
                             QStringLiteral("total_cnt,create_cnt,delete_cnt,0"), QStringLiteral(" "), false};
const FileKind kDebitFiles{QStringLiteral("ea21"), QStringLiteral("total_cnt,0,0,total_money aa"),
                      QStringLiteral("total_cnt,0,0,total_money"), QStringLiteral("  "), true};

// Ends open at "ifnull(filerun.stat,0)", so the caller appends "=0" or " in (9,3,4)". A file with
// no filerun row counts as status 0. SQL mid is 1-based: mid(filename,3,8) takes characters 3 to
// 10.
QString joinedRuns(const FileKind &kind, const SessionState &session)
{
    const QString &t = kind.table;
    return QStringLiteral("  from ") + orgDatabase(session.OrgDbIndex) + u'.' + t +
           QStringLiteral(" left join rlay.filerun on (mid(") + t +
           QStringLiteral(".filename,3,8)=filerun.filename and filerun.id='") + sqlEscape(session.OrgCode) +
           QStringLiteral("') where ") + t + QStringLiteral(".pross_stat='0'") + kind.andGap +
           QStringLiteral("and ifnull(filerun.stat,0)");
}

QString newestFirst(const FileKind &kind)
{
    return QStringLiteral(" order by ") + kind.table + QStringLiteral(".pross_stat asc, ") + kind.table +
           QStringLiteral(".makedate desc");
}

QString sendableStatement(const FileKind &kind, const SessionState &session)
{
    // Columns: 0 is the name, 1 a label, 2-5 the figures and 6 the noon key of the name's date.
    // For "EB13241005", mid(filename,5,6) is "241005", so column 6 is "24100512".
    return QStringLiteral("select ") + kind.table + QStringLiteral(".filename,'전송가능',") + kind.sendableFigures +
           QStringLiteral(",concat(mid(") + kind.table + QStringLiteral(".filename,5,6),'12')") +
           joinedRuns(kind, session) + QStringLiteral("=0") + newestFirst(kind);
}

QString refusedStatement(const FileKind &kind, const SessionState &session)
{
    // Column 1 names the stored status. Columns 6 and 7 are empty and column 8 is the stored error
    // message.
    return QStringLiteral("select ") + kind.table +
           QStringLiteral(".filename,CASE ifnull(filerun.stat,0) WHEN 3 THEN '전송오류' WHEN 9 THEN '전송불가' "
                          "WHEN 4 THEN '전송불가' ELSE '기타' END t1 ,") +
           kind.refusedFigures + QStringLiteral(",'' cc,'' bb,ifnull(err_msg,'')") + joinedRuns(kind, session) +
           QStringLiteral(" in (9,3,4)") + newestFirst(kind);
}

// "#,0": thousands separators; NULL gives an empty text.
QString grouped(const DbValue &value)
{
    if (value.isNull())
        return {};
    // A fixed locale gives comma separators whatever the user's locale: 1234567 becomes
    // "1,234,567".
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(value.toInt64());
}

QString trimmed(const DbValue &value)
{
    return value.text().trimmed();
}

class ListBuilder {
public:
    ListBuilder(Database &db, const QString &currentKey) : m_db(db), m_currentKey(currentKey) {}

    void addFiles(const FileKind &kind, const SessionState &session)
    {
        ResultSet rows = m_db.DbQuery(sendableStatement(kind, session));
        for (; !rows.eof(); rows.moveNext()) {
            const QDate fileDate = relayFileDate(rows.field(0).text());
            const QString deadline =
                kind.debit ? noonKey(PreviousBusinessDay(fileDate, holidays())) : trimmed(rows.field(6));
            // Both keys are eight digits, so a text comparison orders them by time. "24100512" >
            // "24100413" keeps the file sendable.
            if (deadline > m_currentKey) {
                // Sendable rows carry eight texts, the last being the noon key of the business day
                // after the file date.
                const QString nextDay = noonKey(AddBusinessDays(fileDate, 1, holidays()));
                add(m_lists.sendable, {rows.field(0).text(), trimmed(rows.field(1)), grouped(rows.field(2)),
                                       grouped(rows.field(3)), grouped(rows.field(4)), grouped(rows.field(5)),
                                       deadline, nextDay});
            } else {
                // Timed-out rows carry only six texts: the name, a fixed label and the four
                // figures.
                add(m_lists.unsendable, {rows.field(0).text(), QStringLiteral("시간초과"), grouped(rows.field(2)),
                                         grouped(rows.field(3)), grouped(rows.field(4)), grouped(rows.field(5))});
            }
        }
    }

    void addRefused(const FileKind &kind, const SessionState &session)
    {
        ResultSet rows = m_db.DbQuery(refusedStatement(kind, session));
        for (; !rows.eof(); rows.moveNext())
            add(m_lists.unsendable, {rows.field(0).text(), trimmed(rows.field(1)), grouped(rows.field(2)),
                                     grouped(rows.field(3)), grouped(rows.field(4)), grouped(rows.field(5)),
                                     trimmed(rows.field(6)), QString(), trimmed(rows.field(8))});
    }

    // Ticks every sendable row, then moves the lists out, so a builder yields them only once.
    RelayLists take()
    {
        for (RelayRow &row : m_lists.sendable)
            row.checked = true;
        return std::move(m_lists);
    }

private:
    static void add(std::vector<RelayRow> &list, QStringList texts)
    {
        // Key "TM" plus the row's 1-based place in its own list; every row starts unticked.
        list.push_back({std::move(texts), QStringLiteral("TM") + QString::number(list.size() + 1), false});
    }

    // Read once, at the first walk of this refresh.
    HolidayTest holidays()
    {
        if (!m_holidays)
            m_holidays = HolidayTable::load(m_db);
        return m_holidays->test();
    }

    Database &m_db;
    QString m_currentKey;
    std::optional<HolidayTable> m_holidays;
    RelayLists m_lists;
};

}  // namespace

bool isRelayOrgCode(const QString &orgCode)
{
    // Exactly eight characters, beginning with lower-case "hv"; the test is case-sensitive.
    return orgCode.size() == 8 && orgCode.startsWith(QStringLiteral("hv"));
}

QString relayOrgCodeMessage()
{
    return QStringLiteral("잘못된 이용기관 코드입니다. 1599-0101 연락 바랍니다.");
}

QString maintenanceHourMessage()
{
    return QStringLiteral("오후 6~7 시는 시스템 점검 시간으로 파일송신이 불가능하오니 생성하신파일은 7시이후에 "
                          "전송하시기 바랍니다.");
}

std::optional<RelayLists> RefreshRelayLists(Database &db, SessionState &session, Prompt &prompt)
{
    // The deadlines pass while the program runs, so every refresh reads the server clock anew.
    DbServerNow(db, session);
    const QString currentKey = currentTimeKey(session.ServerDateTime);
    // During hour 18 of the server clock the caller gets only the message and no lists.
    if (hourOfKey(currentKey) == 18) {
        prompt.inform(maintenanceHourMessage());
        return std::nullopt;
    }
    ListBuilder builder(db, currentKey);
    // This order fixes the numbering: timed-out rows precede refused ones in the unsendable list.
    builder.addFiles(kRegistrationFiles, session);
    builder.addFiles(kDebitFiles, session);
    builder.addRefused(kRegistrationFiles, session);
    builder.addRefused(kDebitFiles, session);
    return builder.take();
}

}  // namespace norva
