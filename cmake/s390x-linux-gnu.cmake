# Cross-building quimbel for Debian's s390x with Debian 12's g++-s390x-linux-gnu.
#
#   cmake --preset linux-s390x && cmake --build --preset linux-s390x
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(quimbel_cross_triplet s390x-linux-gnu)
set(quimbel_debian_architecture s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
