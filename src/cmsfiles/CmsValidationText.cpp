/*
 * Builds the Korean texts that file checks show: fixed reasons and field names, formatted values,
 * one line per problem, capped lists of problems and notes, and the questions and refusals around
 * sending. problemLine formats one problem and lines gathers them with a count of the rest.
 * problemList and noteList build on lines, and anywayQuestion joins both lists under a heading and
 * before a question. Control characters in found or expected values are escaped so each problem
 * stays on one line.
 */
#include "cmsfiles/CmsValidationText.h"

namespace norva::validationText {

QString notCmsName()
{
    return QStringLiteral("CMS 파일명(EB + 업무구분 2자리 + 월일 4자리)이 아닙니다.");
}

QString tooShort(int recordLength)
{
    // %1 takes the record length, for example 120.
    return QStringLiteral("파일이 비어 있거나 한 레코드(%1바이트)보다 짧습니다.").arg(recordLength);
}

QString notCmsRecord()
{
    return QStringLiteral("첫 레코드가 CMS 레코드(H, R, T)가 아닙니다.");
}

QString fileSizeField()
{
    return QStringLiteral("파일크기");
}

QString recordCountField()
{
    return QStringLiteral("레코드 수");
}

QString registrationKindsField()
{
    return QStringLiteral("신규+변경+해지+임의해지건수");
}

QString bytes(qint64 size)
{
    return QStringLiteral("%1바이트").arg(size);
}

QString multipleOf(int recordLength)
{
    return QStringLiteral("%1바이트의 배수").arg(recordLength);
}

QString atLeastHeaderAndTrailer()
{
    return QStringLiteral("2 이상 (헤더, 트레일러)");
}

QString recordKind(char marker)
{
    // Any byte other than 'H' or 'T' reads as data, whether it is 'R' or something unexpected.
    switch (marker) {
    case 'H':
        return QStringLiteral("H (헤더)");
    case 'T':
        return QStringLiteral("T (트레일러)");
    default:
        return QStringLiteral("R (데이터)");
    }
}

QString digits(int width)
{
    return QStringLiteral("숫자 %1자리").arg(width);
}

QString fieldValue(const QString &text)
{
    // Trimming serves only the blank test; a non-blank value is returned with its spaces kept.
    return text.trimmed().isEmpty() ? QStringLiteral("(공백)") : text;
}

QString amountSumOutOfRange()
{
    return QStringLiteral("데이터 레코드 금액의 합계가 계산할 수 있는 범위를 넘습니다");
}

namespace {

// Control characters written as escapes (a file with line ends puts CR LF into fields), so that a problem
// stays one line of printable text.
QString printable(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        // CR, LF and tab get short escapes; other control bytes and DEL become two lowercase hex
        // digits, so ESC (0x1B) shows as "\x1b".
        if (code == u'\r')
            out += QStringLiteral("\\r");
        else if (code == u'\n')
            out += QStringLiteral("\\n");
        else if (code == u'\t')
            out += QStringLiteral("\\t");
        else if (code < 0x20 || code == 0x7F)
            out += QStringLiteral("\\x%1").arg(code, 2, 16, QChar(u'0'));
        else
            out += c;
    }
    return out;
}

}  // namespace

QString problemLine(const CmsProblem &problem)
{
    // Record 0 stands for the file as a whole, such as its size or record count.
    const QString where = problem.record == 0 ? QStringLiteral("파일 전체") : QStringLiteral("%1번 레코드").arg(problem.record);
    // Only the found and expected values are escaped; the field name comes from the code's own
    // texts.
    return where + u' ' + problem.field + QStringLiteral(" : ") + printable(problem.found) +
           QStringLiteral(" (올바른 값 : ") + printable(problem.expected) + u')';
}

namespace {

// The first `limit` lines of `listed`, then how many more of `count` there are (`atLeast`: perhaps more still).
QString lines(const QList<CmsProblem> &listed, qint64 count, qsizetype limit, bool atLeast)
{
    QStringList out;
    for (qsizetype i = 0; i < listed.size() && i < limit; ++i)
        out << problemLine(listed[i]);
    // The rest is counted against the full count, not the listed entries, so problems counted but
    // not kept still appear. For example, 10 listed of a count of 40 with a limit of 15 add "… 외
    // 30건".
    const qint64 rest = count - out.size();
    if (rest > 0)
        out << QStringLiteral("… 외 %1건").arg(rest) + (atLeast ? QStringLiteral(" 이상") : QString());
    return out.join(u'\n');
}

// "[name] " + the lead (with the problem count), the first problems, the first notes and the question: asked
// before something with problems goes out.
QString anywayQuestion(const QString &name, const QString &lead, const CmsFileVerdict &verdict, const QString &question)
{
    // The question shows at most 15 problems and 5 notes.
    constexpr qsizetype kShownProblems = 15;
    constexpr qsizetype kShownNotes = 5;
    const QString notes = noteList(verdict, kShownNotes);
    // The lead's %1 takes the count text, such as "3건" or "1000건 이상".
    return u'[' + name + QStringLiteral("] ") + lead.arg(problemCount(verdict)) + QStringLiteral("\n\n") +
           problemList(verdict, kShownProblems) + (notes.isEmpty() ? QString() : QStringLiteral("\n\n") + notes) +
           QStringLiteral("\n\n") + question;
}

}  // namespace

QString problemCount(const CmsFileVerdict &verdict)
{
    // " 이상" is added when the check stopped before the file's end, since more problems may follow.
    return QStringLiteral("%1건").arg(verdict.problemCount()) +
           (verdict.checkedToTheEnd ? QString() : QStringLiteral(" 이상"));
}

QString problemList(const CmsFileVerdict &verdict, qsizetype limit)
{
    // The tail line gets " 이상" for the same reason as problemCount.
    return lines(verdict.problems, verdict.problemCount(), limit, !verdict.checkedToTheEnd);
}

QString noteList(const CmsFileVerdict &verdict, qsizetype limit)
{
    // An empty result lets anywayQuestion leave out the notes section and its blank lines.
    if (verdict.noteCount() == 0)
        return {};
    // The notes heading carries the note count, and atLeast is false for notes, so their tail
    // never says " 이상".
    return QStringLiteral("참고 %1건 (금결원 형식에서 자리를 추정한 항목이라 오류로 세지 않았습니다)\n").arg(verdict.noteCount()) +
           lines(verdict.notes, verdict.noteCount(), limit, false);
}

QString sendAnywayQuestion(const QString &name, const CmsFileVerdict &verdict)
{
    return anywayQuestion(name, QStringLiteral("파일에 오류가 %1 있습니다."), verdict,
                          QStringLiteral("금결원에서 오류로 처리될 수 있습니다. 그래도 송신하시겠습니까?"));
}

QString relaySendAnywayQuestion(const QString &name, const CmsFileVerdict &verdict)
{
    // The records are built from the organisation's own data of the file: that is where a fault is mended.
    return anywayQuestion(name, QStringLiteral("파일의 전송 레코드에 오류가 %1 있습니다."), verdict,
                          QStringLiteral("파일을 만든 자료(회원번호, 금액, 계좌, 건수 등)를 고친 뒤 파일을 다시 만들어 "
                                         "전송하시기 바랍니다. 고칠 곳을 모르시면 1599-0101 로 연락바랍니다.\n\n"
                                         "중계서버에서 오류로 처리될 수 있습니다. 그래도 전송하시겠습니까?"));
}

QString recordWidthField()
{
    return QStringLiteral("레코드 길이");
}

QString characters(qint64 count)
{
    return QStringLiteral("%1자").arg(count);
}

QString atLeastRelayFrame()
{
    return QStringLiteral("3 이상 (시작, 헤더, 트레일러)");
}

QString notCmsFileRefusal(const QString &name, const QString &reason)
{
    // The reason follows on its own line, under the refusal.
    return u'[' + name + QStringLiteral("] 파일은 CMS 파일이 아니므로 송신할 수 없습니다.\n") + reason;
}

QString unreadableFile(const QString &name, const QString &reason)
{
    // What the person should check comes first, then the system's reason on the last line.
    return u'[' + name + QStringLiteral("] 파일을 읽을 수 없습니다.\n작업폴더에 파일이 그대로 있는지, 다른 프로그램이 쓰고 "
                                        "있지 않은지 확인한 뒤 다시 시도해 주십시오.\n") +
           reason;
}

}  // namespace norva::validationText
