# SPDX-License-Identifier: MIT
# 64-bit ARM with Debian's aarch64 cross compiler and the arm64 multiarch Qt
# (qt6-base-dev:arm64). Tests run under user-mode QEMU; the target's loader
# and libraries are in the host's multiarch folders, so / is its root.
set(KUBIK_TRIPLET aarch64-linux-gnu)
set(KUBIK_GNU_TRIPLET aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L /)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
