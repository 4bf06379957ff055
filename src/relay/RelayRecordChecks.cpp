/*
 * Checks one relay run's records against the relay's fixed layout and collects every problem into
 * a CmsFileVerdict. RunChecker keeps the running state: the header's count and amount, the detail
 * count, and the amount sum. checkRecord must see the header before checkTotals compares the
 * header with the details. The first checkRelayRun walks every record and stops early only when
 * fewer than three records exist. The second checks just the three frame records and takes the
 * detail count and sum from totals the server has already judged.
 */
#include "relay/RelayRecordChecks.h"

#include "cmsfiles/AmountSum.h"
#include "cmsfiles/CmsValidationText.h"
#include "relay/RelayRecords.h"

#include <algorithm>
#include <optional>

namespace norva {
namespace {

namespace text = validationText;

// Digits: exactly digits. LeftDigits: digits from the first character, then blanks (a left-justified number).
enum class Format { Digits, LeftDigits };

// Where a numeric field sits in a 128-character record and how its digits must be laid out.
struct RelayField {
    const char16_t *name;
    int start;  // 1-based character position
    int width;
    Format format;
};

constexpr RelayField kStartDate{u"파일일자", 38, 8, Format::Digits};
constexpr RelayField kCount{u"건수", 10, 6, Format::LeftDigits};
constexpr RelayField kHeaderAmount{u"금액", 16, 10, Format::LeftDigits};
constexpr RelayField kBankCode{u"은행코드", 71, 2, Format::Digits};
constexpr RelayField kSerial{u"일련번호", 51, 6, Format::Digits};
constexpr RelayField kDetailAmount{u"금액", 63, 12, Format::LeftDigits};

bool isDigits(QStringView text)
{
    // An empty view fails, so a field of blanks is never read as zero.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The number a field holds, or nothing when it breaks its format.
std::optional<qint64> numberIn(const QString &record, const RelayField &field)
{
    const QStringView value = QStringView(record).mid(field.start - 1, field.width);
    // For kCount, "12    " trims to "12" and starts the field, giving 12. " 12   " also trims to
    // "12" but does not start with it, so it fails. A Digits field keeps its blanks and so fails
    // on any blank.
    const QStringView digits = field.format == Format::Digits ? value : value.trimmed();
    if (!isDigits(digits) || (field.format == Format::LeftDigits && !value.startsWith(digits)))
        return std::nullopt;
    return digits.toLongLong();
}

class RunChecker {
public:
    RunChecker(const QString &fileType, qint64 recordCount, CmsFileVerdict &verdict)
        : m_debit(fileType == u"21"), m_recordCount(recordCount), m_verdict(verdict)
    {
        // The record count is reported even when the run stops at the frame check.
        m_verdict.records = recordCount;
    }

    // False when the run is too short to hold its frame; nothing else is checked then.
    bool checkFrameCount()
    {
        constexpr qint64 kFrameRecords = 3;  // start, header, trailer
        if (m_recordCount >= kFrameRecords)
            return true;
        add(CmsProblemKind::Size, 0, text::recordCountField(), QString::number(m_recordCount),
            text::atLeastRelayFrame());
        return false;
    }

    void checkRecord(qint64 number, const QString &record)
    {
        // A wrong width is recorded, but the record's kind and fields are still checked.
        if (record.size() != kRelayRecordLength)
            add(CmsProblemKind::Size, number, text::recordWidthField(), text::characters(record.size()),
                text::characters(kRelayRecordLength));
        const char kind = expectedKind(number);
        // A record of the wrong kind gets no field checks, since its fields would sit at other
        // positions.
        if (!record.startsWith(QChar::fromLatin1(kind))) {
            add(CmsProblemKind::Structure, number, QStringLiteral("구분코드"), text::fieldValue(record.left(1)),
                QString(QChar::fromLatin1(kind)));
            return;
        }
        switch (kind) {
        case 'S':
            checkField(number, record, kStartDate);
            break;
        case 'H':
            // An unreadable count stays empty, which later skips the count comparison in
            // checkTotals.
            m_headerCount = checkField(number, record, kCount);
            if (m_debit)
                m_headerAmount = checkField(number, record, kHeaderAmount);
            break;
        case 'D':
            checkDetail(number, record);
            break;
        default:
            break;
        }
    }

    void addDetails(const RelayDetailTotals &details)
    {
        m_details += details.count;
        m_amountSum.add(details.amountSum);
    }

    void checkTotals()
    {
        const qint64 header = 2;
        // Problems with the totals are reported against the header, record 2.
        if (m_headerCount && *m_headerCount != m_details)
            add(CmsProblemKind::Totals, header, QString::fromUtf16(kCount.name), QString::number(*m_headerCount),
                QString::number(m_details));
        const std::optional<qint64> sum = m_amountSum.total();
        // Unreadable detail amounts were already reported, so no sum is compared then. A credit
        // run never sets m_headerAmount, so only its count is compared.
        if (m_headerAmount && m_amountsReadable && sum != m_headerAmount)
            add(CmsProblemKind::Totals, header, QString::fromUtf16(kHeaderAmount.name), QString::number(*m_headerAmount),
                sum ? QString::number(*sum) : text::amountSumOutOfRange());
    }

private:
    void add(CmsProblemKind kind, qint64 number, const QString &field, const QString &found, const QString &expected)
    {
        m_verdict.add({kind, number, field, found, expected});
    }

    char expectedKind(qint64 number) const
    {
        if (number == 1)
            return 'S';
        if (number == 2)
            return 'H';
        // With 5 records: 1 is S, 2 is H, 3 and 4 are D, and 5 is T.
        return number == m_recordCount ? 'T' : 'D';
    }

    std::optional<qint64> checkField(qint64 number, const QString &record, const RelayField &field)
    {
        const std::optional<qint64> value = numberIn(record, field);
        if (!value)
            add(CmsProblemKind::Format, number, QString::fromUtf16(field.name),
                text::fieldValue(record.mid(field.start - 1, field.width)), text::digits(field.width));
        return value;
    }

    void checkDetail(qint64 number, const QString &record)
    {
        // A detail counts toward the header's count even when its own fields fail.
        ++m_details;
        if (!m_debit) {
            // Only a new registration carries the account block.
            if (record.mid(9, 1) == u"N")
                checkField(number, record, kBankCode);
            return;
        }
        checkField(number, record, kSerial);
        if (const std::optional<qint64> amount = checkField(number, record, kDetailAmount))
            m_amountSum.add(*amount);
        else
            m_amountsReadable = false;
    }

    bool m_debit;
    qint64 m_recordCount;
    CmsFileVerdict &m_verdict;
    std::optional<qint64> m_headerCount;
    std::optional<qint64> m_headerAmount;
    qint64 m_details = 0;
    AmountSum m_amountSum;
    bool m_amountsReadable = true;
};

}  // namespace

CmsFileVerdict checkRelayRun(const QString &fileType, const QStringList &records)
{
    CmsFileVerdict verdict;
    RunChecker checker(fileType, records.size(), verdict);
    if (!checker.checkFrameCount())
        return verdict;
    for (qsizetype i = 0; i < records.size(); ++i)
        checker.checkRecord(i + 1, records[i]);
    checker.checkTotals();
    return verdict;
}

CmsFileVerdict checkRelayRun(const QString &fileType, const QString &start, const QString &header,
                             const QString &trailer, const RelayDetailTotals &details)
{
    CmsFileVerdict verdict;
    // With 4 details the trailer is record 7, so records 1, 2 and 7 are treated as the frame.
    const qint64 trailerNumber = details.count + 3;
    RunChecker checker(fileType, trailerNumber, verdict);
    checker.checkRecord(1, start);
    checker.checkRecord(2, header);
    // Detail records never pass through checkDetail here, so their count and sum come only from
    // these totals.
    checker.addDetails(details);
    checker.checkRecord(trailerNumber, trailer);
    checker.checkTotals();
    return verdict;
}

}  // namespace norva
