#pragma once

#include "cmsfiles/ListRow.h"

#include <QList>
#include <QString>

#include <optional>

namespace norva {

class KftcWindowState;
struct ReceiptInfo;

// The read-only inquiries of the transmission window: the monthly debit limit, KFTC's notices and the
// deposit notice of an EB22 file.
class Inquiries {
public:
    explicit Inquiries(KftcWindowState &state) : m_state(state) {}

    // Menu button 3: the limit, the billed amount and what remains, in a message box.
    void monthLimit();
    // Action 0: one LV1 row per notice (number, text). Nothing when the module failed.
    std::optional<QList<ListRow>> notices();
    // Action 8 on the chosen LV4 row: refused without a module call unless the file is an EB22 file.
    void depositNotice(const QString &name);

    static QList<ListColumn> noticeColumns();
    static QString monthLimitText(qint64 limit, qint64 billed);
    static QString depositNoticeText(const QString &name, const ReceiptInfo &info);

private:
    KftcWindowState &m_state;
};

}  // namespace norva
