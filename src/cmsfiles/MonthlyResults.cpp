/*
 * Collects a month's EB22 debit and EB14 registration result files and turns their trailer totals
 * into figures. For each type, CollectMonthlyResults walks the working folder and the year's
 * backup folder. It reads each matching file once for its header date and trailer totals and keeps
 * one file per date, in date order; unreadable files are listed with a reason. monthlyFigures
 * flattens the days, plus a month total built by adding them up, into one list that feeds both the
 * list rows here and the CSV export. monthlyCharts builds the three bar charts from the same days.
 */
#include "cmsfiles/MonthlyResults.h"

#include "cmsfiles/CmsFileType.h"
#include "cmsfiles/CmsFolders.h"
#include "cmsfiles/CmsRecordLayout.h"
#include "cmsfiles/DisplayFormat.h"
#include "cmsfiles/RecordReader.h"
#include "platform/FolderListing.h"
#include "platform/RegularFile.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <limits>
#include <map>

namespace norva {
namespace {

using Totals = std::array<qint64, 5>;

// One readable result file: its date and its five trailer totals in trailer order, not yet mapped
// to debit or registration fields.
struct ResultFile {
    QDate date;
    QString name;
    Totals totals{};
};

// Two digits, zero-padded: 3 gives "03".
QString monthDayText(int month)
{
    return QStringLiteral("%1").arg(month, 2, 10, QChar(u'0'));
}

// The five trailer totals as numbers; nothing when one is not a whole number.
std::optional<Totals> trailerNumbers(const QStringList &fields)
{
    Totals totals{};
    for (int i = 0; i < 5; ++i) {
        const QString field = fields[i].trimmed();
        bool ok = false;
        // toLongLong fails on an empty or non-numeric field. Surrounding blanks are trimmed first,
        // so "  001200" gives 1200.
        totals[static_cast<std::size_t>(i)] = field.toLongLong(&ok);
        // toLongLong accepts a sign, but a signed total is rejected here, so every total is zero
        // or more; "+5" and "-5" both reject the file.
        if (!ok || field.startsWith(u'-') || field.startsWith(u'+'))
            return std::nullopt;
    }
    return totals;
}

// The file's date (header year, month and day of the name) and totals, or the reason it cannot count. The
// month view reads many files: each is opened once and read at its two ends only.
std::optional<ResultFile> readResultFile(const OpenFolder &folder, const QString &name, const CmsFileLayout &layout,
                                         QString *problem)
{
    RegularFileReader file;
    if (const QString reason = file.open(folder, name); !reason.isEmpty()) {
        *problem = reason;
        return std::nullopt;
    }
    // Only the first record is read for the header.
    const std::optional<QByteArray> header = file.readAt(0, layout.recordLength);
    const QString headerDate = header ? headerFileDate(*header) : QString();
    // The year comes from the first four characters of the header date, and the month and day from
    // characters 5 to 8 of the name. A day the month does not have, such as 31 in a 30-day month,
    // makes the QDate invalid, and the file is skipped.
    const QDate date(QStringView(headerDate).left(4).toInt(), QStringView(name).mid(4, 2).toInt(),
                     QStringView(name).mid(6, 2).toInt());
    if (headerDate.isEmpty() || !date.isValid()) {
        *problem = QStringLiteral("헤더의 파일일자를 읽을 수 없습니다");
        return std::nullopt;
    }
    // The trailer is the last record, padded with blanks when the file ends inside it.
    const std::optional<QByteArray> trailer = readLastRecord(file, layout.recordLength);
    const std::optional<Totals> totals = trailer ? trailerNumbers(trailerTotals(*trailer, layout)) : std::nullopt;
    if (!totals) {
        *problem = QStringLiteral("트레일러 합계를 읽을 수 없습니다");
        return std::nullopt;
    }
    return ResultFile{date, name, *totals};
}

// The type's files of the month: the working folder first, then the backup year folder for dates the
// working folder does not have.
QList<ResultFile> monthFiles(const CmsFolders &folders, CmsFileType type, int year, int month, QStringList *skipped)
{
    // Only names that start with the type prefix and the month's two digits are looked at;
    // isCmsFileName then checks each of them in full.
    const QString prefix = typePrefix(type) + monthDayText(month);
    // The backup folder is chosen by the year's first day, "yyyy0101", so one folder serves every
    // month of a year.
    const QString firstOfYear = QStringLiteral("%1").arg(year, 4, 10, QChar(u'0')) + QStringLiteral("0101");
    const CmsFileLayout &layout = *cmsFileLayout(type);
    // Keyed by date, so the map both sorts the files and holds one per date.
    std::map<QDate, ResultFile> byDate;
    // The working folder comes first, so try_emplace keeps its copy and ignores a backup file of
    // the same date.
    for (const QString &path : {folders.WorkingFolder(type), folders.BackupYearFolder(type, firstOfYear)}) {
        const OpenFolder folder(path);
        for (const QString &name : folder.regularFilesStartingWith(prefix)) {
            if (!isCmsFileName(name, type))
                continue;
            QString problem;
            const auto file = readResultFile(folder, name, layout, &problem);
            // Unreadable files in either folder are reported with their native path and the
            // reason, even when the other folder has that date.
            if (!file)
                skipped->append(QDir::toNativeSeparators(folder.filePath(name)) + QStringLiteral(": ") + problem);
            else if (file->date.year() == year && file->date.month() == month)
                byDate.try_emplace(file->date, *file);
        }
    }
    QList<ResultFile> files;
    for (const auto &[date, file] : byDate)
        files.append(file);
    return files;
}

QString shownDay(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// The figures of each day, then those of the month when it has any day.
template <typename Day, typename AddFigures>
void addDaysAndMonth(const QList<Day> &days, AddFigures addFigures)
{
    // The month's accumulator starts from a default Day, so its date and file name stay empty in
    // the total figures.
    Day month;
    for (const Day &day : days) {
        addFigures(shownDay(day.date), day);
        month.addCounts(day);
    }
    // A month with no files gets no 합계 figures at all.
    if (!days.isEmpty())
        addFigures(QStringLiteral("합계"), month);
}

}  // namespace

MonthlyResults CollectMonthlyResults(const CmsFolders &folders, int year, int month)
{
    MonthlyResults results;
    results.year = year;
    results.month = month;
    // Trailer fields: total count, then full-debit count and amount and partial-debit count and amount
    // (EB22), or new registrations, changes, cancellations and cancellations by the organisation (EB14).
    for (const ResultFile &f : monthFiles(folders, CmsFileType::EB22, year, month, &results.skipped)) {
        // Full plus partial debits above the requested count marks the day: requested 10, full 7
        // and part 4 give 11 > 10. Such a day keeps its totals but has no not-debited count.
        const bool inconsistent = f.totals[1] + f.totals[3] > f.totals[0];
        // Totals 0 to 4 become the requested count, the full count and amount, and the partial
        // count and amount.
        results.debits.append(
            {f.date, f.name, f.totals[0], f.totals[1], f.totals[2], f.totals[3], f.totals[4], inconsistent});
    }
    // EB14 totals map in trailer order, and no consistency check is made on them.
    for (const ResultFile &f : monthFiles(folders, CmsFileType::EB14, year, month, &results.skipped))
        results.registrations.append({f.date, f.name, f.totals[0], f.totals[1], f.totals[2], f.totals[3], f.totals[4]});
    return results;
}

QString inconsistentTrailerNote()
{
    return QStringLiteral("트레일러 불일치");
}

std::optional<qint64> DebitResultDay::notDebitedCount() const
{
    // Requested 10, full 7 and part 2 give 1. An inconsistent day gives nothing rather than a
    // negative count.
    if (inconsistent)
        return std::nullopt;
    return requestedCount - fullCount - partCount;
}

void DebitResultDay::addCounts(const DebitResultDay &other)
{
    // One inconsistent day marks the whole month, so the month's not-debited count is unknown as
    // well.
    inconsistent = inconsistent || other.inconsistent;
    requestedCount += other.requestedCount;
    fullCount += other.fullCount;
    fullAmount += other.fullAmount;
    partCount += other.partCount;
    partAmount += other.partAmount;
}

void RegistrationResultDay::addCounts(const RegistrationResultDay &other)
{
    totalCount += other.totalCount;
    newCount += other.newCount;
    changeCount += other.changeCount;
    cancelCount += other.cancelCount;
    orgCancelCount += other.orgCancelCount;
}

QList<MonthlyFigure> monthlyFigures(const MonthlyResults &results)
{
    QList<MonthlyFigure> figures;
    const QString eb22 = QStringLiteral("EB22"), eb14 = QStringLiteral("EB14");
    // Each debit day, and then the month, gives four figures in this order. Only full and partial
    // debits carry an amount, since the trailer gives no requested amount.
    addDaysAndMonth(results.debits, [&](const QString &day, const DebitResultDay &d) {
        const QString note = d.inconsistent ? inconsistentTrailerNote() : QString();
        figures.append({eb22, day, d.fileName, QStringLiteral("출금요청"), d.requestedCount, std::nullopt, note});
        figures.append({eb22, day, d.fileName, QStringLiteral("전액출금"), d.fullCount, d.fullAmount, note});
        figures.append({eb22, day, d.fileName, QStringLiteral("부분출금"), d.partCount, d.partAmount, note});
        figures.append({eb22, day, d.fileName, QStringLiteral("미출금"), d.notDebitedCount(), std::nullopt, note});
    });
    // Each registration day, and the month, gives five figures, all counts and none with a note.
    addDaysAndMonth(results.registrations, [&](const QString &day, const RegistrationResultDay &r) {
        figures.append({eb14, day, r.fileName, QStringLiteral("전체"), r.totalCount, std::nullopt});
        figures.append({eb14, day, r.fileName, QStringLiteral("신규"), r.newCount, std::nullopt});
        figures.append({eb14, day, r.fileName, QStringLiteral("변경"), r.changeCount, std::nullopt});
        figures.append({eb14, day, r.fileName, QStringLiteral("해지"), r.cancelCount, std::nullopt});
        figures.append({eb14, day, r.fileName, QStringLiteral("임의해지"), r.orgCancelCount, std::nullopt});
    });
    return figures;
}

QList<ListColumn> monthlyFigureColumns()
{
    // Widths are in twips. The count and amount columns are right-aligned so their digits line up.
    return {{QStringLiteral("종류"), 900, Qt::AlignLeft},   {QStringLiteral("일자"), 1500, Qt::AlignLeft},
            {QStringLiteral("파일"), 1300, Qt::AlignLeft},  {QStringLiteral("항목"), 1300, Qt::AlignLeft},
            {QStringLiteral("건수"), 1200, Qt::AlignRight}, {QStringLiteral("금액"), 1800, Qt::AlignRight},
            {QStringLiteral("비고"), 1800, Qt::AlignLeft}};
}

QList<ListRow> monthlyFigureRows(const MonthlyResults &results)
{
    QList<ListRow> rows;
    for (const MonthlyFigure &f : monthlyFigures(results)) {
        // Keys run MR1, MR2, … in figure order. rows.size()+1 is taken before the append, so each
        // key is unique within the list.
        rows.append({QStringLiteral("MR") + QString::number(rows.size() + 1),
                     {f.type, f.day, f.fileName, f.measure,
                      f.count ? formatGroupedNumber(QString::number(*f.count)) : QString(),
                      f.amount ? formatGroupedNumber(QString::number(*f.amount)) : QString(), f.note}});
    }
    return rows;
}

QList<BarChart> monthlyCharts(const MonthlyResults &results)
{
    // Each chart starts with its title, no categories, and named series whose value lists the loop
    // below fills.
    BarChart counts{QStringLiteral("출금결과 건수 (EB22)"), {}, {{QStringLiteral("출금요청"), {}}, {QStringLiteral("전액출금"), {}},
                                                              {QStringLiteral("부분출금"), {}}, {QStringLiteral("미출금"), {}}}};
    BarChart amounts{QStringLiteral("출금금액 (EB22, 원)"), {}, {{QStringLiteral("전액출금"), {}}, {QStringLiteral("부분출금"), {}}}};
    for (const DebitResultDay &d : results.debits) {
        // Charts label days MM-dd, not the yyyy-MM-dd of the figures, to fit under the bars.
        const QString day = d.date.toString(QStringLiteral("MM-dd"));
        const QString note = d.inconsistent ? inconsistentTrailerNote() : QString();
        counts.categories << day;
        amounts.categories << day;
        // Both debit charts get the note, so each keeps one note per category.
        counts.notes << note;
        amounts.notes << note;
        const std::optional<qint64> notDebited = d.notDebitedCount();
        const std::array<double, 4> countValues{
            static_cast<double>(d.requestedCount), static_cast<double>(d.fullCount), static_cast<double>(d.partCount),
            notDebited ? static_cast<double>(*notDebited) : std::numeric_limits<double>::quiet_NaN()};
        for (std::size_t i = 0; i < countValues.size(); ++i)
            counts.series[static_cast<qsizetype>(i)].values << countValues[i];
        amounts.series[0].values << static_cast<double>(d.fullAmount);
        amounts.series[1].values << static_cast<double>(d.partAmount);
    }
    // The registration chart leaves out the total count and shows only its four parts.
    BarChart registrations{QStringLiteral("등록결과 건수 (EB14)"), {}, {{QStringLiteral("신규"), {}}, {QStringLiteral("변경"), {}},
                                                                    {QStringLiteral("해지"), {}}, {QStringLiteral("임의해지"), {}}}};
    for (const RegistrationResultDay &r : results.registrations) {
        registrations.categories << r.date.toString(QStringLiteral("MM-dd"));
        // An empty note per day keeps the notes as long as the categories.
        registrations.notes << QString();
        const std::array<qint64, 4> values{r.newCount, r.changeCount, r.cancelCount, r.orgCancelCount};
        for (std::size_t i = 0; i < values.size(); ++i)
            registrations.series[static_cast<qsizetype>(i)].values << static_cast<double>(values[i]);
    }
    // Always three charts in this order, even for a month without files, in which case they have
    // no categories.
    return {counts, amounts, registrations};
}

}  // namespace norva
