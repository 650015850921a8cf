# Compiler options shared by every target of the project.
add_library(zt_options INTERFACE)
target_compile_options(zt_options INTERFACE -Wall -Wextra)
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
