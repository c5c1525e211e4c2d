# Run as a script (cmake -P) by the build: fetches the pinned Ruffle package with npm
# into DOWNLOAD_DIR (once: npm's own cache serves later builds), checks the
# tarball's SHA-512, and copies the player's files into STAGE (a folder of its own).
# Arguments: -DNPM=... -DPACKAGE=name@version -DSHA512=... -DDOWNLOAD_DIR=... -DSTAGE=...
cmake_minimum_required(VERSION 3.20)
file(MAKE_DIRECTORY ${DOWNLOAD_DIR})
file(GLOB _tarballs ${DOWNLOAD_DIR}/*.tgz)
if(NOT _tarballs)
  execute_process(COMMAND ${NPM} pack --silent ${PACKAGE}
                  WORKING_DIRECTORY ${DOWNLOAD_DIR} RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "npm could not fetch ${PACKAGE}: ${_err}")
  endif()
  file(GLOB _tarballs ${DOWNLOAD_DIR}/*.tgz)
endif()
list(GET _tarballs 0 _tarball)
file(SHA512 ${_tarball} _sum)
if(NOT _sum STREQUAL SHA512)
  file(REMOVE ${_tarball})
  message(FATAL_ERROR "${_tarball} is not the pinned ${PACKAGE} (SHA-512 ${_sum})")
endif()
file(REMOVE_RECURSE ${DOWNLOAD_DIR}/package)
file(ARCHIVE_EXTRACT INPUT ${_tarball} DESTINATION ${DOWNLOAD_DIR})
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
file(GLOB _files ${DOWNLOAD_DIR}/package/*.js ${DOWNLOAD_DIR}/package/*.wasm ${DOWNLOAD_DIR}/package/LICENSE*
     ${DOWNLOAD_DIR}/package/package.json)
file(COPY ${_files} DESTINATION ${STAGE})
