#pragma once

#include "CentreFolder.h"
#include "kftc/KftcModule.h"
#include "support/BuiltPrograms.h"

#include <QDate>
#include <QTemporaryDir>

#include <memory>

namespace norva::test {

// A fresh test centre and working folder, with the real test-centre library loaded through the same loader
// as in production and initialised for the institution kOrgCode.
class CentreFixture {
public:
    static constexpr const char *kOrgCode = "9912345678";

    CentreFixture();

    KftcModule &module() { return *m_module; }
    kftccentre::CentreFolder &centre() { return m_centre; }
    QString workFolder() const { return m_dir.path() + QStringLiteral("/work"); }
    QString root() const { return m_dir.path(); }
    // Writes a sound CMS file of `records` data records into the working folder of its type.
    QString writeWorkingFile(const QString &name, const QDate &date, int records, const QString &orgCode = QString::fromLatin1(kOrgCode));
    static QString libraryPath() { return BuiltLibrary(QStringLiteral(KFTC_TEST_CENTRE_LIBRARY)); }
    static QString yyyymmdd(const QDate &date) { return date.toString(QStringLiteral("yyyyMMdd")); }

private:
    QTemporaryDir m_dir;
    kftccentre::CentreFolder m_centre;
    std::unique_ptr<KftcModule> m_module;
};

}  // namespace norva::test
