#pragma once

#include "CentreFixture.h"
#include "cmsfiles/CmsFolders.h"
#include "kftc/KftcWindowState.h"
#include "support/CentralFixture.h"
#include "support/ModuleError.h"

#include <QStringList>

namespace norva::test {

// The transmission window's operations without the window: the "demo" head office (kam_1), the test
// centre initialised on the account's working folders, and a busy panel that records its texts.
struct OperationsFixture : CentralFixture, BusyPanel {
    CentreFixture centre;
    QStringList busyTexts;
    CmsFolders folders{env.paths().dataRoot, session};
    KftcWindowState state{KftcSeams{session, central, prompt, appControl}, centre.module(), *this, workFolder()};

    OperationsFixture()
    {
        session.LoginId = QStringLiteral("demo");
        session.OrgDbIndex = QStringLiteral("1");
        session.OrgCode = QString::fromLatin1(CentreFixture::kOrgCode);
        session.AddinPassword = QStringLiteral("ab12cd34");
        session.ExcelFolder = env.root() + QStringLiteral("/excel");
        QString greeting;
        if (centre.module().CMSInit(workFolder(), session.OrgCode, session.AddinPassword, &greeting) != 0)
            qFatal("CP_CMSInit: %s", qPrintable(centre.module().GetLastErrorMesg()));
    }

    QString workFolder() const { return env.paths().dataRoot + QStringLiteral("fenwacms/demo"); }
    void setBusyText(const QString &text) override { busyTexts << text; }

    // True when the injected failure of that function is still waiting: the function was not called.
    bool failureStillPending(const QString &function) { return centre.centre().takeFailure(function).has_value(); }
    void injectFailure(const QString &function, qint16 status, const QString &message)
    {
        centre.centre().injectFailure(function, {status, message});
    }
};

}  // namespace norva::test
