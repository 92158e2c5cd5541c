# Cross-building quimbel for Debian's alpha with Debian 12's g++-alpha-linux-gnu.
#
#   cmake --preset linux-alpha && cmake --build --preset linux-alpha
set(CMAKE_SYSTEM_PROCESSOR alpha)
set(quimbel_cross_triplet alpha-linux-gnu)
set(quimbel_debian_architecture alpha)
# The C library of alpha is libc.so.6.1, in the package libc6.1.
set(quimbel_debian_depends "libc6.1 (>= 2.34)")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
