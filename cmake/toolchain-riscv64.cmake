# SPDX-License-Identifier: MIT
# 64-bit RISC-V with Debian's riscv64 cross compiler. Debian 12's archive
# has no riscv64 libraries at all, so the preset builds without Qt.
# Tests run under user-mode QEMU.
set(KUBIK_TRIPLET riscv64-linux-gnu)
set(KUBIK_GNU_TRIPLET riscv64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(KUBIK_QEMU qemu-riscv64-static)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
