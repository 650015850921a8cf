# zt_library(NAME [DEPS target...] [DESKTOP_TESTS] [TEST_ENVIRONMENT VAR=VALUE...])
#
# One library per folder: every .cpp of the calling folder except the
# *_test.cpp and *_fuzz.cpp files.  The *_test.cpp files become NAME_tests,
# registered with CTest, each test run with TEST_ENVIRONMENT set; with
# DESKTOP_TESTS they run on a test desktop and are only kept for
# zt_desktop_tests, which builds them once per desktop.  Each *_fuzz.cpp
# becomes a libFuzzer target when ZT_FUZZ is on, with a short run
# registered as a test (see zt_fuzzer).
function(zt_library name)
  cmake_parse_arguments(ARG "DESKTOP_TESTS" "" "DEPS;TEST_ENVIRONMENT" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY ZT_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY ZT_FOLDER_${name} ${folder})
  set_property(GLOBAL PROPERTY ZT_DEPS_${name} ${ARG_DEPS})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_fuzz.cpp)
  if(tests)
    list(REMOVE_ITEM sources ${tests})
  endif()
  if(fuzzers)
    list(REMOVE_ITEM sources ${fuzzers})
  endif()

  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC zt_options ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE zt_options ${ARG_DEPS})
  endif()

  if(ARG_DESKTOP_TESTS)
    set_property(GLOBAL PROPERTY ZT_TESTS_${name} ${tests})
    set_property(GLOBAL PROPERTY ZT_TEST_DIRECTORY_${name} ${CMAKE_CURRENT_BINARY_DIR})
  elseif(ZT_BUILD_TESTS AND tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name} zt_test_support GTest::gtest
                          GTest::gtest_main)
    if(ARG_TEST_ENVIRONMENT)
      set(environment PROPERTIES ENVIRONMENT "${ARG_TEST_ENVIRONMENT}")
    else()
      set(environment "")
    endif()
    gtest_discover_tests(${name}_tests
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                         DISCOVERY_TIMEOUT 60 ${environment})
  endif()

  if(ZT_FUZZ)
    foreach(fuzzer ${fuzzers})
      get_filename_component(fuzz_name ${fuzzer} NAME_WE)
      zt_fuzzer(${fuzz_name} ${fuzzer} ${name})
    endforeach()
  endif()
endfunction()

# zt_desktop_tests(TARGET LIBRARY DESKTOP [TEST_PREFIX prefix])
#
# The tests of LIBRARY (made with DESKTOP_TESTS) as the program TARGET,
# on the test desktop library DESKTOP (testing/desktop/test_desktop.h):
# each implementation of the interface runs the same sources with its own
# desktop by one call, a TEST_PREFIX keeping the names of its runs apart.
function(zt_desktop_tests target library desktop)
  cmake_parse_arguments(ARG "" "TEST_PREFIX" "" ${ARGN})
  if(NOT ZT_BUILD_TESTS)
    return()
  endif()
  get_property(tests GLOBAL PROPERTY ZT_TESTS_${library})
  get_property(directory GLOBAL PROPERTY ZT_TEST_DIRECTORY_${library})
  if(NOT tests)
    message(FATAL_ERROR "${library} has no tests kept for a desktop (DESKTOP_TESTS)")
  endif()
  add_executable(${target} ${tests})
  target_link_libraries(${target} PRIVATE ${library} ${desktop} zt_test_support GTest::gtest
                        GTest::gtest_main)
  gtest_discover_tests(${target}
                       TEST_PREFIX "${ARG_TEST_PREFIX}"
                       WORKING_DIRECTORY ${directory}
                       DISCOVERY_TIMEOUT 60)
endfunction()

# zt_write_layers(FILE)
#
# Writes, for the layering check, each library's folder with the folders of
# every library it links, directly or not: the folders its sources may
# include from.
function(zt_write_layers file)
  get_property(libraries GLOBAL PROPERTY ZT_LIBRARIES)
  set(text "set(layers\n")
  foreach(library ${libraries})
    set(reach "")
    get_property(pending GLOBAL PROPERTY ZT_DEPS_${library})
    while(pending)
      list(POP_FRONT pending dep)
      get_property(folder GLOBAL PROPERTY ZT_FOLDER_${dep})
      if(NOT folder OR folder IN_LIST reach)
        continue()
      endif()
      list(APPEND reach ${folder})
      get_property(more GLOBAL PROPERTY ZT_DEPS_${dep})
      list(APPEND pending ${more})
    endwhile()
    get_property(own GLOBAL PROPERTY ZT_FOLDER_${library})
    string(REPLACE ";" " " reach "${reach}")
    string(APPEND text "  \"${own}|${reach}\"\n")
  endforeach()
  # Each program (zt_program_links) by its folder, with every folder its
  # links reach, for the check that the desktop program links no text build.
  get_property(programs GLOBAL PROPERTY ZT_PROGRAMS)
  set(program_text "set(program_links\n")
  foreach(program ${programs})
    get_target_property(pending ${program} LINK_LIBRARIES)
    get_target_property(own ${program} SOURCE_DIR)
    file(RELATIVE_PATH own ${PROJECT_SOURCE_DIR} ${own})
    set(reach "")
    while(pending)
      list(POP_FRONT pending dep)
      get_property(folder GLOBAL PROPERTY ZT_FOLDER_${dep})
      if(NOT folder OR folder IN_LIST reach)
        continue()
      endif()
      list(APPEND reach ${folder})
      get_property(more GLOBAL PROPERTY ZT_DEPS_${dep})
      list(APPEND pending ${more})
    endwhile()
    string(REPLACE ";" " " reach "${reach}")
    string(APPEND program_text "  \"${own}|${reach}\"\n")
  endforeach()
  string(APPEND text "${program_text})\n")
  string(APPEND text ")\n")
  file(WRITE ${file} "${text}")
endfunction()

# zt_program_links(TARGET)
#
# Lists a program's target for the layering check of its links.
function(zt_program_links target)
  set_property(GLOBAL APPEND PROPERTY ZT_PROGRAMS ${target})
endfunction()

# zt_fuzzer(NAME SOURCE LIBRARY)
#
# The seed corpus lives beside the source in NAME_corpus/ and is only read;
# what the run finds goes to a scratch corpus in the build tree.
set(ZT_FUZZ_SECONDS 20 CACHE STRING "Length of the fuzz run inside the tests")
function(zt_fuzzer name source library)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${library})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/${name}_corpus)
  set(scratch ${CMAKE_CURRENT_BINARY_DIR}/${name}_found)
  file(MAKE_DIRECTORY ${scratch})
  add_test(NAME ${name}
           COMMAND ${name} -max_total_time=${ZT_FUZZ_SECONDS} -timeout=10
                   -rss_limit_mb=2048 ${scratch} ${seeds})
endfunction()
