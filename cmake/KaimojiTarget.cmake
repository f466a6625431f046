# Warnings for the project's own targets only: third-party headers come in
# through imported targets, which CMake includes as system headers.
function(kaimoji_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Werror)
  # g++ 12 takes std::string concatenation at -O3 for overlapping copies, a
  # false positive of its -Wrestrict that later versions no longer report.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# A GoogleTest executable registered with CTest, one CTest entry per test.
# Under Wine each start of a program costs a good part of a second, so there
# the whole executable is one CTest entry.
function(kaimoji_gtest target)
  add_executable(${target} ${ARGN})
  kaimoji_warnings(${target})
  target_link_libraries(${target} PRIVATE GTest::gtest_main GTest::gmock)
  if(CMAKE_CROSSCOMPILING AND WIN32)
    add_test(NAME ${target} COMMAND ${target})
    kaimoji_wine_test_properties(${target} TIMEOUT 120)
    return()
  endif()
  include(GoogleTest)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# kaimoji_public_folders(<target> <PUBLIC|INTERFACE> <folder>...)
#
# Gives the target's users exactly these folders (paths below the project's
# root, included as "<folder>/<file>"): each is linked into an include folder
# of the target's own in the build tree, so that nothing else below the root
# can be included through the target.
function(kaimoji_public_folders target scope)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  foreach(folder ${ARGN})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${root}/${folder})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()
