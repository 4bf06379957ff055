/*
 * Tests TextCodec's CP949 and EUC-KR codecs: round trips of known text, what EUC-KR lacks, one
 * replacement character for each broken byte, and which texts can be carried. It also checks
 * agreement with Python's codec over every byte pair and every BMP character. The agreement test
 * hands its inputs as hex lines to a python3 child running kReferenceScript. It compares each
 * output line with TextCodec's result for the same input, as bytes in both directions.
 */
#include "platform/TextCodec.h"

#include <QProcess>
#include <QTest>

using norva::TextCodec;

// Python's own CP949 codec is the independent judge: the same inputs, decoded with errors='replace' (one
// U+FFFD for each byte that starts no character, going on with the next byte) or encoded with '?' for what
// the code page lacks.
static const char *const kReferenceScript = R"(
import sys
out = []
for line in sys.stdin:
    kind, data = line.split()
    raw = bytes.fromhex(data)
    if kind == 'D':
        out.append(raw.decode('cp949', 'replace').encode('utf-8').hex())
    else:
        out.append(raw.decode('utf-8').encode('cp949', 'replace').hex())
sys.stdout.write('\n'.join(out) + '\n')
)";

using Inputs = QList<QByteArray>;

class TstTextCodec : public QObject {
    Q_OBJECT
private slots:
    void cp949RoundTrip_data();
    void cp949RoundTrip();
    void eucKrLacksCp949Extension();
    void brokenBytesBecomeOneReplacementEach_data();
    void brokenBytesBecomeOneReplacementEach();
    void agreesWithPythonsCodec_data();
    void agreesWithPythonsCodec();
    void canCarry_data();
    void canCarry();
};

void TstTextCodec::cp949RoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << QStringLiteral("EB13 0101") << QByteArray("EB13 0101");
    QTest::newRow("hangul") << QStringLiteral("국민은행") << QByteArray("\xB1\xB9\xB9\xCE\xC0\xBA\xC7\xE0");
    QTest::newRow("cp949 extension") << QStringLiteral("똠") << QByteArray("\x8C\x63");
    QTest::newRow("euro sign") << QStringLiteral("€") << QByteArray("\xA2\xE6");
    // A NUL character must survive both ways as a single byte.
    QTest::newRow("nul") << QString(QChar(0)) << QByteArray("\0", 1);
    // Empty text encodes to no bytes and decodes back to empty.
    QTest::newRow("empty") << QString() << QByteArray();
}

void TstTextCodec::cp949RoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(TextCodec::cp949().encode(text), bytes);
    // Each row checks both directions, so every pair must be an exact round trip.
    QCOMPARE(TextCodec::cp949().decode(bytes), text);
}

void TstTextCodec::eucKrLacksCp949Extension()
{
    // EUC-KR writes ? for a character that only CP949 has, and keeps the characters on either
    // side.
    QCOMPARE(TextCodec::eucKr().encode(QStringLiteral("가똠나")), QByteArray("\xB0\xA1?\xB3\xAA"));
    // For text that both code pages hold, the two encoders give the same bytes.
    QCOMPARE(TextCodec::eucKr().encode(QStringLiteral("가나")), TextCodec::cp949().encode(QStringLiteral("가나")));
    // EUC-KR reads the postal mark bytes that CP949 rejects in the rows below.
    QCOMPARE(TextCodec::eucKr().decode(QByteArray("\xA2\xE8")), QStringLiteral("㉾"));
}

void TstTextCodec::brokenBytesBecomeOneReplacementEach_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // A2 E8 is EUC-KR's postal mark, which CP949 lacks; glibc's converter swallows both bytes before it
    // says so. Nothing after it may go missing, at the end nothing may be read beyond the text.
    QTest::newRow("postal mark at the end") << QByteArray("\xC7\xD1\xA2\xE8") << QStringLiteral("한\uFFFD\uFFFD");
    QTest::newRow("postal mark in the middle") << QByteArray("A\xA2\xE8Z1") << QStringLiteral("A\uFFFD\uFFFDZ1");
    QTest::newRow("postal mark alone") << QByteArray("\xA2\xE8") << QStringLiteral("\uFFFD\uFFFD");
    QTest::newRow("lead byte cut at the end") << QByteArray("AB\xB1") << QStringLiteral("AB\uFFFD");
    QTest::newRow("lead byte before ascii") << QByteArray("\xC9" "A") << QStringLiteral("\uFFFDA");
    QTest::newRow("lead byte before blank") << QByteArray("\xA1 x") << QStringLiteral("\uFFFD x");
    // Bytes that never start a character each become one replacement, and the next byte is read on
    // its own.
    QTest::newRow("byte that is never a lead") << QByteArray("\x80" "1\xFF" "2") << QStringLiteral("\uFFFD" "1\uFFFD" "2");
    // The first byte starts no character and becomes one replacement; decoding resumes at the next
    // byte, which forms the expected character with the letter after it.
    QTest::newRow("user-defined row") << QByteArray("\xC9\xA1" "x") << QStringLiteral("\uFFFD죢");
}

void TstTextCodec::brokenBytesBecomeOneReplacementEach()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(TextCodec::cp949().decode(bytes), text);
    // The same bytes inside a larger buffer that is not NUL-terminated right after them.
    const QByteArray padded = bytes + QByteArray(64, 'x');
    QCOMPARE(TextCodec::cp949().decode(padded.constData(), bytes.size()), text);
}

namespace {

// 65,536 inputs, one for each lead and trail byte pair wrapped in before and after, so every
// two-byte sequence is tried both alone and followed by text.
Inputs everyPair(const QByteArray &before, const QByteArray &after)
{
    Inputs inputs;
    for (int lead = 0; lead < 256; ++lead) {
        for (int trail = 0; trail < 256; ++trail)
            inputs.append(before + char(lead) + char(trail) + after);
    }
    return inputs;
}

Inputs everyByteAtTheEnd()
{
    Inputs inputs;
    for (int byte = 0; byte < 256; ++byte)
        inputs.append(QByteArray("AB") + char(byte));
    return inputs;
}

// Every BMP character but the surrogates, each followed by a letter that must survive it.
Inputs everyBmpCharacter()
{
    Inputs inputs;
    // 0 to 0xFFFF without the 2,048 surrogates, which UTF-8 cannot hold alone: 63,488 inputs.
    for (char32_t code = 0; code < 0x10000; ++code) {
        if (code < 0xD800 || code > 0xDFFF)
            inputs.append((QString::fromUcs4(&code, 1) + u'Z').toUtf8());
    }
    return inputs;
}

Inputs beyondTheBmp()
{
    // An emoji, a supplementary ideograph, and tag characters (glibc drops these without a word).
    return {QStringLiteral("a😀b").toUtf8(), QStringLiteral("가𠀀나").toUtf8(),
            QString::fromUcs4(U"x\U000E0041\U000E007Fy").toUtf8()};
}

// The reference output for each input, as UTF-8 (decoding) or CP949 bytes (encoding).
QList<QByteArray> reference(char kind, const Inputs &inputs, QString *error)
{
    // One line per input: the kind letter, a blank and the input in hex, which the script splits
    // on whitespace.
    QByteArray request;
    for (const QByteArray &input : inputs)
        request += kind + QByteArray(" ") + input.toHex() + '\n';
    QProcess python;
    // A missing interpreter is reported through error, which makes the caller fail with that
    // message.
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(kReferenceScript)});
    if (!python.waitForStarted()) {
        *error = QStringLiteral("/usr/bin/python3 does not start: ") + python.errorString();
        return {};
    }
    python.write(request);
    python.closeWriteChannel();
    python.waitForFinished(120000);
    if (python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        *error = QString::fromLocal8Bit(python.readAllStandardError());
        return {};
    }
    QList<QByteArray> lines = python.readAllStandardOutput().split('\n');
    // The script ends its output with a newline, so split leaves an empty last element to drop
    // before each line is turned back from hex.
    lines.removeLast();
    for (QByteArray &line : lines)
        line = QByteArray::fromHex(line);
    return lines;
}

}  // namespace

void TstTextCodec::agreesWithPythonsCodec_data()
{
    QTest::addColumn<char>("kind");  // 'D' decode, 'E' encode
    QTest::addColumn<Inputs>("inputs");
    QTest::newRow("every byte pair alone") << 'D' << everyPair({}, {});
    QTest::newRow("every byte pair between letters") << 'D' << everyPair("A", "Z9");
    QTest::newRow("every byte at the very end") << 'D' << everyByteAtTheEnd();
    QTest::newRow("every BMP character") << 'E' << everyBmpCharacter();
    QTest::newRow("characters beyond the BMP") << 'E' << beyondTheBmp();
}

void TstTextCodec::agreesWithPythonsCodec()
{
    QFETCH(char, kind);
    QFETCH(Inputs, inputs);
    QString error;
    const QList<QByteArray> expected = reference(kind, inputs, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // One output per input, or the loop below would pair the wrong lines.
    QCOMPARE(expected.size(), inputs.size());
    QStringList mismatches;
    // At most ten mismatches are collected, so a broken codec gives a readable failure rather than
    // thousands of lines.
    for (qsizetype i = 0; i < inputs.size() && mismatches.size() < 10; ++i) {
        // For decoding, the UTF-8 of TextCodec's text is compared with the reference's UTF-8; for
        // encoding, the CP949 bytes are compared directly.
        const QByteArray actual = kind == 'D' ? TextCodec::cp949().decode(inputs[i]).toUtf8()
                                              : TextCodec::cp949().encode(QString::fromUtf8(inputs[i]));
        if (actual != expected[i])
            mismatches << QStringLiteral("%1: expected %2, got %3")
                              .arg(QString::fromLatin1(inputs[i].toHex(' ')), QString::fromLatin1(expected[i].toHex(' ')),
                                   QString::fromLatin1(actual.toHex(' ')));
    }
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(u'\n')));
}

void TstTextCodec::canCarry_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("carried");
    QTest::newRow("korean folder") << QStringLiteral("/home/user/엑셀 자료") << true;
    // ? is plain ASCII and carried, although encoders also write it for characters they lack.
    QTest::newRow("question mark") << QStringLiteral("what?") << true;
    QTest::newRow("accented letter") << QStringLiteral("/home/user/café") << false;
    QTest::newRow("emoji") << QStringLiteral("/home/user/😀") << false;
    // The postal mark is in EUC-KR but not in CP949, so it is not carried.
    QTest::newRow("postal mark") << QStringLiteral("/home/user/㉾") << false;
    // Text holding a replacement character, as an earlier decode may leave, is not carried.
    QTest::newRow("replacement character") << QStringLiteral("a\uFFFD") << false;
    // A lone surrogate is no character at all and cannot be carried.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << false;
}

void TstTextCodec::canCarry()
{
    QFETCH(QString, text);
    QFETCH(bool, carried);
    QCOMPARE(TextCodec::cp949().canCarry(text), carried);
}

QTEST_GUILESS_MAIN(TstTextCodec)
#include "tst_textcodec.moc"
