/*
 * Reads code tables from the database and turns them into SQL text or combo box entries.
 * LoadCodeCases fills the eight session.CodeCaseSql slots with CASE expressions; most are built
 * from rows of a code table through arms(). CodeComboEntries gives the rows of one code group as
 * text and code pairs, ordered by code. Both send their queries through Database::DbQuery, so a
 * failed query goes to its failure handling.
 */
#include "db/CodeTables.h"

#include "db/Database.h"
#include "db/SqlText.h"
#include "config/SessionState.h"

namespace norva {
namespace {

// One "WHEN code THEN 'text' " arm per row, in the server's order. The code is read as a number and the
// text is quoted, so no table content can change the statement around it.
QString arms(Database &db, const QString &sql)
{
    // The result is empty when the query returns no rows, which leaves a CASE with only its fixed
    // arms.
    QString result;
    ResultSet rows = db.DbQuery(sql);
    for (; !rows.eof(); rows.moveNext()) {
        result += QStringLiteral("WHEN ") + QString::number(rows.field(0).toInt64()) + QStringLiteral(" THEN '") +
                  sqlEscape(rows.field(1).text()) + QStringLiteral("' ");
    }
    return result;
}

QString comboGroupSql(const QString &database, const QString &group)
{
    // Only the group is escaped; the database name is placed into the statement as given.
    return QStringLiteral("select combodata,combotext from ") + database +
           QStringLiteral(".comboload where combodivide='") + sqlEscape(group) + QStringLiteral("'");
}

// The CMS status texts, worded "출금승인" instead of "출금" for members settled by kind 4.
QString cmsStatusCase(Database &db)
{
    // A status of -1 shows an empty text before any table arm is tried.
    const QString statusCase = QStringLiteral(" CASE member_user.cms_status WHEN -1 THEN ''") +
                               arms(db, comboGroupSql(QStringLiteral("orusystem"), QStringLiteral("cmsstat")));
    QString approval = statusCase;
    // Every occurrence is replaced, including inside longer texts: "출금실패" becomes "출금승인실패".
    approval.replace(QStringLiteral("출금"), QStringLiteral("출금승인"));
    // The result has the form "if(member_user.settle_accounts=4, CASE … END ,\r\n CASE … END )":
    // the wording with "승인" for kind 4, the plain one otherwise.
    return QStringLiteral("if(member_user.settle_accounts=4,") + approval + QStringLiteral(" END ") +
           QStringLiteral(",") + QStringLiteral("\r\n") + statusCase + QStringLiteral(" END )");
}

}  // namespace

void LoadCodeCases(Database &db, SessionState &session)
{
    // The head office index is a number, so it can be placed in the statements unquoted.
    const QString headOffice = QString::number(session.HeadOfficeIndex);
    const QString orgDb = orgDatabase(session.OrgDbIndex);
    const QString end = QStringLiteral(" END ");
    auto &cases = session.CodeCaseSql;

    // Branch index 0 is the head office itself, so it shows '본사' without a table row.
    cases[0] = QStringLiteral(" CASE member_user.branch_inx WHEN 0 THEN '본사' ") +
               arms(db, QStringLiteral("select brinx,company from orusystem.company_branch where perinx=") +
                            headOffice) +
               end;
    cases[1] = QStringLiteral(" CASE member_user.agency_inx WHEN 0 THEN '지사' ") +
               arms(db, QStringLiteral("select aginx,company from orusystem.company_agency where rootinx=") +
                            headOffice) +
               end;
    cases[2] = QStringLiteral(" CASE settle_accounts  ") + arms(db, comboGroupSql(orgDb, QStringLiteral("settleacnt"))) +
               end;
    cases[3] = cmsStatusCase(db);
    // These four texts are fixed in code; no table is read for this slot.
    cases[4] = QStringLiteral(" CASE account_divide WHEN 1 THEN '월매출' WHEN 2 THEN '수시매출' WHEN 3 THEN '할부매출' "
                              "WHEN 4 THEN '기간매출'") +
               end;
    cases[5] = QStringLiteral(" CASE p_tax ") + arms(db, comboGroupSql(orgDb, QStringLiteral("tallysheet"))) + end;
    // Only the first three characters of the bank code are matched, against the group named by the
    // session's BankCodeSet.
    cases[6] = QStringLiteral(" CASE mid(member_user.bank_code,1,3) WHEN -1 THEN '' ") +
               arms(db, comboGroupSql(QStringLiteral("orusystem"), session.BankCodeSet)) + end;
    cases[7] = QStringLiteral(" CASE member_user.bank_code WHEN -1 THEN '' ") +
               arms(db, comboGroupSql(QStringLiteral("orusystem"), QStringLiteral("creditcard"))) + end;
}

CodeComboFill CodeComboEntries(Database &db, const QString &group, const QString &firstItem)
{
    CodeComboFill fill;
    if (!firstItem.isEmpty())
        fill.entries.push_back({firstItem, std::nullopt});

    const QString escaped = sqlEscape(group);
    QString condition = QStringLiteral(" combodivide='") + escaped;
    if (group.left(4) == QStringLiteral("bank"))
        condition += QStringLiteral("' and combodivide='") + escaped;
    ResultSet rows = db.DbQuery(QStringLiteral(" select cboinx,combodivide,combotext,combodata ") +
                                QStringLiteral(" from orusystem.comboload where") + condition +
                                QStringLiteral("' order by combodata"));
    for (; !rows.eof(); rows.moveNext())
        fill.entries.push_back({rows.field(QStringLiteral("combotext")).text(),
                                rows.field(QStringLiteral("combodata")).toInt()});

    // Something is selected only when there are at least two entries. A first item with no rows,
    // or a single row without a first item, leaves the selection at -1.
    if (fill.entries.size() > 1)
        fill.selected = 0;
    return fill;
}

}  // namespace norva
