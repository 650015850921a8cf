# Installs the build into a scratch prefix and checks what arrived: each
# program in bin/ and its manual page in share/man/man1/, the desktop
# program's entry and icons under share/, and nothing else; each installed
# program prints its version line with --version and no terminal or
# display; each page renders with neither groff nor man warning, its
# footer naming the version.
# The pages and the desktop entry of a program the build does not make are
# checked as the source tree holds them.
# Run as: cmake -DSOURCE=<source dir> -DBUILD=<build dir> -DPREFIX=<scratch dir>
#               -DPROGRAMS=<list> -DICONS=<SIZE/ztw.EXT list> -DVERSION=<version>
#               -P CheckInstall.cmake
cmake_policy(VERSION 3.25)
set(failures "")

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${errors}")
endif()

set(expected "")
foreach(program IN LISTS PROGRAMS)
  list(APPEND expected bin/${program} share/man/man1/${program}.1)
endforeach()
if("ztw" IN_LIST PROGRAMS)
  list(APPEND expected share/applications/ztw.desktop)
  foreach(icon IN LISTS ICONS)
    get_filename_component(size ${icon} DIRECTORY)
    get_filename_component(name ${icon} NAME)
    list(APPEND expected share/icons/hicolor/${size}/apps/${name})
  endforeach()
endif()
file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
  list(APPEND failures "installed: ${installed}\n  expected: ${expected}")
endif()

# scripts/install-deps.sh installs each of these.
find_program(GROFF groff)
find_program(MAN man)
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
foreach(tool GROFF MAN DESKTOP_FILE_VALIDATE)
  if(NOT ${tool})
    message(FATAL_ERROR "The check needs ${tool} (scripts/install-deps.sh installs it)")
  endif()
endforeach()

foreach(program IN LISTS PROGRAMS)
  set(binary ${PREFIX}/bin/${program})
  execute_process(COMMAND ${binary} --version INPUT_FILE /dev/null
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE errors)
  if(NOT result EQUAL 0 OR NOT out MATCHES "^${program} Version ${VERSION} [^\n]+\n$"
     OR NOT errors STREQUAL "")
    list(APPEND failures "${program} --version: status ${result}, '${out}', '${errors}'")
  endif()
endforeach()

# The page of a program this build does not make is checked in the tree.
foreach(program ztd ztw)
  if(program IN_LIST PROGRAMS)
    set(page ${PREFIX}/share/man/man1/${program}.1)
  else()
    set(page ${SOURCE}/man/${program}.1)
  endif()
  execute_process(COMMAND ${GROFF} -man -ww -z -Tutf8 ${page}
                  RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0 OR NOT errors STREQUAL "")
    list(APPEND failures "groff warns on ${page}: ${errors}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C MANWIDTH=80 ${MAN} -l ${page}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE errors)
  string(TOUPPER ${program} title)
  if(NOT result EQUAL 0 OR NOT errors STREQUAL "" OR NOT out MATCHES "^${title}\\(1\\)"
     OR NOT out MATCHES "ZT ${VERSION} +${title}\\(1\\)\n*$")
    list(APPEND failures "man -l ${page}: status ${result}, warnings '${errors}'")
  endif()
endforeach()

set(entry ${SOURCE}/desktop/ztw.desktop)
if("ztw" IN_LIST PROGRAMS)
  set(entry ${PREFIX}/share/applications/ztw.desktop)
endif()
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${entry}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT out STREQUAL "" OR NOT errors STREQUAL "")
  list(APPEND failures "desktop-file-validate ${entry}: ${out}${errors}")
endif()

if(failures)
  string(REPLACE ";" "\n" text "${failures}")
  message(FATAL_ERROR "The installed tree is wrong:\n${text}")
endif()
message(STATUS "Installed ${PROGRAMS} under ${PREFIX}")
