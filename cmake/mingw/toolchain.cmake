# What both MinGW-w64 toolchain files share: Debian's cross compilers of the
# win32-thread variant for MINGW_TRIPLET, whose programs import only DLLs
# that ship with Windows.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-win32)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-win32)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)
set(CMAKE_DLLTOOL ${MINGW_TRIPLET}-dlltool)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ runtime goes into each executable, so it needs no DLL of the
# compiler's. Executables carry no debug information, which Windows'
# debuggers cannot read and which makes the file fifteen times larger; the
# linker's map beside the program names the frames of the debug log's stack
# traces. Each function and datum gets a section of its own, and the link
# leaves out the sections nothing refers to.
#
# That alone leaves much behind: the linker keeps every unwind entry (the
# 32-bit build's DWARF tables, the 64-bit build's .pdata), and each entry
# keeps its function. So executables are linked with link-time
# optimisation, which drops unused functions before any code or unwind
# entry is made, and the Windows presets build for size (-Os). Objects carry
# both the compiler's intermediate code and ordinary code, so that a test
# can link without link-time optimisation (GoogleTests.cmake); the archiver
# and its index go through GCC's wrappers, which read the former. GCC 12
# fails on link-time optimisation at -Os where a constructor or destructor
# becomes one shared body with thunks; -fno-declone-ctor-dtor keeps them
# apart.
set(CMAKE_AR ${MINGW_TRIPLET}-gcc-ar-win32)
set(CMAKE_RANLIB ${MINGW_TRIPLET}-gcc-ranlib-win32)
set(CMAKE_C_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT "-ffunction-sections -fdata-sections -flto=auto -ffat-lto-objects -fno-declone-ctor-dtor")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -s -Wl,--gc-sections")

# Tests run under Wine, through a wrapper that keeps one Wine prefix per
# build and picks Wine's 32-bit or 64-bit side by the program.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../../tools/wine/wine-run)
