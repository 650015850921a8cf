# Fails when a source file includes a project header from a folder that its
# own folder may not reach.
# Run as: cmake -DROOT=<source dir> -DLAYERS=<layers file> -P CheckLayering.cmake
#
# The layers file (written at configure time from the libraries' links)
# holds one entry per library folder: the folder, then the folders its files
# may include (besides its own).  Tests may also include testing/.
cmake_policy(SET CMP0007 NEW)
include(${LAYERS})

set(failures "")
foreach(layer ${layers})
  string(REPLACE "|" ";" parts "${layer}")
  list(GET parts 0 folder)
  list(LENGTH parts n)
  set(allowed ${folder} testing)
  if(n GREATER 1)
    list(GET parts 1 reach)
    string(REPLACE " " ";" reach "${reach}")
    list(APPEND allowed ${reach})
  endif()
  file(GLOB files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(path ${files})
    file(STRINGS ${path} includes REGEX "^#include \"[^\"]+\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([^\"]+)/[^/\"]+\".*" "\\1" dir "${line}")
      if(dir STREQUAL line)
        continue()
      endif()
      list(FIND allowed ${dir} found)
      if(found EQUAL -1 AND NOT dir STREQUAL "testing")
        list(APPEND failures "${path}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  string(REPLACE ";" "\n" text "${failures}")
  message(FATAL_ERROR "Includes that reach upwards:\n${text}")
endif()
message(STATUS "Layering holds")
