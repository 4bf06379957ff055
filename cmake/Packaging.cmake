# `cmake --build build --target package` makes two Debian packages:
#  - norvafilemanager: the program and norvacms on the path, the modules the program loads (web engine, FTP, charts),
#    service.ini as a configuration file under /etc that upgrades keep, a desktop entry with its icon,
#    norvacms's scheduled receive as a systemd user timer (not enabled), manual pages, copyright and changelog;
#  - norvafilemanager-testcentre: the KFTC test centre (library and tool) with its settings under /etc and,
#    beside the library, a service.ini.d file that points the KFTC window at it (no configuration file: it
#    goes when the package is removed, with the library it names).
# Binaries are stripped; the hardening flags come from norva_flags.

include(GNUInstallDirs)

# Packaging takes what the build made and never builds: the test suite makes the packages after the build,
# and a package step that first built every target (the test suites among them) would cost for nothing.
# `install` and `package` both skip their dependency on `all`.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
set(CMAKE_SKIP_PACKAGE_ALL_DEPENDENCY TRUE)

set(NORVA_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(NORVA_PACKAGING_BUILD_DIR ${PROJECT_BINARY_DIR}/packaging)
set(NORVA_MAIN_PACKAGE norvafilemanager)
set(NORVA_TESTCENTRE_PACKAGE norvafilemanager-testcentre)
set(NORVA_PACKAGE_MAINTAINER "NorvaFileManager maintainers <maintainers@norvafilemanager.invalid>"
    CACHE STRING "Maintainer field of the Debian packages (name <address>)")

# Manual pages and the changelog are installed compressed, without a time stamp in the archive.
set(compressed)
foreach(source man/norvafilemanager.1 man/norvacms.1 man/kftc-centre.1 changelog)
  get_filename_component(name ${source} NAME)
  set(output ${NORVA_PACKAGING_BUILD_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${NORVA_PACKAGING_BUILD_DIR}
    COMMAND gzip -9nc ${NORVA_PACKAGING_DIR}/${source} > ${output}
    DEPENDS ${NORVA_PACKAGING_DIR}/${source} VERBATIM)
  list(APPEND compressed ${output})
endforeach()
add_custom_target(norva_package_docs ALL DEPENDS ${compressed})
configure_file(${NORVA_PACKAGING_DIR}/testcentre/testcentre.ini ${NORVA_PACKAGING_BUILD_DIR}/testcentre.ini @ONLY)

# One conffiles list per package: dpkg keeps an administrator's edits of these across upgrades.
file(WRITE ${NORVA_PACKAGING_BUILD_DIR}/main/conffiles "${NORVA_SYSTEM_CONFIG_DIR}/service.ini\n")
file(WRITE ${NORVA_PACKAGING_BUILD_DIR}/testcentre/conffiles "${NORVA_SYSTEM_CONFIG_DIR}/kftc-test-centre.ini\n")

set(man1 ${CMAKE_INSTALL_DATADIR}/man/man1)
install(TARGETS norvafilemanager norvacms RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT main)
install(TARGETS norva_webengine norva_ftp norva_charts LIBRARY DESTINATION ${NORVA_INSTALLED_LIBRARY_DIR} COMPONENT main)
install(FILES ${PROJECT_SOURCE_DIR}/config/service.ini DESTINATION ${NORVA_SYSTEM_CONFIG_DIR} COMPONENT main)
install(FILES ${NORVA_PACKAGING_DIR}/norvafilemanager.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT main)
install(FILES ${NORVA_PACKAGING_DIR}/norvafilemanager.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT main)
install(FILES ${NORVA_PACKAGING_BUILD_DIR}/norvafilemanager.1.gz ${NORVA_PACKAGING_BUILD_DIR}/norvacms.1.gz
        DESTINATION ${man1} COMPONENT main)
# The scheduled receive as a systemd user timer; nothing enables it: each user turns it on for themselves.
install(FILES ${NORVA_PACKAGING_DIR}/systemd/norvacms-receive.service ${NORVA_PACKAGING_DIR}/systemd/norvacms-receive.timer
        DESTINATION lib/systemd/user COMPONENT main)

install(TARGETS kftc-centre RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT testcentre)
install(TARGETS kftctestcentre LIBRARY DESTINATION ${NORVA_INSTALLED_LIBRARY_DIR} COMPONENT testcentre)
install(FILES ${NORVA_PACKAGING_DIR}/testcentre/kftc-test-centre.ini DESTINATION ${NORVA_SYSTEM_CONFIG_DIR}
        COMPONENT testcentre)
install(FILES ${NORVA_PACKAGING_BUILD_DIR}/testcentre.ini DESTINATION ${NORVA_INSTALLED_LIBRARY_DIR}/service.ini.d
        COMPONENT testcentre)
install(FILES ${NORVA_PACKAGING_BUILD_DIR}/kftc-centre.1.gz DESTINATION ${man1} COMPONENT testcentre)

foreach(component main testcentre)
  string(TOUPPER ${component} upper)
  install(FILES ${NORVA_PACKAGING_DIR}/copyright ${NORVA_PACKAGING_BUILD_DIR}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${NORVA_${upper}_PACKAGE} COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL main testcentre)
set(CPACK_PACKAGE_NAME ${NORVA_MAIN_PACKAGE})
set(CPACK_PACKAGE_VENDOR "NorvaFileManager")
set(CPACK_PACKAGING_INSTALL_PREFIX ${NORVA_PACKAGE_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${NORVA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# gzip rather than xz: the package is made inside the test suite, where xz would take most of its time.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)

set(CPACK_DEBIAN_MAIN_PACKAGE_NAME ${NORVA_MAIN_PACKAGE})
set(CPACK_DEBIAN_MAIN_PACKAGE_SECTION misc)
# Every window is in Korean: without a Korean font a clean system shows boxes.
set(CPACK_DEBIAN_MAIN_PACKAGE_DEPENDS "fonts-nanum")
set(CPACK_DEBIAN_MAIN_PACKAGE_CONTROL_EXTRA ${NORVA_PACKAGING_BUILD_DIR}/main/conffiles)
set(CPACK_COMPONENT_MAIN_DESCRIPTION
"CMS automatic-debit file manager (KFTC EB11-EB22 files)
NorvaFileManager is the desktop client of a CMS automatic-debit service for
Korean organisations. It logs in against the service company's central
database, keeps the CMS record files (EB11 to EB22) in working folders,
checks them, transmits them to KFTC through the KFTC communication module
or through the service company's relay database, archives finished files
and exports registration results to Excel. The windows are in Korean.
norvacms inspects, validates and converts CMS files on the command line.")

set(CPACK_DEBIAN_TESTCENTRE_PACKAGE_NAME ${NORVA_TESTCENTRE_PACKAGE})
set(CPACK_DEBIAN_TESTCENTRE_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_TESTCENTRE_PACKAGE_DEPENDS "${NORVA_MAIN_PACKAGE} (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_TESTCENTRE_PACKAGE_CONTROL_EXTRA ${NORVA_PACKAGING_BUILD_DIR}/testcentre/conffiles)
set(CPACK_COMPONENT_TESTCENTRE_DESCRIPTION
"KFTC test centre for training with NorvaFileManager
A stand-in for KFTC and its CMS communication module: the transmission
window of NorvaFileManager sends and receives files from a folder on this
machine, and nothing is sent to KFTC. Installing this package points the
KFTC window at the test centre; each user gets a centre folder of their
own. kftc-centre prepares what the centre holds and how it answers.")
include(CPack)
