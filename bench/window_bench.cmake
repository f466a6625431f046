# The window's benchmarks (include from bench/CMakeLists.txt): start of
# kaimoji to the window shown (on an X display), and Convert of the
# 8,191-field message to the text shown. bench/window.sh runs both.
if(NOT TARGET kaimoji)
  return()
endif()
find_package(X11 REQUIRED)

add_executable(window_startup_bench ${CMAKE_CURRENT_LIST_DIR}/window_startup.cpp)
target_link_libraries(window_startup_bench PRIVATE X11::X11)
kaimoji_warnings(window_startup_bench)

add_executable(window_convert_bench ${CMAKE_CURRENT_LIST_DIR}/window_convert.cpp)
target_link_libraries(window_convert_bench PRIVATE kaimoji_app kaimoji_qt)
kaimoji_warnings(window_convert_bench)
