# Cross-building quimbel for Debian's m68k with Debian 12's g++-m68k-linux-gnu.
#
#   cmake --preset linux-m68k && cmake --build --preset linux-m68k
set(CMAKE_SYSTEM_PROCESSOR m68k)
set(quimbel_cross_triplet m68k-linux-gnu)
set(quimbel_debian_architecture m68k)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
