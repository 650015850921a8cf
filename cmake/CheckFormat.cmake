# Fails when a source file differs from what clang-format makes of it.
# Run as: cmake -DROOT=<source dir> -DCLANG_FORMAT=<program> -P CheckFormat.cmake
file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/*.cpp ${ROOT}/*.h)
list(FILTER sources EXCLUDE REGEX "^build")
list(TRANSFORM sources PREPEND ${ROOT}/)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${sources}
                RESULT_VARIABLE result ERROR_VARIABLE messages)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Files that clang-format would change:\n${messages}")
endif()
message(STATUS "Formatting holds")
