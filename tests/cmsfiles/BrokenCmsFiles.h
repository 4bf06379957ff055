#pragma once

#include "cmsfiles/CmsFileValidation.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace norva::test {

// Files with exactly one fault each, made from the test centre's sound files. The client's checks and the
// centre's judgement take the same table.
struct BrokenCmsFile {
    const char *tag;
    QString name;
    QByteArray bytes;
    CmsProblemKind kind;
    qint64 record;  // of the one problem
    QString field;
    bool note = false;  // the fault lies in a field whose place is assumed: a note, and the file passes
};

inline constexpr const char *kBrokenFileOrg = "9912345678";
inline const QDate kBrokenFileDate{2027, 6, 9};

// A sound file of `dataRecords` records from the test centre, for the organisation kBrokenFileOrg.
QByteArray soundCmsFile(const QString &name, int dataRecords);
// The sound file of 3 data records with `value` at byte `position` of record `record` (both 1-based).
QByteArray changedCmsFile(const QString &name, qint64 record, int position, const QByteArray &value);
QList<BrokenCmsFile> brokenCmsFiles();

}  // namespace norva::test
