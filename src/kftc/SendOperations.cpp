/*
 * Runs the send side of the transmission window against the KFTC module: the list of files to
 * send, a period's send results or cancellable files, sending one file, and cancelling a sent one.
 * Each file name an operation takes is first matched against the EB12, EB13 and EB21 naming rules
 * before it is joined to a working-folder path or given to the module. Sending checks the file's
 * content with the CMS validation and, where needed, the user's answer, then sends it, asks the
 * module for its result and shows it. Module results go through the window state's succeeded(),
 * and a failure ends the operation there.
 */
#include "kftc/SendOperations.h"

#include "cmsfiles/CmsFileValidation.h"
#include "cmsfiles/CmsFolders.h"
#include "cmsfiles/CmsValidationText.h"
#include "cmsfiles/DisplayFormat.h"
#include "cmsfiles/RecordReader.h"
#include "kftc/KftcFormats.h"
#include "kftc/KftcModule.h"
#include "kftc/KftcWindowState.h"
#include "kftc/ModuleRecords.h"
#include "platform/AppControl.h"
#include "config/SessionState.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"

#include <QFile>

namespace norva {
namespace {

// The fields of a send result reply; sendResultText reads up to reply[5].
constexpr int kResultFields = 6;

// The type of a file that can be sent, when `name` is such a file's name (a name from a list row or from
// the module becomes part of a path only after this check).
std::optional<CmsFileType> sendableType(const QString &name)
{
    // The first type whose naming rule the name meets is taken; a name meeting none gives nothing.
    for (CmsFileType type : {CmsFileType::EB12, CmsFileType::EB13, CmsFileType::EB21}) {
        if (isCmsFileName(name, type))
            return type;
    }
    return std::nullopt;
}

QString notSendableMessage(const QString &name)
{
    return u'[' + name + QStringLiteral("] 은(는) 송신할 수 있는 CMS 파일명이 아닙니다.");
}

}  // namespace

SendOperations::SendOperations(KftcWindowState &state, TransmissionFileLists &lists, const CmsFolders &folders)
    : m_state(state), m_lists(lists), m_folders(folders)
{
}

FileList SendOperations::refreshFilesToSend()
{
    m_state.showProgress(QStringLiteral("송신파일내역 새로고침 중입니다."));
    // The list refresh reports its progress steps as busy captions on the same progress display.
    return m_lists.RefreshSendList([this](const QString &caption) { m_state.busy().setBusyText(caption); });
}

std::optional<SendResultView> SendOperations::refreshSendResults(const QString &fromText, const QString &toText,
                                                                 bool cancellable)
{
    if (!m_state.setPeriod(fromText, toText))
        return std::nullopt;
    const QString period = m_state.FromDate + u'-' + m_state.ToDate + u')';
    ModuleList list;
    SendResultView view;
    if (cancellable) {
        view.layout = SendResultLayout::Cancellable;
        m_state.showProgress(QStringLiteral("송신취소 가능파일내역 조회 중입니다."));
        if (!m_state.succeeded(m_state.module().GetCancelFileCnf(m_state.FromDate, m_state.ToDate, &list),
                               QStringLiteral("파일취소 가능 내역 조회(") + period))
            return std::nullopt;
    } else {
        m_state.showProgress(QStringLiteral("파일송신 결과확인내역 조회 중입니다."));
        if (!m_state.succeeded(m_state.module().GetCnfResultSendFile(m_state.FromDate, m_state.ToDate, &list),
                               QStringLiteral("파일송신 결과확인(") + period))
            return std::nullopt;
    }
    QString error;
    // The record width follows the layout: 12 fields for send results, 10 for cancellable files.
    const auto records = splitRecords(list, fieldsPerRecord(view.layout), &error);
    if (!records) {
        m_state.seams().prompt.inform(error);
        return std::nullopt;
    }
    // RecordCount is set for both layouts and only once the list has been read, so a failed
    // refresh leaves the earlier count.
    m_state.RecordCount = list.count;
    view.rows = sendResultRows(view.layout, *records);
    view.countText = formatGroupedNumber(QString::number(list.count));
    return view;
}

std::optional<QString> SendOperations::workingPath(const QString &name) const
{
    // The path lies in the working folder of the name's own type.
    if (const auto type = sendableType(name))
        return m_folders.WorkingFolder(*type) + u'/' + name;
    m_state.seams().prompt.inform(notSendableMessage(name));
    return std::nullopt;
}

bool SendOperations::sendFile(const QString &name)
{
    const auto path = workingPath(name);
    if (!path || !passesChecks(name, *path))
        return false;
    // The file goes to the module exactly as it lies in the working folder.
    m_state.showProgress(name + QStringLiteral(" 파일송신 중입니다."));
    const qint64 size = GetFileSize(*path);
    QString receipt;
    if (!m_state.succeeded(m_state.module().SendCMSFile(*path, static_cast<qint32>(size), &receipt),
                           u'[' + name + QStringLiteral("] 파일송신")))
        return false;
    AppControl &app = m_state.seams().appControl;
    app.wait(1000);
    app.pumpEvents();
    app.wait(1000);

    // The file date for the result query comes from the file's own header, not from a list row.
    m_state.FileDate = ReadHeaderDate(*path, m_state.seams().prompt);
    QString data;
    // The result is stored in LastResult and checked only after six further 500 ms waits, so the
    // events are pumped even when the query failed.
    m_state.LastResult = m_state.module().GetResultSendFile(m_state.FileDate, name, &data);
    for (int round = 0; round < 6; ++round) {
        app.wait(500);
        app.pumpEvents();
    }
    if (!m_state.succeeded(m_state.LastResult, u'[' + name + QStringLiteral("] 파일송신 결과")))
        return false;
    // A reply with fewer than 6 fields is reported as one unreadable record, e.g. "(건수 1, 항목 4개)"
    // for four fields.
    const QStringList reply = data.split(u'|');
    if (reply.size() < kResultFields) {
        m_state.seams().prompt.inform(unreadableListMessage(1, reply.size()));
        return false;
    }
    m_state.seams().prompt.inform(sendResultText(name, reply), QStringLiteral("파일송신 결과확인"));
    return true;
}

// KFTC refuses a faulty file only after it is sent, and the organisation loses a debit day: a file that
// is no CMS file is not sent at all; one with problems only when the user, shown them, says so.
bool SendOperations::passesChecks(const QString &name, const QString &path)
{
    Prompt &prompt = m_state.seams().prompt;
    const auto unreadable = [&](const QString &reason) {
        prompt.inform(validationText::unreadableFile(name, reason));
        return false;
    };
    QFile file;
    // A path that cannot be opened as a regular file is reported with its reason and not sent.
    if (const QString reason = openRegularFile(file, path); !reason.isEmpty())
        return unreadable(reason);
    const CmsFileVerdict verdict = validateCmsFile(file, name, m_state.seams().session.OrgCode);
    if (!verdict.readError.isEmpty())
        return unreadable(verdict.readError);
    // A file that is no CMS file is refused outright; the user gets no choice.
    if (!verdict.isCmsFile()) {
        prompt.inform(validationText::notCmsFileRefusal(name, verdict.notCmsReason));
        return false;
    }
    // A file with problems is sent only on a Yes; the question defaults to No.
    return verdict.passed() || prompt.askDefaultNo(validationText::sendAnywayQuestion(name, verdict));
}

QString SendOperations::sendResultText(const QString &name, const QStringList &reply)
{
    // Reply field 1 is the status code, 2 the error message and 3 the time stamp; field 0 is not
    // shown.
    QString text = QStringLiteral("파일명 : ") + name + QStringLiteral("\n송신결과 : ") + SendStatusText(reply[1])
                   + QStringLiteral("\n에러메시지 : ") + reply[2] + QStringLiteral("\n송신시간 : ")
                   + FormatStampText(reply[3]);
    // The remaining-limit line is added only when field 4, trimmed, is "21"; field 5 is then
    // grouped.
    if (reply[4].trimmed() == u"21")
        text += QStringLiteral("\n잔여한도조회 : ") + formatGroupedNumber(reply[5]);
    return text;
}

void SendOperations::cancelFile(const QString &name, const QString &processingDate)
{
    Prompt &prompt = m_state.seams().prompt;
    // Checked before asking, so a name of no sendable type never reaches the question or the
    // module.
    if (!sendableType(name)) {
        prompt.inform(notSendableMessage(name));
        return;
    }
    // FileDate is set before the question and stays set even when the user answers No.
    m_state.FileDate = withoutDateSeparators(processingDate);
    if (!prompt.ask(name + QStringLiteral(" 파일을 송신취소 하시겠습니까?"), QStringLiteral("확인")))
        return;
    m_state.showProgress(name + QStringLiteral(" 파일송신취소 중입니다."));
    QString reply;
    if (!m_state.succeeded(m_state.module().CancelSendFile(m_state.FileDate, name, &reply),
                           u'[' + name + QStringLiteral("] 파일 송신 취소")))
        return;
    prompt.inform(u'[' + name + QStringLiteral("] 파일 송신 취소완료"), QStringLiteral("파일 송신 취소확인"));
}

}  // namespace norva
