/*
 * The KFTC CMS communication module as this program calls it: a shared library (on Windows the KFTC
 * module DLL) exporting the functions below. Our own declaration, written from what the transmission
 * window needs of the module; the KFTC test centre (tools/kftc-centre) implements it.
 *
 * Conventions of every function:
 * - The result is a 16-bit status, 0 for success. After a nonzero status the caller asks
 *   CP_GetLastErrorMesg for the message.
 * - Text is NUL-terminated code page 949. A text argument may be rewritten in place by the module,
 *   but never beyond its own terminating NUL; the caller reads each one back.
 * - A "reply buffer" is owned by the caller and holds KFTC_TEXT_LENGTH bytes; the module writes at most
 *   KFTC_TEXT_LENGTH - 1 bytes and a NUL.
 * - A DataBuffer comes with DataLength by reference. On entry DataLength is the buffer's capacity in
 *   bytes; on return it is the number of bytes written (without the NUL). Data that would not fit is a
 *   failure: nonzero status, nothing written.
 * - Numbers inside buffers are digit text; dates are yyyymmdd, times yyyymmddhhnnss. Lists are one
 *   sequence of fields separated by "|", records one after another, the record count returned by
 *   reference. The caller cuts every buffer at its first NUL and trims it.
 * - The time-out argument is in milliseconds.
 *
 * List records (fields in this order):
 * - CP_CMSNotice: one field per notice (a notice holds no "|").
 * - CP_GetCnfResultSendFile, 12 fields: file name, business type ("12", "13", "21"), send status code,
 *   total count, total amount, accepted count, accepted amount, centre error count, centre error amount,
 *   error check ("Y" when the centre found an error, else "N"), error message, send time.
 * - CP_GetCancelFileCnf, 10 fields: file name, file path at the centre, processing date, file size in
 *   bytes, send status code, total count, total amount, accepted count, accepted amount, send time.
 * - CP_GetRecvFileContents, 10 fields: file name, file path at the centre, processing date, file size,
 *   receive status ("06" not received, "08" received, "09" expired EB11), total count, total amount,
 *   partial-debit count, partial-debit amount, time of the last receive (empty when never received).
 * - CP_GetReverseRecvFileCnf, 10 fields: as CP_GetRecvFileContents, the last four being total count,
 *   total amount, accepted count, accepted amount, send time (the files already received, which can be
 *   received again).
 * - CP_GetResultSendFile, one record of 6 fields: file name, send status code, error message, send time,
 *   business type, remaining monthly debit limit (digits; empty unless the business type is "21").
 *
 * Send status codes: 0 error in transfer, 1 in progress, 2 total amount error, 3 verification error,
 * 4 data error, 5 centre failure, 6 sent but unconfirmed, 7 to be checked again, 8 done, 9 done by the
 * centre, 10 cannot be received, 11 signature check in progress, 77 cancelled.
 */
#ifndef NORVA_KFTC_MODULE_API_H
#define NORVA_KFTC_MODULE_API_H

#include <stdint.h>

#if defined(_WIN32)
#define KFTC_CALL __stdcall
#else
#define KFTC_CALL
#endif

#if defined(KFTC_MODULE_BUILD) && !defined(_WIN32)
#define KFTC_API __attribute__((visibility("default")))
#elif defined(KFTC_MODULE_BUILD)
#define KFTC_API __declspec(dllexport)
#else
#define KFTC_API
#endif

#define KFTC_TEXT_LENGTH 1024

#ifdef __cplusplus
extern "C" {
#endif

/* Opens the session. workFolder: where received files are written, one folder per file type below it
 * (EB11 ... EB22). orgCode: the 10-character institution code. reserved: empty text. identification:
 * the program's identification code. DataBuffer: a greeting of the centre. */
KFTC_API int16_t KFTC_CALL CP_CMSInit(char *workFolder, char *orgCode, char *password, char *reserved,
                                      char *identification, int32_t timeout, int32_t *dataLength,
                                      char *dataBuffer);

/* The notices of the centre; count = number of notices. */
KFTC_API int16_t KFTC_CALL CP_CMSNotice(int32_t timeout, int32_t *count, int32_t *dataLength, char *dataBuffer);

/* Send results of the files whose processing date lies in [fromDate, toDate]. business: "EA".
 * option: "0". */
KFTC_API int16_t KFTC_CALL CP_GetCnfResultSendFile(char *business, char *fromDate, char *toDate, int32_t timeout,
                                                   int32_t *recordCount, char *option, int32_t *dataLength,
                                                   char *dataBuffer);

/* Sent files that can still be cancelled (status 8, processing date today or later). */
KFTC_API int16_t KFTC_CALL CP_GetCancelFileCnf(char *business, char *fromDate, char *toDate, int32_t timeout,
                                               int32_t *recordCount, int32_t *dataLength, char *dataBuffer);

/* Files that can be received again. */
KFTC_API int16_t KFTC_CALL CP_GetReverseRecvFileCnf(char *business, char *fromDate, char *toDate, int32_t timeout,
                                                    int32_t *recordCount, int32_t *dataLength,
                                                    char *dataBuffer);

/* Files waiting at the centre. filter: 'M' not yet received only, 'E' expired EB11 files only, 'A' all. */
KFTC_API int16_t KFTC_CALL CP_GetRecvFileContents(char *business, char *fromDate, char *toDate, char filter,
                                                  int32_t timeout, int32_t *count, int32_t *dataLength,
                                                  char *dataBuffer);

/* Sends the file at path; fileSize must be its size in bytes. reply: the file name, "|" and the time
 * the centre took the file. The centre judges the file at once; CP_GetResultSendFile tells the result. */
KFTC_API int16_t KFTC_CALL CP_SendCMSFile(char *path, int32_t fileSize, char *reply);

/* The result of one sent file (see the record format above). fileDate: its processing date. */
KFTC_API int16_t KFTC_CALL CP_GetResultSendFile(char *business, char *fileDate, char *fileName, int32_t timeout,
                                                int32_t *dataLength, char *dataBuffer);

/* Cancels a sent file; its status becomes 77. reply: the file name, "|" and "77". */
KFTC_API int16_t KFTC_CALL CP_CancelSendFile(char *business, char *fileDate, char *fileName, char *reply);

/* Receives a waiting file into workFolder/<type folder>/<file name>. fileSize: its size on return.
 * reply: the path written. CP_GetExpiredCMSFile does the same for an expired EB11 file (status "09"),
 * CP_GetReverseRecvFile for a file received before. */
KFTC_API int16_t KFTC_CALL CP_GetCMSFile(char *fileName, char *fileDate, int32_t *fileSize, char *reply);
KFTC_API int16_t KFTC_CALL CP_GetExpiredCMSFile(char *fileName, char *fileDate, int32_t *fileSize, char *reply);
KFTC_API int16_t KFTC_CALL CP_GetReverseRecvFile(char *fileName, char *fileDate, int32_t *fileSize, char *reply);

/* The monthly debit limit and the amount billed this month, digits, in two reply buffers. */
KFTC_API int16_t KFTC_CALL CP_MonthLimitReq(char *monthLimit, char *billedAmount);

/* The deposit notice of an EB22 file. Every text output is a reply buffer: bank name, expected deposit
 * date (yyyymmdd), billed amount, debited amount, bank fee, net deposit amount (digits). */
KFTC_API int16_t KFTC_CALL CP_ReceiptInfoReq(char *fileName, char *bankName, char *depositDate,
                                             int32_t *billedCount, char *billedAmount, int32_t *debitedCount,
                                             char *debitedAmount, char *bankFee, char *netAmount);

/* Real-time additional service. kind: '2' account holder inquiry, '3' new registration, '4' cancellation.
 * reply: a receipt text of the request. */
KFTC_API int16_t KFTC_CALL CP_AdditionalServiceReq(char kind, char *bankCode, char *accountNo, char *payerNo,
                                                   char *socialNo, char *reply);

/* The answer to the last request of the same kind. text: a reply buffer holding the payer number; the
 * module replaces it with the transaction type ("51" registration, "52" cancellation, "50" inquiry), "|"
 * and the account holder's real name. responseCode: four digits ("0000" done). responseMessage: text. */
KFTC_API int16_t KFTC_CALL CP_AdditionalServiceRes(char kind, char *text, char *responseCode,
                                                   char *responseMessage);

/* The message of the last failure, in a reply buffer. */
KFTC_API int16_t KFTC_CALL CP_GetLastErrorMesg(char *errorText);

/* Exported only by the KFTC test centre: a short description of the rehearsal centre, so that no one
 * takes a rehearsal for a real transmission. The real module has no such function. */
KFTC_API const char *KFTC_CALL NorvaTestCentre_Description(void);

#ifdef __cplusplus
}
#endif

#endif /* NORVA_KFTC_MODULE_API_H */
