/*
 * Exercises `RelaySender`, which writes a relay run for each checked file in the relay list,
 * against a test database server. `RelayFixture` supplies the admin connection, the organisation,
 * the scripted prompt and the session, and `send` builds a sender on the fixture connection and
 * returns the index of the last run written. Tests compare the exact 128-character records and the
 * full statement sequence of one run. They cover questions about faulty records, files already
 * sent or held by another session, and retries after a deadlock-style rollback. They also cover
 * other clients writing alongside the run, lost connections through a cutting proxy, and how
 * `RelayWatch` polls the last run. `ProgramEnded` is thrown where the real program would end, and
 * `sendNotingEnd` records that instead of failing the test.
 */
#include "RelayFixture.h"
#include "SystemRelayWriter.h"
#include "support/CuttingProxy.h"

#include "relay/RelaySend.h"
#include "relay/RelayWatch.h"

#include "config/ConfigStore.h"
#include "db/CentralConnection.h"

#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

using namespace norva;
using test::ProgramEnded;

namespace {

// Builds a run of spaces, used to spell out the blank parts of fixed-width records.
QString blanks(int count)
{
    return QString(count, u' ');
}

// A sendable list item as the relay window lists it.
RelayRow item(const char *fileName, const char *count, const char *amount, bool checked = true)
{
    // Columns follow the list layout: file name, state, count, new, deleted, amount, send key and
    // receive key. Count and amount keep their thousands separators as the list shows them.
    return {{QString::fromLatin1(fileName), QStringLiteral("전송가능"), QString::fromLatin1(count), QStringLiteral("0"),
             QStringLiteral("0"), QString::fromLatin1(amount), QStringLiteral("27011512"), QStringLiteral("27011812")},
            QStringLiteral("TM1"),
            checked};
}

// Start-record prefix: "S", the organisation code, then the organisation's 8-character password.
const QString kStart13 = QStringLiteral("Shv924000pw92pw92");
const QString kHeaderOrg = QStringLiteral("Hhv924000");
// "T" and the 8-character organisation code take 9 characters, and 119 blanks bring the trailer to
// 128.
const QString kTrailer = QStringLiteral("Thv924000") + blanks(119);
const QString kAlreadySent = QStringLiteral("이미 전송한 파일입니다. 잘못된 파일인 경우 1599-0101 연락바랍니다.");
const QString kResendQuestion = QStringLiteral("[EB21270120] 이미 전송한 파일입니다. 재 전송 하시겠습니까?");

}  // namespace

class TstRelaySend : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void registrationRecords();
    void debitRecords();
    void emptyDetailTableGivesFrameOnly();
    void runWithProblemsIsWrittenOnlyOnYes_data();
    void runWithProblemsIsWrittenOnlyOnYes();
    void registrationWithProblemsIsNotSent_data();
    void registrationWithProblemsIsNotSent();
    void statementsOfOneRun_data();
    void statementsOfOneRun();
    void onlyCheckedFilesGoAndTheLastIsWatched();
    void nothingChecked();
    void fileAlreadySent_data();
    void fileAlreadySent();
    void interruptedSendLeavesNoRun_data();
    void interruptedSendLeavesNoRun();
    void concurrentSendersEachWriteTheirOwnRun();
    void otherWriterBesideTheRun_data();
    void otherWriterBesideTheRun();
    void fileHeldElsewhere_data();
    void fileHeldElsewhere();
    void runCommittedMeanwhileIsMetOnRetry_data();
    void runCommittedMeanwhileIsMetOnRetry();
    void connectionLostDuringTheSend_data();
    void connectionLostDuringTheSend();
    void watchPollsTheLastRun();

private:
    qint64 send(const std::vector<RelayRow> &items);
    // The run sent, or whether the program would have ended instead.
    struct SendOutcome {
        // Run index returned by the send. It is 0 when no run was written.
        qint64 run = 0;
        // True when the send threw `ProgramEnded`.
        bool ended = false;
    };
    SendOutcome sendNotingEnd(const std::vector<RelayRow> &items);
    QStringList records(qint64 run);

    test::RelayFixture f;
    QString m_constant;
};

void TstRelaySend::initTestCase()
{
    QVERIFY2(f.admin.isOpen(), "the test database server is not running");
    QCOMPARE(f.createOrganisation(), QString());
    // The relay constant must be 16 characters, because the start record gives it exactly that
    // width.
    m_constant = f.relayConstant();
    QCOMPARE(m_constant.size(), 16);
}

void TstRelaySend::cleanupTestCase()
{
    f.dropOrganisation();
}

void TstRelaySend::init()
{
    QCOMPARE(f.reset(), QString());
    QVERIFY(f.connect());
}

qint64 TstRelaySend::send(const std::vector<RelayRow> &items)
{
    // A new `RelaySender` is built for each send, so no state carries over between sends.
    RelaySender sender(*f.db, f.prompt, f.session, m_constant, 1);
    return sender.RelaySend(items);
}

TstRelaySend::SendOutcome TstRelaySend::sendNotingEnd(const std::vector<RelayRow> &items)
{
    SendOutcome outcome;
    try {
        // `ProgramEnded` is caught here, so a test can check what was told to the user before the
        // program would have ended.
        outcome.run = send(items);
    } catch (const ProgramEnded &) {
        outcome.ended = true;
    }
    return outcome;
}

QStringList TstRelaySend::records(qint64 run)
{
    QStringList texts;
    // `d_inx` is the auto-increment key, so ordering by it returns the records in the order they
    // were written.
    const ResultSet rows = f.admin.query(QStringLiteral("select u_detail from rlay.filedetail where u_inx=") +
                                         QString::number(run) + QStringLiteral(" order by d_inx"));
    for (const ResultSet::Row &row : rows.rows())
        texts << row.at(0).text();
    return texts;
}

void TstRelaySend::registrationRecords()
{
    // Two detail rows for 15 January 2027 and one for the 16th. Only the first two belong to file
    // EB13270115, and they are written in `seq_num` order, not insertion order.
    QCOMPARE(f.admin.exec({QStringLiteral(
                 "insert into kam_9240.file_ea13 (reg_date, seq_num, reg_kind, user_no, bank_code, account_no, "
                 "account_name, id_no) values "
                 "('270115', 2, '3', ' 1002 ', '088', '110123456789', rpad('이서연', 20, ' '), '900215'), "
                 "('270115', 1, '1', '1001', '004', '12345678901234', rpad('김민준', 20, ' '), '850101'), "
                 "('270116', 1, '1', '9999', '004', '1', rpad('다른날', 20, ' '), '1')")}),
             QString());
    // The list's count disagrees with the two detail rows: the user is asked and sends all the same.
    f.prompt.queueAnswers({true});
    // The list says 1,234 records while the table holds 2. That mismatch triggers the default-No
    // question answered above.
    const qint64 run = send({item("EB13270115", "1,234", "0")});
    QVERIFY(run > 0);
    QCOMPARE(f.prompt.entries().size(), 1);
    QCOMPARE(f.prompt.entries()[0].kind, test::ScriptedPrompt::Entry::AskDefaultNo);
    // The question names record 2, the header, and gives both the listed count and the correct
    // one.
    QVERIFY(f.prompt.entries()[0].text.contains(QStringLiteral("\n2번 레코드 건수 : 1234 (올바른 값 : 2)\n")));
    const QStringList expected{
        kStart13 + m_constant + QStringLiteral("MEMA20270115") + blanks(83),
        kHeaderOrg + QStringLiteral("1234  ") + blanks(113),
        QStringLiteral("Dhv924000N1001") + blanks(16) + QStringLiteral("orukam") + blanks(14) + blanks(20) +
            QStringLiteral("0412345678901234 김민준") + blanks(17) + QStringLiteral("850101") + blanks(7) + blanks(8),
        QStringLiteral("Dhv924000D1002") + blanks(16) + QStringLiteral("orukam") + blanks(14) + blanks(78),
        kTrailer};
    QCOMPARE(records(run), expected);
    for (const QString &record : expected)
        QCOMPARE(record.size(), 128);

    const ResultSet runRow = f.admin.query(QStringLiteral(
        "select filename, filediv, id, company, stat, senddate, recvdate from rlay.filerun where inx=") +
        QString::number(run));
    QCOMPARE(runRow.rows().size(), 1u);
    QStringList fields;
    for (const DbValue &value : runRow.rows().front())
        fields << value.text();
    // The run row stores the file name without "EB", the first two digits as its kind, status "1"
    // and the send and receive keys taken from the list row.
    QCOMPARE(fields, (QStringList{QStringLiteral("13270115"), QStringLiteral("13"), QStringLiteral("hv924000"),
                                 QStringLiteral("(주)시험상사"), QStringLiteral("1"), QStringLiteral("27011512"),
                                 QStringLiteral("27011812")}));
}

void TstRelaySend::debitRecords()
{
    QCOMPARE(f.admin.exec({QStringLiteral("insert into kam_9240.file_ea21 (reg_date, seq_num, user_no, amount) values "
                                          "('270120', 7, '1001', 50000)")}),
             QString());
    // The header carries the list's 2 records and 150,000. The table holds one row of 50,000, so
    // the mismatch question comes up and is answered Yes.
    f.prompt.queueAnswers({true});  // the header's count and amount are the list's, not the details'
    const qint64 run = send({item("EB21270120", "2", "150,000")});
    QCOMPARE(records(run), (QStringList{
        QStringLiteral("Shv924000pw92pw92") + m_constant + QStringLiteral("PAYA20270120") + blanks(83),
        kHeaderOrg + QStringLiteral("2     150000    ") + blanks(103),
        QStringLiteral("Dhv924000N1001") + blanks(16) + QStringLiteral("orukam") + blanks(14) +
            QStringLiteral("000007") + blanks(6) + QStringLiteral("50000") + blanks(7) + blanks(54),
        kTrailer}));
    const ResultSet detail = f.admin.query(
        QStringLiteral("select u_seq, u_rtn, hex(u_end), d_inx from rlay.filedetail where u_inx=") +
        QString::number(run) + QStringLiteral(" order by d_inx"));
    QCOMPARE(detail.rows().size(), 4u);
    // `u_seq` holds the trimmed serial number padded to 10 for details, and 10 blanks for the
    // start, header and trailer.
    QCOMPARE(detail.rows()[0].at(0).text(), blanks(10));
    QCOMPARE(detail.rows()[2].at(0).text(), QStringLiteral("7") + blanks(9));
    for (const ResultSet::Row &row : detail.rows()) {
        QCOMPARE(row.at(1).text(), blanks(35));
        // `u_end` must be the row's own `d_inx` padded to 10 and then CR LF. For `d_inx` 57 that
        // is "57" plus 8 blanks plus "\r\n", compared in hex.
        const QByteArray end = (row.at(3).text() + blanks(10)).left(10).toLatin1() + "\r\n";
        QCOMPARE(row.at(2).text(), QString::fromLatin1(end.toHex().toUpper()));
    }
}

void TstRelaySend::emptyDetailTableGivesFrameOnly()
{
    // With no detail rows and a listed count of 0 there is nothing to ask. Only start, header and
    // trailer are written, and the run is still committed with status 1.
    const qint64 run = send({item("EB13270115", "0", "0")});
    QCOMPARE(records(run).size(), 3);
    QCOMPARE(records(run).last(), kTrailer);
    QCOMPARE(f.admin.scalar(QStringLiteral("select stat from rlay.filerun where inx=") + QString::number(run)).text(),
             QStringLiteral("1"));
}

void TstRelaySend::runWithProblemsIsWrittenOnlyOnYes_data()
{
    QTest::addColumn<bool>("answer");
    // The header always carries the list amount 60,000. The count column sets how many records it
    // claims.
    QTest::addColumn<QString>("count");  // the list's, for a header that says 60,000 won
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("amountColumn");  // the amount column's type, when not the usual integer
    QTest::addColumn<QString>("problem");
    const auto detail = [](const char *seqNum, const char *amount) {
        // Builds one detail tuple for 20 January 2027 with the given serial number and amount,
        // both as raw SQL.
        return QStringLiteral("('270120', %1, '1001', %2)").arg(QLatin1String(seqNum), QLatin1String(amount));
    };
    // The records are found well formed: the header is checked against their totals.
    const QString totals = QStringLiteral("2번 레코드 금액 : 60000 (올바른 값 : 50000)");
    QTest::newRow("totals, no") << false << QStringLiteral("1") << detail("7", "50000") << QString() << totals;
    QTest::newRow("totals, yes") << true << QStringLiteral("1") << detail("7", "50000") << QString() << totals;
    // A record breaks its form: the records are fetched and judged one by one.
    const QString form = QStringLiteral("3번 레코드 금액 : -50000       (올바른 값 : 숫자 12자리)");
    QTest::newRow("ill-formed record, no") << false << QStringLiteral("1") << detail("7", "-50000") << QString()
                                           << form;
    QTest::newRow("ill-formed record, yes") << true << QStringLiteral("1") << detail("7", "-50000") << QString()
                                            << form;
    // Serial number -7 is written as `right("000000-7", 6)`, which is "0000-7", and is reported as
    // not six digits.
    QTest::newRow("negative serial number")
        << false << QStringLiteral("1") << detail("-7", "60000") << QString()
        << QStringLiteral("3번 레코드 일련번호 : 0000-7 (올바른 값 : 숫자 6자리)");
    // The records hold the first 12 digits of each amount, and those are what the header must match.
    QTest::newRow("amount of 13 digits")
        << false << QStringLiteral("1") << detail("7", "1234567890123") << QString()
        << QStringLiteral("2번 레코드 금액 : 60000 (올바른 값 : 123456789012)");
    // Each 9000000000000000000 keeps "900000000000" in its record, and the two give
    // 1,800,000,000,000. Summing the real amounts would pass the range of a signed 64-bit integer.
    QTest::newRow("amounts beyond any sum")
        << false << QStringLiteral("2")
        << detail("7", "9000000000000000000") + u',' + detail("8", "9000000000000000000") << QString()
        << QStringLiteral("2번 레코드 금액 : 60000 (올바른 값 : 1800000000000)");
    // An organisation table that holds its amounts as text: the records are judged as they were written.
    QTest::newRow("amount held as text")
        << false << QStringLiteral("1") << detail("7", "'50000x'") << QStringLiteral("varchar(20)")
        << QStringLiteral("3번 레코드 금액 : 50000x       (올바른 값 : 숫자 12자리)");
}

// A debit file whose records the relay would refuse: the records are checked while the run is written and the
// run is not committed; the question comes with nothing held (no run, the file free for other senders), and
// No leaves the relay tables as they were.
void TstRelaySend::runWithProblemsIsWrittenOnlyOnYes()
{
    QFETCH(bool, answer);
    QFETCH(QString, count);
    QFETCH(QString, details);
    QFETCH(QString, amountColumn);
    QFETCH(QString, problem);
    if (!amountColumn.isEmpty()) {
        QCOMPARE(f.admin.exec({QStringLiteral("alter table kam_9240.file_ea21 modify amount ") + amountColumn}),
                 QString());
    }
    // Restores the integer amount column even when a comparison fails. The rows are deleted first
    // so that a text amount cannot block the type change.
    const auto integerAmounts = qScopeGuard([&] {
        if (!amountColumn.isEmpty())
            f.admin.exec({QStringLiteral("delete from kam_9240.file_ea21"),
                          QStringLiteral("alter table kam_9240.file_ea21 modify amount bigint not null default 0")});
    });
    QCOMPARE(f.admin.exec({QStringLiteral("insert into kam_9240.file_ea21 (reg_date, seq_num, user_no, amount) values ") +
                           details}),
             QString());
    QString heldWhileAsking;
    // Runs while the question is shown. It records whether the file's named lock is free and how
    // many runs the organisation has, so the test can see what is held at that moment.
    f.prompt.whileAsking([&] {
        heldWhileAsking = f.admin.scalar(QStringLiteral("select concat(is_free_lock('norva.relay.hv924000.21270120'), "
                                                        "':', (select count(*) from rlay.filerun where id='hv924000'))"))
                              .text();
    });
    f.prompt.queueAnswers({answer});
    const qint64 run = send({item("EB21270120", count.toLatin1().constData(), "60,000")});
    QCOMPARE(f.prompt.entries().size(), 1);
    QCOMPARE(f.prompt.entries()[0].kind, test::ScriptedPrompt::Entry::AskDefaultNo);
    // The question gives the number of faulty records, the problem line, advice to rebuild the
    // file, and a default-No confirmation.
    QCOMPARE(f.prompt.entries()[0].text, QStringLiteral("[EB21270120] 파일의 전송 레코드에 오류가 1건 있습니다.\n\n") +
                                             problem +
                                             QStringLiteral("\n\n파일을 만든 자료(회원번호, 금액, 계좌, 건수 등)를 고친 뒤 "
                                                            "파일을 다시 만들어 전송하시기 바랍니다. 고칠 곳을 모르시면 "
                                                            "1599-0101 로 연락바랍니다.\n\n중계서버에서 오류로 처리될 수 "
                                                            "있습니다. 그래도 전송하시겠습니까?"));
    // "1:0" means the lock was free and no run row existed while the user was deciding.
    QCOMPARE(heldWhileAsking, QStringLiteral("1:0"));
    QCOMPARE(run > 0, answer);
    QCOMPARE(f.admin.scalar(QStringLiteral("select count(*) from rlay.filerun where id='hv924000'")).toInt(), answer ? 1 : 0);
    // Four records on Yes: start, header, one detail and trailer. No leaves no records of this
    // organisation.
    QCOMPARE(f.admin.scalar(QStringLiteral("select count(*) from rlay.filedetail where u_detail like '_hv924000%'")).toInt(),
             answer ? 4 : 0);
    if (answer)
        QCOMPARE(f.runFault(run, 1), QString());
}

void TstRelaySend::registrationWithProblemsIsNotSent_data()
{
    QTest::addColumn<QString>("bankCode");
    QTest::addColumn<QString>("accountName");
    QTest::addColumn<QString>("problem");
    const QString name = QStringLiteral("rpad('김민준', 20, ' ')");
    // An unpadded 3-character name shortens the record by 17 characters, from 128 to 111.
    QTest::newRow("account name narrower than its field")
        << QStringLiteral("004") << QStringLiteral("'김민준'")
        << QStringLiteral("3번 레코드 레코드 길이 : 111자 (올바른 값 : 128자)");
    // Only the last two characters of the bank code are written, so "0A8" puts "A8" into a numeric
    // field.
    QTest::newRow("letter in the bank code") << QStringLiteral("0A8") << name
                                             << QStringLiteral("3번 레코드 은행코드 : A8 (올바른 값 : 숫자 2자리)");
    // "04" leaves only "4" for the two-character field, making the record one character short at
    // 127.
    QTest::newRow("bank code one character short") << QStringLiteral("04") << name
                                                   << QStringLiteral("3번 레코드 레코드 길이 : 127자 (올바른 값 : 128자)");
}

// A new registration whose record the relay would refuse is found before the run is committed.
void TstRelaySend::registrationWithProblemsIsNotSent()
{
    QFETCH(QString, bankCode);
    QFETCH(QString, accountName);
    QFETCH(QString, problem);
    QCOMPARE(f.admin.exec({QStringLiteral("insert into kam_9240.file_ea13 (reg_date, seq_num, reg_kind, user_no, "
                                          "bank_code, account_no, account_name, id_no) values ('270115', 1, '1', '1001', "
                                          "'") + bankCode + QStringLiteral("', '12345678901234', ") + accountName +
                           QStringLiteral(", '850101')")}),
             QString());
    // The question is answered No, so the send returns 0 and no run is committed.
    f.prompt.queueAnswers({false});
    QCOMPARE(send({item("EB13270115", "1", "0")}), 0);
    QCOMPARE(f.prompt.entries().size(), 1);
    QVERIFY2(f.prompt.entries()[0].text.contains(QStringLiteral("\n\n") + problem + QStringLiteral("\n\n")),
             qPrintable(f.prompt.entries()[0].text));
    QCOMPARE(f.admin.scalar(QStringLiteral("select count(*) from rlay.filerun where id='hv924000'")).toInt(), 0);
}

void TstRelaySend::statementsOfOneRun_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("header");
    // Placeholders stand for the run index (%1) and the `d_inx` of its header row (%2).
    QTest::addColumn<QStringList>("detailStatements");  // %1 the run, %2 its header's row
    QTest::addColumn<QString>("judgement");  // the columns of the summary that judge the details
    QTest::addColumn<int>("details");
    // The tallies start from the header row's index. Each detail adds `@@auto_increment_increment`
    // to predict its own `d_inx`, and counts details, ill-formed rows and summed amounts as it is
    // inserted.
    const QString tallies = QStringLiteral("set @relay_mark=%2, @relay_details=0, @relay_illformed=0, @relay_amounts=0");
    // The summary query reads these tallies back after the detail insert.
    const QString judgedAsWritten = QStringLiteral("@relay_illformed, @relay_amounts, @relay_details");
    // Registration records are judged from the texts they are built from as they are written.
    QTest::newRow("registration file")
        << QStringLiteral("EB13270115") << kHeaderOrg + QStringLiteral("0     ") + blanks(113)
        << QStringList{tallies,
                       QStringLiteral(
                           "insert into rlay.filedetail (`u_inx`,`u_seq`,`u_rtn`,`u_end`,`u_detail`) select %1,left(concat("
                           "trim(seq_num),space(10)),10),space(35),concat(left(concat(cast(@relay_mark:=@relay_mark+@@"
                           "auto_increment_increment as char),space(10),cast((@relay_details:=@relay_details+1)+(@relay_"
                           "illformed:=@relay_illformed+coalesce(user_no is null or reg_kind<=>'1' and not (mid(bank_code,"
                           "2,1) between binary '0' and binary '9' and mid(bank_code,3,1) between binary '0' and binary "
                           "'9' and char_length(account_name)=20 and account_no is not null and id_no is not null),1)) as "
                           "char)),10),0x0D0A), concat('D','hv924000', if(reg_kind='1','N','D'), left(concat(trim(user_no),"
                           "space(20)),20),'orukam',space(14), (if(reg_kind='1',concat(space(20),mid(bank_code,2,2),left("
                           "concat(account_no,space(15)),15), `account_name`,left(concat(id_no,space(13)),13),space(8)) ,"
                           "space(78)))) from kam_9240.file_ea13 where reg_date='270115' order by seq_num asc ")}
        << judgedAsWritten << 0;
    // Debit records from integer serial numbers and amounts are judged from those as they are written.
    QTest::newRow("debit file")
        << QStringLiteral("EB21270120") << kHeaderOrg + QStringLiteral("2     3         ") + blanks(103)
        << QStringList{QStringLiteral("select column_name, data_type from information_schema.columns where table_schema="
                                      "'kam_9240' and table_name='file_ea21' and column_name in ('seq_num','amount')"),
                       tallies,
                       QStringLiteral(
                           "insert into rlay.filedetail (`u_inx`,`u_seq`,`u_rtn`,`u_end`,`u_detail`) select %1,left(concat("
                           "trim(seq_num),space(10)),10),space(35),concat(left(concat(cast(@relay_mark:=@relay_mark+@@"
                           "auto_increment_increment as char),space(10),cast((@relay_details:=@relay_details+1)+"
                           "(@relay_illformed:=@relay_illformed+coalesce(seq_num<0 or amount<0 or amount>=1000000000000 "
                           "or user_no is null,1))+sign(@relay_amounts:=@relay_amounts+if(amount between 0 and "
                           "999999999999,amount,0)) as char)),10),0x0D0A), concat('D','hv924000', 'N', left(concat(trim(user_no),space(20)),20),"
                           "'orukam',space(14), right(concat('000000',trim(seq_num)),6),space(6),left(concat(amount,"
                           "space(12)),12), space(54)) from kam_9240.file_ea21 where reg_date='270120' order by seq_num "
                           "asc ")}
        << judgedAsWritten << 2;
}

// Every statement of a run whose detail records take the numbers the server was expected to give them: the
// closing then writes the marks of the frame records alone.
void TstRelaySend::statementsOfOneRun()
{
    QFETCH(QString, fileName);
    QFETCH(QString, header);
    QFETCH(QStringList, detailStatements);
    QFETCH(QString, judgement);
    QFETCH(int, details);
    // Two detail rows with serial numbers 1 and 2. The listed amount 2*3/2 = 3 matches their sum,
    // so no question is asked.
    if (details > 0)
        QCOMPARE(f.addDebitRows(QStringLiteral("270120"), details, QStringLiteral("seq")), QString());
    const QString relayFileName = fileName.mid(2);
    const bool debit = relayFileName.startsWith(QStringLiteral("21"));
    QStringList sent;
    f.db->setStatementObserver([&sent](const QString &sql) { sent << sql; });
    const qint64 run = send({item(fileName.toLatin1().constData(), QByteArray::number(details).constData(),
                                  QByteArray::number(details * (details + 1) / 2).constData())});
    QCOMPARE(f.prompt.texts(), QStringList());
    QCOMPARE(f.runFault(run, details), QString());
    const QString inx = QString::number(run);
    // Frame records are those whose record text does not start with "D": the start, the header and
    // the trailer.
    const ResultSet frameRows = f.admin.query(QStringLiteral("select d_inx from rlay.filedetail where u_inx=") + inx +
                                              QStringLiteral(" and left(u_detail,1)<>'D' order by d_inx"));
    QCOMPARE(frameRows.rows().size(), 3u);
    const QString start = frameRows.rows()[0].at(0).text();
    const QString headerRow = frameRows.rows()[1].at(0).text();
    const QString trailer = frameRows.rows()[2].at(0).text();
    const auto frame = [&inx](const QString &record) {
        return QStringLiteral(" insert into rlay.filedetail (`u_inx`,`u_seq`,`u_rtn`,`u_end`,`u_detail`) VALUES (") +
               inx + QStringLiteral(",space(10),space(35),space(12),'") + record + QStringLiteral("') ");
    };
    // The run first reads the server's binary-log format and lock-wait timeout, then its cluster
    // settings, before any write.
    QStringList expected{QStringLiteral("select @@global.log_bin and @@session.sql_log_bin and "
                                        "@@session.binlog_format='STATEMENT', @@session.innodb_lock_wait_timeout"),
                         QStringLiteral("select @@wsrep_on, @@session.wsrep_sync_wait")};
    // A server that logs statements as text keeps its own isolation for the run.
    if (f.admin.scalar(QStringLiteral("select @@global.log_bin and @@global.binlog_format='STATEMENT'")).text() !=
        QStringLiteral("1"))
        expected << QStringLiteral("set transaction isolation level read committed");
    // The file's guard row comes first: a second sender of the file waits for it (one second here), and only
    // then looks for an earlier run.
    expected << QStringList{
        QStringLiteral("start transaction"),
        QStringLiteral("set session innodb_lock_wait_timeout=1"),
        QStringLiteral("insert into rlay.fileguard (id,filename,sends) values ('hv924000','") + relayFileName +
            QStringLiteral("',1) on duplicate key update sends=sends+1"),
        QStringLiteral("set session innodb_lock_wait_timeout=50"),
        QStringLiteral(" select inx from rlay.filerun where filename='") + relayFileName +
            QStringLiteral("' and  id='hv924000'"),
        QStringLiteral(" insert into rlay.filerun (`filename`,`filediv`,`id`,`company`,`stat`,`senddate`,`recvdate`) "
                       "values ('") + relayFileName + QStringLiteral("', '") + relayFileName.left(2) +
            QStringLiteral("', 'hv924000', '(주)시험상사', '0', '27011512', '27011812') "),
        QStringLiteral("select last_insert_id();"),
        frame((debit ? QStringLiteral("Shv924000pw92pw92") + m_constant + QStringLiteral("PAYA20270120")
                     : kStart13 + m_constant + QStringLiteral("MEMA20270115")) +
              blanks(83)),
        QStringLiteral("select last_insert_id();"),
        frame(header),
        QStringLiteral("select last_insert_id();")};
    // The detail statements are filled in with this run's actual index and header row, so the
    // predicted marks can be compared.
    for (const QString &statement : detailStatements)
        expected << QString(statement).replace(QStringLiteral("%1"), inx).replace(QStringLiteral("%2"), headerRow);
    expected << QStringList{
        QStringLiteral("select count(*), ") + judgement +
            QStringLiteral(", coalesce(sum(not (u_end<=>concat(left(concat(d_inx,space(10)),10),0x0D0A))),0) from "
                           "rlay.filedetail force index (primary) where u_inx=") + inx + QStringLiteral(" and d_inx>") +
            headerRow,
        frame(kTrailer),
        QStringLiteral("select last_insert_id();"),
        QStringLiteral("update rlay.filedetail set u_end=concat(left(concat(d_inx,space(10)),10),0x0D0A) where u_inx=") +
            inx + QStringLiteral(" and d_inx in (") + start + u',' + headerRow + u',' + trailer + u')',
        QStringLiteral("update rlay.filerun set stat='1' where inx=") + inx,
        QStringLiteral("commit")};
    QCOMPARE(sent, expected);
}

void TstRelaySend::onlyCheckedFilesGoAndTheLastIsWatched()
{
    // The unchecked middle file is skipped. The returned index is that of the last file sent,
    // EB21270120.
    const qint64 watched = send({item("EB13270115", "0", "0"), item("EB13270116", "0", "0", false),
                                 item("EB21270120", "0", "0")});
    const ResultSet runs = f.admin.query(
        QStringLiteral("select inx, filename, stat from rlay.filerun where id='hv924000' order by inx"));
    QCOMPARE(runs.rows().size(), 2u);
    QCOMPARE(runs.rows()[0].at(1).text(), QStringLiteral("13270115"));
    QCOMPARE(runs.rows()[1].at(1).text(), QStringLiteral("21270120"));
    QCOMPARE(runs.rows()[0].at(2).text(), QStringLiteral("1"));
    QCOMPARE(runs.rows()[1].at(2).text(), QStringLiteral("1"));
    QCOMPARE(watched, runs.rows()[1].at(0).toInt64());
}

void TstRelaySend::nothingChecked()
{
    // Both an all-unchecked list and an empty list show the no-file-selected message and return 0.
    QCOMPARE(send({item("EB13270115", "0", "0", false)}), 0);
    QCOMPARE(send({}), 0);
    QCOMPARE(f.prompt.texts(), QStringList(2, QStringLiteral("선택한 파일이 없습니다.")));
    QCOMPARE(f.admin.scalar(QStringLiteral("select count(*) from rlay.filerun where id='hv924000'")).toInt(), 0);
}

void TstRelaySend::fileAlreadySent_data()
{
    QTest::addColumn<bool>("adminMode");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("resent");
    QTest::newRow("user") << false << false << false;
    QTest::newRow("administrator says no") << true << false << false;
    QTest::newRow("administrator says yes") << true << true << true;
}

void TstRelaySend::fileAlreadySent()
{
    QFETCH(bool, adminMode);
    QFETCH(bool, answer);
    QFETCH(bool, resent);
    // An earlier run of EB21270120 with status 3 already exists under a fixed index.
    QCOMPARE(f.admin.exec({QStringLiteral("insert into rlay.filerun (inx, filename, id, stat) values "
                                          "(924001, '21270120', 'hv924000', '3')")}),
             QString());
    f.session.AdminMode = adminMode;
    f.prompt.queueAnswers({answer});
    // The first file goes before the second meets its earlier run.
    const qint64 watched = send({item("EB13270115", "0", "0"), item("EB21270120", "0", "0")});

    const ResultSet runs = f.admin.query(
        QStringLiteral("select inx, filename, stat from rlay.filerun where id='hv924000' order by filename"));
    QCOMPARE(runs.rows().size(), 2u);
    QCOMPARE(runs.rows()[0].at(1).text(), QStringLiteral("13270115"));
    QCOMPARE(runs.rows()[0].at(2).text(), QStringLiteral("1"));
    const qint64 second = runs.rows()[1].at(0).toInt64();
    // An administrator is asked with a default-No question. A user is only told that the file was
    // sent.
    if (adminMode)
        QCOMPARE(f.prompt.entries().value(0).kind, test::ScriptedPrompt::Entry::AskDefaultNo);
    if (resent) {
        QCOMPARE(f.prompt.texts(), QStringList{kResendQuestion});
        // Yes replaces the earlier run: its index 924001 is gone and a new run with status 1 takes
        // its place.
        QVERIFY(second != 924001);
        QCOMPARE(runs.rows()[1].at(2).text(), QStringLiteral("1"));
        QCOMPARE(watched, second);
    } else {
        QCOMPARE(f.prompt.texts(), QStringList{adminMode ? kResendQuestion : kAlreadySent});
        QCOMPARE(second, 924001);
        QCOMPARE(runs.rows()[1].at(2).text(), QStringLiteral("3"));
        // When the last checked file is not sent, the returned index is 0 even though the first
        // file was sent.
        QCOMPARE(watched, 0);
    }
}

void TstRelaySend::interruptedSendLeavesNoRun_data()
{
    QTest::addColumn<QStringList>("fault");
    QTest::addColumn<QStringList>("repair");
    // Before the run: its detail rows cannot even be read.
    QTest::newRow("detail table gone")
        << QStringList{QStringLiteral("rename table kam_9240.file_ea21 to kam_9240.file_ea21_away")}
        << QStringList{QStringLiteral("rename table kam_9240.file_ea21_away to kam_9240.file_ea21")};
    // Inside the run: its start, header and detail records are written when the trailer is refused.
    QTest::newRow("trailer refused")
        << QStringList{QStringLiteral("create trigger rlay.refuse_debit_trailer before insert on rlay.filedetail for each "
                                      "row if new.u_detail like 'Thv924000%' and (select filediv from rlay.filerun "
                                      "where inx=new.u_inx)='21' then signal sqlstate '45000'; end if")}
        << QStringList{QStringLiteral("drop trigger rlay.refuse_debit_trailer")};
}

void TstRelaySend::interruptedSendLeavesNoRun()
{
    QFETCH(QStringList, fault);
    QFETCH(QStringList, repair);
    QCOMPARE(f.admin.exec(fault), QString());
    bool finished = false;
    // The failure ends the program. `finished` stays false, because `send` never returns.
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, {
        send({item("EB13270115", "0", "0"), item("EB21270120", "0", "0")});
        finished = true;
    });
    // The repair runs before the checks, so the next test starts from working tables.
    QCOMPARE(f.admin.exec(repair), QString());
    QVERIFY(!finished);
    // The first file's run is complete; of the interrupted one nothing remains, so it can be sent again.
    QCOMPARE(f.admin.scalar(QStringLiteral("select group_concat(filename, ':', stat) from rlay.filerun where "
                                           "id='hv924000'")).text(),
             QStringLiteral("13270115:1"));
    // No record of this organisation is left without a run row, so the failed run's records were
    // rolled back with it.
    QCOMPARE(f.admin.scalar(QStringLiteral("select count(*) from rlay.filedetail where u_detail like '_hv924000%' and "
                                           "u_inx not in (select inx from rlay.filerun)")).toInt(),
             0);
    QCOMPARE(f.admin.scalar(QStringLiteral("select count(*) from rlay.filedetail where u_detail like 'Shv924000%PAY%'"))
                 .toInt(),
             0);
}

void TstRelaySend::concurrentSendersEachWriteTheirOwnRun()
{
    // Two programs send a debit file each at the same moment; runs long enough to overlap.
    constexpr int kRows = 20000;
    // Each file has 20,000 rows, enough for the two runs to overlap in time.
    QCOMPARE(f.addDebitRows(QStringLiteral("270120"), kRows, QStringLiteral("seq")), QString());
    QCOMPARE(f.addDebitRows(QStringLiteral("270121"), kRows, QStringLiteral("seq")), QString());
    // Each thread gets its own prompt, app control and connection, because the fixture's
    // connection cannot be shared between threads.
    struct Sender {
        test::ScriptedPrompt prompt;
        test::TestAppControl appControl;
        std::unique_ptr<Database> db;
        qint64 run = 0;
        bool ended = false;
    };
    std::array<Sender, 2> senders;
    for (Sender &sender : senders) {
        sender.db = std::make_unique<Database>(sender.prompt, sender.appControl);
        // The fixture's session is copied, so each `DbConnect` call can change its own copy.
        SessionState session = f.session;
        ConfigStore config(f.env.paths(), session);
        QVERIFY(DbConnect(*sender.db, config, f.env.service(), session));
    }
    // The list's figures are the detail rows', so the records pass the checks before sending.
    const QByteArray count = QByteArray::number(kRows);
    // 20,000 * 20,001 / 2 = 200,010,000, matching the debit rows' amounts, so neither send raises
    // a question.
    const QByteArray amount = QByteArray::number(qint64(kRows) * (kRows + 1) / 2);
    const auto sendFile = [&](Sender &sender, const char *fileName) {
        try {
            RelaySender relay(*sender.db, sender.prompt, f.session, m_constant);
            sender.run = relay.RelaySend({item(fileName, count.constData(), amount.constData())});
        } catch (const ProgramEnded &) {
            sender.ended = true;
        }
    };
    std::thread first(sendFile, std::ref(senders[0]), "EB21270120");
    std::thread second(sendFile, std::ref(senders[1]), "EB21270121");
    first.join();
    second.join();
    for (const Sender &sender : senders) {
        // On failure, the sender's messages are shown to explain why it ended.
        QVERIFY2(!sender.ended, qPrintable(sender.prompt.texts().join(u'\n')));
        QVERIFY(sender.run > 0);
        // Both runs must be complete with every mark correct, though their rows were interleaved.
        QCOMPARE(f.runFault(sender.run, kRows), QString());
    }
}

void TstRelaySend::otherWriterBesideTheRun_data()
{
    QTest::addColumn<bool>("inTransaction");
    QTest::newRow("autocommit") << false;
    QTest::newRow("transaction") << true;
}

// Another client writes a run with the system's statements: its run row and first records before the
// program's detail records, single records while they are written, its details and trailer after them and
// its closing update while the program closes its own run. Both runs come out exactly right, the lone
// records stay as they were written, and neither client fails.
void TstRelaySend::otherWriterBesideTheRun()
{
    QFETCH(bool, inTransaction);
    constexpr int kRows = 20000;
    constexpr int kOtherRows = 50;
    // Single records written with `u_inx` 0 while the program's details are being inserted.
    constexpr int kLoneRecords = 3;
    QCOMPARE(f.addDebitRows(QStringLiteral("270120"), kRows, QStringLiteral("seq")), QString());
    QCOMPARE(f.addDebitRows(QStringLiteral("270121"), kOtherRows, QStringLiteral("seq")), QString());
    test::SystemRelayWriter other(inTransaction ? test::SystemRelayWriter::Mode::Transaction
                                                : test::SystemRelayWriter::Mode::Autocommit,
                                  QStringLiteral("270121"));
    QCOMPARE(other.failure(), QString());
    using namespace std::chrono_literals;
    std::vector<std::future<void>> steps;
    // Waits up to 60 seconds for one step of the other writer.
    const auto settled = [](std::future<void> &step) { return step.wait_for(60s) == std::future_status::ready; };
    // The observer runs just before each statement is sent, so the other writer's steps land at
    // exact points of the run.
    f.db->setStatementObserver([&](const QString &sql) {
        if (sql.startsWith(QStringLiteral("insert into rlay.filedetail (`u_inx`,`u_seq`,`u_rtn`,`u_end`,`u_detail`) "
                                          "select"))) {
            // The other run is opened and its first records are written before the detail insert,
            // waiting for completion. The lone records are then started without waiting, so they
            // overlap the insert.
            steps.push_back(other.openRun());
            settled(steps.back());
            for (int i = 0; i < kLoneRecords; ++i)
                steps.push_back(other.writeLoneRecord());  // while the details are written
        } else if (sql.startsWith(QStringLiteral("select count(*)"))) {
            // The other writer's details and trailer are written before the summary query, after
            // the program's details.
            steps.push_back(other.writeDetails());
            settled(steps.back());
        } else if (sql.startsWith(QStringLiteral("update rlay.filedetail set u_end"))) {
            // The other run is closed without waiting, because it may block until the program
            // commits.
            steps.push_back(other.closeRun());  // may wait for the program's commit
        }
    });
    const qint64 count = kRows;
    const QByteArray amount = QByteArray::number(count * (count + 1) / 2);
    const qint64 run = send({item("EB21270120", "20000", amount.constData())});
    f.db->setStatementObserver({});
    // Six steps: one open, three lone records, one details, one close.
    QCOMPARE(steps.size(), std::size_t(kLoneRecords + 3));
    for (std::future<void> &step : steps)
        QVERIFY(settled(step));
    QCOMPARE(other.failure(), QString());
    QCOMPARE(f.prompt.texts(), QStringList());
    QCOMPARE(f.runFault(run, kRows), QString());
    QCOMPARE(f.runFault(other.run(), kOtherRows), QString());
    // The lone records keep `u_inx` 0 and NULL `u_rtn` and `u_end`, so neither run's updates
    // touched them.
    QCOMPARE(f.admin.scalar(QStringLiteral("select count(*) from rlay.filedetail where u_inx=0 and u_rtn is null and "
                                           "u_end is null and u_detail like 'Dhv924000 lone%'")).toInt(),
             kLoneRecords);
}

void TstRelaySend::fileHeldElsewhere_data()
{
    QTest::addColumn<QString>("heldFile");
    QTest::addColumn<bool>("sent");
    QTest::newRow("another file being sent") << QStringLiteral("13270115") << true;
    QTest::newRow("this file being sent") << QStringLiteral("21270120") << false;
}

// Another session is inside a send of a file of the organisation and holds that file's guard row: only a
// sender of the same file is kept back, and after its wait it is told so instead of failing.
void TstRelaySend::fileHeldElsewhere()
{
    QFETCH(QString, heldFile);
    QFETCH(bool, sent);
    // The admin connection holds the guard row of `heldFile` in an open transaction until the
    // rollback below.
    QCOMPARE(f.admin.exec({QStringLiteral("start transaction"),
                           QStringLiteral("insert into rlay.fileguard (id,filename,sends) values ('hv924000','") +
                               heldFile + QStringLiteral("',1) on duplicate key update sends=sends+1")}),
             QString());
    // The send runs while the row is held. A sender of the same file waits one second on the guard
    // row.
    const auto [run, ended] = sendNotingEnd({item("EB21270120", "0", "0")});
    QCOMPARE(f.admin.exec({QStringLiteral("rollback")}), QString());
    QVERIFY2(!ended, qPrintable(f.prompt.texts().join(u'\n')));
    QCOMPARE(run > 0, sent);
    if (sent) {
        QCOMPARE(f.prompt.texts(), QStringList());
        // A guard row held for another file does not block this one, and the run is complete.
        QCOMPARE(f.runFault(run, 0), QString());
    } else {
        QCOMPARE(f.prompt.texts(),
                 QStringList{QStringLiteral("[EB21270120] 파일은 지금 다른 곳에서 전송하고 있습니다.\n전송이 끝난 뒤 목록을 "
                                            "다시 확인하여 주십시오. 계속되면 1599-0101 로 연락바랍니다.")});
        // The held file gets the being-sent message and no run is written.
        QCOMPARE(f.admin.scalar(QStringLiteral("select count(*) from rlay.filerun where id='hv924000'")).toInt(), 0);
    }
}

void TstRelaySend::runCommittedMeanwhileIsMetOnRetry_data()
{
    QTest::addColumn<bool>("adminMode");
    QTest::newRow("user") << false;
    QTest::newRow("administrator replaces it") << true;
}

// Another program commits a run of the same file while this one writes its own, and this one's transaction
// is rolled back for it, as a cluster node refuses the commit of the second of two sends of one file. The
// send runs again from the check for an earlier run: the user meets the other run instead of a second run
// being written; the administrator is asked, and Yes replaces it.
void TstRelaySend::runCommittedMeanwhileIsMetOnRetry()
{
    QFETCH(bool, adminMode);
    // The trigger refuses a run's change from status 0 to 1 with deadlock error 1213 whenever
    // another run of the same file exists.
    QCOMPARE(f.admin.exec({QStringLiteral(
                 "create trigger rlay.second_run_loses before update on rlay.filerun for each row "
                 "if new.stat='1' and old.stat='0' and exists (select 1 from rlay.filerun r where "
                 "r.filename=new.filename and r.id=new.id and r.inx<>new.inx) then signal sqlstate '40001' "
                 "set mysql_errno=1213, message_text='Deadlock found when trying to get lock'; end if")}),
             QString());
    bool otherWritten = false;
    QString otherFailure;
    f.db->setStatementObserver([&](const QString &sql) {
        // At the first run-row insert, another connection commits a finished run of the same file,
        // which leads the trigger to refuse this run's commit.
        if (!otherWritten && sql.startsWith(QStringLiteral(" insert into rlay.filerun"))) {
            otherWritten = true;
            otherFailure = f.admin.exec({QStringLiteral("insert into rlay.filerun (inx, filename, filediv, id, stat) "
                                                        "values (924001, '21270120', '21', 'hv924000', '1')")});
        }
    });
    f.session.AdminMode = adminMode;
    f.prompt.queueAnswers({true});
    const auto [run, ended] = sendNotingEnd({item("EB21270120", "0", "0")});
    f.db->setStatementObserver({});
    QCOMPARE(f.admin.exec({QStringLiteral("drop trigger rlay.second_run_loses")}), QString());
    QCOMPARE(otherFailure, QString());
    QVERIFY2(!ended, qPrintable(f.prompt.texts().join(u'\n')));
    // After the rollback, the send repeats from the earlier-run check. It finds run 924001, so a
    // user is told the file was sent and an administrator is asked. The queued answer is Yes.
    QCOMPARE(f.prompt.texts(), QStringList{adminMode ? kResendQuestion : kAlreadySent});
    const QString runs = f.admin.scalar(QStringLiteral("select group_concat(inx) from rlay.filerun where "
                                                       "id='hv924000'")).text();
    if (adminMode) {
        QVERIFY(run > 0);
        // The administrator's Yes replaces run 924001: only the new run remains.
        QCOMPARE(runs, QString::number(run));
        QCOMPARE(f.runFault(run, 0), QString());
    } else {
        QCOMPARE(run, 0);
        QCOMPARE(runs, QStringLiteral("924001"));
        // The rolled-back attempt leaves no records of this organisation.
        QCOMPARE(f.admin.scalar(QStringLiteral("select count(*) from rlay.filedetail where u_detail like "
                                               "'_hv924000%'")).toInt(), 0);
    }
}

void TstRelaySend::connectionLostDuringTheSend_data()
{
    QTest::addColumn<QString>("statement");  // the start of the statement at which the connection breaks
    QTest::addColumn<bool>("afterAnswer");   // after the server has done it, or before it arrives
    QTest::addColumn<bool>("secondHost");
    QTest::addColumn<bool>("written");
    const QString commit = QStringLiteral("commit");
    const QString details = QStringLiteral("insert into rlay.filedetail");
    const QString firstQuestion = QStringLiteral("select @@global.log_bin");
    // With "after answer" the server executes the statement and only its reply is lost. Otherwise
    // the statement never reaches the server.
    QTest::newRow("the commit done, its answer lost") << commit << true << true << true;
    QTest::newRow("the commit never arrived") << commit << false << true << false;
    QTest::newRow("the details written, their answer lost") << details << true << true << false;
    // Breaking at the very first query means nothing of the run was begun.
    QTest::newRow("before the run") << firstQuestion << false << true << false;
    // Without a second host the program cannot reconnect to find out, so it ends.
    QTest::newRow("the commit done, no server left") << commit << true << false << true;
}

// The connection breaks somewhere in a send. The program connects again through the next host, looks for
// the run, and tells the user whether the file was sent; it goes on working. When no host answers, it says
// that it could not find out and how the user can, and only then ends.
void TstRelaySend::connectionLostDuringTheSend()
{
    QFETCH(QString, statement);
    QFETCH(bool, afterAnswer);
    QFETCH(bool, secondHost);
    QFETCH(bool, written);
    // The proxy forwards to the real database port and can cut the connection at a chosen
    // statement.
    test::CuttingProxy proxy(test::TestEnvironment::databasePort());
    QVERIFY(!proxy.host().isEmpty());
    const auto setHosts = [this](const QString &hosts) {
        f.env.setServiceValue(QStringLiteral("CentralDb"), QStringLiteral("DefaultHost"), hosts);
    };
    // The proxy is listed first, so the program connects through it. After the cut it can reach
    // the real host next in the list.
    setHosts(proxy.host() + (secondHost ? u',' + test::TestEnvironment::databaseHost() : QString()));
    // Puts back the single real host even when the test fails, so later tests connect directly.
    const auto oneHostAgain = qScopeGuard([&] { setHosts(test::TestEnvironment::databaseHost()); });
    QVERIFY(f.connect());
    f.db->setStatementObserver([&](const QString &sql) {
        // The cut is armed only once, at the first statement starting with the given text.
        if (!proxy.hasCut() && sql.startsWith(statement))
            proxy.cutAtNextStatement(afterAnswer ? test::CuttingProxy::Cut::AfterAnswer
                                                 : test::CuttingProxy::Cut::BeforeStatement);
    });
    QCOMPARE(f.addDebitRows(QStringLiteral("270120"), 3, QStringLiteral("100")), QString());
    const auto [run, ended] = sendNotingEnd({item("EB21270120", "3", "300")});
    f.db->setStatementObserver({});
    // Without the cut the send ended before the statement: what it told the user says why.
    QVERIFY2(proxy.hasCut(), qPrintable(f.prompt.texts().join(u'|')));
    const qint64 stored = f.admin.scalar(QStringLiteral("select max(inx) from rlay.filerun where id='hv924000'")).toInt64();
    QCOMPARE(stored > 0, written);
    if (written)
        QCOMPARE(f.runFault(stored, 3), QString());
    QCOMPARE(f.admin.scalar(QStringLiteral("select count(*) from rlay.filedetail where u_detail like '_hv924000%'"))
                 .toInt(),
             written ? 6 : 0);
    if (!secondHost) {
        QVERIFY(ended);
        // With no host to reconnect to, the user is told the outcome is unknown and how to check
        // the list after restarting.
        QCOMPARE(f.prompt.texts(),
                 QStringList{QStringLiteral(
                     "[EB21270120] 파일을 전송하는 중에 서버 연결이 끊어졌고, 서버에 다시 연결하지 못하여 전송되었는지 "
                     "확인하지 못했습니다.\n프로그램을 다시 시작한 뒤 전송 목록을 확인하여 주십시오. 파일이 전송 대상 "
                     "목록에 남아 있으면 전송되지 않은 것이니 다시 전송하시고, 목록에 없으면 전송된 것이니 다시 전송하지 "
                     "마십시오.\n\n프로그램을 종료 합니다.")});
        return;
    }
    QVERIFY(!ended);
    if (written) {
        // After reconnecting, the program finds the committed run and returns its index as if the
        // send had finished.
        QCOMPARE(run, stored);
        QCOMPARE(f.prompt.texts(), QStringList{QStringLiteral("[EB21270120] 파일을 전송하는 중에 서버 연결이 끊어졌으나, 다시 "
                                                              "연결하여 확인한 결과 파일은 전송되었습니다.\n다시 전송하지 "
                                                              "마십시오.")});
        return;
    }
    // If the run was not committed, the send returns 0 and asks the user to send again.
    QCOMPARE(run, 0);
    QCOMPARE(f.prompt.texts(), QStringList{QStringLiteral("[EB21270120] 파일을 전송하는 중에 서버 연결이 끊어져 파일이 "
                                                          "전송되지 않았습니다.\n서버에 다시 연결되었으니 파일 전송을 다시 "
                                                          "눌러 주십시오.")});
    // As it says: the same connection sends the file now.
    f.prompt.clear();
    // The send is repeated on the reconnected connection and must now succeed without any message.
    const qint64 resent = send({item("EB21270120", "3", "300")});
    QVERIFY(resent > 0);
    QCOMPARE(f.prompt.texts(), QStringList());
    QCOMPARE(f.runFault(resent, 3), QString());
}

// Ticks come ten a second for the animation; the relay is asked once a second, and a run that is gone is no success.
void TstRelaySend::watchPollsTheLastRun()
{
    std::chrono::milliseconds now{5000};
    // The clock is injected, so the test decides when a second has passed. Polling follows the
    // one-second interval given here.
    RelayWatch watch({std::chrono::seconds(1), std::chrono::minutes(1), [&now] { return now; }});
    // Watching starts at 5,000 ms on the injected clock, from the run just sent.
    watch.watch(send({item("EB13270115", "0", "0")}), QStringLiteral("EB13270115"));
    QStringList polls;
    f.db->setStatementObserver([&polls](const QString &sql) { polls << sql; });
    QList<int> pollingTicks;
    for (int tick = 1; tick <= 50; ++tick) {
        now += std::chrono::milliseconds(100);
        const qsizetype before = polls.size();
        // Each tick stands for 100 ms. The run's status stays '1' throughout, so the verdict stays
        // Waiting.
        QCOMPARE(watch.tick(*f.db, 3).verdict, RelayVerdict::Waiting);
        if (polls.size() > before)
            pollingTicks << tick;
    }
    // Polls happen only every tenth tick. The first comes at tick 10, when the clock reaches 6,000
    // ms, one second after watching began.
    QCOMPARE(pollingTicks, (QList<int>{10, 20, 30, 40, 50}));
    // A poll reads only the watched run's status.
    QCOMPARE(polls.first(), QStringLiteral("select stat from rlay.filerun where inx=") +
                                QString::number(watch.watchedRunIndex()));
    QCOMPARE(f.admin.exec({QStringLiteral("update rlay.filerun set stat='9' where inx=") +
                           QString::number(watch.watchedRunIndex())}),
             QString());
    now += std::chrono::seconds(1);
    // Status '9' is reported as Failed at the next poll, one second later.
    QCOMPARE(watch.tick(*f.db, 3).verdict, RelayVerdict::Failed);
    QCOMPARE(f.admin.exec({QStringLiteral("delete from rlay.filerun where inx=") + QString::number(watch.watchedRunIndex())}),
             QString());
    now += std::chrono::seconds(1);
    // Once the run row is deleted, the next poll reports Vanished rather than success.
    QCOMPARE(watch.tick(*f.db, 3).verdict, RelayVerdict::Vanished);
}

QTEST_GUILESS_MAIN(TstRelaySend)
#include "tst_relaysend.moc"
