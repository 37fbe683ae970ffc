# Cross-building for 64-bit Windows with mingw-w64 (POSIX threads), for
# tools/windows.sh: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
# -DDOLVAN_WINDOWS_PREFIX=<folder with Regina's header and import library>.
# Programs built here run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH ${DOLVAN_WINDOWS_PREFIX} /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/windows/wine-run.sh ${DOLVAN_WINDOWS_PREFIX}/bin)
# The C and C++ runtimes and the thread library go into each binary: only
# Windows' own DLLs, Tcl/Tk and Regina are needed beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)
# GCC 12 warns of an overlap in std::string's inlined copies that is not there.
set(CMAKE_CXX_FLAGS_INIT -Wno-restrict)
