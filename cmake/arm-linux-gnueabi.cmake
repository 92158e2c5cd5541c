# Cross-building quimbel for Debian's armel with Debian 12's g++-arm-linux-gnueabi.
#
#   cmake --preset linux-armel && cmake --build --preset linux-armel
set(CMAKE_SYSTEM_PROCESSOR arm)
set(quimbel_cross_triplet arm-linux-gnueabi)
set(quimbel_debian_architecture armel)
# Without a divide instruction in the baseline, integer division calls libgcc_s's helpers.
set(quimbel_debian_depends "libc6 (>= 2.34), libgcc-s1 (>= 3.5)")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
