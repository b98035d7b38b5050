# Cross-compiles the 64-bit Windows program with Debian's MinGW-w64 x86-64
# compilers.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw/toolchain.cmake)
