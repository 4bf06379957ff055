#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

namespace norva {

class Prompt;
class RegularFileReader;
struct CmsFileLayout;

// Bytes `start` to `start + length - 1` (1-based) of a record in code page 949, decoded, with every NUL
// as a blank. Korean text before the field does not shift it; bytes past the end are simply missing.
QString ByteMid(QByteArrayView record, int start, int length);

// The file date YYMMDD of a header record as "yyyymmdd" (two-digit years 00-29 are 20xx, the rest 19xx; a
// day past the month's end rolls over); empty when the field is not six digits.
QString headerFileDate(QByteArrayView headerRecord);

// The file date of a CMS file's header record as "yyyymmdd". Empty for an empty path; empty after the
// message "처리할 수 없는 형식의 파일입니다." when the file name does not start with "EB" or the header date
// is not six digits, and after a message naming the file when it cannot be read or is not a regular file.
QString ReadHeaderDate(const QString &path, Prompt &prompt);

// The five totals of the trailer record (the last record), joined by ",", each as it stands in the
// record. Empty for an empty path, a type other than 11 to 14, 21 and 22 (the file is not opened), a
// file that cannot be read or is not a regular file, or one shorter than half a record.
QString ReadTrailerTotals(const QString &path);

// The five totals of a trailer record, each as it stands in the record.
QStringList trailerTotals(QByteArrayView trailer, const CmsFileLayout &layout);

// The last record of an open file as the readers see it (blank-filled where the file ends inside it); nothing
// when the file has no record or the read fails.
std::optional<QByteArray> readLastRecord(const RegularFileReader &file, int recordLength);

// The first and the last record of a file as the readers see them (each `recordLength` bytes, blank-filled
// where the file is shorter; both empty when it has no record) and how many records it has.
struct CmsFileEnds {
    QByteArray first;
    QByteArray last;
    qint64 records = 0;
};
// Seeks where the device allows it; otherwise (standard input) reads the records through in bounded memory.
// Nothing when a read fails.
std::optional<CmsFileEnds> readFileEnds(QIODevice &device, int recordLength);

// The size of a file in bytes, or -1 when there is no such file.
qint64 GetFileSize(const QString &path);

// Records in a file of `size` bytes: the size divided by the record length, rounded to the nearest whole
// number with halves to even (a line break at the end does not add a record).
qint64 recordCount(qint64 size, int recordLength);

}  // namespace norva
