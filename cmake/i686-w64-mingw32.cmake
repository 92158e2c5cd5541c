# Cross-building quimbel for 32-bit Windows with Debian's MinGW-w64 toolchain.
#
#   cmake --preset windows && cmake --build --preset windows
set(CMAKE_SYSTEM_PROCESSOR i686)
set(quimbel_cross_triplet i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/windows-cross.cmake)
