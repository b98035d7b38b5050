# Cross-compiles the 32-bit Windows program with Debian's MinGW-w64 i686
# compilers.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw/toolchain.cmake)
