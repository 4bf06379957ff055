# `cmake --build build --target package` makes a Debian package: the program and norvacms on the path, the
# web engine module the program loads, the KFTC test centre (library and tool), service.ini as a configuration file under /etc that upgrades keep,
# and a desktop entry with its icon.

include(GNUInstallDirs)

install(TARGETS norvafilemanager norvacms kftc-centre RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS kftctestcentre norva_webengine LIBRARY DESTINATION ${NORVA_INSTALLED_LIBRARY_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/config/service.ini DESTINATION ${NORVA_SYSTEM_CONFIG_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/norvafilemanager.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/norvafilemanager.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The scheduled receive as a systemd user timer; nothing enables it: each user turns it on for themselves.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/systemd/norvacms-receive.service
              ${PROJECT_SOURCE_DIR}/packaging/systemd/norvacms-receive.timer
        DESTINATION lib/systemd/user)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME norvafilemanager)
set(CPACK_PACKAGE_VENDOR "NorvaFileManager")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "CMS automatic-debit file manager (KFTC EB11-EB22 files)")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "NorvaFileManager maintainers")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Files under /etc are the administrator's: dpkg keeps an edited service.ini across upgrades.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/conffiles)
include(CPack)
