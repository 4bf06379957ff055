#pragma once

#include <QString>

#include <array>

namespace norva {

enum class AccountKind { HeadOffice, Branch, Agency };

// The process-wide record of the login and of the folders. One instance, owned by the application and
// handed by reference; text fields start empty, numbers 0, flags false.
struct SessionState {
    bool LoggedIn = false;
    bool AdminMode = false;
    QString LoginId;
    QString LoginPassword;
    qint32 HeadOfficeIndex = 0;
    qint32 BranchIndex = 0;
    qint32 AgencyIndex = 0;
    QString OrgDbIndex;
    QString CompanyName;
    QString OrgCode;
    QString AddinPassword;
    QString CompanyStatus;
    QString RunProgram;
    QString LedraEnabled;
    QString NoticeKey;
    QString LedraOpen;  // "1": open the transmission program right after login

    QString AppFolder;
    QString SystemDirectory;
    QString BackupFolder;
    QString ExcelFolder;
    QString LedraFolder;

    // Describes the central connection; the password is never kept here.
    QString ConnectionString;
    QString ServerDateTime;

    QString BankCodeSet;
    std::array<QString, 8> CodeCaseSql;

    // Derived, never stored: agency when it has an agency index, else branch when it has a branch index.
    AccountKind accountKind() const
    {
        if (AgencyIndex >= 1)
            return AccountKind::Agency;
        if (BranchIndex >= 1)
            return AccountKind::Branch;
        return AccountKind::HeadOffice;
    }
};

}  // namespace norva
