#pragma once

#include "cmsfiles/CmsFileChecks.h"
#include "cmsfiles/CmsFolders.h"
#include "cmsfiles/WorkingFileArchive.h"
#include "support/CentralFixture.h"

#include <QDir>

#include <memory>

namespace norva::test {

// The head-office account "demo" (organisation database kam_1) after its login: the working and backup
// folders as the workspace set-up makes them, and the CMS file logic on the central connection.
struct CmsSession : CentralFixture {
    std::unique_ptr<CmsFolders> folders;
    std::unique_ptr<WorkingFileArchive> archive;
    std::unique_ptr<CmsFileChecks> checks;

    bool start()
    {
        session.LoginId = QStringLiteral("demo");
        session.OrgDbIndex = QStringLiteral("1");
        session.BackupFolder = env.root() + QStringLiteral("/fileback");
        if (!connect())
            return false;
        folders = std::make_unique<CmsFolders>(env.paths().dataRoot, session);
        QDir().mkpath(folders->accountFolder());
        for (const CmsFileType type : kCmsFileTypes)
            QDir().mkpath(folders->backupFolder(type));
        archive = std::make_unique<WorkingFileArchive>(*folders, prompt, appControl);
        checks = std::make_unique<CmsFileChecks>(central, session, *folders, *archive, prompt);
        return true;
    }

    // The working file of that name in the folder of its type.
    QString working(const QString &name) const
    {
        return folders->WorkingFolder(static_cast<CmsFileType>(name.mid(2, 2).toInt())) + u'/' + name;
    }
};

}  // namespace norva::test
