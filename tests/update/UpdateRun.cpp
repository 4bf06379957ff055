/*
 * Sets up one self-update check for the tests. publishRelease writes a version file, a program and
 * its signature into a server folder. UpdateRun points the FTP address, port and installed stamp
 * in Login.ini at a loopback server and stores the public key. It then drives RunSelfUpdate,
 * reading a thrown ProgramEnded as the program ending. The stamp getters read MEUPDATE through the
 * config store or from the file on disk.
 */
#include "UpdateRun.h"

#include "platform/IniFile.h"
#include "support/SpecialFiles.h"
#include "update/SelfUpdate.h"

namespace norva::test {
namespace {

const QString kSystem = QStringLiteral("SYSTEM");

PlatformPaths laidOut(const PlatformPaths &paths, bool installed)
{
    PlatformPaths layout = paths;
    layout.installed = installed;
    return layout;
}

}  // namespace

QByteArray programOfSize(qsizetype size)
{
    QByteArray bytes;
    // Appends decimal counters with newlines until the size is reached, so it can overshoot by
    // part of a line: size 5 gives "0\n1\n2\n", six bytes.
    for (int i = 0; bytes.size() < size; ++i)
        bytes += QByteArray::number(i) + '\n';
    return bytes;
}

bool publishRelease(const QString &folder, const SigningKey &key, const QString &stamp, const QByteArray &program,
                    const QString &signedStamp)
{
    // A null stamp leaves out the LASTUPDATETIME line, so the version file holds only the section
    // header.
    const QByteArray line = stamp.isNull() ? QByteArray() : "LASTUPDATETIME=" + stamp.toLatin1() + "\r\n";
    return writeBytes(folder + QStringLiteral("/norvafilemanager.ini"), "[SYSTEM]\r\n" + line)
        && writeBytes(folder + QStringLiteral("/norvafilemanager.exe"), program)
        && writeBytes(folder + QStringLiteral("/norvafilemanager.exe.sig"),
                      key.signRelease(signedStamp.isNull() ? stamp : signedStamp, program));
}

UpdateRun::UpdateRun(const QString &publicKey, quint16 port, bool installed)
    : config(laidOut(env.paths(), installed), session)
{
    config.WriteLoginIni(kSystem, QStringLiteral("FTPCONNIP"), QStringLiteral("127.0.0.1"));
    config.WriteLoginIni(kSystem, QStringLiteral("FTPCONNPORT"), QString::number(port));
    config.WriteLoginIni(kSystem, QStringLiteral("MEUPDATE"), kInstalledStamp);
    env.setServiceValue(QStringLiteral("Update"), QStringLiteral("PublicKey"), publicKey);
    session.AppFolder = env.paths().appFolder;
}

bool UpdateRun::runOn(DownloadView &window, QString commandLine)
{
    // The service settings are read again at each run, so values set on env after construction
    // reach SelfUpdate.
    service = env.service();
    SelfUpdate update({session, config, service, window, appControl, updater, clock, prompt});
    try {
        update.RunSelfUpdate(commandLine);
    } catch (const ProgramEnded &) {
        // RunSelfUpdate ends the program by throwing; returning normally means the program would
        // have carried on.
        return true;
    }
    return false;
}

QString UpdateRun::installedStamp() const
{
    return config.ReadLoginIni(kSystem, QStringLiteral("MEUPDATE"), {});
}

QString UpdateRun::stampOnDisk() const
{
    return IniFile(appFile(QStringLiteral("Login.ini"))).value(kSystem, QStringLiteral("MEUPDATE")).value_or(QString());
}

}  // namespace norva::test
