#pragma once

#include "cmsfiles/CmsFileValidation.h"

#include <QStringList>

namespace norva {

// Checks the records of one relay run before it is committed: start, header, the detail records and the
// trailer, in that order, each exactly kRelayRecordLength characters, numeric fields holding digits, and the
// header's count (and, for debit files, its amount) equal to the detail records'. The relay refuses a run
// that fails them only after the organisation has waited for it.
CmsFileVerdict checkRelayRun(const QString &fileType, const QStringList &records);

}  // namespace norva
