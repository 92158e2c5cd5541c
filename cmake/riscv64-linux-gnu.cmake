# Cross-building quimbel for Debian's riscv64 with Debian 12's g++-riscv64-linux-gnu.
#
#   cmake --preset linux-riscv64 && cmake --build --preset linux-riscv64
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(quimbel_cross_triplet riscv64-linux-gnu)
set(quimbel_debian_architecture riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
