# SPDX-License-Identifier: MIT
# 64-bit POWER, little-endian, with Debian's powerpc64le cross compiler and
# the ppc64el multiarch Qt (qt6-base-dev:ppc64el). long double there is
# IBM's double-double.
# Tests run under user-mode QEMU.
set(KUBIK_TRIPLET powerpc64le-linux-gnu)
set(KUBIK_GNU_TRIPLET powerpc64le-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(KUBIK_QEMU qemu-ppc64le-static)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
