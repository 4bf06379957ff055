#pragma once

#include <QString>

namespace norva {

// The download window as the self-update sees it; the window itself lives with the other windows.
class DownloadView {
public:
    virtual ~DownloadView() = default;
    virtual void showInstalledStamp(const QString &text) = 0;
    virtual void showStatus(const QString &text) = 0;
    // percentText is "(nn%)"; bytesText tells how much of the file has arrived.
    virtual void showProgress(int percent, const QString &percentText, const QString &bytesText) = 0;
    // Shown without blocking the caller; hidden again.
    virtual void showWindow() = 0;
    virtual void hideWindow() = 0;
    // The hourglass pointer; calls nest.
    virtual void setBusyPointer(bool busy) = 0;
};

}  // namespace norva
