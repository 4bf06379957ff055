// The C functions of the KFTC module, played by the test centre: each converts its buffers and hands the
// work to the session.
#define KFTC_MODULE_BUILD
#include "kftc/KftcModuleApi.h"

#include "CallChecks.h"
#include "CentreSession.h"
#include "CentreSettings.h"
#include "platform/TextCodec.h"

#include <QFileInfo>

#include <cstring>
#include <dlfcn.h>

namespace kftccentre {
namespace {

using norva::TextCodec;

// Status that writeData returns when the caller's buffer cannot hold the text plus its terminating
// zero.
constexpr qint16 kBufferTooSmall = 16;

// One session for the whole library, made on first use and shared by every exported function. A
// function-local static is initialised once, even under concurrent first calls.
CentreSession &session()
{
    static CentreSession instance;
    return instance;
}

// Message of the last failing call, read by CP_GetLastErrorMesg. A successful call leaves it
// unchanged.
QString &lastError()
{
    static QString message;
    return message;
}

// The centre's settings file (CentreSettings.h): beside this library in a build, the package's once installed.
QString settingsFile()
{
    // dladdr on a function of this library gives the path of the loaded library file. If dladdr
    // fails, the folder passed on stays empty.
    Dl_info info{};
    QString libraryFolder;
    if (dladdr(reinterpret_cast<void *>(&settingsFile), &info) && info.dli_fname)
        libraryFolder = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return centreSettingsFile(libraryFolder);
}

QString settingsFolder()
{
    return centreFolderOf(settingsFile());
}

// A centre folder that cannot be made: the reason, and where the settings that name it are.
QString preparationFailure(const QString &reason)
{
    return QStringLiteral("테스트센터 폴더를 준비하지 못했습니다 (%1). %2").arg(reason, centreSettingsSource(settingsFile()));
}

// An argument as passed (a fixed argument must be exactly right).
QString raw(const char *argument)
{
    // Null gives an empty string. The bytes are decoded as code page 949 and not trimmed, so a
    // fixed argument with a stray blank fails its check.
    return argument ? TextCodec::cp949().decode(argument, static_cast<qsizetype>(std::strlen(argument))) : QString();
}

// An argument the user typed or a file name: blanks around it do not count.
QString text(const char *argument)
{
    return raw(argument).trimmed();
}

QString character(char value)
{
    // A zero char gives an empty string rather than a NUL character, e.g. for a logged kind or
    // filter.
    return value ? QString(QLatin1Char(value)) : QString();
}

void writeText(char *buffer, const QString &value)
{
    // The encoded bytes are cut to KFTC_TEXT_LENGTH - 1 so the terminating zero still fits. The
    // caller's buffer must hold KFTC_TEXT_LENGTH bytes.
    const QByteArray bytes = TextCodec::cp949().encode(value).left(KFTC_TEXT_LENGTH - 1);
    std::memcpy(buffer, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    buffer[bytes.size()] = '\0';
}

QString field(QString value)
{
    // '|' separates fields in list replies, so a '|' inside a value becomes '/' and the field
    // count stays right.
    return value.replace(u'|', u'/');
}

// On entry *length is the buffer size; on return it is the data length without the terminating
// zero. For example, 10 encoded bytes need a length of at least 11. With a length of 10 the call
// fails, names 11 bytes, writes nothing and leaves *length as it was.
CallResult writeData(const QString &data, int32_t *length, char *buffer)
{
    const QByteArray bytes = TextCodec::cp949().encode(data);
    if (bytes.size() + 1 > *length)
        return CallResult::fail(kBufferTooSmall, QStringLiteral("수신 버퍼가 부족합니다. (%1바이트 필요)").arg(bytes.size() + 1));
    std::memcpy(buffer, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    buffer[bytes.size()] = '\0';
    *length = static_cast<int32_t>(bytes.size());
    return {};
}

// Flattens the fields of every record into one '|'-joined text. The record count is stored only
// when the write succeeded and a count pointer was given.
CallResult writeList(const ListRecords &records, int32_t *count, int32_t *length, char *buffer)
{
    QStringList fields;
    for (const QStringList &record : records) {
        for (const QString &value : record)
            fields.append(field(value));
    }
    const CallResult written = writeData(fields.join(u'|'), length, buffer);
    if (written.status == 0 && count)
        *count = static_cast<int32_t>(records.size());
    return written;
}

// Runs one function: the call is logged with its arguments, then an injected failure is taken, then the
// session's work runs; any failure is kept for CP_GetLastErrorMesg. No exception leaves the library.
template <typename Body>
int16_t run(const char *function, const QStringList &arguments, Body body, bool needsSession = true)
{
    auto fail = [](qint16 status, const QString &message) {
        lastError() = message;
        return static_cast<int16_t>(status);
    };
    try {
        // Before CP_CMSInit the folder comes from the settings; after it, from the session. An
        // empty folder skips logging, holds and injected failures.
        const QString folder = session().initialised() ? session().folder().root() : settingsFolder();
        if (!folder.isEmpty()) {
            CentreFolder centre(folder);
            // A missing centre folder is made on the spot, so even the first call is logged. A
            // folder that cannot be made fails the call with kInternal.
            if (!QFileInfo::exists(folder)) {
                QString error;
                if (!centre.prepare(&error))
                    return fail(kInternal, preparationFailure(error));
            }
            // The call is logged before the hold and the injected failure, so a held or failed
            // call still appears in calls.log. A hold delays the call before its injected failure
            // is returned.
            centre.recordCall(QStringList{QString::fromLatin1(function)} + arguments);
            centre.waitIfHeld(QString::fromLatin1(function));
            if (const auto injected = centre.takeFailure(QString::fromLatin1(function)))
                return fail(injected->status, injected->message);
        }
        // CP_CMSInit passes needsSession false so it can run before the session exists. Every
        // other function that goes through run fails with kNotInitialised until then.
        if (needsSession && !session().initialised())
            return fail(kNotInitialised, QStringLiteral("송수신 모듈이 초기화되지 않았습니다."));
        const CallResult result = body();
        return result.status ? fail(result.status, result.message) : int16_t{0};
    } catch (...) {
        return fail(kInternal, QStringLiteral("테스트센터 내부 오류입니다."));
    }
}

CallResult receive(ReceiveKind kind, char *fileName, char *fileDate, int32_t *fileSize, char *reply)
{
    // The name is trimmed before its check but the date is checked as passed, so blanks around a
    // date fail while blanks around a name do not.
    if (const CallResult bad = firstFailure({checkFileName(text(fileName)), checkFileDate(raw(fileDate))}); bad.status)
        return bad;
    qint64 size = 0;
    QString path;
    // The size and reply are written whatever the result, from what the session left. The size is
    // narrowed to 32 bits.
    const CallResult result = session().receive(kind, text(fileName), text(fileDate), &size, &path);
    *fileSize = static_cast<int32_t>(size);
    writeText(reply, path);
    return result;
}

}  // namespace
}  // namespace kftccentre

using namespace kftccentre;

extern "C" {

int16_t CP_CMSInit(char *workFolder, char *orgCode, char *password, char *reserved, char *identification,
                   int32_t timeout, int32_t *dataLength, char *dataBuffer)
{
    // The password is not logged.
    return run("CP_CMSInit", {raw(workFolder), raw(orgCode), raw(reserved), raw(identification), QString::number(timeout)}, [&] {
        // Fixed arguments are checked in this order and the first failure is returned. Work
        // folder, organisation code and password are trimmed.
        if (const CallResult bad = firstFailure({checkReserved(raw(reserved)), checkIdentification(raw(identification)),
                                                 checkTimeout(timeout)});
            bad.status)
            return bad;
        const CallResult result = session().init(settingsFolder(), text(workFolder), text(orgCode), text(password));
        // A kInternal status from init is reported as a centre folder that could not be prepared,
        // together with where its settings are.
        if (result.status == kInternal)
            return CallResult::fail(kInternal, preparationFailure(result.message));
        // On success the data buffer receives the library's description text under writeData's
        // length rules.
        return result.status ? result : writeData(text(NorvaTestCentre_Description()), dataLength, dataBuffer);
    }, false);
}

int16_t CP_CMSNotice(int32_t timeout, int32_t *count, int32_t *dataLength, char *dataBuffer)
{
    return run("CP_CMSNotice", {QString::number(timeout)}, [&] {
        if (const CallResult bad = checkTimeout(timeout); bad.status)
            return bad;
        // Each notice becomes a one-field record, so the count equals the number of notice lines.
        ListRecords records;
        for (const QString &notice : session().folder().notices())
            records.append({notice});
        return writeList(records, count, dataLength, dataBuffer);
    });
}

int16_t CP_GetCnfResultSendFile(char *business, char *fromDate, char *toDate, int32_t timeout, int32_t *recordCount,
                                char *option, int32_t *dataLength, char *dataBuffer)
{
    return run("CP_GetCnfResultSendFile", {raw(business), raw(fromDate), raw(toDate), QString::number(timeout), raw(option)}, [&] {
        if (const CallResult bad = firstFailure({checkBusiness(raw(business)), checkPeriod(raw(fromDate), raw(toDate)),
                                                 checkTimeout(timeout), checkOption(raw(option))});
            bad.status)
            return bad;
        // The dates reach the session raw, exactly as checkPeriod accepted them.
        return writeList(session().sendResults(raw(fromDate), raw(toDate)), recordCount, dataLength, dataBuffer);
    });
}

int16_t CP_GetCancelFileCnf(char *business, char *fromDate, char *toDate, int32_t timeout, int32_t *recordCount,
                            int32_t *dataLength, char *dataBuffer)
{
    return run("CP_GetCancelFileCnf", {raw(business), raw(fromDate), raw(toDate), QString::number(timeout)}, [&] {
        if (const CallResult bad = firstFailure({checkBusiness(raw(business)), checkPeriod(raw(fromDate), raw(toDate)),
                                                 checkTimeout(timeout)});
            bad.status)
            return bad;
        return writeList(session().cancellable(raw(fromDate), raw(toDate)), recordCount, dataLength, dataBuffer);
    });
}

int16_t CP_GetReverseRecvFileCnf(char *business, char *fromDate, char *toDate, int32_t timeout, int32_t *recordCount,
                                 int32_t *dataLength, char *dataBuffer)
{
    return run("CP_GetReverseRecvFileCnf", {raw(business), raw(fromDate), raw(toDate), QString::number(timeout)}, [&] {
        if (const CallResult bad = firstFailure({checkBusiness(raw(business)), checkPeriod(raw(fromDate), raw(toDate)),
                                                 checkTimeout(timeout)});
            bad.status)
            return bad;
        return writeList(session().reverseReceivable(raw(fromDate), raw(toDate)), recordCount, dataLength, dataBuffer);
    });
}

int16_t CP_GetRecvFileContents(char *business, char *fromDate, char *toDate, char filter, int32_t timeout,
                               int32_t *count, int32_t *dataLength, char *dataBuffer)
{
    return run("CP_GetRecvFileContents",
               {raw(business), raw(fromDate), raw(toDate), character(filter), QString::number(timeout)}, [&] {
        if (const CallResult bad = firstFailure({checkBusiness(raw(business)), checkPeriod(raw(fromDate), raw(toDate)),
                                                 checkReceiveFilter(filter), checkTimeout(timeout)});
            bad.status)
            return bad;
        return writeList(session().receivable(raw(fromDate), raw(toDate), filter), count, dataLength, dataBuffer);
    });
}

int16_t CP_SendCMSFile(char *path, int32_t fileSize, char *reply)
{
    // No arguments are checked here. The path is trimmed, and the session's answer goes to reply
    // whatever the result.
    return run("CP_SendCMSFile", {raw(path), QString::number(fileSize)}, [&] {
        QString answer;
        const CallResult result = session().send(text(path), fileSize, &answer);
        writeText(reply, answer);
        return result;
    });
}

int16_t CP_GetResultSendFile(char *business, char *fileDate, char *fileName, int32_t timeout, int32_t *dataLength,
                             char *dataBuffer)
{
    return run("CP_GetResultSendFile", {raw(business), raw(fileDate), raw(fileName), QString::number(timeout)}, [&] {
        if (const CallResult bad = firstFailure({checkBusiness(raw(business)), checkFileDate(raw(fileDate)),
                                                 checkFileName(text(fileName)), checkTimeout(timeout)});
            bad.status)
            return bad;
        QStringList fields;
        const CallResult result = session().result(raw(fileDate), text(fileName), &fields);
        // The session fills the fields of a single record, so no count pointer is passed.
        return result.status ? result : writeList({fields}, nullptr, dataLength, dataBuffer);
    });
}

int16_t CP_CancelSendFile(char *business, char *fileDate, char *fileName, char *reply)
{
    return run("CP_CancelSendFile", {raw(business), raw(fileDate), raw(fileName)}, [&] {
        if (const CallResult bad = firstFailure({checkBusiness(raw(business)), checkFileDate(raw(fileDate)),
                                                 checkFileName(text(fileName))});
            bad.status)
            return bad;
        QString answer;
        const CallResult result = session().cancel(raw(fileDate), text(fileName), &answer);
        writeText(reply, answer);
        return result;
    });
}

int16_t CP_GetCMSFile(char *fileName, char *fileDate, int32_t *fileSize, char *reply)
{
    return run("CP_GetCMSFile", {raw(fileName), raw(fileDate)},
               [&] { return receive(ReceiveKind::Normal, fileName, fileDate, fileSize, reply); });
}

int16_t CP_GetExpiredCMSFile(char *fileName, char *fileDate, int32_t *fileSize, char *reply)
{
    return run("CP_GetExpiredCMSFile", {raw(fileName), raw(fileDate)},
               [&] { return receive(ReceiveKind::Expired, fileName, fileDate, fileSize, reply); });
}

int16_t CP_GetReverseRecvFile(char *fileName, char *fileDate, int32_t *fileSize, char *reply)
{
    return run("CP_GetReverseRecvFile", {raw(fileName), raw(fileDate)},
               [&] { return receive(ReceiveKind::Reverse, fileName, fileDate, fileSize, reply); });
}

int16_t CP_MonthLimitReq(char *monthLimit, char *billedAmount)
{
    // No arguments are checked or logged. Both numbers go out as decimal text.
    return run("CP_MonthLimitReq", {}, [&] {
        writeText(monthLimit, QString::number(session().folder().monthLimit()));
        writeText(billedAmount, QString::number(session().folder().billedAmount()));
        return CallResult{};
    });
}

int16_t CP_ReceiptInfoReq(char *fileName, char *bankName, char *depositDate, int32_t *billedCount, char *billedAmount,
                          int32_t *debitedCount, char *debitedAmount, char *bankFee, char *netAmount)
{
    return run("CP_ReceiptInfoReq", {raw(fileName)}, [&] {
        if (const CallResult bad = checkFileName(text(fileName)); bad.status)
            return bad;
        Receipt r;
        // All out-values are written whatever the result, from r as the session left it. The net
        // amount is the debited amount minus the fee: 50000 debited with a fee of 1500 gives
        // 48500.
        const CallResult result = session().receipt(text(fileName), &r);
        writeText(bankName, r.bankName);
        writeText(depositDate, r.depositDate);
        *billedCount = static_cast<int32_t>(r.billedCount);
        writeText(billedAmount, QString::number(r.billedAmount));
        *debitedCount = static_cast<int32_t>(r.debitedCount);
        writeText(debitedAmount, QString::number(r.debitedAmount));
        writeText(bankFee, QString::number(r.bankFee));
        writeText(netAmount, QString::number(r.debitedAmount - r.bankFee));
        return result;
    });
}

int16_t CP_AdditionalServiceReq(char kind, char *bankCode, char *accountNo, char *payerNo, char *socialNo, char *reply)
{
    return run("CP_AdditionalServiceReq",
               {character(kind), raw(bankCode), raw(accountNo), raw(payerNo), raw(socialNo)}, [&] {
        // The kind is checked first, so an unknown kind is reported before the payer number. The
        // reply must arrive cleared before the session runs.
        if (const CallResult bad = firstFailure({checkServiceKind(kind), checkPayerNumber(kind, text(payerNo)),
                                                 checkClearedReply(reply)});
            bad.status)
            return bad;
        QString receipt;
        const CallResult result = session().serviceRequest(kind, text(bankCode), text(accountNo), &receipt);
        writeText(reply, receipt);
        return result;
    });
}

int16_t CP_AdditionalServiceRes(char kind, char *textBuffer, char *responseCode, char *responseMessage)
{
    return run("CP_AdditionalServiceRes", {character(kind), raw(textBuffer)}, [&] {
        if (const CallResult bad = checkServiceKind(kind); bad.status)
            return bad;
        QString answer, code, message;
        const CallResult result = session().serviceResponse(kind, &answer, &code, &message);
        // Out-buffers are written only on success, unlike the request, which writes reply in every
        // case.
        if (result.status == 0) {
            writeText(textBuffer, answer);
            writeText(responseCode, code);
            writeText(responseMessage, message);
        }
        return result;
    });
}

int16_t CP_GetLastErrorMesg(char *errorText)
{
    // Does not go through run, so this call is not logged, held or failed by injection, and it
    // works before initialisation. Reading the message does not clear it.
    writeText(errorText, lastError());
    return 0;
}

const char *NorvaTestCentre_Description(void)
{
    // Encoded once into a static array, so the returned pointer stays valid while the library is
    // loaded.
    static const QByteArray description = TextCodec::cp949().encode(QStringLiteral("금결원 테스트센터 (실제 전송 아님)"));
    return description.constData();
}

}  // extern "C"
