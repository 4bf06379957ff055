#include "cmsfiles/CmsFileValidation.h"

#include "cmsfiles/AmountSum.h"
#include "cmsfiles/CmsRecordLayout.h"
#include "cmsfiles/CmsRecordStream.h"
#include "cmsfiles/CmsValidationText.h"
#include "cmsfiles/DigitWords.h"
#include "cmsfiles/RecordReader.h"
#include "platform/TextCodec.h"

#include <QBuffer>

#include <algorithm>
#include <array>
#include <vector>
#include <utility>

namespace norva {
namespace {

namespace text = validationText;

bool allDigits(QByteArrayView bytes)
{
    return !bytes.isEmpty() && std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A text field without the blanks around it; NUL counts as a blank, as the readers show it.
QByteArrayView trimmed(QByteArrayView bytes)
{
    const auto blank = [](char c) { return c == ' ' || c == '\0' || (c >= '\t' && c <= '\r'); };
    while (!bytes.isEmpty() && blank(bytes.front()))
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && blank(bytes.back()))
        bytes.chop(1);
    return bytes;
}

QString zeroPadded(qint64 value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

// Where the checks of one kind of record look, found once per file rather than once per record.
struct RecordChecks {
    RecordChecks(const CmsRecordLayout &layout, int recordLength)
        : layout(layout), orgCode(*layout.field(FieldRole::OrgCode)), serial(layout.field(FieldRole::SerialNumber)),
          amount(layout.field(FieldRole::Amount)), recordLength(recordLength)
    {
        QByteArray digitMask(recordLength, '\0');
        for (const CmsField &field : layout.fields) {
            if (field.format == FieldFormat::Digits)
                std::fill_n(digitMask.begin() + field.start - 1, std::min(field.width, recordLength - field.start + 1), '\xFF');
        }
        // Words of eight bytes over the digit fields, each within the record.
        for (qsizetype next = digitMask.indexOf('\xFF'); next >= 0 && recordLength >= kWord;
             next = digitMask.indexOf('\xFF', next)) {
            const qsizetype offset = std::min<qsizetype>(next, recordLength - kWord);
            const quint64 mask = wordAt(digitMask.constData() + offset);
            words.push_back({offset, mask, mask & 0x3030303030303030});
            next = offset + kWord;
        }
    }

    // Every byte of every digit field is a digit, judged eight bytes at a time; the fields are looked at one
    // by one only when this fails.
    bool digitsWhereDue(QByteArrayView record) const
    {
        return record.size() == recordLength && recordLength >= kWord && digitsAt(record.data());
    }

    // The same for a whole record at `record`.
    bool digitsAt(const char *record) const
    {
        // A digit less '0' is 0 to 9: its high half is 0, and adding 6 keeps it so. Any other byte shows in the
        // high half of one of the two (a carry out of a byte starts only at such a byte). The bytes outside
        // the digit fields are taken as zeros.
        quint64 seen = 0;
        for (const DigitWord &word : words) {
            const quint64 value = (wordAt(record + word.offset) & word.mask) ^ word.zeros;
            seen |= value | (value + 0x0606060606060606);
        }
        return (seen & 0xF0F0F0F0F0F0F0F0) == 0;
    }

    static constexpr qsizetype kWord = 8;
    struct DigitWord {
        qsizetype offset;
        quint64 mask;   // 0xFF in the bytes where a digit must stand, read as wordAt reads the record
        quint64 zeros;  // '0' in those bytes
    };

    const CmsRecordLayout &layout;
    const CmsField &orgCode;
    const CmsField *serial;
    const CmsField *amount;
    qsizetype recordLength;
    std::vector<DigitWord> words;
};

// Judges the records of one file as they stream past; only what the checks need is kept.
class FileChecker {
public:
    FileChecker(const CmsFileLayout &layout, const QString &name, const QString &orgCode, CmsFileVerdict &verdict)
        : m_layout(layout),
          m_checks{{{layout.header, layout.recordLength}, {layout.data, layout.recordLength},
                    {layout.trailer, layout.recordLength}}},
          m_name(name.toLatin1()),
          m_orgCode(TextCodec::cp949().encode(orgCode.trimmed())), m_verdict(verdict)
    {
    }

    // From the stream's current record (the first) to the last, or until the list of problems is full; the
    // number of the last record judged.
    qint64 check(CmsRecordStream &records)
    {
        if (records.isLast())
            return records.number();  // a lone record is no header with its trailer; the record count tells so
        do {
            checkRecord(records.number(), kindOf(records), records.record());
            if (listIsFull())
                return records.number();
            // The data records between, as many at a time as the stream holds.
            for (QByteArrayView run = records.nextRun(); !run.isEmpty(); run = records.nextRun()) {
                const qint64 first = records.number() - run.size() / m_layout.recordLength + 1;
                if (const qint64 stop = checkDataRun(first, run))
                    return stop;
            }
        } while (records.next());
        return records.number();
    }

private:
    static CmsRecordKind kindOf(const CmsRecordStream &records)
    {
        if (records.number() == 1)
            return CmsRecordKind::Header;
        return records.isLast() ? CmsRecordKind::Trailer : CmsRecordKind::Data;
    }

    void tell(FieldSource source, CmsProblem problem)
    {
        if (source == FieldSource::Given)
            m_verdict.add(std::move(problem));
        else
            m_verdict.addNote(std::move(problem));
    }

    // A fault in one field: a problem, or a note when the field's place is our assumption.
    void report(CmsProblemKind kind, qint64 number, const CmsField &field, QByteArrayView record, const QString &expected)
    {
        tell(field.source, {kind, number, QString::fromUtf16(field.name),
                            text::fieldValue(ByteMid(record, field.start, field.width)), expected, field.role,
                            QString::fromLatin1(field.key)});
    }

    const RecordChecks &checksOf(CmsRecordKind kind) const { return m_checks[static_cast<std::size_t>(kind)]; }

    bool listIsFull()
    {
        if (m_verdict.problems.size() < CmsFileVerdict::kMaxListedProblems)
            return false;
        m_verdict.checkedToTheEnd = false;
        return true;
    }

    // Data records numbered from `first`; 0, or the number of the record that filled the list of problems.
    qint64 checkDataRun(qint64 first, QByteArrayView run)
    {
        const qsizetype length = m_layout.recordLength;
        for (qint64 number = first; !run.isEmpty();) {
            const qsizetype sound = countSoundDataRecords(run);
            number += sound;
            run = run.sliced(sound * length);
            if (run.isEmpty())
                break;
            const QByteArrayView bytes = run.first(length);
            if (learnOwnOrgCode(bytes))
                continue;  // counted again with the code's bytes known
            checkRecord(number, CmsRecordKind::Data, bytes);
            if (listIsFull())
                return number;
            ++number;
            run = run.sliced(length);
        }
        return 0;
    }

    // Counts the data records at the start of `run` in which every check holds, as checkRecord would count
    // them, at a fraction of its cost: what it compares is held close at hand, the organisation code as the
    // bytes learnOwnOrgCode took. Stops at the first record in which any check fails (nothing of it counted:
    // checkRecord then tells which) and returns how many records it counted.
    qsizetype countSoundDataRecords(QByteArrayView run)
    {
        if (!m_ownOrgCodeKnown)
            return 0;
        const RecordChecks &checks = checksOf(CmsRecordKind::Data);
        const qsizetype length = m_layout.recordLength;
        const char marker = checks.layout.marker;
        const qsizetype orgAt = checks.orgCode.start - 1, orgTailAt = orgAt + checks.orgCode.width - 8;
        const quint64 orgHead = m_ownOrgCodeHead, orgTail = m_ownOrgCodeTail;
        const qsizetype serialAt = checks.serial->start - 1, serialWidth = checks.serial->width;
        const qsizetype amountAt = checks.amount ? checks.amount->start - 1 : -1;
        const qsizetype amountWidth = checks.amount ? checks.amount->width : 0;
        qint64 dataRecords = m_dataRecords;
        AmountSum amountSum = m_amountSum;
        const char *record = run.data();
        const char *const end = record + run.size();
        for (; record < end; record += length) {
            if (record[0] != marker || !checks.digitsAt(record) || wordAt(record + orgAt) != orgHead ||
                wordAt(record + orgTailAt) != orgTail || numberIn({record + serialAt, serialWidth}) != dataRecords + 1)
                break;
            ++dataRecords;
            if (amountAt >= 0)
                amountSum.add(numberIn({record + amountAt, amountWidth}));
        }
        m_dataRecords = dataRecords;
        m_amountSum = amountSum;
        return (record - run.data()) / length;
    }

    // Takes the bytes of the account's organisation code as the data record `bytes` holds it (blanks and NULs
    // may differ from record to record) for countSoundDataRecords to compare; false when the record holds
    // another code, or bytes already taken.
    bool learnOwnOrgCode(QByteArrayView bytes)
    {
        const CmsField &orgCode = checksOf(CmsRecordKind::Data).orgCode;
        if (orgCode.width < 8 || orgCode.width > 16 || trimmed(orgCode.bytes(bytes)) != m_orgCode)
            return false;
        const char *field = bytes.data() + orgCode.start - 1;
        const quint64 head = wordAt(field), tail = wordAt(field + orgCode.width - 8);
        if (m_ownOrgCodeKnown && head == m_ownOrgCodeHead && tail == m_ownOrgCodeTail)
            return false;
        m_ownOrgCodeKnown = true;
        m_ownOrgCodeHead = head;
        m_ownOrgCodeTail = tail;
        return true;
    }

    void checkRecord(qint64 number, CmsRecordKind kind, QByteArrayView bytes)
    {
        const RecordChecks &checks = checksOf(kind);
        const CmsRecordLayout &layout = checks.layout;
        if (bytes.front() != layout.marker)
            report(CmsProblemKind::Structure, number, layout.fields.front(), bytes, text::recordKind(layout.marker));
        const bool digitsSound = checks.digitsWhereDue(bytes);
        if (!digitsSound) {
            for (const CmsField &field : layout.fields) {
                if (field.format == FieldFormat::Digits && !allDigits(field.bytes(bytes)))
                    report(CmsProblemKind::Format, number, field, bytes, text::digits(field.width));
            }
        }
        checkOrgCode(number, checks, bytes);
        switch (kind) {
        case CmsRecordKind::Header:
            checkFileName(bytes);
            break;
        case CmsRecordKind::Data:
            checkData(number, checks, bytes, digitsSound);
            break;
        case CmsRecordKind::Trailer:
            checkTotals(number, bytes);
            break;
        }
    }

    void checkOrgCode(qint64 number, const RecordChecks &checks, QByteArrayView bytes)
    {
        const CmsRecordKind kind = checks.layout.kind;
        const QByteArrayView code = trimmed(checks.orgCode.bytes(bytes));
        if (kind == CmsRecordKind::Header && m_orgCode.isEmpty())
            m_orgCode = code.toByteArray();
        // The trailer's code is not read by KFTC's checks of a request; the header's and every data record's are.
        if (kind != CmsRecordKind::Trailer && code != m_orgCode)
            report(CmsProblemKind::Header, number, checks.orgCode, bytes, TextCodec::cp949().decode(m_orgCode));
    }

    // The header's month and day may differ from the name's: the lists date a file by the name, and so may we.
    void checkFileName(QByteArrayView bytes)
    {
        const CmsField &fileName = *m_layout.header.field(FieldRole::FileName);
        if (trimmed(fileName.bytes(bytes)) != m_name)
            report(CmsProblemKind::Header, 1, fileName, bytes, QString::fromLatin1(m_name));
    }

    // `digitsSound`: every digit field holds digits only, so none needs looking at again.
    void checkData(qint64 number, const RecordChecks &checks, QByteArrayView bytes, bool digitsSound)
    {
        ++m_dataRecords;
        const CmsField &serial = *checks.serial;
        const QByteArrayView serialBytes = serial.bytes(bytes);
        if ((digitsSound || allDigits(serialBytes)) && numberIn(serialBytes) != m_dataRecords)
            report(CmsProblemKind::Serial, number, serial, bytes, zeroPadded(m_dataRecords, serial.width));
        if (const CmsField *amount = checks.amount) {
            const QByteArrayView amountBytes = amount->bytes(bytes);
            if (digitsSound || allDigits(amountBytes))
                m_amountSum.add(numberIn(amountBytes));
            else
                m_amountsReadable = false;
        }
    }

    // A total that is not all digits is reported as such and not compared.
    static std::optional<qint64> total(const CmsField &field, QByteArrayView trailer)
    {
        const QByteArrayView bytes = field.bytes(trailer);
        return allDigits(bytes) ? std::optional<qint64>(numberIn(bytes)) : std::nullopt;
    }

    // `expected` is nothing for a sum out of range.
    void compareTotal(qint64 number, QByteArrayView trailer, FieldRole role, std::optional<qint64> expected,
                      FieldSource source)
    {
        const CmsField &field = *m_layout.trailer.field(role);
        const std::optional<qint64> found = total(field, trailer);
        if (found && found != expected) {
            tell(source, {CmsProblemKind::Totals, number, QString::fromUtf16(field.name),
                          text::fieldValue(ByteMid(trailer, field.start, field.width)),
                          expected ? zeroPadded(*expected, field.width) : text::amountSumOutOfRange(), role,
                          QString::fromLatin1(field.key)});
        }
    }

    void checkTotals(qint64 number, QByteArrayView trailer)
    {
        compareTotal(number, trailer, FieldRole::TotalCount, m_dataRecords, FieldSource::Given);
        if (m_layout.isDebit()) {
            if (m_layout.type != CmsFileType::EB21)
                return;  // the results' counts depend on KFTC's answers
            // Our reading of a request: it asks the full amount of every record, and the amounts stand where
            // our debit data layout puts them. Neither is KFTC's word, so both are notes.
            compareTotal(number, trailer, FieldRole::Total2, m_dataRecords, FieldSource::Assumed);
            if (m_amountsReadable)
                compareTotal(number, trailer, FieldRole::Total3, m_amountSum.total(), FieldSource::Assumed);
            return;
        }
        // Every registration is new, a change, a cancellation or a cancellation by the organisation.
        qint64 kinds = 0;
        for (const FieldRole role : {FieldRole::Total2, FieldRole::Total3, FieldRole::Total4, FieldRole::Total5}) {
            const std::optional<qint64> count = total(*m_layout.trailer.field(role), trailer);
            if (!count)
                return;
            kinds += *count;
        }
        if (kinds != m_dataRecords)
            m_verdict.add({CmsProblemKind::Totals, number, text::registrationKindsField(), QString::number(kinds),
                           QString::number(m_dataRecords), FieldRole::Plain, QStringLiteral("registrationKinds")});
    }

    const CmsFileLayout &m_layout;
    const std::array<RecordChecks, 3> m_checks;  // in the order of CmsRecordKind: header, data, trailer
    QByteArray m_name;
    QByteArray m_orgCode;  // trimmed, in the file's code page
    // The first and the last eight bytes of the organisation code field as a data record held m_orgCode.
    bool m_ownOrgCodeKnown = false;
    quint64 m_ownOrgCodeHead = 0;
    quint64 m_ownOrgCodeTail = 0;
    CmsFileVerdict &m_verdict;
    qint64 m_dataRecords = 0;
    AmountSum m_amountSum;
    bool m_amountsReadable = true;
};

// The size of the file when it is known: read to its end, or a device that knows its size.
std::optional<qint64> knownSize(const QIODevice &device, const CmsRecordStream &records, qint64 start)
{
    if (records.atEnd())
        return records.bytesRead();
    if (!device.isSequential())
        return device.size() - start;
    return std::nullopt;
}

// The file's size explains the faults of its records, so its problems come before them.
void checkSize(CmsFileVerdict &verdict, qint64 size, int length)
{
    verdict.records = recordCount(size, length);
    if (verdict.records < 2)
        verdict.addFirst({CmsProblemKind::Size, 0, text::recordCountField(), QString::number(verdict.records),
                          text::atLeastHeaderAndTrailer(), FieldRole::Plain, QStringLiteral("recordCount")});
    if (size % length != 0)
        verdict.addFirst({CmsProblemKind::Size, 0, text::fileSizeField(), text::bytes(size), text::multipleOf(length),
                          FieldRole::Plain, QStringLiteral("fileSize")});
}

template <typename Item>
void addCapped(QList<Item> &listed, qint64 &unlisted, Item item)
{
    if (listed.size() < CmsFileVerdict::kMaxListedProblems)
        listed.append(std::move(item));
    else
        ++unlisted;
}

}  // namespace

void CmsFileVerdict::add(CmsProblem problem)
{
    addCapped(problems, unlistedProblems, std::move(problem));
}

void CmsFileVerdict::addFirst(CmsProblem problem)
{
    problems.prepend(std::move(problem));
    if (problems.size() > kMaxListedProblems) {
        problems.removeLast();
        ++unlistedProblems;
    }
}

void CmsFileVerdict::addNote(CmsProblem note)
{
    addCapped(notes, unlistedNotes, std::move(note));
}

CmsFileVerdict validateCmsFile(QIODevice &device, const QString &name, const QString &orgCode)
{
    CmsFileVerdict verdict;
    verdict.type = recordFileType(name);
    if (!verdict.type) {
        verdict.notCmsReason = validationText::notCmsName();
        return verdict;
    }
    const CmsFileLayout &layout = *cmsFileLayout(*verdict.type);
    const qint64 start = device.pos();
    CmsRecordStream records(device, layout.recordLength);
    if (records.failed()) {
        verdict.readError = device.errorString();
        return verdict;
    }
    if (records.bytesRead() < layout.recordLength || !records.next()) {
        verdict.notCmsReason = validationText::tooShort(layout.recordLength);
        return verdict;
    }
    if (!QByteArrayView("HRT").contains(records.record().front())) {
        verdict.notCmsReason = validationText::notCmsRecord();
        return verdict;
    }
    const qint64 lastJudged = FileChecker(layout, name, orgCode, verdict).check(records);
    if (records.failed()) {
        verdict.readError = device.errorString();
        return verdict;
    }
    verdict.records = lastJudged;
    if (const std::optional<qint64> size = knownSize(device, records, start))
        checkSize(verdict, *size, layout.recordLength);
    return verdict;
}

CmsFileVerdict validateCmsFile(const QByteArray &bytes, const QString &name, const QString &orgCode)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return validateCmsFile(buffer, name, orgCode);
}

}  // namespace norva
