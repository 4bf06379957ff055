#pragma once

#include "cmsfiles/CmsFileType.h"
#include "cmsfiles/CmsRecordLayout.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace norva {

// What is wrong with a CMS file, checked against the record layouts before it goes to KFTC (or to judge a
// file that came in). The KFTC window, the command-line companion and the test centre judge alike.

enum class CmsProblemKind {
    Size,       // not a whole number of records, or fewer than a header and a trailer
    Structure,  // a record of the wrong kind where it stands
    Header,     // organisation code, file name or date of the header
    Format,     // a numeric field that is not all digits
    Serial,     // data serial numbers not 1, 2, 3 …
    Totals,     // a trailer total that disagrees with the data records
};

struct CmsProblem {
    CmsProblemKind kind;
    qint64 record;   // 1-based record number; 0 for the file as a whole
    QString field;   // the field's name in the layout
    QString found;
    QString expected;
    FieldRole role = FieldRole::Plain;  // the field's meaning; Plain for checks of the whole file or of several fields
};

struct CmsFileVerdict {
    // Set when the file is not a CMS file at all (name, length or first byte); nothing else is checked then.
    QString notCmsReason;
    std::optional<CmsFileType> type;
    qint64 records = 0;  // whole records in the file
    QList<CmsProblem> problems;
    qint64 unlistedProblems = 0;  // found beyond kMaxListedProblems

    bool isCmsFile() const { return notCmsReason.isEmpty(); }
    bool passed() const { return isCmsFile() && problems.isEmpty(); }
    qint64 problemCount() const { return problems.size() + unlistedProblems; }
    // Lists the problem while fewer than kMaxListedProblems are listed; beyond that it is only counted.
    void add(CmsProblem problem);

    // A file full of faults would otherwise give a list of every record.
    static constexpr qsizetype kMaxListedProblems = 1000;
};

// Checks the bytes of a file named `name` ("EB" + type + MMDD). `orgCode` is the account's organisation code;
// when it is empty (an account without one) the header's own code stands for it.
CmsFileVerdict validateCmsFile(QByteArrayView bytes, const QString &name, const QString &orgCode);

// The whole content of a regular file (after following links); nothing for anything else or a file that
// cannot be read (missing, a folder, a FIFO, no permission). Never waits.
std::optional<QByteArray> readWholeFile(const QString &path);

}  // namespace norva
