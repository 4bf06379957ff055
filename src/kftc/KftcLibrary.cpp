#include "kftc/KftcLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace norva {
namespace {

template <typename Function>
void resolve(QLibrary &library, const char *name, Function &target, QStringList &missing)
{
    target = reinterpret_cast<Function>(library.resolve(name));
    if (!target)
        missing.append(QString::fromLatin1(name));
}

QStringList resolveAll(QLibrary &library, KftcFunctions &f)
{
    QStringList missing;
    resolve(library, "CP_CMSInit", f.CMSInit, missing);
    resolve(library, "CP_CMSNotice", f.CMSNotice, missing);
    resolve(library, "CP_GetCnfResultSendFile", f.GetCnfResultSendFile, missing);
    resolve(library, "CP_GetCancelFileCnf", f.GetCancelFileCnf, missing);
    resolve(library, "CP_GetReverseRecvFileCnf", f.GetReverseRecvFileCnf, missing);
    resolve(library, "CP_GetRecvFileContents", f.GetRecvFileContents, missing);
    resolve(library, "CP_SendCMSFile", f.SendCMSFile, missing);
    resolve(library, "CP_GetResultSendFile", f.GetResultSendFile, missing);
    resolve(library, "CP_CancelSendFile", f.CancelSendFile, missing);
    resolve(library, "CP_GetCMSFile", f.GetCMSFile, missing);
    resolve(library, "CP_GetExpiredCMSFile", f.GetExpiredCMSFile, missing);
    resolve(library, "CP_GetReverseRecvFile", f.GetReverseRecvFile, missing);
    resolve(library, "CP_MonthLimitReq", f.MonthLimitReq, missing);
    resolve(library, "CP_ReceiptInfoReq", f.ReceiptInfoReq, missing);
    resolve(library, "CP_AdditionalServiceReq", f.AdditionalServiceReq, missing);
    resolve(library, "CP_AdditionalServiceRes", f.AdditionalServiceRes, missing);
    resolve(library, "CP_GetLastErrorMesg", f.GetLastErrorMesg, missing);
    QStringList optional;
    resolve(library, "NorvaTestCentre_Description", f.TestCentreDescription, optional);
    return missing;
}

}  // namespace

std::unique_ptr<KftcLibrary> KftcLibrary::open(const QString &path, QString *error)
{
    if (path.trimmed().isEmpty()) {
        *error = QStringLiteral("금결원 송수신 모듈의 경로가 설정되어 있지 않습니다.\n(service.ini [Kftc] ModulePath)");
        return nullptr;
    }
    const QString file = QDir::fromNativeSeparators(path.trimmed());
    // A library that is not there is named as the settings name it: left to itself, the loader would try
    // other names (a "lib" prefix, the processor's folders) and report the last of them.
    if (QDir::isAbsolutePath(file) && !QFileInfo::exists(file)) {
        *error = QStringLiteral("금결원 송수신 모듈을 불러올 수 없습니다.\n") + QDir::toNativeSeparators(file) +
                 QStringLiteral("\n파일이 없습니다. (service.ini [Kftc] ModulePath)");
        return nullptr;
    }
    std::unique_ptr<KftcLibrary> module(new KftcLibrary);
    module->m_library.setFileName(file);
    // A missing dependency fails here, not mid-call. The module keeps its session (CP_CMSInit) inside itself,
    // so once loaded it stays for the process, as a DLL the Windows program declared does: a window closed
    // and opened again, or a later load, finds it as it was left.
    module->m_library.setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::PreventUnloadHint);
    if (!module->m_library.load()) {
        *error = QStringLiteral("금결원 송수신 모듈을 불러올 수 없습니다.\n") + QDir::toNativeSeparators(path) + u'\n'
                 + module->m_library.errorString();
        return nullptr;
    }
    const QStringList missing = resolveAll(module->m_library, module->m_functions);
    if (!missing.isEmpty()) {
        *error = QStringLiteral("금결원 송수신 모듈에 필요한 함수가 없습니다.\n") + QDir::toNativeSeparators(path) + u'\n'
                 + missing.join(QStringLiteral(", "));
        return nullptr;
    }
    return module;
}

KftcLibrary::~KftcLibrary()
{
    m_library.unload();
}

}  // namespace norva
