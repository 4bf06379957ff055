# Common compile settings, the layered libraries and the helpers that subsystem folders use.

# What every target of ours is compiled with, the sanitized twins of the test build included.
add_library(norva_warnings INTERFACE)
target_compile_features(norva_warnings INTERFACE cxx_std_20)
target_compile_options(norva_warnings INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(norva_warnings INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
if(NORVA_WERROR)
  target_compile_options(norva_warnings INTERFACE -Werror)
endif()

# The hardening Debian builds its packages with: checked libc calls where the compiler knows the buffer
# sizes (optimised builds only), a stack protector, and relocations resolved and read-only from the start.
add_library(norva_flags INTERFACE)
target_link_libraries(norva_flags INTERFACE norva_warnings)
target_compile_options(norva_flags INTERFACE -fstack-protector-strong
                       $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>)
target_link_options(norva_flags INTERFACE -Wl,-z,relro -Wl,-z,now)

# Logic of every subsystem: no widgets, so tests of logic never need a window system.
add_library(norva_core STATIC)
target_include_directories(norva_core PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(norva_core PUBLIC norva_flags Qt6::Core Qt6::Network PkgConfig::MARIADB
                                        OpenSSL::Crypto Iconv::Iconv)
# The package's folders are known to the three files that use them only, so that the tools and suites built on
# norva_core can share its precompiled header (which requires the same definitions). Start-up recognises a
# service.ini that nobody has edited yet by its content.
file(SHA256 ${PROJECT_SOURCE_DIR}/config/service.ini NORVA_SHIPPED_SERVICE_INI_SHA256)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/config/service.ini)
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/config/ServiceSettings.cpp PROPERTIES COMPILE_DEFINITIONS
  "NORVA_SYSTEM_CONFIG_DIR=\"${NORVA_SYSTEM_CONFIG_DIR}\";NORVA_SHIPPED_SERVICE_INI_SHA256=\"${NORVA_SHIPPED_SERVICE_INI_SHA256}\";NORVA_LIBRARY_FROM_SYSTEM_CONFIG=\"${NORVA_LIBRARY_FROM_SYSTEM_CONFIG}\"")
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/platform/PlatformPaths.cpp PROPERTIES COMPILE_DEFINITIONS
  "NORVA_SYSTEM_CONFIG_FROM_BINDIR=\"${NORVA_SYSTEM_CONFIG_FROM_BINDIR}\"")
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/platform/ProgramModule.cpp PROPERTIES COMPILE_DEFINITIONS
  "NORVA_LIBRARY_FROM_BINDIR=\"${NORVA_LIBRARY_FROM_BINDIR}\"")

# Parsing Qt's headers is most of the time a translation unit takes; the libraries parse them once.
target_precompile_headers(norva_core PRIVATE
  <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QList> <QObject> <QString> <QStringList>
  <algorithm> <functional> <optional>)

# Windows and the Qt implementations of the seams. Neither the web engine nor Qt Charts is linked: WebView
# loads the norva_webengine module (src/webengine) when a page first shows, BarChartView the norva_charts
# module (src/charts) when a chart first does.
add_library(norva_gui STATIC)
target_link_libraries(norva_gui PUBLIC norva_core Qt6::Widgets)
target_precompile_headers(norva_gui PRIVATE
  <QApplication> <QComboBox> <QDate> <QDir> <QFileInfo> <QHBoxLayout> <QLabel> <QLineEdit> <QPushButton>
  <QString> <QTimer> <QTreeWidget> <QVBoxLayout> <QWidget> <functional> <optional>)

# The shipped settings file sits beside the program, as it will in a release.
set(NORVA_RUNTIME_DIR ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${NORVA_RUNTIME_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
configure_file(${PROJECT_SOURCE_DIR}/config/service.ini ${NORVA_RUNTIME_DIR}/service.ini COPYONLY)
