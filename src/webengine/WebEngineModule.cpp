/*
 * Exported C entry point making a web view under the given parent.
 */
#include "widgets/WebEngineModule.h"

#include <QWebEngineView>

extern "C" Q_DECL_EXPORT QWidget *norvaCreateWebEngineView(QWidget *parent)
{
    return new QWebEngineView(parent);
}
