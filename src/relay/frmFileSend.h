#pragma once

#include "relay/RelayRow.h"
#include "relay/RelayWatch.h"
#include "widgets/BusyState.h"
#include "widgets/DialogGuards.h"

#include <QDialog>
#include <QList>
#include <QPixmap>

#include <array>
#include <optional>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace norva {

class ClickableImage;
class Database;
class Prompt;
struct SessionState;

// The relay transmission window: the files that can still go today (checked), those that cannot, the
// send button, and the waiting panel that follows the relay's verdict on the last file sent. While it sends
// and while it waits the working panel is inert and every way of closing says why the window stays; once the
// minute the waiting panel promises is over, closing leaves the run with the relay and says so.
class frmFileSend : public QDialog, public BusyWindow {
    Q_OBJECT
public:
    frmFileSend(Database &db, Prompt &prompt, SessionState &session, const QString &relayConstant,
                QWidget *parent = nullptr, RelayWaitPace pace = {});

    // The load step; false when the window must not open (an organisation code the relay does not serve).
    bool Form_Load();
    void RefreshRelayLists();

    void scrBTN_Click(int index);
    void img2_Click();
    void Command1_Click();
    void Timer1_Timer();
    bool isBusy() const override;
    bool closeWhileBusy(Prompt &prompt) override;
    // Esc, img2 and Alt+F4 all end here (QDialog::closeEvent rejects).
    void reject() override;

    QLabel *Image1 = nullptr;
    ClickableImage *img2 = nullptr;
    QWidget *Picture1 = nullptr;
    QTreeWidget *LV1 = nullptr;
    QTreeWidget *LV2 = nullptr;
    std::array<QPushButton *, 1> scrBTN{};
    QPushButton *Command1 = nullptr;
    QWidget *Picture2 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Picture3 = nullptr;
    QProgressBar *PB2 = nullptr;
    QTimer *Timer1 = nullptr;
    QList<QPixmap> ImgList_loading;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildTitle();
    QWidget *buildWorkingPanel();
    QWidget *buildWaitingPanel();
    void fillList(QTreeWidget *list, const std::vector<RelayRow> &rows);
    std::vector<RelayRow> listedRows(const QTreeWidget *list) const;
    void showWaiting(bool waiting);

    Database &m_db;
    Prompt &m_prompt;
    SessionState &m_session;
    QString m_relayConstant;
    RelayWatch m_watch;
    BusyState m_work;
    std::optional<BusyState::Operation> m_waiting;  // from the send (or Command1) to the verdict
};

// Opens the relay window modally for the logged-in organisation; does nothing more than its message when
// the organisation is not served by the relay.
void openRelayWindow(QWidget *parent, Database &db, Prompt &prompt, SessionState &session,
                     const QString &relayConstant);

}  // namespace norva
