# Cross-building quimbel for Debian's sparc64 with Debian 12's g++-sparc64-linux-gnu.
#
#   cmake --preset linux-sparc64 && cmake --build --preset linux-sparc64
set(CMAKE_SYSTEM_PROCESSOR sparc64)
set(quimbel_cross_triplet sparc64-linux-gnu)
set(quimbel_debian_architecture sparc64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
