# Shared compile settings for every target of the project.
add_library(plyx_settings INTERFACE)
target_compile_options(plyx_settings INTERFACE -Wall -Wextra -Wpedantic)
if(PLYX_WARNINGS_AS_ERRORS)
  target_compile_options(plyx_settings INTERFACE -Werror)
endif()
if(PLYX_SANITIZE)
  target_compile_options(plyx_settings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(plyx_settings INTERFACE -fsanitize=address,undefined)
  # clang 14 cannot emit UBSan's function-type checks next to libFuzzer's coverage tables.
  target_compile_options(plyx_settings INTERFACE $<$<CXX_COMPILER_ID:Clang>:-fno-sanitize=function>)
endif()
# QCoro's coroutines need this flag on g++ 12.
target_compile_options(plyx_settings INTERFACE $<$<CXX_COMPILER_ID:GNU>:-fcoroutines>)
