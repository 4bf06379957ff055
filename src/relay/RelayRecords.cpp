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

QString relayEndMark(const QString &index)
{
    return QStringLiteral("concat(left(concat(") + index + QStringLiteral(",space(10)),10),0x0D0A)");
}

QString relayFrameStatement(qint64 runIndex, qint64 recordIndex, const QString &record)
{
    const QString index = QString::number(recordIndex);
    return QStringLiteral(" insert into rlay.filedetail ") + QLatin1String(kRelayRecordColumns) +
           QStringLiteral(" VALUES (") + index + u',' + QString::number(runIndex) +
           QStringLiteral(",space(10),space(35),") + relayEndMark(index) + u',' + sqlQuoted(record) +
           QStringLiteral(") ");
}

QString relayOpeningStatement(qint64 runIndex, const QString &record)
{
    return QStringLiteral(" insert into rlay.filedetail (`u_inx`,`u_seq`,`u_rtn`,`u_detail`) VALUES (") +
           QString::number(runIndex) + QStringLiteral(",space(10),space(35),") + sqlQuoted(record) +
           QStringLiteral(") ");
}

QString relayEndMarkStatement(qint64 recordIndex)
{
    return QStringLiteral("update rlay.filedetail set u_end=") + relayEndMark(QStringLiteral("d_inx")) +
           QStringLiteral(" where d_inx=") + QString::number(recordIndex);
}

QString relayNumberingStatement(qint64 firstRecordIndex)
{
    return QStringLiteral("set @relay_inx=") + QString::number(firstRecordIndex - 1);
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

QString relayDetailStatement(const QString &fileType, qint64 runIndex, const QString &orgCode,
                             const QString &orgDatabaseName, const QString &fileDate)
{
    // The server fills a row's columns in their order: d_inx counts on, u_end then reads the same number (as
    // text of the session's character set: a variable counted in the statement is of none).
    return QStringLiteral("insert into rlay.filedetail ") + QLatin1String(kRelayRecordColumns) +
           QStringLiteral(" select @relay_inx:=@relay_inx+1,") + QString::number(runIndex) +
           QStringLiteral(",left(concat(trim(seq_num),space(10)),10),space(35),") +
           relayEndMark(QStringLiteral("cast(@relay_inx as char)")) + QStringLiteral(", ") +
           relayDetailRecordExpression(fileType, orgCode) + relayDetailSource(fileType, orgDatabaseName, fileDate);
}

QString relayDetailQuery(const QString &fileType, const QString &orgCode, const QString &orgDatabaseName,
                         const QString &fileDate)
{
    return QStringLiteral("select ") + relayDetailRecordExpression(fileType, orgCode) +
           relayDetailSource(fileType, orgDatabaseName, fileDate);
}

}  // namespace norva
