#pragma once

#include "update/TransferObserver.h"

#include <QString>

namespace norva {

class AppControl;
class DownloadView;

// A stamp laid out as "@@@@.@@.@@/@@h" (2004090601 -> 2004.09.06/01h).
QString StampText(const QString &stamp);
// "Auto-UpGrade V1.5   " and the laid-out stamp.
QString InstalledStampText(const QString &stamp);

// Turns what the FTP connections report into the texts and the progress of the download window, and lets
// the window paint while a transfer waits.
class DownloadStatus final : public TransferObserver {
public:
    DownloadStatus(DownloadView &view, AppControl &appControl) : m_view(view), m_appControl(appControl) {}

    void transferEvent(TransferEvent event, qint64 bytes) override;

    // A status text of the check itself.
    void show(const QString &text);
    // The progress counts the bytes of one file against its expected size.
    void beginDownload(qint64 expectedSize);
    void endDownload();

private:
    void received(qint64 bytes, bool fileData);

    DownloadView &m_view;
    AppControl &m_appControl;
    bool m_downloading = false;
    qint64 m_expectedSize = 0;
    qint64 m_receivedSize = 0;
};

}  // namespace norva
