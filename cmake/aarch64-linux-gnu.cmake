# Cross-building quimbel for Debian's arm64 with Debian 12's g++-aarch64-linux-gnu.
#
#   cmake --preset linux-aarch64 && cmake --build --preset linux-aarch64
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(quimbel_cross_triplet aarch64-linux-gnu)
set(quimbel_debian_architecture arm64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
