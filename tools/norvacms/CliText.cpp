/*
 * Holds each user-facing text of the command-line tool, one function per message, so the parser
 * and commands build output only from these. Help texts give each command's usage, options and
 * exit statuses 0, 1 and 2, matching ExitStatus. The rest are short messages, most joining the
 * word, path, count or reason they report to fixed Korean text.
 */
#include "CliText.h"

namespace norvacms::text {

QString mainHelp()
{
    // Lists every command with its options; keep it in step with the command table and option bits
    // when a command changes.
    return QStringLiteral(
        "norvacms - CMS 파일(EB11~EB22) 점검 도구\n"
        "\n"
        "사용법:\n"
        "  norvacms inspect FILE...                      파일 종류, 파일일자, 레코드 수, 트레일러 합계\n"
        "  norvacms validate [--org CODE] FILE...        레코드 구성, 숫자 항목, 건수와 금액 합계 점검\n"
        "  norvacms workbook EB11FILE --org CODE [-o OUT] 신청내역 엑셀화일(.xls) 생성\n"
        "  norvacms receive [--credentials FILE]         금결원에서 수신할 파일을 모두 수신 (예약 실행용)\n"
        "  norvacms report --month YYYYMM [--id ID] [-o FOLDER]  월간 출금·등록 결과 (CSV, SVG)\n"
        "  norvacms --version                            판 정보\n"
        "\n"
        "명령마다 --help 로 자세한 설명을 볼 수 있습니다. inspect 와 validate 는 --json 으로 JSON 을 출력하고,\n"
        "FILE 자리의 - 는 표준입력을 읽습니다.\n"
        "종료 상태: 0 모두 정상, 1 오류가 있거나 읽을 수 없는 파일(또는 출력을 쓸 수 없음), 2 명령행 오류\n");
}

QString inspectHelp()
{
    // Like each command help, it ends with the exit statuses that command returns.
    return QStringLiteral(
        "사용법: norvacms inspect [--json] FILE...\n"
        "\n"
        "각 CMS 파일의 종류(레코드 길이), 헤더의 파일일자, 레코드 수, 트레일러의 다섯 합계를 보여 줍니다.\n"
        "FILE 이 - 이면 표준입력을 읽고, 파일명은 헤더의 파일명 항목을 씁니다.\n"
        "  --json  파일마다 하나의 JSON 객체를 담은 배열로 출력 (모든 결과가 같은 키를 가집니다)\n"
        "종료 상태: 0 모든 파일을 읽음, 1 읽을 수 없거나 헤더와 트레일러를 갖춘 CMS 파일이 아닌 파일이 있음,\n"
        "2 명령행 오류\n");
}

QString validateHelp()
{
    return QStringLiteral(
        "사용법: norvacms validate [--json] [--org CODE] FILE...\n"
        "\n"
        "금결원 CMS 레코드 형식으로 파일을 점검합니다: 레코드 길이의 배수인 크기, 첫 레코드 헤더와 마지막 레코드\n"
        "트레일러, 데이터 레코드의 일련번호, 헤더의 기관코드·파일명, 숫자 항목, 트레일러의 건수와 금액 합계.\n"
        "금결원 형식에서 자리를 추정한 항목(출금의뢰 데이터 레코드 등)의 이상은 '참고'로만 보여 주고 오류로 세지\n"
        "않습니다. 오류가 1000건에 이르면 점검을 멈춥니다. FILE 이 - 이면 표준입력을 읽고, 파일명은 헤더의\n"
        "파일명 항목을 씁니다.\n"
        "  --org CODE  기관코드 (없으면 헤더의 기관코드를 기준으로 합니다)\n"
        "  --json      파일마다 하나의 JSON 객체를 담은 배열로 출력 (모든 결과가 같은 키를 가집니다)\n"
        "종료 상태: 0 모두 정상, 1 오류가 있거나 읽을 수 없는 파일이 있음, 2 명령행 오류\n");
}

QString workbookHelp()
{
    return QStringLiteral(
        "사용법: norvacms workbook EB11FILE --org CODE [-o OUT]\n"
        "\n"
        "EB11 신청내역 파일로 프로그램과 같은 엑셀화일(HTML, CP949)을 만듭니다.\n"
        "  --org CODE      기관코드 (헤더와 데이터 레코드의 기관코드와 같아야 합니다)\n"
        "  -o, --output OUT 만들 파일 (없으면 현재 폴더에 파일명_yymmddhhmmss.xls, - 이면 표준출력)\n"
        "종료 상태: 0 모든 레코드를 변환함, 1 변환이 중단되었거나 파일을 읽거나 쓸 수 없음, 2 명령행 오류\n");
}

QString receiveHelp()
{
    return QStringLiteral(
        "사용법: norvacms receive [--credentials FILE]\n"
        "\n"
        "금결원 송수신 화면의 수신과 똑같이, 금결원에 있는 미수신 파일과 기간만료 EB11 파일을 모두 수신합니다.\n"
        "영업일에만 수신하며, 프로그램이 실행 중이면 수신하지 않습니다. 메시지는 한 줄씩 기록되고 질문에는\n"
        "'아니오'로 답합니다.\n"
        "  --credentials FILE  로그인 ID와 비밀번호 파일 (id=… 와 password=… 두 줄, 본인만 읽을 수 있는 권한 600)\n"
        "                      없으면 $CREDENTIALS_DIRECTORY/norvacms-receive (systemd), 그 다음\n"
        "                      설정 폴더의 receive-login\n"
        "종료 상태: 0 수신함 또는 수신할 파일 없음(휴일 포함), 1 실패, 2 명령행 또는 로그인 파일 오류\n");
}

QString reportHelp()
{
    return QStringLiteral(
        "사용법: norvacms report --month YYYYMM [--id ID] [-o FOLDER]\n"
        "\n"
        "작업폴더와 백업폴더의 EB22(출금결과)와 EB14(등록결과) 파일의 트레일러 합계로 그 달의 결과를\n"
        "cms-YYYYMM.csv 와 그래프 cms-YYYYMM.svg 로 씁니다.\n"
        "  --month YYYYMM  조회할 달\n"
        "  --id ID         로그인 ID (없으면 프로그램에 저장된 ID)\n"
        "  -o FOLDER       쓸 폴더 (없으면 현재 폴더)\n"
        "종료 상태: 0 모두 읽음, 1 읽을 수 없는 파일이 있거나 쓰지 못함, 2 명령행 오류\n");
}

QString noCommand()
{
    return QStringLiteral("명령이 없습니다.");
}

QString unknownCommand(const QString &word)
{
    // Texts are joined by concatenation rather than arg, so a word or path containing %1 is shown
    // as it is.
    return QStringLiteral("알 수 없는 명령입니다: ") + word;
}

QString unknownOption(const QString &word)
{
    return QStringLiteral("알 수 없는 옵션입니다: ") + word;
}

QString missingValue(const QString &option)
{
    // The option word leads, so --org gives a message starting with "--org ".
    return option + QStringLiteral(" 옵션에 값이 없습니다.");
}

QString noFiles()
{
    return QStringLiteral("파일이 없습니다.");
}

QString oneWorkbookFile()
{
    return QStringLiteral("workbook 명령은 EB11 파일 하나를 받습니다.");
}

QString workbookNeedsOrg()
{
    return QStringLiteral("workbook 명령에는 --org CODE 가 필요합니다.");
}

QString noFilesTaken(const QString &command)
{
    return command + QStringLiteral(" 명령은 파일을 받지 않습니다.");
}

QString reportNeedsMonth()
{
    return QStringLiteral("report 명령에는 --month YYYYMM 이 필요합니다.");
}

QString seeHelp()
{
    return QStringLiteral("norvacms --help 로 사용법을 볼 수 있습니다.");
}

QString about(const QString &path, const QString &text)
{
    // Prefixes the message with the path and a colon, as "EB130609: " before the text.
    return path + QStringLiteral(": ") + text;
}

QString unreadable(const QString &reason)
{
    // The reason goes inside parentheses after the fixed text.
    return QStringLiteral("파일을 읽을 수 없습니다 (") + reason + u')';
}

QString notCmsFile(const QString &reason)
{
    return QStringLiteral("CMS 파일이 아닙니다. ") + reason;
}

QString noNameInHeader()
{
    // Names the header place, 8 bytes from byte 20, where the name of a file read from standard
    // input is taken.
    return QStringLiteral("표준입력의 헤더 레코드에 CMS 파일명(20번째 바이트부터 8바이트)이 없습니다.");
}

QString noTotals(const QString &reason)
{
    return QStringLiteral("트레일러 합계를 보일 수 없습니다. ") + reason;
}

QString noHeaderAndTrailer(qint64 records)
{
    // Numbers go in through arg, which formats them as plain integers.
    return QStringLiteral("헤더(H)로 시작하여 트레일러(T)로 끝나지 않습니다 (레코드 %1개).").arg(records);
}

QString notEb11File()
{
    return QStringLiteral("EB11 파일(EB11 + 월일 4자리)이 아닙니다.");
}

QString cannotWriteOutput(const QString &reason)
{
    return QStringLiteral("출력을 쓸 수 없습니다 (") + reason + u')';
}

QString passed()
{
    return QStringLiteral("정상");
}

QString problemCount(const QString &count)
{
    return QStringLiteral("오류 ") + count;
}

QString typeLine(const QString &type, int recordLength)
{
    // Detail lines start with two spaces so they sit under the file's own line.
    return QStringLiteral("  종류: %1 (레코드 %2바이트)").arg(type).arg(recordLength);
}

QString fileDateLine(const QString &date)
{
    // An empty date is shown as a fixed unreadable note rather than left blank.
    return QStringLiteral("  파일일자: ") + (date.isEmpty() ? QStringLiteral("(읽을 수 없음)") : date);
}

QString recordsLine(qint64 records, qint64 dataRecords)
{
    // recordsLine(12, 10) shows 12 records, 10 of them data.
    return QStringLiteral("  레코드 수: %1 (데이터 %2건)").arg(records).arg(dataRecords);
}

QString trailerLine(const QString &totals)
{
    return QStringLiteral("  트레일러: ") + totals;
}

QString workbookWritten(const QString &path, const QString &completion)
{
    return path + QStringLiteral(": ") + completion;
}

QString workbookFailed(const QString &reason)
{
    // An empty reason gets a hint about folder permissions and disk space instead of empty
    // parentheses.
    if (reason.isEmpty())
        return QStringLiteral("엑셀화일을 만들 수 없습니다. 폴더의 권한과 디스크 공간을 확인하십시오.");
    return QStringLiteral("엑셀화일을 만들 수 없습니다 (") + reason + u')';
}

QString workbookStopped(const QString &reason)
{
    return QStringLiteral("변환 중단: ") + reason;
}

QString credentialsRefused(const QString &path, const QString &reason)
{
    return QStringLiteral("로그인 파일을 사용할 수 없습니다: ") + path + QStringLiteral(": ") + reason;
}

QString credentialsIncomplete(const QString &path)
{
    return QStringLiteral("로그인 파일에 id=… 와 password=… 줄이 있어야 합니다: ") + path;
}

QString receiveBesideRunningProgram()
{
    return QStringLiteral("프로그램(또는 다른 자동 수신)이 실행 중이므로 수신하지 않습니다. "
                          "프로그램의 금결원 송수신 화면에서 수신하거나 프로그램을 닫은 뒤 다시 실행하십시오.");
}

QString receiveStarts(const QString &id)
{
    return QStringLiteral("자동 수신을 시작합니다. 로그인 ID ") + id;
}

QString receiveOnHoliday(const QString &day)
{
    // The particle is written in both forms, since the day text may end in a vowel or a consonant.
    return day + QStringLiteral("은(는) 휴일이므로 수신하지 않습니다.");
}

QString fileReceived(const QString &name)
{
    return name + QStringLiteral(" 파일을 수신했습니다.");
}

QString nothingWaiting()
{
    return QStringLiteral("수신할 파일이 없습니다.");
}

QString receiveNotFinished()
{
    return QStringLiteral("수신을 마치지 못했습니다. 위의 메시지를 확인하고 금결원 송수신 화면에서 다시 수신하십시오. "
                          "(문의 1599-0101)");
}

QString receiveDone(qsizetype count)
{
    // The count of received files goes in through arg.
    return QStringLiteral("수신을 마쳤습니다. 수신한 파일 %1개").arg(count);
}

QString questionAnsweredNo(const QString &question)
{
    // Each automatic answer is logged with its question, so a batch run shows what was declined.
    return QStringLiteral("질문: ") + question + QStringLiteral(" → 아니오 (자동 응답)");
}

QString reportNoLoginId()
{
    return QStringLiteral("로그인 ID가 없습니다. --id ID 로 지정하십시오.");
}

QString reportWritten(const QString &path)
{
    return path + QStringLiteral(": 썼습니다.");
}

QString reportNotWritten(const QString &path, const QString &reason)
{
    return path + QStringLiteral(": 쓸 수 없습니다. ") + reason;
}

QString reportSkipped(const QString &problem)
{
    // The reason a file was left out of the report follows the fixed prefix.
    return QStringLiteral("제외: ") + problem;
}

}  // namespace norvacms::text
