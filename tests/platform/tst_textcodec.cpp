#include "platform/TextCodec.h"

#include <QTest>

using norva::TextCodec;

class TstTextCodec : public QObject {
    Q_OBJECT
private slots:
    void cp949RoundTrip_data();
    void cp949RoundTrip();
    void eucKrLacksCp949Extension();
    void invalidBytesDecodeToReplacement();
};

void TstTextCodec::cp949RoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << QStringLiteral("EB13 0101") << QByteArray("EB13 0101");
    QTest::newRow("hangul") << QStringLiteral("국민은행") << QByteArray("\xB1\xB9\xB9\xCE\xC0\xBA\xC7\xE0");
    QTest::newRow("cp949 extension") << QStringLiteral("똠") << QByteArray("\x8C\x63");
    QTest::newRow("empty") << QString() << QByteArray();
}

void TstTextCodec::cp949RoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(TextCodec::cp949().encode(text), bytes);
    QCOMPARE(TextCodec::cp949().decode(bytes), text);
}

void TstTextCodec::eucKrLacksCp949Extension()
{
    QCOMPARE(TextCodec::eucKr().encode(QStringLiteral("가똠나")), QByteArray("\xB0\xA1?\xB3\xAA"));
    QCOMPARE(TextCodec::eucKr().encode(QStringLiteral("가나")), TextCodec::cp949().encode(QStringLiteral("가나")));
}

void TstTextCodec::invalidBytesDecodeToReplacement()
{
    // A record cut in the middle of a double-byte character ends in a lone lead byte.
    QCOMPARE(TextCodec::cp949().decode(QByteArray("AB\xB1")), QStringLiteral("AB\uFFFD"));
    QCOMPARE(TextCodec::cp949().encode(QStringLiteral("a😀b")), QByteArray("a?b"));
}

QTEST_GUILESS_MAIN(TstTextCodec)
#include "tst_textcodec.moc"
