/*
 * Sets up a test centre for one test: in a temporary directory it writes an INI file naming the
 * centre folder, exposes that file through an environment variable, then loads the test-centre
 * library and initialises it on the working folder. writeWorkingFile then drops generated CMS
 * files into that folder.
 */
#include "CentreFixture.h"

#include "CmsRecords.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace norva::test {

CentreFixture::CentreFixture() : m_centre(m_dir.path() + QStringLiteral("/centre"))
{
    const QString settings = m_dir.path() + QStringLiteral("/kftc-test-centre.ini");
    IniFile(settings).setValue(QStringLiteral("Centre"), QStringLiteral("Folder"), m_centre.root());
    // Set before the library is opened, so the setting is already in place when it loads.
    qputenv("NORVA_KFTC_CENTRE_INI", QFile::encodeName(settings));
    QString error;
    auto library = KftcLibrary::open(libraryPath(), &error);
    if (!library)
        qFatal("%s", qPrintable(error));
    m_module = std::make_unique<KftcModule>(std::move(library));
    QString greeting;
    if (m_module->CMSInit(workFolder(), QString::fromLatin1(kOrgCode), QStringLiteral("ab12cd34"), &greeting) != 0)
        qFatal("CP_CMSInit: %s", qPrintable(m_module->GetLastErrorMesg()));
}

QString CentreFixture::writeWorkingFile(const QString &name, const QDate &date, int records, const QString &orgCode)
{
    const QString folder = workFolder() + u'/' + name.left(4);
    QDir().mkpath(folder);
    QFile file(folder + u'/' + name);
    file.open(QIODevice::WriteOnly);
    file.write(kftccentre::buildFile(name, date, orgCode, records));
    return file.fileName();
}

}  // namespace norva::test
