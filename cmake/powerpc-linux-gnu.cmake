# Cross-building quimbel for Debian's powerpc with Debian 12's g++-powerpc-linux-gnu.
#
#   cmake --preset linux-powerpc && cmake --build --preset linux-powerpc
set(CMAKE_SYSTEM_PROCESSOR ppc)
set(quimbel_cross_triplet powerpc-linux-gnu)
set(quimbel_debian_architecture powerpc)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
