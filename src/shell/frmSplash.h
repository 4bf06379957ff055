#pragma once

#include <QWidget>

class QFrame;
class QTimer;

namespace norva {

// Covers the wait while the workspace is prepared; Shape1 blinks meanwhile.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

    QFrame *Shape1 = nullptr;
    QTimer *Timer1 = nullptr;

    static constexpr int kBlinkMilliseconds = 500;

protected:
    void closeEvent(QCloseEvent *event) override;
};

}  // namespace norva
