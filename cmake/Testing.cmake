include(GoogleTest)

# add_unit_test(<name> SOURCES <files...> LIBS <targets...> [NO_MAIN])
# One GoogleTest executable; each test is registered with CTest on its own and runs
# under the offscreen Qt platform. NO_MAIN: the test brings its own main (for
# example one that creates a QApplication first).
function(add_unit_test name)
  cmake_parse_arguments(T "NO_MAIN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  if(NOT T_NO_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()
