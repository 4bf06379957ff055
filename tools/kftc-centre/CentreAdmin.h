#pragma once

#include "CentreFolder.h"

#include <QByteArray>
#include <QString>

namespace kftccentre {

// What the preparation tool does to a centre. Each returns an error text, empty on success.

// Puts a file up for receiving under its own name, with receive status "06", "08" or "09" (expired,
// EB11 only); the processing date comes from its header.
QString offerFile(CentreFolder &centre, const QString &name, const QByteArray &bytes, const QString &status);

// Answers a sent request that the centre accepted: EB13 with EB14, EB21 with EB22 (and its deposit notice),
// same date, waiting to be received. The last `refused` data records are refused. An empty fileDate takes
// the most recent send of that name.
QString answerSentFile(CentreFolder &centre, const QString &requestName, const QString &fileDate, int refused);

}  // namespace kftccentre
