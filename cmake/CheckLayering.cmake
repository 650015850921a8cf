# Fails when a source file includes a project header from a folder that its
# own folder may not reach.  Run as: cmake -DROOT=<source dir> -P CheckLayering.cmake
#
# Each entry: a folder, then the folders its files may include (besides its
# own).  Tests may also include testing/.  Folders not listed are not checked.
cmake_policy(SET CMP0007 NEW)

set(layers
  "memory/heap|"
  "support|memory/heap"
  "system|memory/heap support"
  "engine/stream|memory/heap support system"
  "support/keyed|memory/heap support system engine/stream"
  "memory/virtual|memory/heap support system engine/stream"
  "engine/index|memory/heap support system engine/stream memory/virtual"
  "engine/format|memory/heap support"
  "regex|memory/heap support"
  "textwin/screen|memory/heap support"
  "textwin/input|memory/heap support"
  "textwin/scheme|memory/heap support system engine/stream textwin/screen"
  "textwin/windows|memory/heap support system engine/stream textwin/screen textwin/scheme textwin/input"
  "textwin/controls|memory/heap support system engine/stream textwin/screen textwin/scheme textwin/input textwin/windows"
  "textwin/menus|memory/heap support system engine/stream textwin/screen textwin/scheme textwin/input textwin/windows textwin/controls"
  "textwin/dirlist|memory/heap support system engine/stream textwin/screen textwin/scheme textwin/input textwin/windows textwin/controls"
)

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
