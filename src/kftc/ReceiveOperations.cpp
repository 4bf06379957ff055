#include "kftc/ReceiveOperations.h"

#include "cmsfiles/CmsFolders.h"
#include "cmsfiles/DisplayFormat.h"
#include "cmsfiles/Eb11Workbook.h"
#include "kftc/KftcFormats.h"
#include "kftc/KftcModule.h"
#include "kftc/KftcWindowState.h"
#include "kftc/ModuleRecords.h"
#include "platform/NumberedName.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"

#include <QDir>

namespace norva {
namespace {

const QString kExpiredPrefix = QStringLiteral("ExpiredEB11");

char moduleFilter(ReceiveFilter filter)
{
    switch (filter) {
    case ReceiveFilter::NotReceived:
        return 'M';
    case ReceiveFilter::ExpiredEb11:
        return 'E';
    default:
        return 'A';
    }
}

}  // namespace

ReceiveOperations::ReceiveOperations(KftcWindowState &state, const CmsFolders &folders, Eb11Workbook &workbook)
    : m_state(state), m_folders(folders), m_workbook(workbook)
{
}

std::optional<ReceiveView> ReceiveOperations::refreshReceivable(const QString &fromText, const QString &toText,
                                                                ReceiveFilter filter)
{
    m_state.setPeriod(fromText, toText);
    const QString period = m_state.FromDate + u'-' + m_state.ToDate + u')';
    ModuleList list;
    ReceiveView view;
    if (filter == ReceiveFilter::Reverse) {
        view.layout = ReceiveLayout::ReverseReceivable;
        m_state.showProgress(QStringLiteral("역수신 파일 가능내역 조회 중입니다."));
        if (!m_state.succeeded(m_state.module().GetReverseRecvFileCnf(m_state.FromDate, m_state.ToDate, &list),
                               QStringLiteral("역수신 파일 가능내역 조회(") + period))
            return std::nullopt;
        m_state.RecordCount = list.count;
    } else {
        m_state.showProgress(QStringLiteral("파일 수신 가능내역 조회 중입니다."));
        if (!m_state.succeeded(
                m_state.module().GetRecvFileContents(m_state.FromDate, m_state.ToDate, moduleFilter(filter), &list),
                QStringLiteral("파일수신가능내역 조회(") + period))
            return std::nullopt;
    }
    QString error;
    const auto records = splitRecords(list, kReceiveFields, &error);
    if (!records) {
        m_state.seams().prompt.inform(error);
        return std::nullopt;
    }
    view.rows = receiveRows(*records);
    view.countText = formatGroupedNumber(QString::number(view.rows.size()));
    return view;
}

bool ReceiveOperations::receiveFiles(const QList<ReceiveTarget> &ticked, ReceiveFilter filter)
{
    if (ticked.isEmpty()) {
        m_state.seams().prompt.inform(QStringLiteral("선택한 파일이 없습니다."), QStringLiteral("확인"));
        return false;
    }
    for (const ReceiveTarget &row : ticked) {
        m_state.FileDate = withoutDateSeparators(row.processingDate);
        if (filter == ReceiveFilter::ExpiredEb11) {
            if (!receiveExpired(row))
                return false;
            continue;
        }
        m_state.showProgress(row.name + QStringLiteral(" 파일수신 중입니다."));
        qint32 size = 0;
        QString reply;
        if (!m_state.succeeded(m_state.module().GetCMSFile(row.name, m_state.FileDate, &size, &reply),
                               u'[' + row.name + QStringLiteral("] 파일수신")))
            return false;
    }
    return true;
}

bool ReceiveOperations::receiveExpired(const ReceiveTarget &row)
{
    m_state.showProgress(row.name + QStringLiteral(" 기간 만료된 파일수신 중입니다."));
    qint32 size = 0;
    QString reply;
    if (!m_state.succeeded(m_state.module().GetExpiredCMSFile(row.name, m_state.FileDate, &size, &reply),
                           u'[' + row.name + QStringLiteral("] 기간 만료된 파일수신")))
        return false;
    keepExpiredEb11(row.name);
    return true;
}

// The received file moves into the backup tree's folder for expired EB11 files under its "ExpiredEB11"
// name, where no working-folder check or sweep ever touches it, and its workbook is made from there. A
// file of the same month and day kept there already (another year's) stays: the new one is numbered
// ".1", ".2", … When the workbook fails, the message says where the file is kept, so the user can try
// again with it. A name from the module becomes part of a path only when it is an EB11 file name.
void ReceiveOperations::keepExpiredEb11(const QString &name)
{
    Prompt &prompt = m_state.seams().prompt;
    const QString failed = u'[' + name + QStringLiteral("] Excel화일 생성이 중단 또는 실패했습니다. 다시 시도해주십시오.");
    if (!isCmsFileName(name, CmsFileType::EB11)) {
        prompt.inform(failed);
        return;
    }
    const QString received = m_folders.WorkingFolder(CmsFileType::EB11) + u'/' + name;
    const QString folder = m_folders.expiredEb11Folder();
    const QString copyName = kExpiredPrefix + name.right(4);
    QString copy = folder + u'/' + copyName;
    if (isRegularFile(received)) {
        // An expired file of the same month and day from another year stays beside it.
        copy = folder + u'/' + freeName(folder, copyName);
        if (const QString error = m_folders.moveIntoBackup(received, copy); !error.isEmpty()) {
            prompt.inform(failed + QStringLiteral("\n받은 파일을 ") + QDir::toNativeSeparators(folder) +
                          QStringLiteral(" 폴더로 옮기지 못했습니다.\n") + error + QStringLiteral("\n받은 파일은 ") +
                          QDir::toNativeSeparators(received) + QStringLiteral(" 에 그대로 있습니다."));
            return;
        }
    }
    if (!m_workbook.ExportEb11Workbook(copy, copyName))
        prompt.inform(isRegularFile(copy) ? failed + QStringLiteral("\n받은 파일은 ") + QDir::toNativeSeparators(copy) +
                                                QStringLiteral(" 에 보관되어 있습니다.")
                                          : failed);
}

void ReceiveOperations::reverseReceive(const ReceiveTarget &row)
{
    m_state.FileDate = withoutDateSeparators(row.processingDate);
    m_state.showProgress(row.name + QStringLiteral(" 역수신 파일수신 중입니다."));
    qint32 size = 0;
    QString reply;
    if (!m_state.succeeded(m_state.module().GetReverseRecvFile(row.name, m_state.FileDate, &size, &reply),
                           u'[' + row.name + QStringLiteral("] 역수신 파일 수신")))
        return;
    m_state.seams().prompt.inform(u'[' + row.name + QStringLiteral("] 역수신 파일 수신 완료"), QStringLiteral("확인"));
}

}  // namespace norva
