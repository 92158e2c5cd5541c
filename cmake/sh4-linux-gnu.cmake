# Cross-building quimbel for Debian's sh4 with Debian 12's g++-sh4-linux-gnu.
#
#   cmake --preset linux-sh4 && cmake --build --preset linux-sh4
set(CMAKE_SYSTEM_PROCESSOR sh4)
set(quimbel_cross_triplet sh4-linux-gnu)
set(quimbel_debian_architecture sh4)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
