#pragma once

class QWidget;

// The interface of the web engine module (src/webengine): one C function that makes a web engine view, a
// QWidget whose "url" and "title" properties and loadFinished(bool) signal are those of QWebEngineView. The
// program loads the module from its own folder (an installed program: from its library folder) by file name
// and never links the engine itself.
using WebEngineViewFactory = QWidget *(*)(QWidget *parent);
inline constexpr const char *kWebEngineViewFactoryName = "norvaCreateWebEngineView";
inline constexpr const char *kWebEngineModuleFileName = "libnorva_webengine.so";
