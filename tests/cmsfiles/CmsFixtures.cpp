/*
 * Builds small fixed-length CMS files byte by byte for the tests and handles simple file input and
 * output. cmsRecord lays 1-based fields over a blank record; the header and trailer builders and
 * cmsFile are built on top of it.
 */
#include "CmsFixtures.h"

#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace norva::test {

QByteArray cmsRecord(int length, const QList<RecordField> &fields)
{
    // Starts from all spaces, so any byte that no field covers stays blank.
    QByteArray record(length, ' ');
    for (const RecordField &field : fields)
        record.replace(field.first - 1, field.second.size(), field.second);
    // A field that runs past the end makes replace grow the array; cutting back to length keeps
    // every record exactly length bytes.
    return record.left(length);
}

QByteArray headerRecord(int length, const QByteArray &yymmdd, const QByteArray &orgCode, const QByteArray &fileName)
{
    return cmsRecord(length, {{1, "H"}, {10, orgCode}, {20, fileName}, {28, yymmdd}});
}

QByteArray trailerRecord(int length, const QList<QByteArray> &totals)
{
    // A 150-byte record puts the last two totals further along than other lengths do. Only as many
    // totals as are given get written; the rest stay blank.
    const QList<int> starts = length == 150 ? QList<int>{28, 36, 44, 57, 65} : QList<int>{28, 36, 44, 52, 60};
    QList<RecordField> fields{{1, "T"}};
    for (qsizetype i = 0; i < totals.size(); ++i)
        fields << RecordField{starts[i], totals[i]};
    return cmsRecord(length, fields);
}

QByteArray cmsFile(int length, const QByteArray &yymmdd, int dataRecords, const QList<QByteArray> &totals)
{
    // The header takes the default organisation code and an empty file name.
    QByteArray bytes = headerRecord(length, yymmdd);
    for (int i = 0; i < dataRecords; ++i)
        bytes += cmsRecord(length, {{1, "R"}});
    return bytes + trailerRecord(length, totals);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A file that cannot be opened is skipped without any error.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // An unreadable or missing file gives an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray cp949(const QString &text)
{
    return TextCodec::cp949().encode(text);
}

}  // namespace norva::test
