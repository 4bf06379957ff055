#pragma once

#include "cmsfiles/CmsFileChecks.h"
#include "cmsfiles/CmsFolders.h"
#include "cmsfiles/TransmissionFileLists.h"
#include "cmsfiles/WorkingFileArchive.h"
#include "kftc/KftcModule.h"
#include "kftc/AdditionalService.h"
#include "kftc/Inquiries.h"
#include "kftc/KftcWindowState.h"
#include "kftc/ReceiveOperations.h"
#include "kftc/SendOperations.h"
#include "platform/HookedPrompt.h"
#include "widgets/BusyState.h"
#include "widgets/DialogGuards.h"

#include <QDialog>
#include <QMap>

#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace norva {

class ClickableImage;
class Clock;
class Eb11Workbook;
class Launcher;
class WebView;

struct KftcWindowSeams {
    SessionState &session;
    Database &db;
    Prompt &prompt;
    AppControl &appControl;
    const Clock &clock;
    Launcher &launcher;
    QString driveRoot;   // stands in for "C:\", ends in "/"
    QString modulePath;  // the KFTC module library
    QString pricePageUrl = {};  // the additional service's price page, shown in WB1
};

// The KFTC transmission window: sends files to KFTC, receives files from it and runs its inquiries
// through the KFTC module. Menu buttons switch between four frames; every operation runs from the action
// button array scrBTN. While one runs the window is busy: the menu and the frames are inert, it cannot be
// closed in any way, and the busy panel shows the step under way (never behind a message).
class frmFileSend_kftc : public QDialog, public BusyWindow, private BusyPanel {
    Q_OBJECT
public:
    explicit frmFileSend_kftc(KftcWindowSeams seams, QWidget *parent = nullptr);
    ~frmFileSend_kftc() override;

    static QString baseCaption() { return QStringLiteral("금결원 파일 송수신"); }

    // Refuses a wrong institution code or a module that cannot be loaded (false: the window must close).
    bool Form_Load();
    // Sets up the module, then shows the receive view.
    void Form_Activate();

    void scrBTN_menu_Click(int index);
    void scrBTN_Click(int index);
    void CmB_Send_Click();
    void Cmb_Search_Click();
    void Cmb_Servicebank_Click();
    void Cmb_ServiceReq_Click();
    void Command2_Click();
    void img2_Click();
    bool isBusy() const override;

    std::array<QPushButton *, 5> scrBTN_menu{};
    QMap<int, QPushButton *> scrBTN;
    QFrame *Frame_Send = nullptr;
    QFrame *Frame_Recv = nullptr;
    QFrame *Frame_Serv = nullptr;
    QFrame *Frame_Info = nullptr;
    QTreeWidget *LV1 = nullptr;
    QTextEdit *Text1 = nullptr;
    QTreeWidget *LV2 = nullptr;
    QTreeWidget *LV3 = nullptr;
    QTreeWidget *LV4 = nullptr;
    QTreeWidget *LV5 = nullptr;
    QTreeWidget *LV_Search = nullptr;
    std::array<QDateEdit *, 2> DT1{};
    std::array<QDateEdit *, 2> DT2{};
    QComboBox *CmB_Send = nullptr;
    QCheckBox *Check1 = nullptr;
    QComboBox *Cmb_Search = nullptr;
    QLineEdit *Txt_search = nullptr;
    QComboBox *Cmb_CmsStatus = nullptr;
    QLabel *LBL_SearchCnt = nullptr;
    QComboBox *Cmb_ServiceReq = nullptr;
    QComboBox *Cmb_Servicebank = nullptr;
    QLineEdit *Txt_BankCode = nullptr;
    QLineEdit *Txt_Account = nullptr;
    QLineEdit *Txt_PayerNo = nullptr;
    QLineEdit *Txt_SocialNo = nullptr;
    QLineEdit *Txt_UsrName = nullptr;
    QLineEdit *Txt_CmsStatus = nullptr;
    QLineEdit *Txt_Remove = nullptr;
    QFrame *Pic_Srvpaypopup = nullptr;
    ClickableImage *img2 = nullptr;
    QLabel *LBL_SendCnt = nullptr;
    QLabel *LBL_SendCplCnt = nullptr;
    QLabel *LBL_RecvCnt = nullptr;
    QLabel *LBL_RecvCplCnt = nullptr;
    QFrame *Picture2 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Picture3 = nullptr;
    QTimer *Timer1 = nullptr;
    QPushButton *Command2 = nullptr;
    WebView *WB1 = nullptr;

    // Esc, the close box and Alt+F4 all end here (QDialog::closeEvent rejects).
    void reject() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void setBusyText(const QString &text) override;
    void buildControls();
    QWidget *buildMenu();
    QFrame *buildSendFrame();
    QFrame *buildReceiveFrame();
    QFrame *buildServiceFrame();
    QFrame *buildInfoFrame();
    QFrame *buildBusyPanel();
    QFrame *buildPricePopup();
    QPushButton *addActionButton(int index, const QString &caption);
    void connectEvents();
    // The start and the end of the outermost operation (the end is the system's action 12).
    void workChanged(bool busy);
    void hideBusyPanel();
    void Timer1_Timer();
    void refreshSendView();
    void refreshReceiveView();
    void sendSelectedFile();
    void cancelSelectedFile();
    void LV1_ItemClick(QTreeWidgetItem *item);
    void LV4_ItemClick(QTreeWidgetItem *item);
    void LV_Search_ItemClick(QTreeWidgetItem *item);
    void memberNoLongerApplies();
    // Receive side and inquiries (frmFileSend_kftc_receive.cpp).
    ReceiveFilter receiveFilter() const;
    void fillReceivable();
    void receiveTickedFiles();
    void reverseReceiveSelected();
    void depositNoticeOfSelected();
    void refreshNotices();
    void monthLimit();
    // Member search and the additional service (frmFileSend_kftc_service.cpp).
    void searchMembers();
    void requestAdditionalService();
    void showMember(const MemberFields &member);
    void showPricePopup();
    // The price popup covers the middle of the window, wherever the window is.
    void placePricePopup();

    KftcWindowSeams m;
    // What the window's operations show the user: the busy panel goes before each message.
    HookedPrompt m_prompt;
    BusyState m_work;
    QWidget *m_menu = nullptr;  // holds scrBTN_menu
    CmsFolders m_folders;
    WorkingFileArchive m_archive;
    CmsFileChecks m_checks;
    TransmissionFileLists m_lists;
    std::unique_ptr<KftcModule> m_module;
    std::unique_ptr<KftcWindowState> m_state;
    std::unique_ptr<SendOperations> m_send;
    std::unique_ptr<Eb11Workbook> m_workbook;
    std::unique_ptr<ReceiveOperations> m_receive;
    std::unique_ptr<Inquiries> m_inquiries;
    std::unique_ptr<AdditionalService> m_service;
    int m_animationStep = 0;
};

// Opens the transmission window modally, unless its load step refuses it.
void openKftcWindow(const KftcWindowSeams &seams, QWidget *parent);

}  // namespace norva
