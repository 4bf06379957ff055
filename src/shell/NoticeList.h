#pragma once

#include <QString>

#include <vector>

namespace norva {

class AppControl;
class Prompt;
class ResultSet;
struct ServiceSettings;

// One row of the login window's notice list: key "TM1", "TM2", ...; registration date "yy-mm-dd"; subject
// without "<b>"/"</b>"; notice number (the "Uid" column).
struct NoticeRow {
    QString key;
    QString regdate;
    QString subject;
    QString uid;
};

std::vector<NoticeRow> NoticeRowsFrom(ResultSet &result);

// Reads the six newest notices over a connection of their own to the notice board. Throws
// std::runtime_error with the connection's or the statement's error text when that fails.
std::vector<NoticeRow> FetchNotices(const ServiceSettings &service, Prompt &prompt, AppControl &appControl);

}  // namespace norva
