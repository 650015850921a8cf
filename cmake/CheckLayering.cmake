# Fails when a source file includes a project header it may not reach.
# Run as: cmake -DROOT=<source dir> -DLAYERS=<layers file> -P CheckLayering.cmake
#
# Three rules hold together:
# - Folders: the Layout table of README.md lists the folders bottom to top.
#   A file belongs to the row of the longest folder that holds it, and may
#   include only headers of its own row or of rows above it in the table.
#   Every folder with sources needs a row, and every row a folder, so the
#   table stays the true order.
# - Targets: the layers file (written at configure time from the libraries'
#   links) holds one entry per library folder, then the folders it links;
#   a library's files include only from those.
# - The desktop layer (adapter/qt/) and the desktop program (shell/ztw/)
#   link nothing of the text build, directly or through their links.
# - The application never reaches the text build: no file of the rows
#   shell/, shell/frame/, shell/program/, viewer/ and tools/, its tests and
#   their fixtures included, includes a header of textwin/, terminal/ or
#   adapter/text/, directly or through the headers it includes (those of
#   testing/ too), so that the application and its tests stand on the
#   windowing interface alone and its tests run on any test desktop.  Only
#   shell/ztd/, the terminal program with its tests of the screen, reaches
#   the text build.
# Only tests (*_test.cpp, *_fuzz.cpp and the test-only headers *_test.h,
# *_test_fixture.h) may include testing/.
cmake_policy(SET CMP0007 NEW)
cmake_policy(SET CMP0057 NEW)
include(${LAYERS})

set(application_rows shell shell/frame shell/program viewer tools)
set(text_build_pattern "^(textwin|terminal|adapter/text)/")
# The desktop layer and the desktop program stand on Qt: neither links
# anything of the text build, directly or through what they link.
set(desktop_folders adapter/qt shell/ztw shell/ztw/main)
set(text_build_folder_pattern "^(textwin|terminal|adapter/text)(/|$)")

set(failures "")

foreach(link IN LISTS layers program_links)
  string(REPLACE "|" ";" parts "${link}")
  list(GET parts 0 folder)
  list(LENGTH parts n)
  if(NOT folder IN_LIST desktop_folders OR n LESS 2)
    continue()
  endif()
  list(GET parts 1 reach)
  string(REPLACE " " ";" reach "${reach}")
  foreach(dir IN LISTS reach)
    if(dir MATCHES "${text_build_folder_pattern}")
      list(APPEND failures "${folder}: links ${dir}, a part of the text build")
    endif()
  endforeach()
endforeach()

# The folder rows of the Layout table, in order.
file(STRINGS ${ROOT}/README.md readme)
set(rows "")
set(in_layout FALSE)
foreach(line IN LISTS readme)
  if(line MATCHES "^## ")
    if(line STREQUAL "## Layout")
      set(in_layout TRUE)
    else()
      set(in_layout FALSE)
    endif()
  elseif(in_layout AND line MATCHES "^\\| `([^`]+)/` \\|")
    list(APPEND rows ${CMAKE_MATCH_1})
  endif()
endforeach()
if(NOT rows)
  message(FATAL_ERROR "README.md has no Layout table of folders")
endif()
foreach(row IN LISTS rows)
  if(NOT IS_DIRECTORY ${ROOT}/${row})
    list(APPEND failures "README.md names the folder ${row}/, which does not exist")
  endif()
endforeach()

# Sets `out` to the index of the row that holds `folder`, or -1.
function(row_of folder out)
  set(best -1)
  set(best_length 0)
  set(index 0)
  foreach(row IN LISTS rows)
    string(LENGTH "${row}" length)
    if((folder STREQUAL row OR folder MATCHES "^${row}/") AND length GREATER best_length)
      set(best ${index})
      set(best_length ${length})
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

# The folders each library may reach through its links.
foreach(layer ${layers})
  string(REPLACE "|" ";" parts "${layer}")
  list(GET parts 0 folder)
  set(reach_${folder} ${folder})
  list(LENGTH parts n)
  if(n GREATER 1)
    list(GET parts 1 reach)
    string(REPLACE " " ";" reach "${reach}")
    list(APPEND reach_${folder} ${reach})
  endif()
endforeach()

file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/*.h ${ROOT}/*.cpp)
list(FILTER sources EXCLUDE REGEX "^build")
foreach(path IN LISTS sources)
  get_filename_component(folder ${path} DIRECTORY)
  row_of(${folder} own_row)
  if(own_row EQUAL -1)
    list(APPEND failures "${path}: its folder has no row in the README Layout table")
    continue()
  endif()
  set(is_test FALSE)
  if(path MATCHES "_(test|fuzz)\\.cpp$" OR path MATCHES "_test(_fixture)?\\.h$")
    set(is_test TRUE)
  endif()
  file(STRINGS ${ROOT}/${path} includes REGEX "^#include \"[^\"]+\"")
  set(headers_${path} "")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    if(EXISTS ${ROOT}/${header})
      list(APPEND headers_${path} ${header})
    endif()
    string(REGEX REPLACE "^#include \"([^\"]+)/[^/\"]+\".*" "\\1" dir "${line}")
    if(dir STREQUAL line OR dir STREQUAL folder)
      continue()
    endif()
    if(dir STREQUAL "testing" OR dir MATCHES "^testing/")
      if(NOT is_test AND NOT folder STREQUAL "testing")
        list(APPEND failures "${path}: ${line} (only tests include testing/)")
      endif()
      continue()
    endif()
    row_of(${dir} dir_row)
    if(dir_row GREATER own_row)
      list(APPEND failures "${path}: ${line} (reaches up the Layout table)")
    endif()
    if(DEFINED reach_${folder})
      list(FIND reach_${folder} ${dir} found)
      if(found EQUAL -1)
        list(APPEND failures "${path}: ${line} (its library does not link ${dir})")
      endif()
    endif()
  endforeach()
endforeach()

# Sets `out` to the first header of the text build that `path` reaches,
# with the chain of includes that leads to it, or to "".
function(text_build_reached path out)
  set(queue ${path})
  set(seen ${path})
  set(via_${path} "")
  while(queue)
    list(POP_FRONT queue file)
    foreach(header IN LISTS headers_${file})
      if(header IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${header})
      set(via_${header} "${via_${file}}${header} ")
      if(header MATCHES "${text_build_pattern}")
        string(STRIP "${via_${header}}" chain)
        string(REPLACE " " " -> " chain "${chain}")
        set(${out} "${chain}" PARENT_SCOPE)
        return()
      endif()
      list(APPEND queue ${header})
    endforeach()
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

foreach(path IN LISTS sources)
  get_filename_component(folder ${path} DIRECTORY)
  row_of(${folder} own_row)
  if(own_row EQUAL -1)
    continue()
  endif()
  list(GET rows ${own_row} row)
  if(NOT row IN_LIST application_rows)
    continue()
  endif()
  text_build_reached(${path} chain)
  if(chain)
    list(APPEND failures "${path}: reaches the text build: ${chain}")
  endif()
endforeach()

if(failures)
  string(REPLACE ";" "\n" text "${failures}")
  message(FATAL_ERROR "Includes that break the layers:\n${text}")
endif()
message(STATUS "Layering holds")
