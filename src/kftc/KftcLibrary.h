#pragma once

#include "kftc/KftcModuleApi.h"

#include <QLibrary>
#include <QString>

#include <memory>

namespace norva {

// Entry points of a loaded KFTC module. Every CP_ function is required; the test-centre description is
// present only in the test centre.
struct KftcFunctions {
    decltype(&CP_CMSInit) CMSInit = nullptr;
    decltype(&CP_CMSNotice) CMSNotice = nullptr;
    decltype(&CP_GetCnfResultSendFile) GetCnfResultSendFile = nullptr;
    decltype(&CP_GetCancelFileCnf) GetCancelFileCnf = nullptr;
    decltype(&CP_GetReverseRecvFileCnf) GetReverseRecvFileCnf = nullptr;
    decltype(&CP_GetRecvFileContents) GetRecvFileContents = nullptr;
    decltype(&CP_SendCMSFile) SendCMSFile = nullptr;
    decltype(&CP_GetResultSendFile) GetResultSendFile = nullptr;
    decltype(&CP_CancelSendFile) CancelSendFile = nullptr;
    decltype(&CP_GetCMSFile) GetCMSFile = nullptr;
    decltype(&CP_GetExpiredCMSFile) GetExpiredCMSFile = nullptr;
    decltype(&CP_GetReverseRecvFile) GetReverseRecvFile = nullptr;
    decltype(&CP_MonthLimitReq) MonthLimitReq = nullptr;
    decltype(&CP_ReceiptInfoReq) ReceiptInfoReq = nullptr;
    decltype(&CP_AdditionalServiceReq) AdditionalServiceReq = nullptr;
    decltype(&CP_AdditionalServiceRes) AdditionalServiceRes = nullptr;
    decltype(&CP_GetLastErrorMesg) GetLastErrorMesg = nullptr;
    decltype(&NorvaTestCentre_Description) TestCentreDescription = nullptr;
};

// The module opened as a shared library (a DLL on Windows) from a path; closed when this object goes.
class KftcLibrary {
public:
    // Nothing and a message for the user when the path is empty, the library cannot be opened or a
    // function is missing.
    static std::unique_ptr<KftcLibrary> open(const QString &path, QString *error);
    ~KftcLibrary();
    KftcLibrary(const KftcLibrary &) = delete;
    KftcLibrary &operator=(const KftcLibrary &) = delete;

    const KftcFunctions &functions() const { return m_functions; }

private:
    KftcLibrary() = default;

    QLibrary m_library;
    KftcFunctions m_functions;
};

}  // namespace norva
