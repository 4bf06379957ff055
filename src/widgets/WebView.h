#pragma once

#include <QUrl>
#include <QWidget>

namespace norva {

// A web page in a window. The web engine lives in a module of its own beside the program and is loaded
// the first time a page is shown, so start-up and windows that never show a page do without it (with a
// display it brings its whole GL stack).
class WebView : public QWidget {
    Q_OBJECT
public:
    explicit WebView(QWidget *parent = nullptr);

    // The page to show; loaded now when the view is visible, else when it first shows.
    void setUrl(const QUrl &url);
    QUrl url() const { return m_url; }
    // The engine's view (its properties: url, title), null until a page was shown or when the module is
    // missing.
    QWidget *engineView() const { return m_engineView; }


signals:
    void loadFinished(bool ok);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showPage();

    QUrl m_url;
    QWidget *m_engineView = nullptr;
};

}  // namespace norva
