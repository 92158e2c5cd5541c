# Cross-building quimbel for Debian's hppa with Debian 12's g++-hppa-linux-gnu.
#
#   cmake --preset linux-hppa && cmake --build --preset linux-hppa
set(CMAKE_SYSTEM_PROCESSOR parisc)
set(quimbel_cross_triplet hppa-linux-gnu)
set(quimbel_debian_architecture hppa)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
