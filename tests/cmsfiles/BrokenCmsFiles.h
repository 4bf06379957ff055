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
};

inline constexpr const char *kBrokenFileOrg = "9912345678";
inline const QDate kBrokenFileDate{2027, 6, 9};

// A sound file of `dataRecords` records from the test centre, for the organisation kBrokenFileOrg.
QByteArray soundCmsFile(const QString &name, int dataRecords);
QList<BrokenCmsFile> brokenCmsFiles();

}  // namespace norva::test
