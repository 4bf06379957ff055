/*
 * Builds the table of broken CMS files that the client-check tests and the centre tests share.
 * Each entry starts from a sound file made by kftccentre::buildFile for a fixed date and
 * organisation. It is then changed in size, or changedCmsFile overwrites one field of one record.
 * Each file ends up with exactly one fault, paired with the record and field where that fault
 * should be reported.
 */
#include "BrokenCmsFiles.h"

#include "CmsRecords.h"

namespace norva::test {
namespace {

// A registration file name of type 13, whose last four digits are the month and day of
// kBrokenFileDate.
const QString kRegistration = QStringLiteral("EB130609");
// A debit file name of type 21, built the same way from the same date.
const QString kDebit = QStringLiteral("EB210609");

}  // namespace

QByteArray soundCmsFile(const QString &name, int dataRecords)
{
    // The date and organisation are the same fixed values the header exposes, so every broken file
    // differs from its sound file only by the fault put into it.
    return kftccentre::buildFile(name, kBrokenFileDate, QString::fromLatin1(kBrokenFileOrg), dataRecords);
}

QByteArray changedCmsFile(const QString &name, qint64 record, int position, const QByteArray &value)
{
    // Records have one fixed length per file type, and the offset below counts whole records of
    // that length from the start of the file.
    const int length = *recordLength(kftccentre::typeOf(name));
    // With 3 data records the file has five records: the header is record 1, data records are 2 to
    // 4, and the trailer is record 5.
    QByteArray bytes = soundCmsFile(name, 3);
    // For record 5 at position 28 the offset is 4 × length + 27. Replacing exactly value.size()
    // bytes keeps the file size unchanged, so only the field's contents differ.
    bytes.replace((record - 1) * length + position - 1, value.size(), value);
    return bytes;
}

QList<BrokenCmsFile> brokenCmsFiles()
{
    using enum CmsProblemKind;
    const QString r = kRegistration;
    const QString d = kDebit;
    const auto changed = changedCmsFile;
    // Marks rows whose fault lies in a field whose position is assumed; such a fault is reported
    // as a note, and the file still passes.
    constexpr bool note = true;
    // Each row gives the tag, file name, bytes, problem kind, the 1-based record of the problem,
    // the reported field name and the note flag. Size rows give record 0 because no single record
    // is at fault.
    return {
        {"line break at the end", r, soundCmsFile(r, 3) + "\r\n", Size, 0, QStringLiteral("파일크기")},
        // The last record, one byte short, is still the trailer the lists show: only the size is wrong.
        {"cut short by one byte", r, soundCmsFile(r, 3).chopped(1), Size, 0, QStringLiteral("파일크기")},
        {"debit file cut short by one byte", d, soundCmsFile(d, 3).chopped(1), Size, 0, QStringLiteral("파일크기")},
        {"header only", r, soundCmsFile(r, 3).left(120), Size, 0, QStringLiteral("레코드 수")},
        {"no header first", r, changed(r, 1, 1, "R"), Structure, 1, QStringLiteral("구분코드")},
        {"unknown record kind", r, changed(r, 3, 1, "X"), Structure, 3, QStringLiteral("구분코드")},
        {"no trailer last", r, changed(r, 5, 1, "R"), Structure, 5, QStringLiteral("구분코드")},
        {"header of another organisation", r, changed(r, 1, 10, "9900000001"), Header, 1, QStringLiteral("기관코드")},
        {"record of another organisation", r, changed(r, 2, 10, "9900000001"), Header, 2, QStringLiteral("기관코드")},
        {"header names another file", r, changed(r, 1, 20, "EB130610"), Header, 1, QStringLiteral("파일명")},
        {"header serial number not digits", r, changed(r, 1, 2, "0000000A"), Format, 1, QStringLiteral("일련번호"), note},
        {"serial number skips", r, changed(r, 3, 2, "00000005"), Serial, 3, QStringLiteral("일련번호")},
        {"serial number not digits", r, changed(r, 2, 2, "0000000A"), Format, 2, QStringLiteral("일련번호")},
        {"application date with a blank", r, changed(r, 4, 20, "27 609"), Format, 4, QStringLiteral("신청일자")},
        {"trailer count", r, changed(r, 5, 28, "00000004"), Totals, 5, QStringLiteral("총건수")},
        {"registration kinds", r, changed(r, 5, 36, "00000002"), Totals, 5, QStringLiteral("신규+변경+해지+임의해지건수")},
        {"debit trailer count", d, changed(d, 5, 28, "00000004"), Totals, 5, QStringLiteral("총건수")},
        {"debit header of another organisation", d, changed(d, 1, 10, "9900000001"), Header, 1, QStringLiteral("기관코드")},
        {"debit count", d, changed(d, 5, 36, "00000002"), Totals, 5, QStringLiteral("전액출금건수"), note},
        {"debit amount total", d, changed(d, 5, 44, "0000000060001"), Totals, 5, QStringLiteral("전액출금금액"), note},
        {"debit amount not digits", d, changed(d, 3, 86, "00000000200O0"), Format, 3, QStringLiteral("출금의뢰금액"), note},
        {"debit serial number skips", d, changed(d, 3, 2, "00000005"), Serial, 3, QStringLiteral("일련번호"), note},
        {"debit record of another organisation", d, changed(d, 2, 10, "9900000001"), Header, 2, QStringLiteral("기관코드"), note},
    };
}

}  // namespace norva::test
