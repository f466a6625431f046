# cmake -DAPP=<folder> -P CheckAppIncludes.cmake
#
# Fails when a file of the app includes a project header from outside the
# folders it may see (the include folders already stop "platform/model/...";
# this also stops a relative path such as "../platform/model/...").
file(GLOB sources ${APP}/*.cpp ${APP}/*.h)
set(allowed "^(app|engine|resources|platform/afx|platform/api)/[^.][^/]*(/[^.][^/]*)*$")
set(failures "")
foreach(source ${sources})
  file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
    if(NOT header MATCHES "${allowed}")
      list(APPEND failures "${source}: ${header}")
    endif()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "the app includes what it may not see:\n${text}")
endif()
