#pragma once

#include "cmsfiles/CmsFileValidation.h"

#include <QStringList>

namespace norva {

// Checks the records of one relay run before it is committed: start, header, the detail records and the
// trailer, in that order, each exactly kRelayRecordLength characters, numeric fields holding digits, and the
// header's count (and, for debit files, its amount) equal to the detail records'. The relay refuses a run
// that fails them only after the organisation has waited for it.
CmsFileVerdict checkRelayRun(const QString &fileType, const QStringList &records);

// What the server found of a run's detail records, all of them well formed: their count and amount sum.
struct RelayDetailTotals {
    qint64 count = 0;
    qint64 amountSum = 0;
};

// The same checks for a run whose detail records were judged well formed where they lie: its frame records
// one by one, its header against the details' totals. The verdict is the one checkRelayRun gives for the
// whole run.
CmsFileVerdict checkRelayRun(const QString &fileType, const QString &start, const QString &header,
                             const QString &trailer, const RelayDetailTotals &details);

}  // namespace norva
