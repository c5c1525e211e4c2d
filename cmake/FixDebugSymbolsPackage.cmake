# CPack runs this after it has made the packages. The debug symbols package that
# CPack 3.25 makes lists its files in DEBIAN/md5sums by their absolute paths in
# CPack's staging folder, so dpkg could never check them; and it carries no
# documentation folder. Here it is laid out again with the paths below its root and,
# as Debian's own -dbgsym packages have, its documentation folder a link to that of
# the package it belongs to (which it depends on in its exact version).
foreach(_package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT _package MATCHES "-dbgsym_[^/]*\\.ddeb$")
    continue()
  endif()
  set(_work ${_package}.layout)
  file(REMOVE_RECURSE ${_work})
  execute_process(COMMAND dpkg-deb --raw-extract ${_package} ${_work} RESULT_VARIABLE _failed)
  if(_failed)
    message(FATAL_ERROR "cannot unpack ${_package}")
  endif()
  file(READ ${_work}/DEBIAN/md5sums _sums)
  string(REGEX REPLACE "  [^\n]*/usr/lib/debug/" "  usr/lib/debug/" _sums "${_sums}")
  file(WRITE ${_work}/DEBIAN/md5sums "${_sums}")
  file(MAKE_DIRECTORY ${_work}/usr/share/doc)
  file(CREATE_LINK ${CPACK_PACKAGE_NAME} ${_work}/usr/share/doc/${CPACK_PACKAGE_NAME}-dbgsym SYMBOLIC)
  # Packed again quickly: the debug information is large, and only a debugger needs it.
  execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip -z1 --build ${_work} ${_package}
                  OUTPUT_QUIET RESULT_VARIABLE _failed)
  file(REMOVE_RECURSE ${_work})
  if(_failed)
    message(FATAL_ERROR "cannot lay ${_package} out again")
  endif()
endforeach()
