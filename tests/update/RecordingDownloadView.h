/*
 * A DownloadView that puts nothing on screen and keeps every call in public fields, so a test can
 * read back the stamp text, each status and progress step in order, and whether and how often the
 * window was shown.
 */
#pragma once

#include "update/DownloadView.h"

#include <QList>
#include <QStringList>

namespace norva::test {

// Keeps what the self-update shows on its download window.
class RecordingDownloadView final : public DownloadView {
public:
    void showInstalledStamp(const QString &text) override { installedStamp = text; }
    void showStatus(const QString &text) override { statuses << text; }
    void showProgress(int percent, const QString &percentText, const QString &bytesText) override
    {
        percents << percent;
        percentTexts << percentText;
        bytesTexts << bytesText;
    }
    void showWindow() override { shown = true; ++timesShown; }
    void hideWindow() override { shown = false; }
    // Counts up on true and down on false, so zero after a run means every busy pointer set was
    // cleared again.
    void setBusyPointer(bool busy) override { busyDepth += busy ? 1 : -1; }

    QString installedStamp;
    QStringList statuses;
    QList<int> percents;
    QStringList percentTexts;
    QStringList bytesTexts;
    bool shown = false;
    int timesShown = 0;
    int busyDepth = 0;
};

}  // namespace norva::test
