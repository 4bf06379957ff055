#pragma once

#include "CentreSession.h"

#include <QString>

#include <initializer_list>

namespace kftccentre {

// The fixed arguments a program must pass to the module, checked as KFTC's centre checks a request: a wrong
// one is answered with kBadArgument and a message naming it. Each returns an empty result when the argument
// is right.
CallResult checkBusiness(const QString &business);                 // "EA"
CallResult checkTimeout(qint32 timeout);                            // 30000
CallResult checkIdentification(const QString &identification);     // "QNTR005005"
CallResult checkReserved(const QString &reserved);                  // empty
CallResult checkOption(const QString &option);                      // "0"
CallResult checkPeriod(const QString &fromDate, const QString &toDate);  // two yyyymmdd, from <= to
CallResult checkFileDate(const QString &fileDate);                  // yyyymmdd
CallResult checkFileName(const QString &name);                      // a CMS file name
CallResult checkReceiveFilter(char filter);                         // 'M', 'E' or 'A'
CallResult checkServiceKind(char kind);                             // '2', '3' or '4'
// Registration and cancellation ('3', '4') name the payer.
CallResult checkPayerNumber(char kind, const QString &payerNo);
// The reply buffer of a request comes cleared.
CallResult checkClearedReply(const char *reply);

// The first failing check, else an empty result.
CallResult firstFailure(std::initializer_list<CallResult> checks);

}  // namespace kftccentre
