/*
 * Turns transfer events into status text and a progress bar on a DownloadView. beginDownload arms
 * counting with the expected size and resets the received count. While armed, file-data bytes add
 * up and are shown as a percentage. Outside a download, received byte counts appear as a request
 * status line. RequestComplete or endDownload disarm counting. StampText arranges a stamp's
 * characters into a fixed grouped pattern.
 */
#include "update/DownloadStatus.h"

#include "platform/AppControl.h"
#include "update/DownloadView.h"

#include <algorithm>

namespace norva {

// The pattern has 10 placeholders. For example, "12345" becomes "    . 1.23/45h", and
// "ABCDEFGHIJKL" gives "ABCDEF.GH.IJ/KLh". An empty stamp gives "    .  .  /  h".
QString StampText(const QString &stamp)
{
    // Character placeholders fill from the right: a short stamp leaves blanks at the left, a long one puts
    // its extra characters into the first group.
    const QString pattern = QStringLiteral("@@@@.@@.@@/@@h");
    const qsizetype placeholders = pattern.count(u'@');
    const QString chars = stamp.rightJustified(placeholders, u' ');
    QString laidOut;
    qsizetype next = chars.size() - placeholders;
    laidOut += chars.left(next);
    for (const QChar c : pattern)
        laidOut += c == u'@' ? chars.at(next++) : c;
    return laidOut;
}

QString InstalledStampText(const QString &stamp)
{
    return QStringLiteral("Auto-UpGrade V1.5   ") + StampText(stamp);
}

void DownloadStatus::show(const QString &text)
{
    m_view.showStatus(text);
}

void DownloadStatus::beginDownload(qint64 expectedSize)
{
    m_downloading = true;
    m_expectedSize = expectedSize;
    // Resets the count, so each download starts from zero.
    m_receivedSize = 0;
}

void DownloadStatus::endDownload()
{
    m_downloading = false;
}

void DownloadStatus::received(qint64 bytes, bool fileData)
{
    if (!m_downloading) {
        // Outside a download, response and data bytes are only reported as text; nothing is
        // counted.
        show(QStringLiteral("수신데이타 요청중: ") + QString::number(bytes) + QStringLiteral(" bytes"));
        return;
    }
    // Only the file's own bytes move the bar, and a file without a known size shows none.
    if (!fileData || m_expectedSize <= 0)
        return;
    m_receivedSize += bytes;
    // Multiplying before dividing keeps the precision: 500 of 2000 bytes gives 25. The cap holds
    // the bar at 100 when more bytes arrive than were expected.
    const int percent = static_cast<int>(std::min<qint64>(100, m_receivedSize * 100 / m_expectedSize));
    m_view.showProgress(percent, QStringLiteral("(") + QString::number(percent) + QStringLiteral("%)"),
                        QStringLiteral("Downloading   ") + QString::number(m_receivedSize) + QStringLiteral(" of ")
                            + QString::number(m_expectedSize));
}

void DownloadStatus::transferEvent(TransferEvent event, qint64 bytes)
{
    switch (event) {
    case TransferEvent::Connecting:
        show(QStringLiteral("Connecting to server..."));
        break;
    case TransferEvent::Connected:
        show(QStringLiteral("Connected to server."));
        break;
    case TransferEvent::RequestSent:
        show(QStringLiteral("Request sent: ") + QString::number(bytes) + QStringLiteral(" bytes"));
        break;
    case TransferEvent::ResponseReceived:
        received(bytes, false);
        break;
    case TransferEvent::DataReceived:
        received(bytes, true);
        break;
    case TransferEvent::RequestComplete:
        show(QStringLiteral("연결요청 완료"));
        // The completion message appears only if a download was armed; counting is then disarmed
        // either way.
        if (m_downloading)
            show(QStringLiteral("다운로드 완료. "));
        m_downloading = false;
        break;
    case TransferEvent::Closing:
        show(QStringLiteral("연결을 종료하는중."));
        break;
    case TransferEvent::Closed:
        show(QStringLiteral("연결 종료"));
        break;
    case TransferEvent::Waiting:
        m_appControl.pumpEventsHoldingInput();
        break;
    }
}

}  // namespace norva
