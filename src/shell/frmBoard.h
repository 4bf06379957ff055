#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;

namespace norva {

class ClickableImage;
class Prompt;
class UserSettings;
class WebView;

// The notice window: a small borderless window with the notice page, dragged by its title strip.
class frmBoard : public QDialog {
    Q_OBJECT
public:
    // The prompt tells the user when the "do not show again" choice cannot be kept.
    frmBoard(UserSettings &settings, Prompt &prompt, QWidget *parent = nullptr);

    // Puts the notice into the window; showing it (modeless from the list, modal as the popup) is the
    // caller's.
    void setNotice(const QString &subject, const QString &pageUrl, qint32 number);

    QLabel *LBL_Subject = nullptr;
    WebView *WebBrowser = nullptr;
    QCheckBox *Check1 = nullptr;
    ClickableImage *img2 = nullptr;
    QLabel *Image1 = nullptr;
    qint32 noticeNumber = 0;

private:
    QWidget *buildTitleStrip();
    QWidget *buildFooter();

    UserSettings &m_settings;
    Prompt &m_prompt;
};

}  // namespace norva
