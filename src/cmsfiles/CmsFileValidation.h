#pragma once

#include "cmsfiles/CmsFileType.h"
#include "cmsfiles/CmsRecordLayout.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class QIODevice;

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
    QString key = {};  // the field or check as a stable ASCII name, for machine-readable output
};

struct CmsFileVerdict {
    // Set when the file is not a CMS file at all (name, length or first byte); nothing else is checked then.
    QString notCmsReason;
    // Set when reading failed part way (the system's reason); the file is judged no further.
    QString readError;
    std::optional<CmsFileType> type;
    qint64 records = 0;  // records as the readers count them; when the check stopped early, as far as it is known
    QList<CmsProblem> problems;
    qint64 unlistedProblems = 0;  // found beyond kMaxListedProblems
    // Faults in fields whose place is our assumption (FieldSource::Assumed): told, but the file passes.
    QList<CmsProblem> notes;
    qint64 unlistedNotes = 0;
    // False when the check stopped with its list of problems full: more may follow in the rest of the file.
    bool checkedToTheEnd = true;

    bool isCmsFile() const { return notCmsReason.isEmpty(); }
    bool passed() const { return readError.isEmpty() && isCmsFile() && problems.isEmpty(); }
    qint64 problemCount() const { return problems.size() + unlistedProblems; }
    qint64 noteCount() const { return notes.size() + unlistedNotes; }
    // Lists the problem while fewer than kMaxListedProblems are listed; beyond that it is only counted.
    void add(CmsProblem problem);
    // The same, before every problem listed so far (the file's size explains what follows it).
    void addFirst(CmsProblem problem);
    void addNote(CmsProblem note);

    // A file full of faults would otherwise give a list of every record; once it is full, reading stops.
    static constexpr qsizetype kMaxListedProblems = 1000;
};

// Checks the records `device` holds from its current position, reading one record at a time and stopping
// as soon as the verdict cannot change. `name` is the file's name ("EB" + type + MMDD); `orgCode` the
// account's organisation code (when it is empty, an account without one, the header's own code stands for it).
CmsFileVerdict validateCmsFile(QIODevice &device, const QString &name, const QString &orgCode);
CmsFileVerdict validateCmsFile(const QByteArray &bytes, const QString &name, const QString &orgCode);

}  // namespace norva
