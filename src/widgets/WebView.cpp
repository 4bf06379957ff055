#include "widgets/WebView.h"

#include "platform/ProgramModule.h"
#include "widgets/WebEngineModule.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLibrary>
#include <QOpenGLContext>
#include <QVBoxLayout>

// Qt's own record of the context every GL context shares with (exported by Qt GUI, declared privately).
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
QT_END_NAMESPACE

namespace norva {
namespace {

// The web engine renders through a context shared with every window, which it looks for as it loads.
// Made here, just before, instead of by the application at start-up (Qt::AA_ShareOpenGLContexts): on a
// display that brings in the whole GL stack, which nothing needs until a page shows.
void shareGlContexts()
{
    if (qt_gl_global_share_context())
        return;
    auto *context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// The module's factory, resolved once; null when the module cannot be loaded.
WebEngineViewFactory engineFactory()
{
    static const WebEngineViewFactory factory = [] {
        shareGlContexts();
        QLibrary module(programModulePath(QLatin1String(kWebEngineModuleFileName)));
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
