# Cross-building quimbel for Debian's i386 with Debian 12's g++-i686-linux-gnu.
#
#   cmake --preset linux-i686 && cmake --build --preset linux-i686
set(CMAKE_SYSTEM_PROCESSOR i686)
set(quimbel_cross_triplet i686-linux-gnu)
set(quimbel_debian_architecture i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
