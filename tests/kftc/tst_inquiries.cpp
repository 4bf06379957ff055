// The inquiries of the transmission window against the test centre: monthly limit, notices and the
// deposit notice of an EB22 file.
#include "OperationsFixture.h"
#include "kftc/Inquiries.h"
#include "kftc/KftcModule.h"

#include <QTest>

#include <limits>

using namespace norva;
using norva::test::OperationsFixture;

// Drives Inquiries directly on an OperationsFixture's state without a window. Results are read
// from the fixture's prompt, its busyTexts and the centre's recorded answers.
class TstInquiries : public QObject {
    Q_OBJECT
private slots:
    void monthLimit_data();
    void monthLimit();
    void failedMonthLimit();
    void notices();
    void depositNoticeRefusesOtherTypes_data();
    void depositNoticeRefusesOtherTypes();
    void depositNoticeText();
};

void TstInquiries::monthLimit_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<qint64>("billed");
    QTest::addColumn<QString>("remaining");
    // The remaining limit is limit minus billed: 50,000,000 - 1,250,000 = 48,750,000. The second
    // row gives 1,000,000 - 1,200,500 = -200,500.
    QTest::newRow("within the limit") << qint64(50'000'000) << qint64(1'250'000) << QStringLiteral("48,750,000 원");
    QTest::newRow("billed above the limit") << qint64(1'000'000) << qint64(1'200'500) << QStringLiteral("-200,500 원");
    // 3,000,000,000 does not fit in a 32-bit int, so this row checks that nothing narrows the
    // figures.
    QTest::newRow("beyond 32 bits") << qint64(3'000'000'000) << qint64(0) << QStringLiteral("3,000,000,000 원");
    // Extreme figures from the module: the remainder needs more than 64 bits and must come out exact.
    constexpr qint64 kMin = std::numeric_limits<qint64>::min(), kMax = std::numeric_limits<qint64>::max();
    QTest::newRow("smallest limit") << kMin << qint64(0) << QStringLiteral("-9,223,372,036,854,775,808 원");
    // kMin - kMax = -(2^64 - 1) = -18,446,744,073,709,551,615, and the reverse gives the positive
    // value. Both overflow qint64.
    QTest::newRow("smallest limit, billed the largest")
        << kMin << kMax << QStringLiteral("-18,446,744,073,709,551,615 원");
    QTest::newRow("largest limit, billed the smallest")
        << kMax << kMin << QStringLiteral("18,446,744,073,709,551,615 원");
}

void TstInquiries::monthLimit()
{
    QFETCH(qint64, limit);
    QFETCH(qint64, billed);
    QFETCH(QString, remaining);
    OperationsFixture f;
    f.centre.centre().setLimit(limit, billed);
    Inquiries(f.state).monthLimit();
    QCOMPARE(f.prompt.entries().size(), 1);
    QCOMPARE(f.prompt.entries().first().title, QStringLiteral("월간출금한도 정보 조회"));
    // The message holds three lines separated by blank lines: limit, billed and remaining.
    const QStringList lines = f.prompt.texts().first().split(QStringLiteral("\n\n"));
    QCOMPARE(lines.size(), 3);
    // The limit and billed figures are grouped with commas in the English locale's way, followed
    // by " 원".
    QCOMPARE(lines[0], QStringLiteral("월간 출금한도 : ") + QLocale(QLocale::English).toString(limit) + QStringLiteral(" 원"));
    QCOMPARE(lines[1], QStringLiteral("월간 청구금액 : ") + QLocale(QLocale::English).toString(billed) + QStringLiteral(" 원"));
    QCOMPARE(lines[2], QStringLiteral("잔여 출금한도 : ") + remaining);
    // The busy text is shown once, for the one module call.
    QCOMPARE(f.busyTexts, QStringList{QStringLiteral("월간출금한도 정보 조회 중입니다.\r\n잠시만 기다려 주십시오.")});
}

void TstInquiries::failedMonthLimit()
{
    OperationsFixture f;
    // The injected failure makes CP_MonthLimitReq answer with code 5 and that message. The prompt
    // must show exactly the error text test::moduleError builds for this operation title.
    f.injectFailure(QStringLiteral("CP_MonthLimitReq"), 5, QStringLiteral("센터 장애"));
    Inquiries(f.state).monthLimit();
    QCOMPARE(f.prompt.texts(),
             QStringList{test::moduleError(QStringLiteral("월간출금한도 정보 조회"), 5, QStringLiteral("센터 장애"))});
}

void TstInquiries::notices()
{
    OperationsFixture f;
    Inquiries inquiries(f.state);
    // An empty centre gives an empty list and not a null result. A null result is kept for
    // failure, as the end of this test shows.
    QCOMPARE(inquiries.notices()->size(), 0);
    f.centre.centre().addNotice(QStringLiteral("연말 점검 안내"));
    f.centre.centre().addNotice(QStringLiteral("수수료 변경"));
    const auto rows = inquiries.notices();
    QVERIFY(rows);
    QCOMPARE(rows->size(), 2);
    // Row keys are numbered by position starting at TM1. Each row's texts are the number and the
    // notice text, matching noticeColumns one to one.
    QCOMPARE(rows->at(1).key, QStringLiteral("TM2"));
    QCOMPARE(rows->at(1).texts, (QStringList{QStringLiteral("2"), QStringLiteral("수수료 변경")}));
    QCOMPARE(Inquiries::noticeColumns().size(), rows->at(1).texts.size());

    f.injectFailure(QStringLiteral("CP_CMSNotice"), 10, QStringLiteral("초기화되지 않았습니다."));
    // On failure notices returns nothing and reports the error once under the title 공지 새로고침.
    QVERIFY(!inquiries.notices());
    QCOMPARE(f.prompt.texts(), QStringList{test::moduleError(QStringLiteral("공지 새로고침"), 10,
                                                                          QStringLiteral("초기화되지 않았습니다."))});
}

void TstInquiries::depositNoticeRefusesOtherTypes_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("EB14") << QStringLiteral("EB141212");
    QTest::newRow("EB11") << QStringLiteral("EB111212");
    QTest::newRow("empty") << QString();
}

void TstInquiries::depositNoticeRefusesOtherTypes()
{
    QFETCH(QString, name);
    OperationsFixture f;
    // The injected failure acts as a tripwire. If depositNotice called CP_ReceiptInfoReq, the
    // failure would be used up, so failureStillPending proves the module was never asked.
    f.injectFailure(QStringLiteral("CP_ReceiptInfoReq"), 5, QStringLiteral("called"));
    Inquiries(f.state).depositNotice(name);
    QCOMPARE(f.prompt.texts(),
             QStringList{u'[' + name + QStringLiteral("] 는 출금이체 입금 통지서 내역조회에 적합한 파일이 아닙니다.")});
    QVERIFY(f.failureStillPending(QStringLiteral("CP_ReceiptInfoReq")));
}

void TstInquiries::depositNoticeText()
{
    OperationsFixture f;
    f.centre.centre().saveReceipt(QStringLiteral("EB221212"),
                                  {QStringLiteral("국민은행"), QStringLiteral("20261214"), 4, 1'250'000, 3, 1'000'000, 450});
    Inquiries(f.state).depositNotice(QStringLiteral("EB221212"));
    QCOMPARE(f.prompt.entries().size(), 1);
    QCOMPARE(f.prompt.entries().first().title, QStringLiteral("출금이체 입금 통지서 내역조회"));
    QCOMPARE(f.prompt.texts().first(), QStringLiteral("파일명 : EB221212\n은행명 : 국민은행\n입금예정일 : 2026-12-14\n"
                                                      "청구건수 : 4\n청구금액 : 1,250,000\n출금건수 : 3\n"
                                                      "출금금액 : 1,000,000\n출금 은행수수료 : 450\n실입금액 : 999,550"));

    f.prompt.clear();
    // No receipt is saved for EB221213. The centre answers with code 12, and the title carries the
    // file name in brackets.
    Inquiries(f.state).depositNotice(QStringLiteral("EB221213"));
    QCOMPARE(f.prompt.texts(),
             QStringList{test::moduleError(QStringLiteral("[EB221213] 출금이체 입금 통지서 내역조회"), 12,
                                                        QStringLiteral("입금 통지 내역이 없습니다. (EB221213)"))});
}

QTEST_GUILESS_MAIN(TstInquiries)
#include "tst_inquiries.moc"
