# SPDX-License-Identifier: MIT
# 32-bit Windows with Debian's mingw-w64 (g++-mingw-w64-i686-posix); the
# tests run under wine's 32-bit side (wine32:i386).
set(KUBIK_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake)
