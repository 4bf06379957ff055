#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <array>

namespace norva {

// Turns the records of one EB11 file, in order, into the table rows of its workbook: the header record
// gives the heading row, each data record a row of eight cells. A data record of an unknown application
// kind, or whose payer number is not a number, repeats the previous record's value in that cell.
class Eb11RowWriter {
public:
    struct Outcome {
        QByteArray line;     // the row with its CR LF, in CP949
        QString stopReason;  // set when the conversion must stop at this record
        bool end = false;    // the trailer record: the conversion is complete
    };

    // `fileName`: the last eight characters of the file's path; `orgCode`: the organisation's code.
    Eb11RowWriter(QString fileName, QString orgCode);

    Outcome convert(QByteArrayView record);

    static constexpr std::size_t kColumnCount = 8;

private:
    using Values = std::array<QString, kColumnCount>;

    Outcome dataRow(QByteArrayView record);
    QByteArray row(const Values &values);
    void appendCp949(QByteArray &out, const QString &text);

    QString m_fileName;
    QString m_orgCode;
    QString m_kind;
    QString m_payer;
    QHash<QString, QByteArray> m_encoded;
};

}  // namespace norva
