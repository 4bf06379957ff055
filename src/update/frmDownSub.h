#pragma once

#include "update/DownloadView.h"

#include <QWidget>

class QLabel;
class QProgressBar;

namespace norva {

// The download window of the self-update: the installed version, what the check is doing and how far
// the download has come. It paints while the check's transfers wait (they let the events run).
class frmDownSub final : public QWidget, public DownloadView {
    Q_OBJECT
public:
    explicit frmDownSub(QWidget *parent = nullptr);

    void showInstalledStamp(const QString &text) override;
    void showStatus(const QString &text) override;
    void showProgress(int percent, const QString &percentText, const QString &bytesText) override;
    void showWindow() override;
    void hideWindow() override;
    void setBusyPointer(bool busy) override;

    QLabel *LBL_Version = nullptr;
    QLabel *LBL_Status = nullptr;
    QLabel *LBL_Percent = nullptr;
    QLabel *LBL_Bytes = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

protected:
    // The window stays while the check works (the download goes on behind it).
    void closeEvent(QCloseEvent *event) override;

private:
    int m_busyDepth = 0;
};

}  // namespace norva
