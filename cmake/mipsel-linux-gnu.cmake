# Cross-building quimbel for Debian's mipsel with Debian 12's g++-mipsel-linux-gnu.
#
#   cmake --preset linux-mipsel && cmake --build --preset linux-mipsel
set(CMAKE_SYSTEM_PROCESSOR mips)
set(quimbel_cross_triplet mipsel-linux-gnu)
set(quimbel_debian_architecture mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
