#include "kftc/KftcLibrary.h"

#include <QFile>
#include <QStringList>

#include <dlfcn.h>

namespace norva {
namespace {

template <typename Function>
void resolve(void *handle, const char *name, Function &target, QStringList &missing)
{
    target = reinterpret_cast<Function>(dlsym(handle, name));
    if (!target)
        missing.append(QString::fromLatin1(name));
}

QStringList resolveAll(void *handle, KftcFunctions &f)
{
    QStringList missing;
    resolve(handle, "CP_CMSInit", f.CMSInit, missing);
    resolve(handle, "CP_CMSNotice", f.CMSNotice, missing);
    resolve(handle, "CP_GetCnfResultSendFile", f.GetCnfResultSendFile, missing);
    resolve(handle, "CP_GetCancelFileCnf", f.GetCancelFileCnf, missing);
    resolve(handle, "CP_GetReverseRecvFileCnf", f.GetReverseRecvFileCnf, missing);
    resolve(handle, "CP_GetRecvFileContents", f.GetRecvFileContents, missing);
    resolve(handle, "CP_SendCMSFile", f.SendCMSFile, missing);
    resolve(handle, "CP_GetResultSendFile", f.GetResultSendFile, missing);
    resolve(handle, "CP_CancelSendFile", f.CancelSendFile, missing);
    resolve(handle, "CP_GetCMSFile", f.GetCMSFile, missing);
    resolve(handle, "CP_GetExpiredCMSFile", f.GetExpiredCMSFile, missing);
    resolve(handle, "CP_GetReverseRecvFile", f.GetReverseRecvFile, missing);
    resolve(handle, "CP_MonthLimitReq", f.MonthLimitReq, missing);
    resolve(handle, "CP_ReceiptInfoReq", f.ReceiptInfoReq, missing);
    resolve(handle, "CP_AdditionalServiceReq", f.AdditionalServiceReq, missing);
    resolve(handle, "CP_AdditionalServiceRes", f.AdditionalServiceRes, missing);
    resolve(handle, "CP_GetLastErrorMesg", f.GetLastErrorMesg, missing);
    QStringList optional;
    resolve(handle, "NorvaTestCentre_Description", f.TestCentreDescription, optional);
    return missing;
}

}  // namespace

std::unique_ptr<KftcLibrary> KftcLibrary::open(const QString &path, QString *error)
{
    if (path.trimmed().isEmpty()) {
        *error = QStringLiteral("금결원 송수신 모듈의 경로가 설정되어 있지 않습니다.\n(service.ini [Kftc] ModulePath)");
        return nullptr;
    }
    void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        *error = QStringLiteral("금결원 송수신 모듈을 불러올 수 없습니다.\n") + path + u'\n'
                 + QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    KftcFunctions functions;
    const QStringList missing = resolveAll(handle, functions);
    if (!missing.isEmpty()) {
        dlclose(handle);
        *error = QStringLiteral("금결원 송수신 모듈에 필요한 함수가 없습니다.\n") + path + u'\n'
                 + missing.join(QStringLiteral(", "));
        return nullptr;
    }
    return std::unique_ptr<KftcLibrary>(new KftcLibrary(handle, functions));
}

KftcLibrary::~KftcLibrary()
{
    dlclose(m_handle);
}

}  // namespace norva
