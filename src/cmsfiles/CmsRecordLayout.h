#pragma once

#include "cmsfiles/CmsFileType.h"

#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <optional>
#include <span>

namespace norva {

// KFTC's CMS record layouts: the one description of where every field of a header, data or trailer record
// lies. The readers, the checks before sending, the workbook and the test centre all read it.

enum class CmsRecordKind { Header, Data, Trailer };

// Digits: every byte an ASCII digit. Text: anything, blanks included.
enum class FieldFormat { Text, Digits };

// Given: KFTC's published place of the field (the header's kind, organisation code, file name and date; the
// trailer's kind and five totals; the registration data fields the EB11 workbook reads). Assumed: our own
// reading of the record (serial numbers of header and trailer, the trailer's organisation code, fillers,
// result codes and every field of the 150-byte debit data record). A fault in an assumed field is told as a
// note, never as a problem: if the assumption is wrong, sound files must not be held back.
enum class FieldSource { Given, Assumed };

// What a field means to the checks and the readers; Plain fields are only checked for their format.
enum class FieldRole {
    Plain,
    RecordKind,       // "H", "R" or "T"
    SerialNumber,
    OrgCode,
    FileName,         // header: "EB" + type + MMDD
    FileDate,         // header: YYMMDD
    ApplicationDate,  // registration data: YYMMDD
    ApplicationKind,  // registration data: "1" new, "3" cancellation, "7" cancellation by the organisation
    PayerNumber,
    BankCode,
    AccountNumber,
    RegistrationNumber,
    Amount,           // debit data: the amount asked for, in won
    ResultCode,       // result files: "0000" when accepted
    TotalCount,       // trailer field 1: data records
    Total2,           // trailer fields 2 to 5: registrations new, changes, cancellations, by the organisation;
    Total3,           // debit files full-debit count and amount, partial-debit count and amount
    Total4,
    Total5,
};

struct CmsField {
    const char16_t *name;  // as problem lists show it
    const char *key;       // a stable ASCII name for machine-readable output
    int start;             // 1-based byte position in the record
    int width;
    FieldFormat format;
    FieldRole role;
    FieldSource source;

    // The field's bytes in `record`, as they stand (NUL and all); shorter when the record is cut.
    QByteArrayView bytes(QByteArrayView record) const
    {
        if (start > record.size())
            return {};
        return record.sliced(start - 1, std::min<qsizetype>(width, record.size() - start + 1));
    }
};

struct CmsRecordLayout {
    CmsRecordKind kind;
    char marker;  // the record kind byte at position 1
    std::span<const CmsField> fields;

    // The field of a role; nullptr when this record has none.
    const CmsField *field(FieldRole role) const;
};

struct CmsFileLayout {
    CmsFileType type;
    int recordLength;
    const CmsRecordLayout &header;
    const CmsRecordLayout &data;
    const CmsRecordLayout &trailer;

    bool isDebit() const { return recordLength == kLongRecordLength; }
    const CmsRecordLayout &record(CmsRecordKind kind) const;
    // The five trailer totals in order (TotalCount, Total2 … Total5).
    std::span<const FieldRole, 5> totals() const;
};

// The layout of a type with records (EB11 to EB14, EB21, EB22); nothing for EB15 and EB16.
const CmsFileLayout *cmsFileLayout(CmsFileType type);

// The type whose file name `name` is ("EB" + type + MMDD), among the types with records.
std::optional<CmsFileType> recordFileType(const QString &name);

}  // namespace norva
