# Compiler options shared by every target of the project.
add_library(zt_options INTERFACE)
target_compile_options(zt_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow
                                            -Wnon-virtual-dtor -Wold-style-cast
                                            -Wimplicit-fallthrough)
if(ZT_WERROR)
  target_compile_options(zt_options INTERFACE -Werror)
endif()
target_include_directories(zt_options INTERFACE ${PROJECT_SOURCE_DIR})

if(ZT_SANITIZE)
  set(zt_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
  target_compile_options(zt_options INTERFACE ${zt_sanitizers})
  target_link_options(zt_options INTERFACE ${zt_sanitizers})
  target_compile_definitions(zt_options INTERFACE ZT_SANITIZE=1)
endif()

if(ZT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZT_FUZZ needs clang")
  endif()
  # Coverage feedback for the fuzzers reaches into every library they call.
  target_compile_options(zt_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# Runs clang-tidy (checks in .clang-tidy) beside the compiler on every
# source file; off by default because it slows the build several times.
if(ZT_CLANG_TIDY)
  find_program(CLANG_TIDY_PROGRAM NAMES clang-tidy clang-tidy-14 REQUIRED)
  set(CMAKE_CXX_CLANG_TIDY ${CLANG_TIDY_PROGRAM})
endif()
