#include "cmsfiles/TransmissionFileLists.h"

#include "cmsfiles/CmsFileChecks.h"
#include "cmsfiles/CmsFolders.h"
#include "cmsfiles/DisplayFormat.h"
#include "cmsfiles/RecordReader.h"
#include "cmsfiles/WorkingFileArchive.h"
#include "config/ConfigStore.h"
#include "platform/RegularFile.h"
#include "platform/SafeWrite.h"

#include <QDir>

namespace norva {
namespace {

constexpr int kTotalsCount = 5;
constexpr qsizetype kNameLength = 8;

// The names a working folder's sweep takes away: they start with "E" (in capitals, as the folder scanner
// matched them) but are not the folder's type prefix followed by four characters. Everything else stays.
bool isStrayName(const QString &name, CmsFileType type)
{
    return name.startsWith(u'E') && !(name.size() == kNameLength && name.startsWith(typePrefix(type)));
}

// Folders made before the send list is read: every working folder of the list window.
constexpr std::array kWorkingTypes{CmsFileType::EB11, CmsFileType::EB12, CmsFileType::EB13,
                                   CmsFileType::EB14, CmsFileType::EB21, CmsFileType::EB22};

}  // namespace

TransmissionFileLists::TransmissionFileLists(const CmsFolders &folders, CmsFileChecks &checks,
                                             WorkingFileArchive &archive, Prompt &prompt)
    : m_folders(folders), m_checks(checks), m_archive(archive), m_prompt(prompt)
{
}

QString TransmissionFileLists::waitCaption(Kind kind)
{
    return (kind == Kind::Send ? QStringLiteral("송신할 파일 내역 조회 중입니다.") : QStringLiteral("수신된 파일 내역 조회 중입니다.")) +
           QStringLiteral("\r\n잠시만 기다려 주십시오.");
}

QList<ListColumn> TransmissionFileLists::columns(Kind kind)
{
    const bool send = kind == Kind::Send;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    return {
        {QString(), 0, Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("파일명"), 1000, centre},
        {QStringLiteral("일자"), 1200, centre},
        {QStringLiteral("전체건수"), 900, right},
        {QStringLiteral("전액출금건수/신규"), send ? 1740 : 1749, right},
        {QStringLiteral("전액출금금액/변경"), send ? 1750 : 1749, right},
        {QStringLiteral("부분출금건수/해지"), send ? 1750 : 1749, right},
        {QStringLiteral("부분출금금액/임의해지"), 2100, right},
    };
}

FileList TransmissionFileLists::RefreshSendList(const CaptionSink &showCaption)
{
    return refresh(Kind::Send,
                   {{{CmsFileType::EB12, &CmsFileChecks::CheckEb12File},
                     {CmsFileType::EB13, &CmsFileChecks::CheckEb13File},
                     {CmsFileType::EB21, &CmsFileChecks::CheckEb21File}}},
                   showCaption);
}

FileList TransmissionFileLists::RefreshReceivedList(const CaptionSink &showCaption)
{
    return refresh(Kind::Received,
                   {{{CmsFileType::EB11, &CmsFileChecks::CheckEb11File},
                     {CmsFileType::EB14, &CmsFileChecks::CheckEb14File},
                     {CmsFileType::EB22, &CmsFileChecks::CheckEb22File}}},
                   showCaption);
}

FileList TransmissionFileLists::refresh(Kind kind, const Scans &scans, const CaptionSink &showCaption)
{
    FileList list;
    list.waitCaption = waitCaption(kind);
    if (showCaption)
        showCaption(list.waitCaption);
    if (kind == Kind::Send) {
        for (CmsFileType type : kWorkingTypes)
            ConfigStore::EnsureFolder(m_folders.WorkingFolder(type));
    }
    std::array<QStringList, 3> finished;
    {
        const WorkingFileArchive::OneNoticePerFolder oneNotice(m_archive);
        for (std::size_t i = 0; i < scans.size(); ++i)
            finished[i] = checkPass(scans[i]);
    }
    for (std::size_t i = 0; i < scans.size(); ++i) {
        const CmsFileType type = scans[i].type;
        for (const QString &name : cmsFiles(type)) {
            if (kind == Kind::Send && finished[i].contains(name))
                continue;
            list.rows << row(static_cast<int>(list.rows.size()) + 1, m_folders.WorkingFolder(type) + u'/' + name, name);
        }
    }
    list.fileCount = static_cast<int>(list.rows.size());
    list.countText = formatGroupedNumber(QString::number(list.fileCount));
    return list;
}

// Every CMS file of the folder goes through the type's check; a stray name is set aside. Gives the names
// whose check found them finished with.
QStringList TransmissionFileLists::checkPass(const Scan &scan)
{
    const QString folder = m_folders.WorkingFolder(scan.type);
    // What a killed write of ours left behind (a CMS file made or copied here) goes first.
    removeStaleTemporaryFiles(folder, [](const QString &target) { return target.startsWith(QStringLiteral("EB")); });
    QStringList finished;
    for (const QString &name : listedNames(scan.type)) {
        if (isCmsFileName(name, scan.type)) {
            if ((m_checks.*scan.check)(fileDate(folder + u'/' + name, name)))
                finished << name;
        } else if (isStrayName(name, scan.type)) {
            m_archive.setAside(scan.type, name);
        }
    }
    return finished;
}

// What the folder scanner of the Windows program listed: files (not hidden ones) whose names start with
// "E", in name order; here only regular files, so that no FIFO or device is ever opened.
QStringList TransmissionFileLists::listedNames(CmsFileType type) const
{
    const QString folder = m_folders.WorkingFolder(type);
    QStringList names = QDir(folder).entryList({QStringLiteral("E*")}, QDir::Files | QDir::CaseSensitive,
                                               QDir::Name | QDir::IgnoreCase);
    names.removeIf([&folder](const QString &name) { return !isRegularFile(folder + u'/' + name); });
    return names;
}

QStringList TransmissionFileLists::cmsFiles(CmsFileType type) const
{
    QStringList names = listedNames(type);
    names.removeIf([type](const QString &name) { return !isCmsFileName(name, type); });
    return names;
}

// The header's year and the month and day of the name.
QString TransmissionFileLists::fileDate(const QString &path, const QString &name)
{
    return ReadHeaderDate(path, m_prompt).left(4) + name.mid(4, 4);
}

ListRow TransmissionFileLists::row(int index, const QString &path, const QString &name)
{
    ListRow row;
    row.key = QStringLiteral("TM") + QString::number(index);
    row.smallIcon = 1;
    row.texts << QString() << name << formatFileDate(fileDate(path, name));
    const QStringList totals = ReadTrailerTotals(path).split(u',');
    for (int i = 0; i < kTotalsCount; ++i)
        row.texts << formatGroupedNumber(totals.value(i));
    return row;
}

}  // namespace norva
