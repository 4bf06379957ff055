/*
 * Holds the fixed tables of field positions for each CMS record, ties a header, data and trailer
 * layout to each file type, and looks layouts and fields up by type, kind, role or file name. The
 * tables are namespace-scope arrays with static storage, so the spans, references and pointers
 * handed out stay valid for the whole run. Each record table lists its fields end to end from byte
 * 1 to the record length, with no gap and no overlap.
 */
#include "cmsfiles/CmsRecordLayout.h"

#include <algorithm>
#include <array>

namespace norva {
namespace {

using enum FieldFormat;
using enum FieldRole;
using enum FieldSource;

// Which places are KFTC's and which are ours: see FieldSource. Every check of an Assumed field is a note.

// Header: the same fields in both lengths; only the filler differs.
constexpr std::array<CmsField, 6> kHeader120{{
    {u"구분코드", "recordKind", 1, 1, Text, RecordKind, Given},
    {u"일련번호", "serialNumber", 2, 8, Digits, SerialNumber, Assumed},
    {u"기관코드", "orgCode", 10, 10, Text, OrgCode, Given},
    {u"파일명", "fileName", 20, 8, Text, FileName, Given},
    {u"파일일자", "fileDate", 28, 6, Digits, FileDate, Given},
    {u"예비", "filler", 34, 87, Text, Plain, Assumed},
}};
// This is the 150-byte twin of kHeader120. The filler starts at 34 and ends at byte 150 (34 + 117
// - 1), where the 120-byte one ends at 34 + 87 - 1 = 120.
constexpr std::array<CmsField, 6> kHeader150{{
    {u"구분코드", "recordKind", 1, 1, Text, RecordKind, Given},
    {u"일련번호", "serialNumber", 2, 8, Digits, SerialNumber, Assumed},
    {u"기관코드", "orgCode", 10, 10, Text, OrgCode, Given},
    {u"파일명", "fileName", 20, 8, Text, FileName, Given},
    {u"파일일자", "fileDate", 28, 6, Digits, FileDate, Given},
    {u"예비", "filler", 34, 117, Text, Plain, Assumed},
}};

// Registration files (EB11 to EB14): one payer's application per record, as the EB11 workbook reads it. The
// result code is filled in the answers (EB12, EB14) and blank in the requests.
constexpr std::array<CmsField, 11> kRegistrationData{{
    {u"구분코드", "recordKind", 1, 1, Text, RecordKind, Given},
    {u"일련번호", "serialNumber", 2, 8, Digits, SerialNumber, Given},
    {u"기관코드", "orgCode", 10, 10, Text, OrgCode, Given},
    {u"신청일자", "applicationDate", 20, 6, Digits, ApplicationDate, Given},
    {u"신청구분", "applicationKind", 26, 1, Digits, ApplicationKind, Given},
    {u"납부자번호", "payerNumber", 27, 20, Text, PayerNumber, Given},
    {u"은행점코드", "bankCode", 47, 7, Text, BankCode, Given},
    {u"계좌번호", "accountNumber", 54, 16, Text, AccountNumber, Given},
    {u"주민/사업자번호", "registrationNumber", 70, 16, Text, RegistrationNumber, Given},
    {u"예비", "filler", 86, 31, Text, Plain, Assumed},
    {u"처리결과코드", "resultCode", 117, 4, Text, ResultCode, Assumed},
}};

// Debit files (EB21, EB22): our reading of the record, the payer's fields as in the registration files, then
// the amount asked for. No place in it is KFTC's.
constexpr std::array<CmsField, 12> kDebitData{{
    {u"구분코드", "recordKind", 1, 1, Text, RecordKind, Assumed},
    {u"일련번호", "serialNumber", 2, 8, Digits, SerialNumber, Assumed},
    {u"기관코드", "orgCode", 10, 10, Text, OrgCode, Assumed},
    {u"의뢰일자", "requestDate", 20, 6, Digits, ApplicationDate, Assumed},
    {u"출금형태", "debitKind", 26, 1, Text, Plain, Assumed},
    {u"납부자번호", "payerNumber", 27, 20, Text, PayerNumber, Assumed},
    {u"은행점코드", "bankCode", 47, 7, Text, BankCode, Assumed},
    {u"계좌번호", "accountNumber", 54, 16, Text, AccountNumber, Assumed},
    {u"주민/사업자번호", "registrationNumber", 70, 16, Text, RegistrationNumber, Assumed},
    {u"출금의뢰금액", "amount", 86, 13, Digits, Amount, Assumed},
    {u"예비", "filler", 99, 48, Text, Plain, Assumed},
    {u"처리결과코드", "resultCode", 147, 4, Text, ResultCode, Assumed},
}};

// The fields run back to back up to byte 120 (68 + 53 - 1). Total2 to Total5 hold the new, change,
// cancellation and organisation-cancellation counts.
constexpr std::array<CmsField, 10> kRegistrationTrailer{{
    {u"구분코드", "recordKind", 1, 1, Text, RecordKind, Given},
    {u"일련번호", "serialNumber", 2, 8, Digits, SerialNumber, Assumed},
    {u"기관코드", "orgCode", 10, 10, Text, OrgCode, Assumed},
    {u"예비", "filler", 20, 8, Text, Plain, Assumed},
    {u"총건수", "totalCount", 28, 8, Digits, TotalCount, Given},
    {u"신규건수", "newCount", 36, 8, Digits, Total2, Given},
    {u"변경건수", "changeCount", 44, 8, Digits, Total3, Given},
    {u"해지건수", "cancellationCount", 52, 8, Digits, Total4, Given},
    {u"임의해지건수", "orgCancellationCount", 60, 8, Digits, Total5, Given},
    {u"예비", "filler", 68, 53, Text, Plain, Assumed},
}};

// The amount totals are 13 digits wide, like the data record's amount, and the filler closes the
// record at byte 150 (78 + 73 - 1).
constexpr std::array<CmsField, 10> kDebitTrailer{{
    {u"구분코드", "recordKind", 1, 1, Text, RecordKind, Given},
    {u"일련번호", "serialNumber", 2, 8, Digits, SerialNumber, Assumed},
    {u"기관코드", "orgCode", 10, 10, Text, OrgCode, Assumed},
    {u"예비", "filler", 20, 8, Text, Plain, Assumed},
    {u"총건수", "totalCount", 28, 8, Digits, TotalCount, Given},
    {u"전액출금건수", "fullDebitCount", 36, 8, Digits, Total2, Given},
    {u"전액출금금액", "fullDebitAmount", 44, 13, Digits, Total3, Given},
    {u"부분출금건수", "partialDebitCount", 57, 8, Digits, Total4, Given},
    {u"부분출금금액", "partialDebitAmount", 65, 13, Digits, Total5, Given},
    {u"예비", "filler", 78, 73, Text, Plain, Assumed},
}};

// This is one shared order of the trailer totals, returned by every file layout's totals().
constexpr std::array<FieldRole, 5> kTotals{TotalCount, Total2, Total3, Total4, Total5};

// These are the markers of position 1. Both data layouts share 'R', so the marker alone cannot
// tell a registration record from a debit record.
const CmsRecordLayout kHeader120Layout{CmsRecordKind::Header, 'H', kHeader120};
const CmsRecordLayout kHeader150Layout{CmsRecordKind::Header, 'H', kHeader150};
const CmsRecordLayout kRegistrationDataLayout{CmsRecordKind::Data, 'R', kRegistrationData};
const CmsRecordLayout kDebitDataLayout{CmsRecordKind::Data, 'R', kDebitData};
const CmsRecordLayout kRegistrationTrailerLayout{CmsRecordKind::Trailer, 'T', kRegistrationTrailer};
const CmsRecordLayout kDebitTrailerLayout{CmsRecordKind::Trailer, 'T', kDebitTrailer};

// The four registration types share the 120-byte layouts and the two debit types share the
// 150-byte ones. isDebit() reads recordLength, so it depends on these lengths. EB15 and EB16 have
// no entry, so cmsFileLayout returns nullptr for them.
const std::array<CmsFileLayout, 6> kLayouts{{
    {CmsFileType::EB11, kShortRecordLength, kHeader120Layout, kRegistrationDataLayout, kRegistrationTrailerLayout},
    {CmsFileType::EB12, kShortRecordLength, kHeader120Layout, kRegistrationDataLayout, kRegistrationTrailerLayout},
    {CmsFileType::EB13, kShortRecordLength, kHeader120Layout, kRegistrationDataLayout, kRegistrationTrailerLayout},
    {CmsFileType::EB14, kShortRecordLength, kHeader120Layout, kRegistrationDataLayout, kRegistrationTrailerLayout},
    {CmsFileType::EB21, kLongRecordLength, kHeader150Layout, kDebitDataLayout, kDebitTrailerLayout},
    {CmsFileType::EB22, kLongRecordLength, kHeader150Layout, kDebitDataLayout, kDebitTrailerLayout},
}};

}  // namespace

const CmsField *CmsRecordLayout::field(FieldRole role) const
{
    // The first field with the role wins. In the debit data record, for example, field(Plain)
    // returns debitKind, not the filler after it.
    const auto found = std::find_if(fields.begin(), fields.end(), [role](const CmsField &f) { return f.role == role; });
    return found == fields.end() ? nullptr : &*found;
}

const CmsRecordLayout &CmsFileLayout::record(CmsRecordKind kind) const
{
    // Data is left to the return after the switch. This way every enumerator is still listed, and
    // a value outside the enum also yields the data layout.
    switch (kind) {
    case CmsRecordKind::Header:
        return header;
    case CmsRecordKind::Trailer:
        return trailer;
    case CmsRecordKind::Data:
        break;
    }
    return data;
}

std::span<const FieldRole, 5> CmsFileLayout::totals() const
{
    // The same static array serves every file type; only the meaning of Total2 to Total5 differs
    // between registration and debit trailers.
    return kTotals;
}

const CmsFileLayout *cmsFileLayout(CmsFileType type)
{
    // This is a linear search over the six entries; the pointer refers to the static table.
    const auto found = std::find_if(kLayouts.begin(), kLayouts.end(), [type](const CmsFileLayout &l) { return l.type == type; });
    return found == kLayouts.end() ? nullptr : &*found;
}

std::optional<CmsFileType> recordFileType(const QString &name)
{
    // Types are tried in table order and the first match is returned. A name matching none of the
    // six, such as one of EB15 or EB16, gives nullopt.
    for (const CmsFileLayout &layout : kLayouts) {
        if (isCmsFileName(name, layout.type))
            return layout.type;
    }
    return std::nullopt;
}

}  // namespace norva
