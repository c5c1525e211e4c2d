# The Debian package of the suite (cpack -G DEB from the build folder): the staged
# program folders of the applications and tools below /opt/ledsuite, their menu
# entries and icons, and the udev rule of the sending card, which the maintainer
# scripts make udev read (postinst) and forget (postrm).
#
# The program folders are installed as the build staged them, so everything the
# staging steps put there (plug-ins, module files, data) is in the package. The
# setup programs' own folder (stage/setup) is not: the package manager installs and
# removes the suite itself.

set(LEDSUITE_PACKAGE_PREFIX opt/ledsuite)
set(_packaging ${CMAKE_SOURCE_DIR}/data/packaging)

install(DIRECTORY ${STAGE_DIR}/ DESTINATION ${LEDSUITE_PACKAGE_PREFIX}
        USE_SOURCE_PERMISSIONS
        REGEX "/stage/setup(/|$)" EXCLUDE
        REGEX "/temp(/|$)" EXCLUDE
        REGEX "/TempResource(/|$)" EXCLUDE)
file(GLOB _desktop_entries ${_packaging}/desktop/*.desktop)
install(FILES ${_desktop_entries} DESTINATION usr/share/applications)
file(GLOB _icons ${_packaging}/icons/*.svg)
install(FILES ${_icons} DESTINATION usr/share/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/data/udev/99-ledcard.rules DESTINATION lib/udev/rules.d)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /)
set(CPACK_PACKAGE_NAME ledsuite)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "LED suite maintainers <ledsuite@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "LED large-screen display suite: player, controller manager and design tool")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libreoffice-core, libreoffice-writer, libreoffice-calc, libreoffice-impress, fonts-wqy-microhei, qt6-translations-l10n, gstreamer1.0-plugins-good, gstreamer1.0-libav")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${_packaging}/debian/postinst;${_packaging}/debian/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
# Fast to build and to unpack; the program folders hold debug information.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)
