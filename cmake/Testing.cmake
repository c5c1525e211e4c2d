include(GoogleTest)

# The time CTest gives each test, in seconds (the staged tests' robot ends a play
# before it, so that its failure says which step it waited for).
set(LEDSUITE_TEST_TIMEOUT 120)

# add_unit_test(<name> SOURCES <files...> LIBS <targets...> [NO_MAIN] [SERIAL] [DISPLAY])
# One GoogleTest executable; each test is registered with CTest on its own and runs
# under the offscreen Qt platform. NO_MAIN: the test brings its own main (for
# example one that creates a QApplication first). SERIAL: its tests run while no
# other test runs (whole programs started as processes, whose pictures depend on
# the machine not being swamped by a parallel run). DISPLAY: the program needs an X
# server: it is discovered and run with an X display (scripts/with_display.sh: the
# caller's, else a private Xvfb), and its main chooses the xcb platform there.
function(add_unit_test name)
  cmake_parse_arguments(T "NO_MAIN;SERIAL;DISPLAY" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  if(NOT T_NO_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  # Discovery runs the test program at build time; it and every test run get a
  # throwaway home folder with its XDG folders and a private runtime folder when the
  # caller has none (scripts/private_session.sh). DISPLAY: the program needs an X
  # server; its discovery and runs get a private Xvfb (scripts/with_display.sh). The
  # emulator is read when the tests are discovered, so it is set here, before.
  if(T_DISPLAY)
    set_target_properties(${name} PROPERTIES
      CROSSCOMPILING_EMULATOR "${CMAKE_SOURCE_DIR}/scripts/with_display.sh;${LEDSUITE_PRIVATE_RUNTIME}")
  else()
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${LEDSUITE_PRIVATE_RUNTIME}")
  endif()
  set(serial FALSE)
  if(T_SERIAL)
    set(serial TRUE)
  endif()
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${LEDSUITE_TEST_TIMEOUT} RUN_SERIAL ${serial})
endfunction()
