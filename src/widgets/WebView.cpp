#include "widgets/WebView.h"

#include "widgets/WebEngineModule.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLibrary>
#include <QVBoxLayout>

namespace norva {
namespace {

// The module's factory, resolved once; null when the module cannot be loaded.
WebEngineViewFactory engineFactory()
{
    static const WebEngineViewFactory factory = [] {
        QLibrary module(QCoreApplication::applicationDirPath() + u'/' + QLatin1String(kWebEngineModuleFileName));
        const auto resolved = reinterpret_cast<WebEngineViewFactory>(module.resolve(kWebEngineViewFactoryName));
        if (!resolved)
            qWarning("web view module: %s", qUtf8Printable(module.errorString()));
        return resolved;  // the library stays loaded: QLibrary does not unload on destruction
    }();
    return factory;
}

}  // namespace

WebView::WebView(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void WebView::prepareApplication()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void WebView::setUrl(const QUrl &url)
{
    m_url = url;
    if (isVisible())
        showPage();
}

void WebView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    showPage();
}

void WebView::showPage()
{
    if (!m_engineView) {
        if (const WebEngineViewFactory factory = engineFactory()) {
            m_engineView = factory(this);
            connect(m_engineView, SIGNAL(loadFinished(bool)), this, SIGNAL(loadFinished(bool)));
        } else {
            auto *missing = new QLabel(QStringLiteral("페이지를 표시할 수 없습니다."), this);
            missing->setAlignment(Qt::AlignCenter);
            layout()->addWidget(missing);
            return;
        }
        layout()->addWidget(m_engineView);
    }
    if (!m_url.isEmpty() && m_engineView->property("url").toUrl() != m_url)
        m_engineView->setProperty("url", m_url);
}

}  // namespace norva
