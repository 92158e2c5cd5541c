# Cross-building quimbel for Debian's armhf with Debian 12's g++-arm-linux-gnueabihf.
#
#   cmake --preset linux-armhf && cmake --build --preset linux-armhf
set(CMAKE_SYSTEM_PROCESSOR arm)
set(quimbel_cross_triplet arm-linux-gnueabihf)
set(quimbel_debian_architecture armhf)
# Without a divide instruction in the baseline, integer division calls libgcc_s's helpers.
set(quimbel_debian_depends "libc6 (>= 2.34), libgcc-s1 (>= 3.5)")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
