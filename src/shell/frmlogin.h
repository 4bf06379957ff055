#pragma once

#include "shell/LoginAction.h"
#include "shell/NoticeList.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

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
    // What a click on Image1 (and Enter in a filled password box) does.
    void setLoginAction(std::function<void()> action) { m_loginAction = std::move(action); }
    void runLoginAction();
    // Runs when the window closes, after a login or without one.
    void setCloseHandler(std::function<void()> handler) { m_closeHandler = std::move(handler); }
    // A click on a notice of LV1 that has a number, or Enter or Space on it: its subject and number.
    void setNoticeOpener(std::function<void(const QString &subject, const QString &number)> opener)
    {
        m_noticeOpener = std::move(opener);
    }

    // The first row of LV1: the newest notice.
    std::optional<NoticeRow> newestNotice() const;
    void focusBox(LoginOutcome::Focus focus);

    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    ClickableImage *Image1 = nullptr;
    QTreeWidget *LV1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void openNotice(const QTreeWidgetItem *item);
    QWidget *buildBanner();
    QWidget *buildLoginBox();
    QWidget *buildNoticeBox();

    std::function<void()> m_loginAction;
    std::function<void()> m_closeHandler;
    std::function<void(const QString &, const QString &)> m_noticeOpener;
};

}  // namespace norva
