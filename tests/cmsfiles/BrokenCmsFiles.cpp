#include "BrokenCmsFiles.h"

#include "CmsRecords.h"

namespace norva::test {
namespace {

const QString kRegistration = QStringLiteral("EB130609");
const QString kDebit = QStringLiteral("EB210609");

// The file with `value` at byte `position` of record `record` (both 1-based).
QByteArray changed(const QString &name, qint64 record, int position, const QByteArray &value)
{
    const int length = *recordLength(kftccentre::typeOf(name));
    QByteArray bytes = soundCmsFile(name, 3);
    bytes.replace((record - 1) * length + position - 1, value.size(), value);
    return bytes;
}

}  // namespace

QByteArray soundCmsFile(const QString &name, int dataRecords)
{
    return kftccentre::buildFile(name, kBrokenFileDate, QString::fromLatin1(kBrokenFileOrg), dataRecords);
}

QList<BrokenCmsFile> brokenCmsFiles()
{
    using enum CmsProblemKind;
    const QString r = kRegistration;
    const QString d = kDebit;
    return {
        {"line break at the end", r, soundCmsFile(r, 3) + "\r\n", Size, 0, QStringLiteral("파일크기")},
        {"header only", r, soundCmsFile(r, 3).left(120), Size, 0, QStringLiteral("레코드 수")},
        {"no header first", r, changed(r, 1, 1, "R"), Structure, 1, QStringLiteral("구분코드")},
        {"unknown record kind", r, changed(r, 3, 1, "X"), Structure, 3, QStringLiteral("구분코드")},
        {"no trailer last", r, changed(r, 5, 1, "R"), Structure, 5, QStringLiteral("구분코드")},
        {"header of another organisation", r, changed(r, 1, 10, "9900000001"), Header, 1, QStringLiteral("기관코드")},
        {"record of another organisation", r, changed(r, 2, 10, "9900000001"), Header, 2, QStringLiteral("기관코드")},
        {"header names another file", r, changed(r, 1, 20, "EB130610"), Header, 1, QStringLiteral("파일명")},
        {"header date of another day", r, changed(r, 1, 28, "270610"), Header, 1, QStringLiteral("파일일자")},
        {"serial number skips", r, changed(r, 3, 2, "00000005"), Serial, 3, QStringLiteral("일련번호")},
        {"serial number not digits", r, changed(r, 2, 2, "0000000A"), Format, 2, QStringLiteral("일련번호")},
        {"application date with a blank", r, changed(r, 4, 20, "27 609"), Format, 4, QStringLiteral("신청일자")},
        {"trailer count", r, changed(r, 5, 28, "00000004"), Totals, 5, QStringLiteral("총건수")},
        {"registration kinds", r, changed(r, 5, 36, "00000002"), Totals, 5, QStringLiteral("신규+변경+해지+임의해지건수")},
        {"debit count", d, changed(d, 5, 36, "00000002"), Totals, 5, QStringLiteral("전액출금건수")},
        {"debit amount total", d, changed(d, 5, 44, "0000000060001"), Totals, 5, QStringLiteral("전액출금금액")},
        {"debit amount not digits", d, changed(d, 3, 86, "00000000200O0"), Format, 3, QStringLiteral("출금의뢰금액")},
    };
}

}  // namespace norva::test
