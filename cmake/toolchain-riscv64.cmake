# SPDX-License-Identifier: MIT
# 64-bit RISC-V with Debian's riscv64 cross compiler, without Qt: Debian 12
# has no riscv64 packages, and Debian 13's Qt 6.8 wants code generators
# (moc, rcc, uic) of its own version, which Debian 12's amd64 Qt (6.4) is
# not, while Debian 13's amd64 ones need its newer C library. Tests run
# under user-mode QEMU on the cross compiler's own C and C++ run-time
# libraries.
set(KUBIK_TRIPLET riscv64-linux-gnu)
set(KUBIK_GNU_TRIPLET riscv64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(KUBIK_QEMU qemu-riscv64-static)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
