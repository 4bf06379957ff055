#pragma once

#include "CentreFolder.h"

#include <QByteArray>
#include <QString>

namespace kftccentre {

// What the preparation tool does to a centre. Each returns an error text, empty on success.

// Puts a file up for receiving under its own name, with receive status "06", "08" or "09" (expired,
// EB11 only); the processing date comes from its header. An EB22 file gets a deposit notice of all its
// records debited unless it has one already.
QString offerFile(CentreFolder &centre, const QString &name, const QByteArray &bytes, const QString &status);

// Answers a sent request that the centre accepted: EB13 with EB14, EB21 with EB22 (and its deposit notice),
// same date, waiting to be received. The last `refused` data records are refused. An empty fileDate takes
// the most recent send of that name.
QString answerSentFile(CentreFolder &centre, const QString &requestName, const QString &fileDate, int refused);

// Records a file as sent earlier (EB12, EB13 or EB21) with the given send status, as a send would have.
QString recordSentFile(CentreFolder &centre, const QString &name, const QByteArray &bytes, int status);

// Gives the most recent send of `name` another send status (and message); every status the window knows
// can be played so.
QString setSendStatus(CentreFolder &centre, const QString &name, int status, const QString &message);

// The send statuses the window knows: 0 to 11 and 77.
bool isSendStatus(int status);

}  // namespace kftccentre
