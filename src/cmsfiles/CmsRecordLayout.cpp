#include "cmsfiles/CmsRecordLayout.h"

#include <algorithm>
#include <array>

namespace norva {
namespace {

using enum FieldFormat;
using enum FieldRole;

// Header: the same fields in both lengths; only the filler differs.
constexpr std::array<CmsField, 6> kHeader120{{
    {u"구분코드", 1, 1, Text, RecordKind},
    {u"일련번호", 2, 8, Digits, SerialNumber},
    {u"기관코드", 10, 10, Text, OrgCode},
    {u"파일명", 20, 8, Text, FileName},
    {u"파일일자", 28, 6, Digits, FileDate},
    {u"예비", 34, 87, Text, Plain},
}};
constexpr std::array<CmsField, 6> kHeader150{{
    {u"구분코드", 1, 1, Text, RecordKind},
    {u"일련번호", 2, 8, Digits, SerialNumber},
    {u"기관코드", 10, 10, Text, OrgCode},
    {u"파일명", 20, 8, Text, FileName},
    {u"파일일자", 28, 6, Digits, FileDate},
    {u"예비", 34, 117, Text, Plain},
}};

// Registration files (EB11 to EB14): one payer's application per record. The result code is filled in
// the answers (EB12, EB14) and blank in the requests.
constexpr std::array<CmsField, 11> kRegistrationData{{
    {u"구분코드", 1, 1, Text, RecordKind},
    {u"일련번호", 2, 8, Digits, SerialNumber},
    {u"기관코드", 10, 10, Text, OrgCode},
    {u"신청일자", 20, 6, Digits, ApplicationDate},
    {u"신청구분", 26, 1, Digits, ApplicationKind},
    {u"납부자번호", 27, 20, Text, PayerNumber},
    {u"은행점코드", 47, 7, Text, BankCode},
    {u"계좌번호", 54, 16, Text, AccountNumber},
    {u"주민/사업자번호", 70, 16, Text, RegistrationNumber},
    {u"예비", 86, 31, Text, Plain},
    {u"처리결과코드", 117, 4, Text, ResultCode},
}};

// Debit files (EB21, EB22): the payer's fields as in the registration files, then the amount asked for.
constexpr std::array<CmsField, 12> kDebitData{{
    {u"구분코드", 1, 1, Text, RecordKind},
    {u"일련번호", 2, 8, Digits, SerialNumber},
    {u"기관코드", 10, 10, Text, OrgCode},
    {u"의뢰일자", 20, 6, Digits, ApplicationDate},
    {u"출금형태", 26, 1, Text, Plain},
    {u"납부자번호", 27, 20, Text, PayerNumber},
    {u"은행점코드", 47, 7, Text, BankCode},
    {u"계좌번호", 54, 16, Text, AccountNumber},
    {u"주민/사업자번호", 70, 16, Text, RegistrationNumber},
    {u"출금의뢰금액", 86, 13, Digits, Amount},
    {u"예비", 99, 48, Text, Plain},
    {u"처리결과코드", 147, 4, Text, ResultCode},
}};

constexpr std::array<CmsField, 10> kRegistrationTrailer{{
    {u"구분코드", 1, 1, Text, RecordKind},
    {u"일련번호", 2, 8, Digits, SerialNumber},
    {u"기관코드", 10, 10, Text, OrgCode},
    {u"예비", 20, 8, Text, Plain},
    {u"총건수", 28, 8, Digits, TotalCount},
    {u"신규건수", 36, 8, Digits, Total2},
    {u"변경건수", 44, 8, Digits, Total3},
    {u"해지건수", 52, 8, Digits, Total4},
    {u"임의해지건수", 60, 8, Digits, Total5},
    {u"예비", 68, 53, Text, Plain},
}};

constexpr std::array<CmsField, 10> kDebitTrailer{{
    {u"구분코드", 1, 1, Text, RecordKind},
    {u"일련번호", 2, 8, Digits, SerialNumber},
    {u"기관코드", 10, 10, Text, OrgCode},
    {u"예비", 20, 8, Text, Plain},
    {u"총건수", 28, 8, Digits, TotalCount},
    {u"전액출금건수", 36, 8, Digits, Total2},
    {u"전액출금금액", 44, 13, Digits, Total3},
    {u"부분출금건수", 57, 8, Digits, Total4},
    {u"부분출금금액", 65, 13, Digits, Total5},
    {u"예비", 78, 73, Text, Plain},
}};

constexpr std::array<FieldRole, 5> kTotals{TotalCount, Total2, Total3, Total4, Total5};

const CmsRecordLayout kHeader120Layout{CmsRecordKind::Header, 'H', kHeader120};
const CmsRecordLayout kHeader150Layout{CmsRecordKind::Header, 'H', kHeader150};
const CmsRecordLayout kRegistrationDataLayout{CmsRecordKind::Data, 'R', kRegistrationData};
const CmsRecordLayout kDebitDataLayout{CmsRecordKind::Data, 'R', kDebitData};
const CmsRecordLayout kRegistrationTrailerLayout{CmsRecordKind::Trailer, 'T', kRegistrationTrailer};
const CmsRecordLayout kDebitTrailerLayout{CmsRecordKind::Trailer, 'T', kDebitTrailer};

const std::array<CmsFileLayout, 6> kLayouts{{
    {CmsFileType::EB11, kShortRecordLength, kHeader120Layout, kRegistrationDataLayout, kRegistrationTrailerLayout},
    {CmsFileType::EB12, kShortRecordLength, kHeader120Layout, kRegistrationDataLayout, kRegistrationTrailerLayout},
    {CmsFileType::EB13, kShortRecordLength, kHeader120Layout, kRegistrationDataLayout, kRegistrationTrailerLayout},
    {CmsFileType::EB14, kShortRecordLength, kHeader120Layout, kRegistrationDataLayout, kRegistrationTrailerLayout},
    {CmsFileType::EB21, kLongRecordLength, kHeader150Layout, kDebitDataLayout, kDebitTrailerLayout},
    {CmsFileType::EB22, kLongRecordLength, kHeader150Layout, kDebitDataLayout, kDebitTrailerLayout},
}};

}  // namespace

QByteArrayView CmsField::bytes(QByteArrayView record) const
{
    if (start > record.size())
        return {};
    return record.sliced(start - 1, std::min<qsizetype>(width, record.size() - start + 1));
}

const CmsField *CmsRecordLayout::field(FieldRole role) const
{
    const auto found = std::find_if(fields.begin(), fields.end(), [role](const CmsField &f) { return f.role == role; });
    return found == fields.end() ? nullptr : &*found;
}

const CmsRecordLayout &CmsFileLayout::record(CmsRecordKind kind) const
{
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
    return kTotals;
}

const CmsFileLayout *cmsFileLayout(CmsFileType type)
{
    const auto found = std::find_if(kLayouts.begin(), kLayouts.end(), [type](const CmsFileLayout &l) { return l.type == type; });
    return found == kLayouts.end() ? nullptr : &*found;
}

std::optional<CmsFileType> recordFileType(const QString &name)
{
    for (const CmsFileLayout &layout : kLayouts) {
        if (isCmsFileName(name, layout.type))
            return layout.type;
    }
    return std::nullopt;
}

}  // namespace norva
