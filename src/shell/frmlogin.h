#pragma once

#include "shell/NoticeList.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QTreeWidget;

namespace norva {

class ClickableImage;
struct StartupOutcome;

// The login window: ID and password, the login button and the newest notices.
class frmlogin : public QWidget {
    Q_OBJECT
public:
    explicit frmlogin(QWidget *parent = nullptr);

    static QString caption() { return QStringLiteral(" NorvaFileManager VER.11060918"); }

    void showStartupOutcome(const StartupOutcome &outcome);
    void fillNotices(const std::vector<NoticeRow> &notices);
    // What a click on Image1 does.
    void setLoginAction(std::function<void()> action) { m_loginAction = std::move(action); }
    void runLoginAction();

    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    ClickableImage *Image1 = nullptr;
    QTreeWidget *LV1 = nullptr;

private:
    QWidget *buildBanner();
    QWidget *buildLoginBox();
    QWidget *buildNoticeBox();

    std::function<void()> m_loginAction;
};

}  // namespace norva
