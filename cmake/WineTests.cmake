# The Windows build's tests, run under Wine by ctest.
#
# Every test of a Windows program needs the fixture "wine": the test
# wine_start prepares the session in <build>/wine (see scripts/wine) and
# starts its wineserver and Xvfb, wine_stop ends them after the last test.
# Test commands that name a target of this build run through scripts/wine
# (CMAKE_CROSSCOMPILING_EMULATOR), so add_test(NAME x COMMAND some_exe) just
# works; kaimoji_wine_test_properties() adds the fixture and a time limit.
# A second session, in <build>/wine-c with the locale C.UTF-8 (ANSI code
# page 1252), is the fixture "wine_c" for the tests of a system that is not
# Japanese; their targets name it as their own emulator.

set(KAIMOJI_WINE_SESSION ${CMAKE_BINARY_DIR}/wine)
set(kaimoji_wine ${PROJECT_SOURCE_DIR}/scripts/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR ${kaimoji_wine} run ${KAIMOJI_WINE_SESSION})
set(KAIMOJI_WINE_C_SESSION ${CMAKE_BINARY_DIR}/wine-c)

# GoogleTest built for Windows from Debian's sources.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

add_test(NAME wine_start COMMAND ${kaimoji_wine} start ${KAIMOJI_WINE_SESSION})
set_tests_properties(wine_start PROPERTIES FIXTURES_SETUP wine TIMEOUT 180)
add_test(NAME wine_stop COMMAND ${kaimoji_wine} stop ${KAIMOJI_WINE_SESSION})
set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 30)
add_test(NAME wine_c_start COMMAND ${kaimoji_wine} start ${KAIMOJI_WINE_C_SESSION} C.UTF-8)
set_tests_properties(wine_c_start PROPERTIES FIXTURES_SETUP wine_c TIMEOUT 180)
add_test(NAME wine_c_stop COMMAND ${kaimoji_wine} stop ${KAIMOJI_WINE_C_SESSION})
set_tests_properties(wine_c_stop PROPERTIES FIXTURES_CLEANUP wine_c TIMEOUT 30)

# kaimoji_wine_test_properties(TEST... [WINDOW] [TIMEOUT seconds])
# WINDOW: the test shows windows or uses the clipboard, which is one per
# display, so such tests run one at a time.
function(kaimoji_wine_test_properties)
  cmake_parse_arguments(ARG "WINDOW" "TIMEOUT" "" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  set_tests_properties(${ARG_UNPARSED_ARGUMENTS} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT ${ARG_TIMEOUT})
  if(ARG_WINDOW)
    set_tests_properties(${ARG_UNPARSED_ARGUMENTS} PROPERTIES RESOURCE_LOCK wine_display)
  endif()
endfunction()
