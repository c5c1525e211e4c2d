# The Debian package of the suite (cpack -G DEB from the build folder): the staged
# program folders of the applications and tools below /usr/lib/ledsuite, their menu
# entries and icons, the udev rule of the sending card, which the maintainer scripts
# make udev read (postinst) and forget (postrm), and the package's copyright file and
# changelog. The programs and plug-ins are stripped; their debug information goes to
# the package ledsuite-dbgsym beside it.
#
# The program folders are installed as the build staged them, so everything the
# staging steps put there (plug-ins, module files, data) is in the package; they are
# read-only for their users, who keep what the programs write in their own folders
# (src/platform/UserFiles.h). The setup programs' own folder (stage/setup) is not in
# it: the package manager installs and removes the suite itself.

set(LEDSUITE_PACKAGE_PREFIX usr/lib/ledsuite)
set(LEDSUITE_PACKAGE_ROOT /${LEDSUITE_PACKAGE_PREFIX})
set(LEDSUITE_PACKAGE_DOC usr/share/doc/ledsuite)
set(LEDSUITE_UDEV_RULE 70-ledcard.rules)
set(_packaging ${CMAKE_SOURCE_DIR}/data/packaging)
set(_generated ${CMAKE_BINARY_DIR}/packaging)

set(_run_left)
foreach(_folder IN LISTS LEDSUITE_RUN_LEFT_FOLDERS)
  list(APPEND _run_left REGEX "/${_folder}(/|$)" EXCLUDE)
endforeach()
install(DIRECTORY ${STAGE_DIR}/ DESTINATION ${LEDSUITE_PACKAGE_PREFIX}
        USE_SOURCE_PERMISSIONS
        DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
        REGEX "/stage/setup(/|$)" EXCLUDE
        ${_run_left})

# The menu entries start the programs where the package puts them.
foreach(_app player controller design)
  configure_file(${_packaging}/desktop/ledsuite-${_app}.desktop.in ${_generated}/ledsuite-${_app}.desktop @ONLY)
  install(FILES ${_generated}/ledsuite-${_app}.desktop DESTINATION usr/share/applications)
endforeach()
# The programs' icons at every size, the same pictures the programs show as their
# window icons (src/common/identity).
install(DIRECTORY ${_packaging}/icons/hicolor DESTINATION usr/share/icons
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(FILES ${CMAKE_SOURCE_DIR}/data/udev/${LEDSUITE_UDEV_RULE} DESTINATION lib/udev/rules.d)

# The copyright file, and the changelog compressed as Debian keeps it (no name or
# time stamp in the gzip header, so that the same changelog gives the same bytes).
install(FILES ${_packaging}/debian/copyright DESTINATION ${LEDSUITE_PACKAGE_DOC})
configure_file(${_packaging}/debian/changelog.in ${_generated}/changelog @ONLY)
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(OUTPUT ${_generated}/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9nkf ${_generated}/changelog
  DEPENDS ${_generated}/changelog
  COMMENT "Compressing the package's changelog"
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${_generated}/changelog.gz)
install(FILES ${_generated}/changelog.gz DESTINATION ${LEDSUITE_PACKAGE_DOC})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /)
set(CPACK_PACKAGE_NAME ledsuite)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "LED suite maintainers <maintainers@ledsuite.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "LED large-screen display suite: player, controller manager and design tool")
# The control file's description: the summary, then this text.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The suite for LED large-screen displays. The player composes solutions of
screens, programmes and items (text, scrolling lines, pictures, video, Flash,
office documents, clocks, countdowns, live video) and plays them for days on
the screen windows that the LED sending cards take up. The controller manager
detects, configures and watches the sending and receiving cards over USB:
brightness, gamma and colour correction, flash storage, power switching and
the environment sensors. The design tool designs LED modules, boxes, hub
boards, large and physical screens and writes the driver files the cards are
loaded with. A correction data tool, a test-pattern tool, an error-code lookup
and a USB set-up program come with them.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libreoffice-core, libreoffice-writer, libreoffice-calc, libreoffice-impress, fonts-wqy-microhei, qt6-translations-l10n, gstreamer1.0-plugins-good, gstreamer1.0-libav")
# postrm knows the rule by its SHA-256: purging removes the set-up program's copy in
# /etc only while it is unchanged.
file(SHA256 ${CMAKE_SOURCE_DIR}/data/udev/${LEDSUITE_UDEV_RULE} LEDSUITE_UDEV_RULE_SHA256)
configure_file(${_packaging}/debian/postrm.in ${_generated}/postrm @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE
               OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${_packaging}/debian/postinst;${_generated}/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
# The programs and plug-ins stripped, their debug information in ledsuite-dbgsym.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
# After the packages are made: the debug symbols package's file list mended, then
# each package's size beside its installed size, and the installer's payload's
# beside them when it has been packed (target setup_payload).
set(CPACK_LEDSUITE_PAYLOAD ${STAGE_DIR}/setup/payload.zip)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/FixDebugSymbolsPackage.cmake
                             ${CMAKE_SOURCE_DIR}/cmake/PackageSizes.cmake)
include(CPack)
