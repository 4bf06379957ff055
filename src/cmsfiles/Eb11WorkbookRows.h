#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <array>

namespace norva {

struct CmsField;

// Turns the records of one EB11 file, in order, into the table rows of its workbook: the header record
// gives the heading row, each data record a row of eight cells. A data record of an unknown application
// kind, or whose payer number is not a number, repeats the previous record's value in that cell.
//
// Rows are built from the record's bytes: a field of plain ASCII is copied as it is, and only a field
// holding other bytes (Korean) is decoded and converted back; constant cells are converted once.
class Eb11RowWriter {
public:
    struct Outcome {
        QString stopReason;  // set when the conversion must stop at this record
        bool end = false;    // the trailer record: the conversion is complete
    };

    // `fileName`: the CMS file name the header must name ("EB11" and MMDD); `orgCode`: the organisation's code.
    Eb11RowWriter(QString fileName, QString orgCode);

    // Appends the record's row (CP949, ending in CR LF) to `out`, unless the outcome stops or ends.
    Outcome convert(QByteArrayView record, QByteArray &out);

    static constexpr std::size_t kColumnCount = 8;

private:
    enum class Align { Left, Centre };
    enum class Blanks { Keep, AsZero };
    struct Heading {
        const char16_t *text;
        Align align;
    };
    // The columns: their headings, and the alignment of every cell below them.
    static constexpr std::array<Heading, kColumnCount> kHeadings{{
        {u"신청구분", Align::Centre},
        {u"납부자번호", Align::Centre},
        {u"은행코드", Align::Centre},
        {u"계좌번호", Align::Left},
        {u"주민/법인번호", Align::Left},
        {u"처리결과", Align::Left},
        {u"신청일자", Align::Centre},
        {u"번호", Align::Centre},
    }};

    void dataRow(QByteArrayView record, QByteArray &out);
    void appendField(QByteArray &out, QByteArrayView record, const CmsField &field, Align align,
                     Blanks blanks = Blanks::Keep);
    static void appendCell(QByteArray &out, Align align, QByteArrayView cell);
    void appendText(QByteArray &out, const QString &text, Align align);
    void updatePayer(QByteArrayView record);
    bool fieldIs(QByteArrayView record, const CmsField &field, const QString &expected) const;

    QString m_fileName;
    QString m_orgCode;
    QByteArray m_kindCell;
    QByteArray m_payerCell;
    std::array<QByteArray, 3> m_kindCells;  // 신규, 해지, 임의해지
    QByteArray m_resultCell;
    QHash<QString, QByteArray> m_encoded;
};

}  // namespace norva
