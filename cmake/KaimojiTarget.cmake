# Warnings for the project's own targets only: third-party headers come in
# through imported targets, which CMake includes as system headers.
function(kaimoji_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Werror)
endfunction()

# A GoogleTest executable registered with CTest, one CTest entry per test.
function(kaimoji_gtest target)
  add_executable(${target} ${ARGN})
  kaimoji_warnings(${target})
  target_link_libraries(${target} PRIVATE GTest::gtest_main GTest::gmock)
  include(GoogleTest)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
