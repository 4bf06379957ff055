#pragma once

#include "CentreAdmin.h"
#include "CmsRecords.h"
#include "OperationsFixture.h"
#include "kftc/frmFileSend_kftc.h"
#include "platform/Clock.h"
#include "support/NoLauncher.h"

#include <QTreeWidget>
#include <QUrl>

#include <memory>

namespace norva::test {

// The transmission window, offscreen, on the test centre and the demo organisation's database.
struct WindowFixture : OperationsFixture {
    SystemClock clock;
    const QDate today = clock.now().date();  // as the test starts, not as the run started
    NoLauncher launcher;
    std::unique_ptr<frmFileSend_kftc> window;

    // The window loaded and shown on the receive view.
    bool open()
    {
        session.BankCodeSet = QStringLiteral("bank");
        session.BackupFolder = env.root() + QStringLiteral("/fileback");
        if (!connect())
            return false;
        window = std::make_unique<frmFileSend_kftc>(KftcWindowSeams{session, central, prompt, appControl, clock, launcher,
                                                                    env.paths().dataRoot, CentreFixture::libraryPath(),
                                                                    pricePage()});
        if (!window->Form_Load())
            return false;
        window->show();
        window->Form_Activate();
        return true;
    }
    // A local page, so that the web view never reaches the network.
    QString pricePage() const { return QUrl::fromLocalFile(env.root() + QStringLiteral("/price.html")).toString(); }
    QString named(const QString &type) const { return type + today.toString(QStringLiteral("MMdd")); }
    void offer(const QString &type, const QString &status)
    {
        const QString name = named(type);
        kftccentre::offerFile(centre.centre(), name, kftccentre::buildFile(name, today, session.OrgCode, 1), status);
    }
    QStringList column(QTreeWidget *list, int column) const
    {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(column);
        return texts;
    }
};

}  // namespace norva::test
