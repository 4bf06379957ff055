#pragma once

#include "RecordingDownloadView.h"
#include "SigningKey.h"
#include "StandInUpdater.h"
#include "platform/Clock.h"
#include "config/ConfigStore.h"
#include "config/ServiceSettings.h"
#include "config/SessionState.h"
#include "support/ScriptedPrompt.h"
#include "support/TestAppControl.h"
#include "support/TestEnvironment.h"

namespace norva::test {

// The stamp every run starts with as its installed one.
inline const QString kInstalledStamp = QStringLiteral("2004090601");

class FixedClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 12), QTime(21, 5)); }
};

// A program file of about `size` bytes, different in every piece.
QByteArray programOfSize(qsizetype size);

// Puts a release into the update server's folder: the version file (no stamp line when stamp is null) and
// a program signed together with signedStamp (the stamp itself when that is null). False when a file could
// not be written.
bool publishRelease(const QString &folder, const SigningKey &key, const QString &stamp, const QByteArray &program,
                    const QString &signedStamp = {});

// One start-up's update check in its own program folder (laid out as an installed program's when asked),
// against a test's FTP server on loopback.
struct UpdateRun {
    TestEnvironment env;
    SessionState session;
    ConfigStore config;
    ServiceSettings service;
    RecordingDownloadView view;
    TestAppControl appControl;
    StandInUpdater updater;
    FixedClock clock;
    ScriptedPrompt prompt;

    UpdateRun(const QString &publicKey, quint16 port, bool installed = false);

    // True when the program would have ended. The check shows on the recording view, or on `window`.
    bool run(QString commandLine = {}) { return runOn(view, std::move(commandLine)); }
    bool runOn(DownloadView &window, QString commandLine = {});

    QString appFile(const QString &name) const { return env.paths().appFolder + name; }
    QString installedStamp() const;
    // MEUPDATE as Login.ini holds it on disk.
    QString stampOnDisk() const;
};

}  // namespace norva::test
