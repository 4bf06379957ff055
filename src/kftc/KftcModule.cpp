/*
 * Wraps each exported module function as a method that turns QString inputs into ModuleArgument
 * texts and allocates ModuleBuffer outputs. It runs the call through onModuleThread or m_thread,
 * then copies every buffer and count into the caller's outputs and returns the module's status
 * unchanged. Outputs are filled whether or not the status is 0. List calls share a DataArea, and
 * calls with matching signatures share periodList or receive. Everything the lambdas capture lives
 * on the calling method's stack, which is sound only because run returns after the call has ended.
 */
#include "kftc/KftcModule.h"

#include "kftc/ModuleText.h"

#include <QDir>

#include <cstring>

namespace norva {
namespace {

const QString kBusiness = QStringLiteral("EA");
const QString kIdentification = QStringLiteral("QNTR005005");

// DataBuffer with DataLength: the capacity goes in, the length written comes back.
struct DataArea {
    // Capacity and length both start at kDataCapacity (1 << 20 = 1,048,576 bytes), so the module
    // is told the real buffer size. The length the module writes back is not used: the text is
    // read from the buffer itself.
    ModuleBuffer buffer{KftcModule::kDataCapacity};
    qint32 length = KftcModule::kDataCapacity;
};

}  // namespace

// The test-centre export is optional: when it is absent nothing runs and the result is empty. The
// returned pointer's length comes from strlen, so moduleText gets exactly the characters before
// the NUL.
QString KftcModule::testCentreDescription()
{
    const char *description = nullptr;
    if (f().TestCentreDescription)
        m_thread.run([&] { description = f().TestCentreDescription(); });
    return description ? moduleText(description, static_cast<qsizetype>(std::strlen(description))) : QString();
}

qint16 KftcModule::CMSInit(const QString &workFolder, const QString &orgCode, const QString &password,
                           QString *greeting)
{
    // The reserved argument is empty text. The folder uses native separators, so on Windows
    // "C:/cms/work" becomes "C:\cms\work".
    ModuleArgument folder(QDir::toNativeSeparators(workFolder)), code(orgCode), pass(password), reserved({}), ident(kIdentification);
    DataArea area;
    const qint16 status = onModuleThread([&] {
        return f().CMSInit(folder.data(), code.data(), pass.data(), reserved.data(), ident.data(), kTimeout,
                           &area.length, area.buffer.data());
    });
    *greeting = area.buffer.text();
    return status;
}

qint16 KftcModule::CMSNotice(ModuleList *notices)
{
    DataArea area;
    // Starts at 0 so that a call that never sets the count reports no records.
    int32_t count = 0;
    const qint16 status =
        onModuleThread([&] { return f().CMSNotice(kTimeout, &count, &area.length, area.buffer.data()); });
    *notices = {count, area.buffer.text()};
    return status;
}

qint16 KftcModule::GetCnfResultSendFile(const QString &fromDate, const QString &toDate, ModuleList *list)
{
    // Besides the period, the module gets the business constant and the fixed option "0".
    ModuleArgument business(kBusiness), from(fromDate), to(toDate), option(QStringLiteral("0"));
    DataArea area;
    int32_t count = 0;
    const qint16 status = onModuleThread([&] {
        return f().GetCnfResultSendFile(business.data(), from.data(), to.data(), kTimeout, &count, option.data(),
                                        &area.length, area.buffer.data());
    });
    *list = {count, area.buffer.text()};
    return status;
}

// Used by GetCancelFileCnf and GetReverseRecvFileCnf, whose module functions share the
// ListFunction signature. It is the same sequence as GetCnfResultSendFile without the option
// argument.
qint16 KftcModule::periodList(ListFunction function, const QString &fromDate, const QString &toDate,
                              ModuleList *list)
{
    ModuleArgument business(kBusiness), from(fromDate), to(toDate);
    DataArea area;
    int32_t count = 0;
    const qint16 status = onModuleThread([&] {
        return function(business.data(), from.data(), to.data(), kTimeout, &count, &area.length, area.buffer.data());
    });
    *list = {count, area.buffer.text()};
    return status;
}

qint16 KftcModule::GetCancelFileCnf(const QString &fromDate, const QString &toDate, ModuleList *list)
{
    return periodList(f().GetCancelFileCnf, fromDate, toDate, list);
}

qint16 KftcModule::GetReverseRecvFileCnf(const QString &fromDate, const QString &toDate, ModuleList *list)
{
    return periodList(f().GetReverseRecvFileCnf, fromDate, toDate, list);
}

// The filter character goes to the module as it is, without conversion.
qint16 KftcModule::GetRecvFileContents(const QString &fromDate, const QString &toDate, char filter, ModuleList *list)
{
    ModuleArgument business(kBusiness), from(fromDate), to(toDate);
    DataArea area;
    int32_t count = 0;
    const qint16 status = onModuleThread([&] {
        return f().GetRecvFileContents(business.data(), from.data(), to.data(), filter, kTimeout, &count,
                                       &area.length, area.buffer.data());
    });
    *list = {count, area.buffer.text()};
    return status;
}

// fileSize is passed through unchecked; the caller must supply the file's real size. The reply is
// a KFTC_TEXT_LENGTH (1024-byte) buffer rather than a DataArea.
qint16 KftcModule::SendCMSFile(const QString &path, qint32 fileSize, QString *reply)
{
    ModuleArgument file(QDir::toNativeSeparators(path));
    ModuleBuffer buffer(KFTC_TEXT_LENGTH);
    const qint16 status = onModuleThread([&] { return f().SendCMSFile(file.data(), fileSize, buffer.data()); });
    *reply = buffer.text();
    return status;
}

// The module takes the date before the name, the order of this method's own parameters.
qint16 KftcModule::GetResultSendFile(const QString &fileDate, const QString &fileName, QString *data)
{
    ModuleArgument business(kBusiness), date(fileDate), name(fileName);
    DataArea area;
    const qint16 status = onModuleThread([&] {
        return f().GetResultSendFile(business.data(), date.data(), name.data(), kTimeout, &area.length,
                                     area.buffer.data());
    });
    *data = area.buffer.text();
    return status;
}

// Uses the same argument order as GetResultSendFile but has no time-out or length, only a reply
// buffer.
qint16 KftcModule::CancelSendFile(const QString &fileDate, const QString &fileName, QString *reply)
{
    ModuleArgument business(kBusiness), date(fileDate), name(fileName);
    ModuleBuffer buffer(KFTC_TEXT_LENGTH);
    const qint16 status = onModuleThread([&] {
        return f().CancelSendFile(business.data(), date.data(), name.data(), buffer.data());
    });
    *reply = buffer.text();
    return status;
}

// Used by the three receive methods, whose module functions share the ReceiveFunction signature.
// The size starts at 0 and is copied out after the call.
qint16 KftcModule::receive(ReceiveFunction function, const QString &fileName, const QString &fileDate,
                           qint32 *fileSize, QString *reply)
{
    ModuleArgument name(fileName), date(fileDate);
    ModuleBuffer buffer(KFTC_TEXT_LENGTH);
    int32_t size = 0;
    const qint16 status = onModuleThread([&] { return function(name.data(), date.data(), &size, buffer.data()); });
    *fileSize = size;
    *reply = buffer.text();
    return status;
}

qint16 KftcModule::GetCMSFile(const QString &fileName, const QString &fileDate, qint32 *fileSize, QString *reply)
{
    return receive(f().GetCMSFile, fileName, fileDate, fileSize, reply);
}

qint16 KftcModule::GetExpiredCMSFile(const QString &fileName, const QString &fileDate, qint32 *fileSize,
                                     QString *reply)
{
    return receive(f().GetExpiredCMSFile, fileName, fileDate, fileSize, reply);
}

qint16 KftcModule::GetReverseRecvFile(const QString &fileName, const QString &fileDate, qint32 *fileSize,
                                      QString *reply)
{
    return receive(f().GetReverseRecvFile, fileName, fileDate, fileSize, reply);
}

qint16 KftcModule::MonthLimitReq(QString *monthLimit, QString *billedAmount)
{
    ModuleBuffer limit(KFTC_TEXT_LENGTH), billed(KFTC_TEXT_LENGTH);
    const qint16 status = onModuleThread([&] { return f().MonthLimitReq(limit.data(), billed.data()); });
    *monthLimit = limit.text();
    *billedAmount = billed.text();
    return status;
}

// The braced list fills ReceiptInfo in the order its fields are declared, so adding or reordering
// fields there changes which buffer lands where.
qint16 KftcModule::ReceiptInfoReq(const QString &fileName, ReceiptInfo *info)
{
    ModuleArgument name(fileName);
    ModuleBuffer bank(KFTC_TEXT_LENGTH), date(KFTC_TEXT_LENGTH), billed(KFTC_TEXT_LENGTH),
        debited(KFTC_TEXT_LENGTH), fee(KFTC_TEXT_LENGTH), net(KFTC_TEXT_LENGTH);
    int32_t billedCount = 0, debitedCount = 0;
    const qint16 status = onModuleThread([&] {
        return f().ReceiptInfoReq(name.data(), bank.data(), date.data(), &billedCount, billed.data(), &debitedCount,
                                  debited.data(), fee.data(), net.data());
    });
    *info = {bank.text(), date.text(), billedCount, billed.text(), debitedCount, debited.text(), fee.text(),
             net.text()};
    return status;
}

qint16 KftcModule::AdditionalServiceReq(char kind, const QString &bankCode, const QString &accountNo,
                                        const QString &payerNo, const QString &socialNo, QString *reply)
{
    ModuleArgument bank(bankCode), account(accountNo), payer(payerNo), social(socialNo);
    ModuleBuffer buffer(KFTC_TEXT_LENGTH);
    const qint16 status = onModuleThread([&] {
        return f().AdditionalServiceReq(kind, bank.data(), account.data(), payer.data(), social.data(), buffer.data());
    });
    *reply = buffer.text();
    return status;
}

qint16 KftcModule::AdditionalServiceRes(char kind, QString *text, QString *responseCode, QString *responseMessage)
{
    ModuleBuffer inOut(KFTC_TEXT_LENGTH), code(KFTC_TEXT_LENGTH), message(KFTC_TEXT_LENGTH);
    // The module reads the payer number from this buffer and overwrites it in place, so it must be
    // filled before the call. Afterwards *text holds the module's answer, not the input.
    inOut.setText(*text);
    const qint16 status = onModuleThread([&] {
        return f().AdditionalServiceRes(kind, inOut.data(), code.data(), message.data());
    });
    *text = inOut.text();
    *responseCode = code.text();
    *responseMessage = message.text();
    return status;
}

// The module's own status is ignored here; only the message text is returned.
QString KftcModule::GetLastErrorMesg()
{
    ModuleBuffer buffer(KFTC_TEXT_LENGTH);
    m_thread.run([&] { f().GetLastErrorMesg(buffer.data()); });
    return buffer.text();
}

}  // namespace norva
