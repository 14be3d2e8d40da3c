# SPDX-License-Identifier: MIT
# 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix); the
# tests run under wine64.
set(KUBIK_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake)
