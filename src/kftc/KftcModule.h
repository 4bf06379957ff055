#pragma once

#include "kftc/KftcLibrary.h"
#include "kftc/ModuleThread.h"

#include <QString>

#include <memory>

namespace norva {

// A module list: the record count it reported and its "|"-separated data.
struct ModuleList {
    qint32 count = 0;
    QString data;
};

struct ReceiptInfo {
    QString bankName;
    QString depositDate;
    qint32 billedCount = 0;
    QString billedAmount;
    qint32 debitedCount = 0;
    QString debitedAmount;
    QString bankFee;
    QString netAmount;
};

// The module's functions as C++ methods: arguments converted to code page 949, the fixed arguments the
// window always passes filled in, paths in the platform's native form, every buffer read back cut at its
// first NUL and trimmed. Each method returns the module's status (0 = success). The module itself runs on a
// thread of its own (ModuleThread): a method returns when its call has ended, and the caller's windows answer
// meanwhile.
class KftcModule {
public:
    static constexpr qint32 kTimeout = 30000;
    static constexpr qint32 kDataCapacity = 1 << 20;

    explicit KftcModule(std::unique_ptr<KftcLibrary> library) : m_library(std::move(library)) {}

    // Empty for the real module.
    QString testCentreDescription();

    qint16 CMSInit(const QString &workFolder, const QString &orgCode, const QString &password, QString *greeting);
    qint16 CMSNotice(ModuleList *notices);
    qint16 GetCnfResultSendFile(const QString &fromDate, const QString &toDate, ModuleList *list);
    qint16 GetCancelFileCnf(const QString &fromDate, const QString &toDate, ModuleList *list);
    qint16 GetReverseRecvFileCnf(const QString &fromDate, const QString &toDate, ModuleList *list);
    // filter: 'M', 'E' or 'A'.
    qint16 GetRecvFileContents(const QString &fromDate, const QString &toDate, char filter, ModuleList *list);
    qint16 SendCMSFile(const QString &path, qint32 fileSize, QString *reply);
    qint16 GetResultSendFile(const QString &fileDate, const QString &fileName, QString *data);
    qint16 CancelSendFile(const QString &fileDate, const QString &fileName, QString *reply);
    qint16 GetCMSFile(const QString &fileName, const QString &fileDate, qint32 *fileSize, QString *reply);
    qint16 GetExpiredCMSFile(const QString &fileName, const QString &fileDate, qint32 *fileSize, QString *reply);
    qint16 GetReverseRecvFile(const QString &fileName, const QString &fileDate, qint32 *fileSize, QString *reply);
    qint16 MonthLimitReq(QString *monthLimit, QString *billedAmount);
    qint16 ReceiptInfoReq(const QString &fileName, ReceiptInfo *info);
    // kind: '2', '3' or '4'.
    qint16 AdditionalServiceReq(char kind, const QString &bankCode, const QString &accountNo, const QString &payerNo,
                                const QString &socialNo, QString *reply);
    // text: in, the payer number; out, what the module wrote back.
    qint16 AdditionalServiceRes(char kind, QString *text, QString *responseCode, QString *responseMessage);
    QString GetLastErrorMesg();

private:
    using ListFunction = decltype(&CP_GetCancelFileCnf);
    qint16 periodList(ListFunction function, const QString &fromDate, const QString &toDate, ModuleList *list);
    using ReceiveFunction = decltype(&CP_GetCMSFile);
    qint16 receive(ReceiveFunction function, const QString &fileName, const QString &fileDate, qint32 *fileSize,
                   QString *reply);

    const KftcFunctions &f() const { return m_library->functions(); }
    template <typename Call>
    qint16 onModuleThread(const Call &call)
    {
        qint16 status = 0;
        m_thread.run([&] { status = call(); });
        return status;
    }

    std::unique_ptr<KftcLibrary> m_library;
    ModuleThread m_thread;  // after the library: it ends before the library is closed
};

}  // namespace norva
