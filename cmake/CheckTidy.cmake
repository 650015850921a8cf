# Fails when clang-tidy, with the checks of .clang-tidy, finds anything in
# a source file of the compile database or in a project header it includes,
# or cannot read one of them.
# Run as: cmake -DRUN_CLANG_TIDY=<program> -DCLANG_TIDY=<program>
#               -DBUILD=<build dir> [-DJOBS=<n>] -P CheckTidy.cmake
#
# The findings of a header come once from every file that includes it; each
# is listed once.  The full output stays in BUILD/tidy.log.
if(NOT JOBS)
  execute_process(COMMAND nproc OUTPUT_VARIABLE JOBS OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
execute_process(COMMAND ${RUN_CLANG_TIDY} -clang-tidy-binary ${CLANG_TIDY} -p ${BUILD}
                        -j ${JOBS} -quiet
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(WRITE ${BUILD}/tidy.log "${output}${errors}")

# The runner asks for colour; semicolons would split the lines below.
string(ASCII 27 escape)
string(REGEX REPLACE "${escape}\\[[0-9;]*m" "" output "${output}")
string(REPLACE ";" "," output "${output}")
string(REGEX MATCHALL "[^\n]*: (warning|error): [^\n]*" findings "${output}")
list(REMOVE_DUPLICATES findings)
list(SORT findings)
list(LENGTH findings count)

if(count GREATER 0)
  list(JOIN findings "\n" text)
  message("${text}")
  message(FATAL_ERROR "clang-tidy found ${count}, above")
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "clang-tidy did not finish:\n${errors}")
endif()
message(STATUS "clang-tidy finds nothing")
