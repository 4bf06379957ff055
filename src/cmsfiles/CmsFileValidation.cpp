#include "cmsfiles/CmsFileValidation.h"

#include "cmsfiles/CmsRecordLayout.h"
#include "cmsfiles/CmsValidationText.h"
#include "cmsfiles/RecordReader.h"
#include "platform/RegularFile.h"

#include <QDate>
#include <QFile>

#include <algorithm>
#include <utility>

namespace norva {
namespace {

namespace text = validationText;

bool allDigits(QByteArrayView bytes)
{
    return !bytes.isEmpty() && std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= '0' && c <= '9'; });
}

QString zeroPadded(qint64 value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

class FileChecker {
public:
    FileChecker(const CmsFileLayout &layout, QByteArrayView bytes, const QString &name, const QString &orgCode,
                CmsFileVerdict &verdict)
        : m_layout(layout), m_bytes(bytes), m_name(name), m_orgCode(orgCode.trimmed()), m_verdict(verdict)
    {
    }

    void run()
    {
        const int length = m_layout.recordLength;
        m_verdict.records = m_bytes.size() / length;
        if (m_bytes.size() % length != 0)
            add(CmsProblemKind::Size, 0, text::fileSizeField(), text::bytes(m_bytes.size()), text::multipleOf(length));
        if (m_verdict.records < 2) {
            add(CmsProblemKind::Size, 0, text::recordCountField(), QString::number(m_verdict.records),
                text::atLeastHeaderAndTrailer());
            return;
        }
        for (qint64 number = 1; number <= m_verdict.records; ++number)
            checkRecord(number);
        checkTotals();
    }

private:
    QByteArrayView record(qint64 number) const
    {
        return m_bytes.sliced((number - 1) * m_layout.recordLength, m_layout.recordLength);
    }

    CmsRecordKind kindAt(qint64 number) const
    {
        if (number == 1)
            return CmsRecordKind::Header;
        return number == m_verdict.records ? CmsRecordKind::Trailer : CmsRecordKind::Data;
    }

    void add(CmsProblemKind kind, qint64 number, const QString &field, const QString &found, const QString &expected,
             FieldRole role = FieldRole::Plain)
    {
        m_verdict.add({kind, number, field, found, expected, role});
    }

    void add(CmsProblemKind kind, qint64 number, const CmsField &field, QByteArrayView record, const QString &expected)
    {
        add(kind, number, name(field), value(record, field), expected, field.role);
    }

    static QString value(QByteArrayView record, const CmsField &field)
    {
        return text::fieldValue(ByteMid(record, field.start, field.width));
    }

    static QString name(const CmsField &field) { return QString::fromUtf16(field.name); }

    void checkRecord(qint64 number)
    {
        const CmsRecordLayout &layout = m_layout.record(kindAt(number));
        const QByteArrayView bytes = record(number);
        if (bytes.front() != layout.marker) {
            add(CmsProblemKind::Structure, number, layout.fields.front(), bytes, text::recordKind(layout.marker));
        }
        for (const CmsField &field : layout.fields) {
            if (field.format == FieldFormat::Digits && !allDigits(field.bytes(bytes)))
                add(CmsProblemKind::Format, number, field, bytes, text::digits(field.width));
        }
        checkOrgCode(number, layout, bytes);
        if (layout.kind == CmsRecordKind::Header)
            checkHeader(bytes);
        if (layout.kind == CmsRecordKind::Data)
            checkData(number, layout, bytes);
    }

    void checkOrgCode(qint64 number, const CmsRecordLayout &layout, QByteArrayView bytes)
    {
        const CmsField &field = *layout.field(FieldRole::OrgCode);
        const QString code = ByteMid(bytes, field.start, field.width).trimmed();
        if (layout.kind == CmsRecordKind::Header && m_orgCode.isEmpty())
            m_orgCode = code;
        // The trailer's code is not read by KFTC's checks of a request; the header's and every data record's are.
        if (layout.kind != CmsRecordKind::Trailer && code != m_orgCode)
            add(CmsProblemKind::Header, number, field, bytes, m_orgCode);
    }

    void checkHeader(QByteArrayView bytes)
    {
        const CmsField &fileName = *m_layout.header.field(FieldRole::FileName);
        if (ByteMid(bytes, fileName.start, fileName.width).trimmed() != m_name)
            add(CmsProblemKind::Header, 1, fileName, bytes, m_name);
        const CmsField &date = *m_layout.header.field(FieldRole::FileDate);
        const QByteArrayView yymmdd = date.bytes(bytes);
        if (!allDigits(yymmdd))
            return;  // reported as a numeric field already
        const QString mmdd = m_name.right(4);
        // Any year: the name has none. 2000 is a leap year, so the 29th of February passes.
        const bool validDate = QDate(2000, mmdd.left(2).toInt(), mmdd.right(2).toInt()).isValid();
        if (QString::fromLatin1(yymmdd.sliced(2)) != mmdd || !validDate)
            add(CmsProblemKind::Header, 1, date, bytes, text::dateOfName(mmdd));
    }

    void checkData(qint64 number, const CmsRecordLayout &layout, QByteArrayView bytes)
    {
        ++m_dataRecords;
        const CmsField &serial = *layout.field(FieldRole::SerialNumber);
        const QByteArrayView serialBytes = serial.bytes(bytes);
        if (allDigits(serialBytes) && serialBytes.toByteArray().toLongLong() != m_dataRecords)
            add(CmsProblemKind::Serial, number, serial, bytes, zeroPadded(m_dataRecords, serial.width));
        if (const CmsField *amount = layout.field(FieldRole::Amount)) {
            const QByteArrayView amountBytes = amount->bytes(bytes);
            if (allDigits(amountBytes))
                m_amountSum += amountBytes.toByteArray().toLongLong();
            else
                m_amountsReadable = false;
        }
    }

    // A total that is not all digits is reported as such and not compared.
    std::optional<qint64> total(FieldRole role) const
    {
        const QByteArrayView bytes = m_layout.trailer.field(role)->bytes(record(m_verdict.records));
        return allDigits(bytes) ? std::optional<qint64>(bytes.toByteArray().toLongLong()) : std::nullopt;
    }

    void compareTotal(FieldRole role, qint64 expected)
    {
        const CmsField &field = *m_layout.trailer.field(role);
        const std::optional<qint64> found = total(role);
        if (found && *found != expected)
            add(CmsProblemKind::Totals, m_verdict.records, field, record(m_verdict.records), zeroPadded(expected, field.width));
    }

    void checkTotals()
    {
        compareTotal(FieldRole::TotalCount, m_dataRecords);
        if (m_layout.isDebit()) {
            // A request asks the full amount of every record; the results' counts depend on KFTC's answers.
            if (m_layout.type != CmsFileType::EB21)
                return;
            compareTotal(FieldRole::Total2, m_dataRecords);
            if (m_amountsReadable)
                compareTotal(FieldRole::Total3, m_amountSum);
            return;
        }
        // Every registration is new, a change, a cancellation or a cancellation by the organisation.
        qint64 kinds = 0;
        for (const FieldRole role : {FieldRole::Total2, FieldRole::Total3, FieldRole::Total4, FieldRole::Total5}) {
            const std::optional<qint64> count = total(role);
            if (!count)
                return;
            kinds += *count;
        }
        if (kinds != m_dataRecords)
            add(CmsProblemKind::Totals, m_verdict.records, text::registrationKindsField(), QString::number(kinds),
                QString::number(m_dataRecords));
    }

    const CmsFileLayout &m_layout;
    QByteArrayView m_bytes;
    QString m_name;
    QString m_orgCode;
    CmsFileVerdict &m_verdict;
    qint64 m_dataRecords = 0;
    qint64 m_amountSum = 0;
    bool m_amountsReadable = true;
};

}  // namespace

void CmsFileVerdict::add(CmsProblem problem)
{
    if (problems.size() < kMaxListedProblems)
        problems.append(std::move(problem));
    else
        ++unlistedProblems;
}

CmsFileVerdict validateCmsFile(QByteArrayView bytes, const QString &name, const QString &orgCode)
{
    CmsFileVerdict verdict;
    verdict.type = recordFileType(name);
    if (!verdict.type) {
        verdict.notCmsReason = validationText::notCmsName();
        return verdict;
    }
    const CmsFileLayout &layout = *cmsFileLayout(*verdict.type);
    if (bytes.size() < layout.recordLength) {
        verdict.notCmsReason = validationText::tooShort(layout.recordLength);
        return verdict;
    }
    if (!QByteArrayView("HRT").contains(bytes.front())) {
        verdict.notCmsReason = validationText::notCmsRecord();
        return verdict;
    }
    FileChecker(layout, bytes, name, orgCode, verdict).run();
    return verdict;
}

std::optional<QByteArray> readWholeFile(const QString &path)
{
    QFile file;
    if (!openRegularFile(file, path).isEmpty())
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

}  // namespace norva
