# CPack runs this after it has made the packages: each package's size beside the
# size it takes installed (the Installed-Size of its control file), so that a
# package that grows shows in the packaging step's output, and the installer's
# payload's size beside them when it has been packed.
foreach(_package IN LISTS CPACK_PACKAGE_FILES)
  file(SIZE ${_package} _bytes)
  execute_process(COMMAND dpkg-deb --field ${_package} Installed-Size
                  OUTPUT_VARIABLE _installed OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _failed)
  get_filename_component(_name ${_package} NAME)
  math(EXPR _tenths "${_bytes} * 10 / 1048576")
  math(EXPR _whole "${_tenths} / 10")
  math(EXPR _fraction "${_tenths} % 10")
  if(_failed OR NOT _installed MATCHES "^[0-9]+$")
    message(STATUS "${_name}: ${_whole}.${_fraction} MB (installed size unknown)")
  else()
    math(EXPR _installedTenths "${_installed} * 10 / 1024")
    math(EXPR _installedWhole "${_installedTenths} / 10")
    math(EXPR _installedFraction "${_installedTenths} % 10")
    math(EXPR _ratio "${_installed} * 1024 * 10 / ${_bytes}")
    math(EXPR _ratioWhole "${_ratio} / 10")
    math(EXPR _ratioFraction "${_ratio} % 10")
    message(STATUS "${_name}: ${_whole}.${_fraction} MB to download, "
                   "${_installedWhole}.${_installedFraction} MB installed (${_ratioWhole}.${_ratioFraction} x)")
  endif()
endforeach()
if(CPACK_LEDSUITE_PAYLOAD AND EXISTS ${CPACK_LEDSUITE_PAYLOAD})
  file(SIZE ${CPACK_LEDSUITE_PAYLOAD} _bytes)
  math(EXPR _tenths "${_bytes} * 10 / 1048576")
  math(EXPR _whole "${_tenths} / 10")
  math(EXPR _fraction "${_tenths} % 10")
  message(STATUS "the installer's payload.zip beside them: ${_whole}.${_fraction} MB "
                 "(its installed size: cmake --build . --target setup_payload prints it)")
endif()
