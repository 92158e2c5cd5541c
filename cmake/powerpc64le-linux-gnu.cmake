# Cross-building quimbel for Debian's ppc64el with Debian 12's g++-powerpc64le-linux-gnu.
#
#   cmake --preset linux-ppc64el && cmake --build --preset linux-ppc64el
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(quimbel_cross_triplet powerpc64le-linux-gnu)
set(quimbel_debian_architecture ppc64el)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
