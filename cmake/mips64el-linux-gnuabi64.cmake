# Cross-building quimbel for Debian's mips64el with Debian 12's g++-mips64el-linux-gnuabi64.
#
#   cmake --preset linux-mips64el && cmake --build --preset linux-mips64el
set(CMAKE_SYSTEM_PROCESSOR mips64)
set(quimbel_cross_triplet mips64el-linux-gnuabi64)
set(quimbel_debian_architecture mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
