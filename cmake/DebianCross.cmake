# SPDX-License-Identifier: MIT
# What both cross toolchains share: Debian's multiarch libraries live in
# /usr/lib/<triplet> on the build machine itself, so the sysroot is / and
# only the triplet picks the target's copies. Qt's code generators (moc,
# rcc, uic) are the build machine's, from qt6-base-dev-tools.
#
# Set KUBIK_TRIPLET (the multiarch triplet) and KUBIK_GNU_TRIPLET (the
# compiler's prefix) before including this.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${KUBIK_GNU_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${KUBIK_GNU_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${KUBIK_TRIPLET})

# Packages and libraries only from the target's multiarch folders; programs
# (the host tools) from the build machine.
set(CMAKE_PREFIX_PATH /usr/lib/${KUBIK_TRIPLET}/cmake)
set(Qt6_DIR /usr/lib/${KUBIK_TRIPLET}/cmake/Qt6)
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
  OUTPUT_VARIABLE kubik_build_triplet OUTPUT_STRIP_TRAILING_WHITESPACE)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${kubik_build_triplet}/cmake)
