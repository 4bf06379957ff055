#include "relay/RelayRecords.h"

#include "db/SqlText.h"
#include "relay/RelayKeys.h"

namespace norva {

namespace {

// Exactly width characters: the value as it is, padded with spaces or cut.
QString fitted(const QString &value, int width)
{
    return (value + QString(width, u' ')).left(width);
}

QString record(const QString &fields)
{
    return fitted(fields, kRelayRecordLength);
}

}  // namespace

QString relaySenderBlock(const QString &orgCode, const QString &addinPassword, const QString &relayConstant)
{
    return fitted(orgCode, 8) + fitted(addinPassword, 8) + fitted(relayConstant, 16);
}

QString relayStartRecord(const QString &senderBlock, const QString &fileType, const QString &fileDate)
{
    const QString kind = fileType == QStringLiteral("13") ? QStringLiteral("MEM") : QStringLiteral("PAY");
    return record(u'S' + fitted(senderBlock, 32) + kind + u'A' + QStringLiteral("20") + fitted(fileDate, 6));
}

QString relayHeaderRecord(const QString &orgCode, const QString &fileType, const QString &count,
                          const QString &amount)
{
    QString fields = u'H' + fitted(orgCode, 8) + PadRight(count, 6);
    if (fileType == QStringLiteral("21"))
        fields += PadRight(amount, 10);
    return record(fields);
}

QString relayTrailerRecord(const QString &orgCode)
{
    return record(u'T' + fitted(orgCode, 8));
}

QString relayFrameStatement(qint64 runIndex, const QString &record)
{
    return QStringLiteral(" insert into rlay.filedetail ") + QLatin1String(kRelayRecordColumns) +
           QStringLiteral(" VALUES (") + QString::number(runIndex) + QStringLiteral(",space(10),space(35),space(12),") +
           sqlQuoted(record) + QStringLiteral(") ");
}

QString relayDetailRecordExpression(const QString &fileType, const QString &orgCode)
{
    const QString head = QStringLiteral("concat('D','") + sqlEscape(orgCode) + u'\'';
    const QString payer = QStringLiteral(" left(concat(trim(user_no),space(20)),20),'orukam',space(14),");
    if (fileType == QStringLiteral("13"))
        return head + QStringLiteral(", if(reg_kind='1','N','D'),") + payer +
               QStringLiteral(" (if(reg_kind='1',concat(space(20),mid(bank_code,2,2),"
                              "left(concat(account_no,space(15)),15),") +
               QStringLiteral(" `account_name`,left(concat(id_no,space(13)),13),space(8))") +
               QStringLiteral(" ,space(78))))");
    return head + QStringLiteral(", 'N',") + payer +
           QStringLiteral(" right(concat('000000',trim(seq_num)),6),space(6),left(concat(amount,space(12)),12),") +
           QStringLiteral(" space(54))");
}

QString relayDetailSource(const QString &fileType, const QString &orgDatabaseName, const QString &fileDate)
{
    return QStringLiteral(" from ") + orgDatabaseName + QStringLiteral(".file_ea") + fileType +
           QStringLiteral(" where reg_date='") + sqlEscape(fileDate) + QStringLiteral("' order by seq_num asc ");
}

QString relayDebitNumberColumnsQuery(const QString &orgDatabaseName)
{
    return QStringLiteral("select column_name, data_type from information_schema.columns where table_schema='") +
           sqlEscape(orgDatabaseName) +
           QStringLiteral("' and table_name='file_ea21' and column_name in ('seq_num','amount')");
}

QString relayDetailTalliesStatement(qint64 headerIndex, DetailJudgement judgement)
{
    QString statement = QStringLiteral("set @relay_mark=") + QString::number(headerIndex);
    if (judgement == DetailJudgement::AsWritten)
        statement += QStringLiteral(", @relay_details=0, @relay_illformed=0, @relay_amounts=0");
    return statement;
}

namespace {

// When the record built from a source row breaks the form the relay expects: for a debit record exactly when
// its serial number or its amount is negative (the integers are written as they read, in fields wider than
// the serial's 6 digits, the amount cut to 12), or an amount of more than 12 digits (counted as broken, so the
// amounts summed are the ones the records hold); for a new registration (kind '1') when its bank code lacks
// two digits at its second and third characters or its account name is not 20 characters wide; for either,
// when a value the record is built from is missing and the record with it. Only texts are compared in a
// registration, so no column type can make the statement fail.
QString illFormedSourceCondition(const QString &fileType)
{
    if (fileType == QStringLiteral("21"))
        return QStringLiteral("seq_num<0 or amount<0 or amount>=1000000000000 or user_no is null");
    return QStringLiteral("user_no is null or reg_kind<=>'1' and not (mid(bank_code,2,1) between binary '0' and "
                          "binary '9' and mid(bank_code,3,1) between binary '0' and binary '9' and "
                          "char_length(account_name)=20 and account_no is not null and id_no is not null)");
}

// The mark the server's counter is expected to give the next row: the last one plus the counter's step. The
// tallies of AsWritten ride in the same expression, after the 10 characters the mark keeps, so they are
// counted exactly once for every row written and change nothing in it.
QString expectedMarkExpression(const QString &fileType, DetailJudgement judgement)
{
    QString tallies;
    if (judgement == DetailJudgement::AsWritten) {
        // The tallies are added up into one small number, the cheapest text to cut off again.
        tallies = QStringLiteral(",cast((@relay_details:=@relay_details+1)+(@relay_illformed:=@relay_illformed+"
                                 "coalesce(") +
                  illFormedSourceCondition(fileType) + QStringLiteral(",1))");
        // An amount the record cannot hold adds nothing (it is broken anyway), so the sum outgrows a 64-bit
        // integer only past 9 million records.
        if (fileType == QStringLiteral("21"))
            tallies += QStringLiteral("+sign(@relay_amounts:=@relay_amounts+if(amount between 0 and 999999999999,"
                                      "amount,0))");
        tallies += QStringLiteral(" as char)");
    }
    // A number assigned to a variable is text of another character set: each is cast to the session's.
    return QStringLiteral("concat(left(concat(cast(@relay_mark:=@relay_mark+@@auto_increment_increment as char),"
                          "space(10)") +
           tallies + QStringLiteral("),10),0x0D0A)");
}

// A row's own closing mark.
constexpr auto kOwnMark = "concat(left(concat(d_inx,space(10)),10),0x0D0A)";

}  // namespace

QString relayDetailStatement(const QString &fileType, qint64 runIndex, const QString &orgCode,
                             const QString &orgDatabaseName, const QString &fileDate, DetailJudgement judgement)
{
    return QStringLiteral("insert into rlay.filedetail ") + QLatin1String(kRelayRecordColumns) +
           QStringLiteral(" select ") + QString::number(runIndex) +
           QStringLiteral(",left(concat(trim(seq_num),space(10)),10),space(35),") + expectedMarkExpression(fileType, judgement) +
           QStringLiteral(", ") + relayDetailRecordExpression(fileType, orgCode) +
           relayDetailSource(fileType, orgDatabaseName, fileDate);
}

QString relayDetailSummaryQuery(const QString &fileType, qint64 runIndex, qint64 headerIndex,
                                DetailJudgement judgement)
{
    QString judged;
    if (judgement == DetailJudgement::AsWritten) {
        judged = QStringLiteral("@relay_illformed, @relay_amounts, @relay_details");
    } else {
        // A record of another form than the one its statement builds counts as ill-formed; the records are
        // then fetched and judged one by one.
        QString illFormed = QStringLiteral("char_length(u_detail)<>128 or left(u_detail,1)<>binary 'D'");
        QString amountSum = QStringLiteral("0");  // registration details carry no amount
        if (fileType == QStringLiteral("21")) {
            // serial number (51, 6 digits) and amount (63, digits then blanks) in one pass
            illFormed += QStringLiteral(" or substr(u_detail,51,24) not regexp '^[0-9]{6}.{6}[0-9]+ *$'");
            amountSum = QStringLiteral("coalesce(sum(cast(trim(substr(u_detail,63,12)) as decimal(30))),0)");
        } else {
            illFormed += QStringLiteral(" or (substr(u_detail,10,1)<>binary 'D' and substr(u_detail,71,2) not regexp "
                                        "'^[0-9]{2}$')");
        }
        judged = QStringLiteral("coalesce(sum(") + illFormed + QStringLiteral("),0), ") + amountSum +
                 QStringLiteral(", count(*)");
    }
    // The run's records are the table's newest rows, so they are read in key order from the header on rather
    // than looked up one by one through the run's index.
    return QStringLiteral("select count(*), ") + judged + QStringLiteral(", coalesce(sum(not (u_end<=>") +
           QLatin1String(kOwnMark) + QStringLiteral(")),0) from rlay.filedetail force index (primary) where u_inx=") +
           QString::number(runIndex) + QStringLiteral(" and d_inx>") + QString::number(headerIndex);
}

QString relayRunRecordsQuery(qint64 runIndex)
{
    return QStringLiteral("select u_detail from rlay.filedetail where u_inx=") + QString::number(runIndex) +
           QStringLiteral(" order by d_inx");
}

QString relayClosingStatement(qint64 runIndex, qint64 firstRecordIndex, qint64 lastRecordIndex)
{
    return QStringLiteral("update rlay.filedetail set u_end=") + QLatin1String(kOwnMark) +
           QStringLiteral(" where u_inx=") + QString::number(runIndex) + QStringLiteral(" and d_inx between ") +
           QString::number(firstRecordIndex) + QStringLiteral(" and ") + QString::number(lastRecordIndex);
}

QString relayFrameClosingStatement(qint64 runIndex, qint64 startIndex, qint64 headerIndex, qint64 trailerIndex)
{
    return QStringLiteral("update rlay.filedetail set u_end=") + QLatin1String(kOwnMark) +
           QStringLiteral(" where u_inx=") + QString::number(runIndex) + QStringLiteral(" and d_inx in (") +
           QString::number(startIndex) + u',' + QString::number(headerIndex) + u',' + QString::number(trailerIndex) +
           u')';
}

}  // namespace norva
