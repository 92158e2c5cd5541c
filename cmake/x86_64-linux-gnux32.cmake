# Cross-building quimbel for Debian's x32 with Debian 12's g++-x86_64-linux-gnux32.
#
#   cmake --preset linux-x32 && cmake --build --preset linux-x32
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(quimbel_cross_triplet x86_64-linux-gnux32)
set(quimbel_debian_architecture x32)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
