# Cross-building quimbel for Debian's mips with Debian 12's g++-mips-linux-gnu.
#
#   cmake --preset linux-mips && cmake --build --preset linux-mips
set(CMAKE_SYSTEM_PROCESSOR mips)
set(quimbel_cross_triplet mips-linux-gnu)
set(quimbel_debian_architecture mips)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
