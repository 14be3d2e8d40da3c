# SPDX-License-Identifier: MIT
# What both Windows toolchains share: Debian's mingw-w64 compilers of the
# posix thread model (std::thread and std::mutex need it), its windres, and
# wine to run what they build.
#
# Set KUBIK_MINGW_TRIPLET and CMAKE_SYSTEM_PROCESSOR before including this.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${KUBIK_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KUBIK_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KUBIK_MINGW_TRIPLET}-windres)

# libgcc, libstdc++ and winpthread linked in: the program is one file, and
# the i686 build would want libgcc_s_dw2-1.dll beside it otherwise.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

set(CMAKE_FIND_ROOT_PATH /usr/${KUBIK_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# CTest starts the programs through our wine launcher, with the build
# tree's own prefixes (tests/support/wine.sh).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/support/wine.sh --dir ${CMAKE_BINARY_DIR}/wine)
