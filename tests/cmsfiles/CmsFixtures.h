#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace norva::test {

// Small CMS files written by the tests. Positions are 1-based byte positions, as in the records.
using RecordField = QPair<int, QByteArray>;

// A record of `length` bytes, blank-filled, with each field's bytes at its position.
QByteArray cmsRecord(int length, const QList<RecordField> &fields);
// "H", the organisation code at 10, the file name at 20 and the YYMMDD file date at 28.
QByteArray headerRecord(int length, const QByteArray &yymmdd, const QByteArray &orgCode = "9912345678",
                        const QByteArray &fileName = {});
// "T" and the five totals at the positions of the record length.
QByteArray trailerRecord(int length, const QList<QByteArray> &totals);
// Header, `dataRecords` blank data records ("R") and trailer.
QByteArray cmsFile(int length, const QByteArray &yymmdd, int dataRecords, const QList<QByteArray> &totals);

// Writes the bytes, making the parent folders.
void writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);

// CP949 bytes of a text.
QByteArray cp949(const QString &text);

}  // namespace norva::test
